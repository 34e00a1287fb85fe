#include "alignment_search/fragment_seeds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "seq_seed_fixture.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

TEST(FragmentPlan, LengthsStepsAndThresholdsOfBothModes) {
  struct plan_case {
    int requested, len1, len2;
    int frag_len;
    bool written_back;
    int step1, step2, starts1, starts2, nsec_min;
    double gl_cut, gl_stop;
  };
  const plan_case cases[] = {
      // automatic: starts 1, 4, ..., 94 in both structures
      {-1, 100, 100, 5, true, 3, 3, 32, 32, 2, 3.75, 90.0},
      // automatic: step2 of 18 capped at the fragment length
      {-1, 300, 400, 15, true, 13, 15, 22, 26, 7, 11.25, 270.0},
      // automatic: 59 / 20 - 2 = 0, so every start 1..55
      {-1, 59, 59, 5, true, 1, 1, 55, 55, 2, 3.75, 0.9 * 59},
      {4, 100, 100, 5, true, 3, 3, 32, 32, 2, 3.75, 90.0},  // below 5 is automatic
      {-1, 0, 40, 5, true, 1, 1, 0, 36, 2, 3.75, 0.0},      // no position: no start
      // given: starts 1 and 21 (41 would end beyond 50)
      {20, 50, 50, 20, false, 20, 20, 2, 2, 0, 2.0, 45.0},
      {5, 100, 100, 5, false, 5, 5, 20, 20, 0, 0.5, 90.0},
      // given, lowered to the shorter structure and written back
      {20, 12, 30, 12, true, 12, 12, 1, 2, 0, 0.1 * 12, 0.9 * 12},
      {20, 3, 10, 3, true, 3, 3, 1, 3, 0, 0.1 * 3, 0.9 * 3},
      {20, 0, 10, 0, true, 0, 0, 0, 0, 0, 0.0, 0.0},  // no position: no fragment, no endless loop
  };
  for (const plan_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << ": " << c.len1 << " x " << c.len2);
    const fragment_plan p = plan_fragments(c.requested, c.len1, c.len2);
    EXPECT_EQ(p.frag_len, c.frag_len);
    EXPECT_EQ(p.written_back, c.written_back);
    EXPECT_EQ(p.step1, c.step1);
    EXPECT_EQ(p.step2, c.step2);
    EXPECT_EQ(p.starts1, c.starts1);
    EXPECT_EQ(p.starts2, c.starts2);
    EXPECT_EQ(p.nsec_min, c.nsec_min);
    EXPECT_EQ(p.gl_cut, c.gl_cut);
    EXPECT_EQ(p.gl_stop, c.gl_stop);
  }
}

// Every filter is strict: exactly nsec_min equal codes, a GL equal to gl_cut
// and a GL equal to gl_stop do not count.
TEST(FragmentPlan, FiltersAreStrict) {
  for (const fragment_plan& p : {plan_fragments(-1, 100, 100), plan_fragments(20, 50, 50)}) {
    EXPECT_FALSE(passes_code_filter(p, p.nsec_min));
    EXPECT_TRUE(passes_code_filter(p, p.nsec_min + 1));
    EXPECT_FALSE(passes_gl_filter(p, p.gl_cut));
    EXPECT_TRUE(passes_gl_filter(p, std::nextafter(p.gl_cut, 100.0)));
    EXPECT_FALSE(ends_fragment_search(p, p.gl_stop));
    EXPECT_TRUE(ends_fragment_search(p, std::nextafter(p.gl_stop, 1000.0)));
  }
}

struct fragment_run {
  invmap_t map;
  int frag_len;
};

fragment_run run(const pair_data& pd, search_workspace& sw, int frag_len) {
  fragment_run r{invmap_t(static_cast<std::size_t>(pd.len2) + 1, 0), frag_len};
  get_initial3(pd, sw, r.map, pd.backbone1, pd.backbone2, pd.len1, pd.len2, r.frag_len);
  return r;
}

