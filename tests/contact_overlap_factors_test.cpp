/*
 * Checks contact_overlap_factor against a direct count over random contact lists and random close
 * pairs. The sets are used in a fixed order: start_contact_overlap, mark_close for each close
 * pair, finish_contact_overlap, and only then the factor queries. One set object serves every
 * size, so later, smaller comparisons run on storage left from larger ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "alignment_search/contact_overlap_factors.hpp"

namespace tesk {
namespace {

// Random contact lists (distinct partners, never the position itself).
void random_contacts(std::mt19937& rng, int len, std::vector<int>& contnum, pos_matrix<int>& contlst) {
  for (int k = 1; k <= len; ++k) {
    std::vector<int> others(static_cast<std::size_t>(len));
    std::iota(others.begin(), others.end(), 1);
    others.erase(others.begin() + (k - 1));
    std::shuffle(others.begin(), others.end(), rng);
    // Between 0 and 11 contacts, capped at len - 1, so a length of 1 gets none.
    const int n = std::min(static_cast<int>(rng() % 12), len - 1);
    contnum[static_cast<std::size_t>(k)] = n;
    // contlst(m, k) is the m-th contact of position k.
    for (int m = 1; m <= n; ++m) contlst(m, k) = others[static_cast<std::size_t>(m - 1)];
  }
}

// The factor by its definition: every contact of i against every contact of j.
double by_definition(const pair_data& pd, const std::vector<std::vector<char>>& close, int i, int j) {
  const int na = pd.contnum1[static_cast<std::size_t>(i)];
  const int nb = pd.contnum2[static_cast<std::size_t>(j)];
  // The factor is 0 when i and j are not close or either one has no contacts, which also keeps the
  // divisions below away from zero.
  if (!close[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] || na < 1 || nb < 1) return 0.0;
  int a = 0, b = 0;
  for (int k = 1; k <= na; ++k) {
    bool any = false;
    for (int l = 1; l <= nb; ++l)
      any = any || close[static_cast<std::size_t>(pd.contlst1(k, i))][static_cast<std::size_t>(pd.contlst2(l, j))];
    a += any ? 1 : 0;
  }
  for (int l = 1; l <= nb; ++l) {
    bool any = false;
    for (int k = 1; k <= na; ++k)
      any = any || close[static_cast<std::size_t>(pd.contlst1(k, i))][static_cast<std::size_t>(pd.contlst2(l, j))];
    b += any ? 1 : 0;
  }
  // The mean of two fractions: i's contacts that have a close partner among j's, and j's contacts
  // that have one among i's; e.g. a = 1 of na = 2 and b = 2 of nb = 4 gives 0.5 * (0.5 + 0.5) =
  // 0.5.
  return 0.5 * (static_cast<double>(a) / na + static_cast<double>(b) / nb);
}

// Lengths on both sides of the 64-position word, close pairs sparse and
// dense, and sets reused from a larger comparison.
TEST(ContactOverlapFactors, SameAsCheckingEveryContactPair) {
  // A fixed seed makes every run use the same data.
  std::mt19937 rng(8);
  contact_overlap_sets cs;
  const std::vector<std::pair<int, int>> sizes = {{130, 70}, {5, 9}, {63, 64}, {64, 65}, {1, 3}, {40, 40}};
  for (const auto& [len1, len2] : sizes) {
    for (const int density : {5, 40}) {
      SCOPED_TRACE(testing::Message() << len1 << " x " << len2 << ", " << density << "% close");
      pair_data pd;
      size_pair_data(pd, len1, len2);
      random_contacts(rng, len1, pd.contnum1, pd.contlst1);
      random_contacts(rng, len2, pd.contnum2, pd.contlst2);
      std::vector<std::vector<char>> close(static_cast<std::size_t>(len1) + 1,
                                           std::vector<char>(static_cast<std::size_t>(len2) + 1, 0));
      start_contact_overlap(cs, len1, len2);
      for (int j = 1; j <= len2; ++j)
        for (int i = 1; i <= len1; ++i)
          if (static_cast<int>(rng() % 100) < density) {
            close[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
            mark_close(cs, i, j);
          }
      finish_contact_overlap(cs, pd);
      for (int j = 1; j <= len2; ++j)
        for (int i = 1; i <= len1; ++i)
          ASSERT_EQ(contact_overlap_factor(cs, pd, i, j), by_definition(pd, close, i, j)) << i << ", " << j;
    }
  }
}

}  // namespace
}  // namespace tesk
