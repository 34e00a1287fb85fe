/*
 * Turns the alignment map invmap0 into the 1-based pair lists m1 and m2, then filters them by
 * distance once a superposition has moved xtm1. list_aligned_pairs fills entries 1..npairs.
 * keep_close_pairs then reads those entries and compacts the survivors to the front in place.
 */
#include "comparison/pair_list.hpp"

#include <cmath>

namespace tesk {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

}  // namespace

const char* measure_name(int metric) {
  if (metric == 1) return "IS";
  if (metric == 2) return "PS";
  return "TM";
}

void list_aligned_pairs(comparison_lists& cl, int len1, int len2) {
  int n = 0;
  auto valid1 = [len1](int i) { return i >= 1 && i <= len1; };
  if (cl.reverse_order == 0) {
    for (int j = 1; j <= len2; ++j) {
      const int i = cl.invmap0[at(j)];
      if (!valid1(i)) continue;
      ++n;
      cl.m1[at(n)] = i;
      cl.m2[at(n)] = j;
    }
  } else {
    // Every slot starts at -1 so that unaligned structure-1 positions are skipped. A later j
    // overwrites an earlier one: invmap0[3]=7 and invmap0[4]=7 leave invmap0_r[7]=4.
    for (int i = 1; i <= len1; ++i) cl.invmap0_r[at(i)] = -1;
    for (int j = 1; j <= len2; ++j) {
      const int i = cl.invmap0[at(j)];
      if (valid1(i)) cl.invmap0_r[at(i)] = j;
    }
    for (int i = 1; i <= len1; ++i) {
      const int j = cl.invmap0_r[at(i)];
      if (j <= 0) continue;
      ++n;
      cl.m1[at(n)] = i;
      cl.m2[at(n)] = j;
    }
  }
  cl.npairs = n;
}

int keep_close_pairs(const pair_data& pd, comparison_lists& cl) {
  int kept = 0;
  cl.sums = sequence_sums{};
  for (int k = 1; k <= cl.npairs; ++k) {
    // Compacting in place is sound because kept never exceeds k. Each write therefore lands at or
    // before the entry being read.
    if (std::sqrt(dist2(cl.xtm1[at(k)], cl.xtm2[at(k)])) > pd.d8) continue;
    ++kept;
    const int i = cl.m1[at(k)], j = cl.m2[at(k)];
    cl.m1[at(kept)] = i;
    cl.m2[at(kept)] = j;
    cl.xtm2[at(kept)] = pd.backbone2[at(j)];
    add_pair_sums(cl.sums, cl.ss1[at(i)], cl.ss2[at(j)], pd.restype1[at(i)], pd.restype2[at(j)], pd.blmat);
  }
  cl.nkept = kept;
  return kept;
}

}  // namespace tesk