// Two identical five-residue structures: one fragment pair in the automatic
// mode (nsec_min 2). Exactly two equal codes pass it over (map empty, matrix
// untouched); three let it through to an alignment of all five.
TEST(GetInitial3, ExactlyNsecMinEqualCodesIsPassedOver) {
  std::mt19937 rng(2);
  const std::vector<vec3> ca = testing::random_chain(5, rng);
  struct code_case {
    std::vector<int> codes2;
    invmap_t expected;
  };
  const code_case cases[] = {
      {{1, 1, 2, 2, 2}, {0, -1, -1, -1, -1, -1}},
      {{1, 1, 1, 2, 2}, {0, 1, 2, 3, 4, 5}},
  };
  for (const code_case& c : cases) {
    pair_data pd = make_pair_data(ca, testing::moved(ca, testing::axis_rotation(1, 0.3), {5, 5, 5}));
    testing::set_codes(pd.sec1, {1, 1, 1, 1, 1});
    testing::set_codes(pd.sec2, c.codes2);
    search_workspace sw;
    testing::size_for(sw, pd);
    std::fill(sw.state.score.cells.begin(), sw.state.score.cells.end(), 7.5);
    sw.state.gap_open = -1.0;
    const fragment_run r = run(pd, sw, -1);
    EXPECT_EQ(r.map, c.expected);
    EXPECT_EQ(r.frag_len, 5);
    EXPECT_EQ(sw.state.gap_open, 0.0);
    EXPECT_EQ(sw.state.score(1, 1) == 7.5, c.expected[1] == -1);
  }
}

// Ideal helices of 20 and 21 residues, all helix: every fragment pair fits
// exactly. The first pair (1, 1) gives the diagonal alignment with GL 20,
// above gl_stop = 18, and ends the call: the matrix left behind is the one of
// that pair (residue 1 on residue 1), not that of the last pair (16, 17),
// which would put residue 1 on residue 2.
TEST(GetInitial3, FirstAlignmentAboveGlStopEndsTheCall) {
  const std::vector<vec3> helix = testing::ideal_helix(21);
  pair_data pd = make_pair_data(std::vector<vec3>(helix.begin(), helix.begin() + 20),
                                testing::moved(helix, testing::axis_rotation(0, 0.9), {3, -4, 8}));
  std::fill(pd.sec1.begin(), pd.sec1.end(), 2);
  std::fill(pd.sec2.begin(), pd.sec2.end(), 2);
  search_workspace sw;
  testing::size_for(sw, pd);
  const fragment_run r = run(pd, sw, -1);
  invmap_t diagonal(22, -1);
  diagonal[0] = 0;
  for (int j = 1; j <= 20; ++j) diagonal[j] = j;
  EXPECT_EQ(r.map, diagonal);
  EXPECT_NEAR(sw.state.score(1, 1), 1.0, 1e-9);
  EXPECT_LT(sw.state.score(1, 2), 0.6);
}

// Given length 20 against a 3-residue structure: fragments of 3 at
// structure-2 starts 1, 4 and 7; the copy at 4..6 is found, and the length
// comes back as 3.
TEST(GetInitial3, GivenLengthCappedAtAShortStructure) {
  std::mt19937 rng(9);
  const std::vector<vec3> stretch = testing::random_chain(3, rng);
  std::vector<vec3> query = testing::random_chain(10, rng);
  const std::vector<vec3> placed = testing::moved(stretch, testing::axis_rotation(2, 0.4), {40, 0, 0});
  std::copy(placed.begin(), placed.end(), query.begin() + 3);
  pair_data pd = make_pair_data(stretch, query);
  std::fill(pd.sec1.begin(), pd.sec1.end(), 1);
  std::fill(pd.sec2.begin(), pd.sec2.end(), 1);
  search_workspace sw;
  testing::size_for(sw, pd);
  const fragment_run r = run(pd, sw, 20);
  EXPECT_EQ(r.frag_len, 3);
  EXPECT_EQ(r.map, (invmap_t{0, -1, -1, -1, 1, 2, 3, -1, -1, -1, -1}));
}

// A given length that fits stays as it was; the automatic one is written back.
TEST(GetInitial3, LengthWrittenBackOnlyWhenTheModeSaysSo) {
  std::mt19937 rng(4);
  const pair_data pd = make_pair_data(testing::random_chain(50, rng), testing::random_chain(50, rng));
  search_workspace sw;
  testing::size_for(sw, pd);
  EXPECT_EQ(run(pd, sw, 20).frag_len, 20);
  EXPECT_EQ(run(pd, sw, -1).frag_len, 5);
  EXPECT_EQ(run(pd, sw, 3).frag_len, 5);
}

// A structure with no position yields no fragment pair in either mode.
TEST(GetInitial3, EmptyStructureGivesNoFragment) {
  std::mt19937 rng(6);
  const pair_data pd = make_pair_data({}, testing::random_chain(8, rng));
  search_workspace sw;
  testing::size_for(sw, pd);
  for (int requested : {-1, 20}) {
    const fragment_run r = run(pd, sw, requested);
    EXPECT_EQ(r.map, invmap_t({0, -1, -1, -1, -1, -1, -1, -1, -1}));
  }
}

}  // namespace
}  // namespace tesk
