#include "alignment_search/threading_seeds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/threading_shifts.hpp"
#include "pair_kernel/u3b.hpp"
#include "seq_seed_fixture.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

TEST(ThreadingShifts, MinOverlapIsHalfTheShorterLengthRoundedAwayFromZero) {
  struct overlap_case {
    int len1, len2, expected;
  };
  const overlap_case cases[] = {
      {7, 40, 5},   // 3.5 rounds to 4, raised to 5
      {10, 10, 5},  // 5
      {30, 11, 6},  // 5.5 rounds to 6
      {12, 12, 6},  // 6
      {13, 50, 7},  // 6.5 rounds to 7, not 6
      {4, 100, 5},  // 2 raised to 5
      {0, 0, 5},   {301, 400, 151},
  };
  for (const overlap_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.len1 << " x " << c.len2);
    EXPECT_EQ(min_overlap(c.len1, c.len2), c.expected);
    EXPECT_EQ(min_overlap(c.len2, c.len1), c.expected);
  }
}

TEST(ThreadingShifts, RangeRunsFromTheMostNegativeShift) {
  struct range_case {
    int len1, len2, first, last, count;
  };
  const range_case cases[] = {
      {5, 5, 0, 0, 1},                              // only s = 0
      {10, 10, -5, 5, 11},   {20, 11, -5, 14, 20},  // min_overlap 6
      {11, 20, -14, 5, 20},                         // the exchanged call of the same pair
      {4, 100, -95, -1, 95},                        // shifts exist, but none overlaps by 5
      {4, 4, 1, -1, -1},                            // no shift at all
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.len1 << " x " << c.len2);
    const shift_range r = threading_shifts(c.len1, c.len2);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
    EXPECT_EQ(r.count(), c.count);
  }
}

TEST(ThreadingShifts, GaplessAlignmentOfOneShift) {
  invmap_t trial(8, 99);
  EXPECT_EQ(gapless_alignment(4, 6, -2, trial), 4);
  EXPECT_EQ(trial, (invmap_t{99, -1, -1, 1, 2, 3, 4, 99}));
  EXPECT_EQ(gapless_alignment(4, 6, 3, trial), 1);
  EXPECT_EQ(trial, (invmap_t{99, 4, -1, -1, -1, -1, -1, 99}));
}

struct threading_result {
  invmap_t map1, map2;
  double gl1 = -1.0, gl2 = -1.0;
};

threading_result run_forward(const pair_data& pd, search_workspace& sw) {
  threading_result r;
  r.map1.assign(static_cast<std::size_t>(pd.len2) + 1, 0);
  r.map2 = r.map1;
  get_initial(pd, sw, pd.len1, pd.len2, r.map1, r.map2, pd.backbone1, pd.backbone2, r.gl1, r.gl2);
  return r;
}

threading_result run_exchanged(const pair_data& pd, search_workspace& sw) {
  threading_result r;
  r.map1.assign(static_cast<std::size_t>(pd.len1) + 1, 0);
  r.map2 = r.map1;
  get_initial(pd, sw, pd.len2, pd.len1, r.map1, r.map2, pd.backbone2, pd.backbone1, r.gl1, r.gl2);
  return r;
}

// With a shorter length of 4 or less no shift is scored, in either order:
// empty maps, GL 0, the score matrix untouched, gap_open 0.
TEST(GetInitial, NoShiftForShortStructures) {
  std::mt19937 rng(3);
  struct short_case {
    int len1, len2;
  };
  for (const short_case c : {short_case{4, 12}, short_case{12, 4}, short_case{4, 4}, short_case{1, 30}}) {
    SCOPED_TRACE(::testing::Message() << c.len1 << " x " << c.len2);
    const pair_data pd = make_pair_data(testing::random_chain(c.len1, rng), testing::random_chain(c.len2, rng));
    search_workspace sw;
    testing::size_for(sw, pd);
    std::fill(sw.state.score.cells.begin(), sw.state.score.cells.end(), 7.5);
    for (bool exchanged : {false, true}) {
      sw.state.gap_open = -1.0;
      const threading_result r = exchanged ? run_exchanged(pd, sw) : run_forward(pd, sw);
      const int l2 = exchanged ? pd.len1 : pd.len2;
      for (int j = 1; j <= l2; ++j) {
        EXPECT_EQ(r.map1[j], -1);
        EXPECT_EQ(r.map2[j], -1);
      }
      EXPECT_EQ(r.gl1, 0.0);
      EXPECT_EQ(r.gl2, 0.0);
      EXPECT_EQ(sw.state.gap_open, 0.0);
      for (double v : sw.state.score.cells) ASSERT_EQ(v, 7.5);
    }
  }
}

