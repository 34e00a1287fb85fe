#include "alignment_search/gld_score.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment_fixture.hpp"
#include "pair_kernel/residue_tables.hpp"

using namespace tesk;

namespace {

// Five points and a rigid motion of them: the fit superposes them exactly.
struct moved_five {
  std::vector<vec3> a, b;
  mat3 u;
};

moved_five five_moved_points() {
  moved_five m;
  m.a = {{0, 0, 0}, {3.8, 0, 0}, {5, 3, 1}, {2, 5, -2}, {-1, 3, 4}};
  const double c = std::cos(0.7), s = std::sin(0.7);
  m.u = {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
  for (const vec3& p : m.a) m.b.push_back(transform(m.u, {10.0, -4.0, 2.5}, p));
  return m;
}

invmap_t identity_alignment(int n) {
  invmap_t inv(static_cast<std::size_t>(n) + 1, -1);
  for (int j = 1; j <= n; ++j) inv[static_cast<std::size_t>(j)] = j;
  return inv;
}

TEST(GldScore, ExactSuperpositionSumsTheWeights) {
  const moved_five m = five_moved_points();
  pair_data pd = tesk::testing::make_pair_data(m.a, m.b);
  readaa8(pd.aa8);
  // Glycine with glycine, glycine with alanine, glycine with serine, alanine
  // with alanine (side chains turned along), an unknown residue.
  const int t1[] = {0, 0, 0, 1, -1};
  const int t2[] = {0, 1, 2, 1, 1};
  for (int k = 1; k <= 5; ++k) {
    pd.restype1[k] = t1[k - 1];
    pd.restype2[k] = t2[k - 1];
    pd.cbvec1[k] = {0.0, 0.6, 0.8};
    pd.cbvec2[k] = rotate(m.u, pd.cbvec1[k]);
  }
  gld_workspace ws;
  gld_workspace_size(ws, 5, 5);
  const invmap_t inv = identity_alignment(5);
  option_rec opt;
  for (int metric : {0, 1}) {
    opt.metric = metric;
    EXPECT_NEAR(get_gld(pd, ws, opt, inv), 5.0, 1e-12) << metric;
  }
  opt.metric = 2;
  EXPECT_NEAR(get_gld(pd, ws, opt, inv), 1.0 + 0.772 + 0.8 * 0.772 + 1.0 + 0.8, 1e-12);
}

TEST(GldScore, FixedScaleAndEmptyAlignment) {
  const moved_five m = five_moved_points();
  std::vector<vec3> b = m.b;
  b[2][0] += 3.5;  // one partner 3.5 Angstrom off: the fit spreads the error
  pair_data pd = tesk::testing::make_pair_data(m.a, b);
  gld_workspace ws;
  gld_workspace_size(ws, 5, 5);
  option_rec opt;
  opt.metric = 0;
  const invmap_t inv = identity_alignment(5);
  const double at_d0_2 = get_gld(pd, ws, opt, inv);
  pd.d0 = 7.5;
  pd.d0min = 4.0;
  EXPECT_EQ(get_gld(pd, ws, opt, inv), at_d0_2);  // the comparison's d0 plays no part
  EXPECT_LT(at_d0_2, 5.0);
  EXPECT_GT(at_d0_2, 4.0);

  // A single pair is superposed by translation: it contributes its full weight.
  pair_data one = tesk::testing::make_pair_data({{0, 0, 0}}, {{0, 0, 0}});
  gld_workspace ws1;
  gld_workspace_size(ws1, 1, 1);
  EXPECT_DOUBLE_EQ(get_gld(one, ws1, opt, identity_alignment(1)), 1.0);

  invmap_t none(6, 0);  // zeros are unaligned, as are -1
  EXPECT_EQ(get_gld(pd, ws, opt, none), 0.0);
  none.assign(6, -1);
  EXPECT_EQ(get_gld(pd, ws, opt, none), 0.0);
}

}  // namespace
