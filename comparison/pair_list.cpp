#include "comparison/pair_list.hpp"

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

}  // namespace tesk