// Structure 1 holds the same five points twice, 60 A apart; structure 2 is
// a moved copy of them. Shifts 0 and 5 both fit exactly (GL 5.0 each): the
// earlier shift stays, in both maps. Moving one residue of the first copy
// lets shift 5 win outright.
TEST(GetInitial, EqualGlKeepsTheEarlierShift) {
  std::mt19937 rng(11);
  const std::vector<vec3> motif = testing::random_chain(5, rng);
  const std::vector<vec3> query = testing::moved(motif, testing::axis_rotation(2, 0.8), {4.0, -3.0, 9.0});
  struct tie_case {
    const char* name;
    double nudge;  // added to the x of residue 2 of the first copy
    invmap_t expected;
  };
  const tie_case cases[] = {
      {"tie", 0.0, {0, 1, 2, 3, 4, 5}},
      {"second copy better", 1.0, {0, 6, 7, 8, 9, 10}},
  };
  for (const tie_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<vec3> target = testing::two_copies(motif, 60.0);
    target[1][0] += c.nudge;
    const pair_data pd = make_pair_data(target, query);
    search_workspace sw;
    testing::size_for(sw, pd);
    const threading_result r = run_forward(pd, sw);
    EXPECT_EQ(r.map1, c.expected);
    EXPECT_EQ(r.map2, c.expected);
    EXPECT_EQ(r.gl1, 5.0);
    EXPECT_EQ(r.gl2, 5.0);
  }
}

// Points of a screw-symmetric chain: odd positions on a helix of radius 5,
// even positions on its axis; the screw (100 degrees, 3 A) carries position k
// onto k + 2. Every even shift of the chain against itself fits exactly, every
// odd one fits badly.
std::vector<vec3> screw_chain(int n) {
  std::vector<vec3> c;
  for (int k = 0; k < n; ++k) {
    const int turn = k / 2;
    const double a = turn * (100.0 * M_PI / 180.0);
    if (k % 2 == 0)
      c.push_back({5.0 * std::cos(a), 5.0 * std::sin(a), 3.0 * turn});
    else
      c.push_back({0.0, 0.0, 1.5 + 3.0 * turn});
  }
  return c;
}

// Structure 1 is the chain of 21 positions, structure 2 its first 20. Shift 0
// fits all 20 pairs exactly (GL 20.0); shift 2 then fits its 19 pairs exactly,
// GL 19.0 = 0.95 x 20.0, and must stop before the DP stage: the score matrix
// left behind is still the one of shift 0 (residue 3 of structure 1 far from
// residue 1 of structure 2). With shift 0 spoiled by one moved residue, 19.0
// lies above 95% of the best and shift 2 makes the last matrix (3 on 1).
TEST(GetInitial, GlOfExactly95PercentOfTheBestStopsBeforeDp) {
  ASSERT_EQ(0.95 * 20.0, 19.0);
  const std::vector<vec3> chain = screw_chain(21);
  const std::vector<vec3> query(chain.begin(), chain.begin() + 20);
  for (bool spoiled : {false, true}) {
    SCOPED_TRACE(spoiled ? "shift 0 spoiled" : "shift 0 exact");
    std::vector<vec3> target = chain;
    if (spoiled) target[0][0] += 0.6;
    const pair_data pd = make_pair_data(target, query);
    search_workspace sw;
    testing::size_for(sw, pd);
    const threading_result r = run_forward(pd, sw);
    invmap_t diagonal(21);
    for (int j = 1; j <= 20; ++j) diagonal[j] = j;
    diagonal[0] = 0;
    EXPECT_EQ(r.map1, diagonal);
    if (spoiled) {
      EXPECT_LT(r.gl1, 20.0);
      EXPECT_GT(0.95 * r.gl1, 18.9);  // shift 2 still lies above the filter
      EXPECT_NEAR(sw.state.score(3, 1), 1.0, 1e-9);
    } else {
      EXPECT_EQ(r.gl1, 20.0);
      EXPECT_NEAR(sw.state.score(1, 1), 1.0, 1e-9);
      EXPECT_LT(sw.state.score(3, 1), 0.5);
    }
  }
}

