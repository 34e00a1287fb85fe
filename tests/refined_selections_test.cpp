#include <gtest/gtest.h>

#include <vector>

#include "pair_kernel/refined_selections.hpp"

namespace tesk {
namespace {

// Selections are given 1-based, as the superposition search holds them.
bool seen(refined_selections& rs, std::vector<int> sel, int round) {
  sel.insert(sel.begin(), 0);
  return refined_before(rs, sel.data(), static_cast<int>(sel.size()) - 1, round);
}

TEST(RefinedSelections, ARepeatCountsOnlyWithAsManyRoundsLeft) {
  refined_selections rs;
  start_refined_selections(rs, 70);
  struct step {
    const char* name;
    std::vector<int> sel;
    int round;
    bool expected;
  };
  const std::vector<step> steps = {
      {"new selection", {1, 5, 64, 70}, 3, false},
      {"same selection, same round", {1, 5, 64, 70}, 3, true},
      {"same selection, later round", {1, 5, 64, 70}, 9, true},
      {"same selection, earlier round: refined again", {1, 5, 64, 70}, 2, false},
      {"now recorded for the earlier round", {1, 5, 64, 70}, 2, true},
      {"one pair fewer", {1, 5, 64}, 1, false},
      {"one pair more", {1, 5, 63, 64, 70}, 1, false},
      {"the pairs across the word boundary", {63, 64}, 1, false},
      {"neighbours of those", {64, 65}, 1, false},
      {"empty selection", {}, 4, false},
      {"empty selection again", {}, 4, true},
      {"earlier one still there", {1, 5, 64}, 20, true},
  };
  for (const step& s : steps) EXPECT_EQ(seen(rs, s.sel, s.round), s.expected) << s.name;

  // A new search forgets everything, also with another number of pairs.
  start_refined_selections(rs, 70);
  EXPECT_FALSE(seen(rs, {1, 5, 64, 70}, 20));
  start_refined_selections(rs, 5);
  EXPECT_FALSE(seen(rs, {1, 5}, 1));
  EXPECT_TRUE(seen(rs, {1, 5}, 1));
}

// Enough selections to grow the table several times: every one is still
// found afterwards, none is confused with another.
TEST(RefinedSelections, ManySelectionsStayApart) {
  refined_selections rs;
  const int n = 300;
  for (int search = 0; search < 2; ++search) {
    start_refined_selections(rs, n);
    std::vector<std::vector<int>> all;
    for (int a = 1; a <= n; a += 3)
      for (int len = 1; len <= 12 && a + len - 1 < n; ++len) {
        std::vector<int> sel;
        for (int k = a; k < a + len; ++k) sel.push_back(k);
        sel.push_back(n);  // the same last pair in all of them
        all.push_back(sel);
      }
    for (const std::vector<int>& sel : all) ASSERT_FALSE(seen(rs, sel, 5));
    for (const std::vector<int>& sel : all) ASSERT_TRUE(seen(rs, sel, 5));
    EXPECT_EQ(rs.count, static_cast<int>(all.size()));
  }
}

// The table is bounded: once full, a new selection is not recorded (it is
// refined again each time, as without the table); those recorded stay found.
TEST(RefinedSelections, AFullTableRecordsNoMore) {
  refined_selections rs;
  const int n = 400;
  start_refined_selections(rs, n);
  std::vector<std::vector<int>> all;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) all.push_back({a, b});
  for (const std::vector<int>& sel : all) ASSERT_FALSE(seen(rs, sel, 1));
  const int recorded = rs.count;
  ASSERT_LT(recorded, static_cast<int>(all.size()));
  EXPECT_TRUE(seen(rs, all.front(), 1));
  EXPECT_TRUE(seen(rs, all[static_cast<std::size_t>(recorded) - 1], 1));
  EXPECT_FALSE(seen(rs, all[static_cast<std::size_t>(recorded)], 1));
  EXPECT_FALSE(seen(rs, all.back(), 1));
  EXPECT_EQ(rs.count, recorded);
}

}  // namespace
}  // namespace tesk
