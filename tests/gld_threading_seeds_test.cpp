#include "alignment_search/gld_threading_seeds.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "pair_kernel/residue_tables.hpp"
#include "seq_seed_fixture.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

struct gld_run {
  invmap_t map;
  double best = -1.0;
};

gld_run run(const pair_data& pd, search_workspace& sw, int metric, std::size_t extra = 0) {
  option_rec opt;
  opt.metric = metric;
  gld_run r{invmap_t(static_cast<std::size_t>(pd.len2) + 1, 0)};
  r.map.resize(r.map.size() + extra, 42);
  get_initial5(pd, sw, opt, pd.len1, pd.len2, r.map, r.best);
  return r;
}

// Structure 2 is a moved copy of residues 6..17 of structure 1: the shift +5
// has the highest GLD, 12 pairs that fit exactly, for every metric (all
// residues are alanines with parallel side chains, so the PS weight is 1).
TEST(GetInitial5, BestShiftByGld) {
  std::mt19937 rng(17);
  const std::vector<vec3> target = testing::random_chain(25, rng);
  const std::vector<vec3> segment(target.begin() + 5, target.begin() + 17);
  pair_data pd = make_pair_data(target, testing::moved(segment, identity3, {20.0, -5.0, 1.0}));
  readaa8(pd.aa8);
  search_workspace sw;
  testing::size_for(sw, pd);
  invmap_t expected(13, 0);
  for (int j = 1; j <= 12; ++j) expected[j] = j + 5;
  for (int metric : {0, 2}) {
    SCOPED_TRACE(metric);
    const gld_run r = run(pd, sw, metric);
    EXPECT_EQ(r.map, expected);
    EXPECT_NEAR(r.best, 12.0, 1e-9);
  }
}

// Structure 1 holds the five points of structure 2 twice (shifts 0 and 5 fit
// exactly, GLD 5.0 each): the more negative shift stays. Moving one residue
// of the first copy lets shift 5 win.
TEST(GetInitial5, EqualGldKeepsTheMoreNegativeShift) {
  std::mt19937 rng(19);
  const std::vector<vec3> motif = testing::random_chain(5, rng);
  struct tie_case {
    double nudge;
    invmap_t expected;
  };
  for (const tie_case& c : {tie_case{0.0, {0, 1, 2, 3, 4, 5}}, tie_case{1.0, {0, 6, 7, 8, 9, 10}}}) {
    SCOPED_TRACE(c.nudge);
    std::vector<vec3> target = testing::two_copies(motif, 60.0);
    target[1][0] += c.nudge;
    const pair_data pd = make_pair_data(target, testing::moved(motif, testing::axis_rotation(1, 1.2), {0, 9, 0}));
    search_workspace sw;
    testing::size_for(sw, pd);
    const gld_run r = run(pd, sw, 0);
    EXPECT_EQ(r.map, c.expected);
    EXPECT_EQ(r.best, 5.0);
  }
}

// No shift overlaps by five positions: the output is empty at 1..len2, the
// best GLD 0.0, and the positions beyond len2 are left as they were.
TEST(GetInitial5, NoShiftForShortStructures) {
  std::mt19937 rng(29);
  struct short_case {
    int len1, len2;
  };
  for (const short_case c : {short_case{4, 100}, short_case{100, 4}, short_case{4, 4}, short_case{0, 7}}) {
    SCOPED_TRACE(::testing::Message() << c.len1 << " x " << c.len2);
    const pair_data pd = make_pair_data(testing::random_chain(c.len1, rng), testing::random_chain(c.len2, rng));
    search_workspace sw;
    testing::size_for(sw, pd);
    const gld_run r = run(pd, sw, 2, 3);
    for (int j = 1; j <= c.len2; ++j) EXPECT_EQ(r.map[j], -1);
    for (std::size_t k = static_cast<std::size_t>(c.len2) + 1; k < r.map.size(); ++k) EXPECT_EQ(r.map[k], 42);
    EXPECT_EQ(r.best, 0.0);
  }
}

}  // namespace
}  // namespace tesk