// One shift of five pairs, the third of which lies 10 A off the motion that
// carries the other four. get_gl's re-fit on the four close pairs wins, so
// map1 holds them alone; the matrix is still made from the fit of all five.
TEST(GetInitial, PrunedShiftEntersMap1WhileItsMatrixFitsEveryPair) {
  std::mt19937 rng(23);
  const std::vector<vec3> target = testing::random_chain(5, rng);
  std::vector<vec3> query = testing::moved(target, testing::axis_rotation(1, 0.5), {-6.0, 2.0, 11.0});
  query[2][2] += 10.0;
  const pair_data pd = make_pair_data(target, query);
  search_workspace sw;
  testing::size_for(sw, pd);
  const threading_result r = run_forward(pd, sw);
  EXPECT_EQ(r.map1, (invmap_t{0, 1, 2, -1, 4, 5}));
  // GL counts every pair handed in: four exact ones and the 10 A outlier (d0 2).
  EXPECT_NEAR(r.gl1, 4.0 + 1.0 / (1.0 + 100.0 / 4.0), 1e-9);

  std::vector<double> w(6, 1.0);
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b(w.data(), pd.backbone1.data(), pd.backbone2.data(), 5, residual, u, t);
  const double r_matrix = 1.0 / (3.5 * 3.5);  // d0_matrix = max(1.0, 2.0 + 1.5)
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(sw.state.score(i, j), 1.0 / (1.0 + dist2(transform(u, t, pd.backbone1[i]), pd.backbone2[j]) * r_matrix))
          << i << ", " << j;
  // Under the fit of the four close pairs alone they would score 1.0.
  EXPECT_LT(sw.state.score(1, 1), 0.99);
}

// Structure 2 is a moved copy of residues 8..27 of structure 1. Forward, the
// shift +7 wins with GL 20; exchanged (structure 2 threaded as the first
// structure), the shift -7 gives the same pairs over structure-1 positions.
// The shared matrix gets its len1 x len2 shape back after the exchanged call.
TEST(GetInitial, ExchangedCallFindsTheSamePairs) {
  std::mt19937 rng(7);
  const std::vector<vec3> target = testing::random_chain(30, rng);
  const std::vector<vec3> segment(target.begin() + 7, target.begin() + 27);
  const pair_data pd = make_pair_data(target, testing::moved(segment, testing::axis_rotation(0, 2.0), {1.0, 2.0, 3.0}));
  search_workspace sw;
  testing::size_for(sw, pd);

  sw.state.gap_open = -0.6;
  const threading_result fwd = run_forward(pd, sw);
  EXPECT_EQ(sw.state.gap_open, 0.0);
  invmap_t expected_fwd(21);
  for (int j = 1; j <= 20; ++j) expected_fwd[j] = j + 7;
  EXPECT_EQ(fwd.map1, expected_fwd);
  EXPECT_EQ(fwd.map2, expected_fwd);
  EXPECT_NEAR(fwd.gl1, 20.0, 1e-9);
  EXPECT_NEAR(fwd.gl2, 20.0, 1e-9);

  sw.state.gap_open = -1.0;
  const threading_result exch = run_exchanged(pd, sw);
  EXPECT_EQ(sw.state.gap_open, 0.0);
  invmap_t expected_exch(31, -1);
  expected_exch[0] = 0;
  for (int i = 8; i <= 27; ++i) expected_exch[i] = i - 7;
  EXPECT_EQ(exch.map1, expected_exch);
  EXPECT_EQ(exch.map2, expected_exch);
  EXPECT_NEAR(exch.gl1, 20.0, 1e-9);
  EXPECT_EQ(sw.state.score.rows, 30);
  EXPECT_EQ(sw.state.score.cols, 20);
}

}  // namespace
}  // namespace tesk
