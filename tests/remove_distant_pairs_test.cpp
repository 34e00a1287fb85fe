#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "alignment_search/remove_distant_pairs.hpp"
#include "alignment_fixture.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

// Four pairs whose least-squares fit is the identity and whose distances are
// 9.0, 9.5, 10.2 and 12.0: structure-1 points at the corners of a regular
// tetrahedron, structure-2 points moved by a symmetric matrix (y = x + A x).
// The tetrahedron's scatter is isotropic, so the correlation of the two sets
// is symmetric positive definite and the best rotation is the identity.
struct tetrahedron_case {
  std::vector<vec3> ca1, ca2;
  invmap_t invmap;
};

tetrahedron_case four_far_pairs() {
  const double a[3][3] = {{0.809210620374453, 0.02619730434186418, -0.04845578892340676},
                          {0.02619730434186418, 0.45, -0.11143304582405691},
                          {-0.04845578892340676, -0.11143304582405691, 0.4}};
  const std::vector<vec3> corners = {{10, 10, 10}, {10, -10, -10}, {-10, 10, -10}, {-10, -10, 10}};
  tetrahedron_case c;
  c.ca1 = corners;
  // Structure 2 has six positions; positions 2 and 5 are unaligned (one 0,
  // one -1), position j of the pairs below holds the image of its partner.
  c.ca2.assign(6, vec3{50.0, 50.0, 50.0});
  c.invmap = {0, 1, 0, 2, 3, -1, 4};
  for (int j = 1; j <= 6; ++j) {
    const int i = c.invmap[j];
    if (i <= 0) continue;
    const vec3& x = corners[i - 1];
    for (int r = 0; r < 3; ++r) c.ca2[j - 1][r] = x[r] + (a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2]);
  }
  return c;
}

TEST(RemoveDistantPairs, CutOffGrowsByOneUntilThreePairsStay) {
  const tetrahedron_case c = four_far_pairs();
  struct row {
    double d8;
    invmap_t expected;
  };
  // Distances 9.0, 9.5, 10.2, 12.0 (structure-2 positions 1, 3, 4, 6).
  const std::vector<row> rows = {
      {7.0, {0, 1, -1, 2, 3, -1, -1}},   // 7, 8, 9, 10 keep 0, 0, 1, 2 pairs; 11 keeps three
      {9.6, {0, 1, -1, 2, 3, -1, -1}},   // 9.6 keeps two, 10.6 three
      {11.5, {0, 1, -1, 2, 3, -1, -1}},  // three at once: 12.0 stays out
      {12.5, {0, 1, -1, 2, 3, -1, 4}},   // all four
      {1.0, {0, 1, -1, 2, 3, -1, -1}},   // from far below: 11.0 is still the first with three
  };
  pair_fit_workspace ws;
  for (const row& r : rows) {
    SCOPED_TRACE(r.d8);
    pair_data pd = make_pair_data(c.ca1, c.ca2);
    pd.d8 = r.d8;
    invmap_t invmap = c.invmap;
    invmap.push_back(55);  // beyond len2: never read or written
    remove_distant_pairs(pd, ws, invmap);
    EXPECT_EQ(invmap.back(), 55);
    invmap.pop_back();
    EXPECT_EQ(invmap, r.expected);
  }
}

TEST(RemoveDistantPairs, ThreePairsOrFewerComeBackUnchanged) {
  const tetrahedron_case c = four_far_pairs();
  const std::vector<invmap_t> alignments = {
      {0, 0, 0, 0, 0, 0, 0},      // none
      {0, 1, 0, -1, 0, 0, 0},     // one, 9.0 apart
      {0, 1, 0, 2, 0, 0, 4},      // three, all beyond the cut-off
      {0, -1, 0, 2, 0, -1, 4},    // two
  };
  pair_fit_workspace ws;
  for (const invmap_t& a : alignments) {
    pair_data pd = make_pair_data(c.ca1, c.ca2);
    pd.d8 = 1.0;
    invmap_t invmap = a;
    remove_distant_pairs(pd, ws, invmap);
    EXPECT_EQ(invmap, a);
  }
}

// A pair exactly at d8 under the fit stays; with d8 one step lower it goes.
TEST(RemoveDistantPairs, PairExactlyAtTheCutOffStays) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> shift(-4.0, 4.0);
  const std::vector<vec3> ca1 = testing::random_chain(8, rng);
  std::vector<vec3> ca2 = ca1;
  for (vec3& p : ca2)
    for (double& x : p) x += shift(rng);
  pair_data pd = make_pair_data(ca1, ca2);
  invmap_t identity(9);
  identity[0] = 0;
  for (int j = 1; j <= 8; ++j) identity[j] = j;

  // The distances under the fit of all eight pairs, as the routine computes them.
  std::vector<double> w(9, 1.0);
  std::vector<vec3> x(ca1.size() + 1), y(ca2.size() + 1);
  std::copy(ca1.begin(), ca1.end(), x.begin() + 1);
  std::copy(ca2.begin(), ca2.end(), y.begin() + 1);
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b(w.data(), x.data(), y.data(), 8, residual, u, t);
  std::vector<double> dist(9, 0.0);
  for (int j = 1; j <= 8; ++j) dist[j] = std::sqrt(dist2(transform(u, t, x[j]), y[j]));
  std::vector<double> sorted(dist.begin() + 1, dist.end());
  std::sort(sorted.begin(), sorted.end());
  const double fourth = sorted[3];
  ASSERT_LT(sorted[2], fourth);

  pair_fit_workspace ws;
  for (const double d8 : {fourth, std::nextafter(fourth, 0.0)}) {
    pd.d8 = d8;
    invmap_t invmap = identity;
    remove_distant_pairs(pd, ws, invmap);
    int kept = 0;
    for (int j = 1; j <= 8; ++j) {
      if (invmap[j] > 0) {
        ++kept;
        EXPECT_LE(dist[j], d8);
      } else {
        EXPECT_EQ(invmap[j], -1);
        EXPECT_GT(dist[j], d8);
      }
    }
    EXPECT_EQ(kept, d8 == fourth ? 4 : 3);
  }
}

}  // namespace
}  // namespace tesk
