#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/gl_score.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

std::vector<vec3> indexed_from_one(const std::vector<vec3>& points) {
  std::vector<vec3> c(points.size() + 1, vec3{0.0, 0.0, 0.0});
  std::copy(points.begin(), points.end(), c.begin() + 1);
  return c;
}

TEST(GetGl, NoPairGivesZeroAndLeavesTheAlignment) {
  const std::vector<vec3> ca = {{0, 0, 0}, {3.8, 0, 0}, {3.8, 3.8, 0}};
  pair_data pd = make_pair_data(ca, ca);
  gl_workspace ws;
  for (const invmap_t& empty : {invmap_t{0, 0, 0, 0}, invmap_t{0, -1, -1, -1}, invmap_t{0, 0, -1, 0}}) {
    invmap_t invmap = empty;
    EXPECT_EQ(get_gl(pd, ws, 2.0, 3, invmap, indexed_from_one(ca), indexed_from_one(ca)), 0.0);
    EXPECT_EQ(invmap, empty);
  }
}

// Every pair lies within d00 after the first fit: both re-fits take every
// pair in the same order, repeat the first fit, and the alignment comes back
// as handed in (its 0 entry is not rewritten as -1).
TEST(GetGl, AllPairsCloseKeepsTheFirstFit) {
  std::mt19937 rng(5);
  const std::vector<vec3> ca1 = testing::random_chain(7, rng);
  const std::vector<vec3> ca2 = testing::moved(ca1, testing::axis_rotation(0, 1.1), {3.0, 4.0, -8.0});
  pair_data pd = make_pair_data(ca1, ca2);
  invmap_t invmap = {0, 1, 2, 0, 4, 5, 6, 7};
  const invmap_t handed_in = invmap;
  gl_workspace ws;
  const double gl = get_gl(pd, ws, 2.0, 7, invmap, indexed_from_one(ca1), indexed_from_one(ca2));
  EXPECT_NEAR(gl, 6.0, 1e-12);
  EXPECT_EQ(invmap, handed_in);
}

// Three pairs that one rigid motion superposes exactly, and a fourth whose
// structure-2 residue sits 6 Angstrom off that motion.
struct outlier_case {
  std::vector<vec3> ca1, ca2;
  invmap_t invmap = {0, 1, 0, 2, 3, -1, 4};  // structure-2 positions 1, 3, 4, 6 aligned
  double outlier_d2 = 0.0;                  // the outlier's squared distance under the first fit
  double third_d2 = 0.0;                    // the largest of the other three
  double first_sum = 0.0;                   // the sum under the first fit, d0 = 2
};

outlier_case outlier() {
  outlier_case c;
  c.ca1 = {{0, 0, 0}, {3.8, 0, 0}, {5.0, 3.5, 0.0}, {2.0, 2.0, 3.0}};
  const mat3 u = testing::axis_rotation(1, 0.4);
  const vec3 t{10.0, -2.0, 4.0};
  c.ca2.assign(6, vec3{40.0, 40.0, 40.0});
  c.ca2[0] = transform(u, t, c.ca1[0]);
  c.ca2[2] = transform(u, t, c.ca1[1]);
  c.ca2[3] = transform(u, t, c.ca1[2]);
  c.ca2[5] = transform(u, t, c.ca1[3]);
  c.ca2[5][2] += 6.0;

  // The first fit, as the routine makes it: all pairs in structure-2 order.
  std::vector<double> w(5, 1.0);
  std::vector<vec3> x = {{}, c.ca1[0], c.ca1[1], c.ca1[2], c.ca1[3]};
  std::vector<vec3> y = {{}, c.ca2[0], c.ca2[2], c.ca2[3], c.ca2[5]};
  double residual = 0.0;
  mat3 uf;
  vec3 tf;
  u3b(w.data(), x.data(), y.data(), 4, residual, uf, tf);
  for (int k = 1; k <= 4; ++k) {
    const double d2 = dist2(transform(uf, tf, x[k]), y[k]);
    c.first_sum += 1.0 / (1.0 + d2 * (1.0 / 4.0));
    if (k == 4)
      c.outlier_d2 = d2;
    else
      c.third_d2 = std::max(c.third_d2, d2);
  }
  return c;
}

TEST(GetGl, PairExactlyAtTheCutOffIsSelected) {
  const outlier_case c = outlier();
  ASSERT_GT(c.outlier_d2, c.third_d2);
  ASSERT_LT(c.outlier_d2 + 1.0, 36.0);  // pass 3 would not take the outlier back
  pair_data pd = make_pair_data(c.ca1, c.ca2);
  gl_workspace ws;

  // At the cut-off: every pair selected in both re-fits, nothing replaced.
  pd.d00 = c.outlier_d2;
  invmap_t invmap = c.invmap;
  double gl = get_gl(pd, ws, 2.0, 6, invmap, indexed_from_one(c.ca1), indexed_from_one(c.ca2));
  EXPECT_EQ(gl, c.first_sum);
  EXPECT_EQ(invmap, c.invmap);

  // Just below it: the re-fit on the three close pairs wins; the alignment
  // handed back holds only them, and GL still counts the outlier:
  // 3 x 1.0 + 1 / (1 + 36 / d0^2).
  pd.d00 = std::nextafter(c.outlier_d2, 0.0);
  invmap = c.invmap;
  gl = get_gl(pd, ws, 2.0, 6, invmap, indexed_from_one(c.ca1), indexed_from_one(c.ca2));
  EXPECT_NEAR(gl, 3.0 + 1.0 / (1.0 + 36.0 / 4.0), 1e-9);
  EXPECT_EQ(invmap, (invmap_t{0, 1, -1, 2, 3, -1, -1}));
}

// Fewer than three pairs within d00 = 0: the cut-off grows by 0.5 until the
// three close pairs are in (the outlier lies more than 0.5 beyond them), and
// pass 3 starts again from d00 + 1.0.
TEST(GetGl, CutOffWidensUntilThreePairs) {
  const outlier_case c = outlier();
  ASSERT_GT(c.outlier_d2, c.third_d2 + 0.5);
  pair_data pd = make_pair_data(c.ca1, c.ca2);
  pd.d00 = 0.0;
  gl_workspace ws;
  invmap_t invmap = c.invmap;
  const double gl = get_gl(pd, ws, 2.0, 6, invmap, indexed_from_one(c.ca1), indexed_from_one(c.ca2));
  EXPECT_GT(gl, c.first_sum);
  EXPECT_NEAR(gl, 3.0 + 1.0 / (1.0 + 36.0 / 4.0), 1e-9);
  EXPECT_EQ(invmap, (invmap_t{0, 1, -1, 2, 3, -1, -1}));
}

}  // namespace
}  // namespace tesk
