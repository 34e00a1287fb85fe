#include "alignment_search/secondary_structure_seeds.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "alignment_fixture.hpp"
#include "seq_seed_fixture.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

using seed_routine = void (*)(const pair_data&, search_workspace&, invmap_t&);

// d0 2.0, d0min 1.0 in the fixture: the distance scale is 3.5.
constexpr double r_matrix = 1.0 / (3.5 * 3.5);

// Residue 1 of each structure lies on residue 1 of the other with equal codes,
// residue 2 on residue 2 with unequal codes (D = 1.0 for both, under the
// identity superposition). The other two pairs lie 10 A apart, codes equal
// (1, 2) and unequal (2, 1).
TEST(SecondaryStructureSeeds, MixedMatrixValues) {
  const std::vector<vec3> ca = {{0, 0, 0}, {10, 0, 0}};
  pair_data pd = make_pair_data(ca, ca);
  testing::set_codes(pd.sec1, {2, 4});
  testing::set_codes(pd.sec2, {2, 2});
  const double far = 1.0 / (1.0 + 100.0 * r_matrix);
  struct mix_case {
    const char* name;
    seed_routine routine;
    double same_on, differ_on, same_far, differ_far;
  };
  const mix_case cases[] = {
      {"get_initial2", get_initial2, 1.01, 0.01, 0.01 * far + 1.0, 0.01 * far},
      {"get_initial4", get_initial4, 1.5, 1.0, far + 0.5, far},
  };
  for (const mix_case& c : cases) {
    SCOPED_TRACE(c.name);
    search_workspace sw;
    testing::size_for(sw, pd);
    for (double before : {0.0, 5.0}) {
      sw.state.gap_open = before;
      invmap_t map(3, 0);
      c.routine(pd, sw, map);
      EXPECT_EQ(sw.state.score(1, 1), c.same_on);
      EXPECT_EQ(sw.state.score(2, 2), c.differ_on);
      EXPECT_EQ(sw.state.score(1, 2), c.same_far);
      EXPECT_EQ(sw.state.score(2, 1), c.differ_far);
      EXPECT_EQ(sw.state.gap_open, -1.0);
      EXPECT_EQ(map, (invmap_t{0, 1, 2}));
    }
  }
}

// Structure 2 is a rotated copy of structure 1, 30 A away. With no alignment
// to fit on, D compares the raw coordinates: even the corresponding residues
// score far below 1.
TEST(SecondaryStructureSeeds, DistanceTermTakesTheIdentitySuperposition) {
  const std::vector<vec3> ca1 = {{0, 0, 0}, {3.8, 0, 0}, {3.8, 3.8, 0}, {7.6, 3.8, 1.0}};
  const std::vector<vec3> ca2 = testing::moved(ca1, testing::axis_rotation(2, 1.5), {30.0, 0.0, 0.0});
  pair_data pd = make_pair_data(ca1, ca2);
  testing::set_codes(pd.sec1, {1, 1, 1, 1});
  testing::set_codes(pd.sec2, {3, 3, 3, 3});
  search_workspace sw;
  testing::size_for(sw, pd);
  invmap_t map(5, 0);
  get_initial4(pd, sw, map);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(sw.state.score(i, j), 1.0 / (1.0 + dist2(ca1[i - 1], ca2[j - 1]) * r_matrix)) << i << ", " << j;
  EXPECT_LT(sw.state.score(1, 1), 0.05);
}

// Structure 2 lies on residues 1..3 of structure 1 but carries the codes of
// residues 4..6, which lie 20 A away. get_initial2 follows the codes,
// get_initial4 the distances.
TEST(SecondaryStructureSeeds, CodesLeadInGetInitial2AndDistancesInGetInitial4) {
  const std::vector<vec3> ca1 = {{0, 0, 0}, {3.8, 0, 0}, {7.6, 0, 0}, {0, 20, 0}, {3.8, 20, 0}, {7.6, 20, 0}};
  const std::vector<vec3> ca2(ca1.begin(), ca1.begin() + 3);
  pair_data pd = make_pair_data(ca1, ca2);
  testing::set_codes(pd.sec1, {2, 2, 2, 4, 4, 4});
  testing::set_codes(pd.sec2, {4, 4, 4});
  search_workspace sw;
  testing::size_for(sw, pd);
  invmap_t map(4, 0);
  get_initial2(pd, sw, map);
  EXPECT_EQ(map, (invmap_t{0, 4, 5, 6}));
  get_initial4(pd, sw, map);
  EXPECT_EQ(map, (invmap_t{0, 1, 2, 3}));
}

// All codes equal: every pair scores 0.01 x D + 1.0, resp. D + 0.5.
TEST(SecondaryStructureSeeds, UniformCodesShiftEveryPair) {
  const std::vector<vec3> ca1 = {{0, 0, 0}, {3.8, 0, 0}, {3.8, 3.8, 0}};
  const std::vector<vec3> ca2 = {{1, 0, 0}, {4.8, 1, 0}, {3.8, 5.8, 2}, {0, 8, 0}};
  pair_data pd = make_pair_data(ca1, ca2);
  testing::set_codes(pd.sec1, {2, 2, 2});
  testing::set_codes(pd.sec2, {2, 2, 2, 2});
  search_workspace sw;
  testing::size_for(sw, pd);
  invmap_t map(5, 0);
  get_initial2(pd, sw, map);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(sw.state.score(i, j), 0.01 * (1.0 / (1.0 + dist2(ca1[i - 1], ca2[j - 1]) * r_matrix)) + 1.0);
  get_initial4(pd, sw, map);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(sw.state.score(i, j), 1.0 / (1.0 + dist2(ca1[i - 1], ca2[j - 1]) * r_matrix) + 0.5);
}

}  // namespace
}  // namespace tesk
