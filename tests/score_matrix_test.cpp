#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/score_matrix.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

struct scorer {
  kernel_workspace kw;
  score_workspace ws;
  pos_matrix<double> matrix;
  int reverse_order = -1;
  double run(const pair_data& pd, const invmap_t& invmap, const option_rec& opt, int order_flag, int q = 1) {
    kernel_workspace_size(kw, pd.len1, pd.len2);
    return get_score(pd, kw, ws, invmap, matrix, opt, order_flag, q, reverse_order);
  }
};

option_rec metric(int m) {
  option_rec opt;
  opt.metric = m;
  return opt;
}

invmap_t identity_alignment(int len) {
  invmap_t a(len + 1, 0);
  for (int j = 1; j <= len; ++j) a[j] = j;
  return a;
}

// Two copies of a 10-residue chain whose first two residues lie along x,
// structure 2 turned about the axis given.
pair_data copies(int axis, double angle) {
  std::mt19937 rng(17);
  std::vector<vec3> ca1 = testing::random_chain(10, rng);
  ca1[1] = {3.8, 0.0, 0.0};  // residues 1 and 2 along x
  // No shift along x: a turn about x leaves every x coordinate exactly as it was.
  return make_pair_data(ca1, testing::moved(ca1, testing::axis_rotation(axis, angle), {0.0, 2.0, 3.0}));
}

TEST(GetScore, OrderFlagZeroScoresTheStructureTwoListing) {
  const pair_data pd = copies(2, M_PI / 2);
  scorer s;
  const double score = s.run(pd, identity_alignment(10), metric(0), 0);
  EXPECT_NEAR(score, 1.0, 1e-9);  // ten exact pairs over lnorm 10
  EXPECT_EQ(s.reverse_order, 0);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(s.matrix(i, i), 1.0, 1e-9);
}

// The identity alignment lists the same pairs in the same order either way,
// so both scores are equal and the x-spread of positions 1 and 2 decides.
TEST(GetScore, TieBetweenTheOrdersGoesByTheFirstSpread) {
  struct row {
    const char* name;
    int axis;
    double angle;
    int expected;
  };
  const std::vector<row> rows = {
      {"structure 2 turned off the x axis: structure 1 spreads more", 2, M_PI / 2, 1},
      {"turned about x: equal spreads keep the structure-2 order", 0, 1.0, 0},
      {"not turned: equal spreads", 0, 0.0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const pair_data pd = copies(r.axis, r.angle);
    scorer s;
    const double score = s.run(pd, identity_alignment(10), metric(0), 1);
    EXPECT_NEAR(score, 1.0, 1e-9);
    EXPECT_EQ(s.reverse_order, r.expected);
  }
  // Structure 2 spreads more: structure 1 turned instead.
  pair_data pd = copies(2, M_PI / 2);
  std::swap(pd.backbone1, pd.backbone2);
  scorer s;
  s.run(pd, identity_alignment(10), metric(0), 1);
  EXPECT_EQ(s.reverse_order, 0);
}

// A structure of one compared residue has no position 2: its spread is 0.
TEST(GetScore, SingleResidueStructureHasNoSpread) {
  const pair_data one_first = make_pair_data({{0, 0, 0}}, {{0, 0, 0}, {5, 0, 0}});
  const pair_data one_second = make_pair_data({{0, 0, 0}, {5, 0, 0}}, {{0, 0, 0}});
  scorer s;
  s.run(one_first, invmap_t{0, -1, -1}, metric(0), 1);
  EXPECT_EQ(s.reverse_order, 0);
  s.run(one_second, invmap_t{0, -1}, metric(0), 1);
  EXPECT_EQ(s.reverse_order, 1);
}

// No pair: score 0 and the matrix of the raw coordinates; the tie-break
// alone sets the flag.
TEST(GetScore, EmptyAlignment) {
  const pair_data pd = copies(2, M_PI / 2);
  scorer s;
  EXPECT_EQ(s.run(pd, invmap_t(11, 0), metric(0), 1), 0.0);
  EXPECT_EQ(s.reverse_order, 1);
  EXPECT_EQ(s.run(pd, invmap_t(11, -1), metric(0), 0), 0.0);
  EXPECT_EQ(s.reverse_order, 0);
  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(s.matrix(i, j), 1.0 / (1.0 + dist2(pd.backbone1[i], pd.backbone2[j]) * (1.0 / (pd.d0 * pd.d0))));
}

// An empty compared list normalises nothing: the score is 0, never 0/0.
TEST(GetScore, EmptyStructureScoresZero) {
  pair_data pd = make_pair_data({}, {{0, 0, 0}, {3.8, 0, 0}});
  pd.lnorm = 0.0;
  scorer s;
  const double score = s.run(pd, invmap_t{0, -1, -1}, metric(2), 1);
  EXPECT_EQ(score, 0.0);
}

// Contact overlap under the superposition, on four residues 5 Angstrom apart
// along x in both structures (no pair: the identity superposition), with a
// close-pair cut-off of 3 Angstrom, so residue i is close to residue i only.
TEST(GetScore, ContactOverlapFactor) {
  const std::vector<vec3> line = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}};
  pair_data pd = make_pair_data(line, line);
  pd.contcf_sq = 9.0;
  auto set_contacts = [](std::vector<int>& num, pos_matrix<int>& lst, int k, std::vector<int> partners) {
    num[k] = static_cast<int>(partners.size());
    for (int m = 1; m <= num[k]; ++m) lst(m, k) = partners[m - 1];
  };
  set_contacts(pd.contnum1, pd.contlst1, 1, {2, 3});
  set_contacts(pd.contnum1, pd.contlst1, 2, {1});
  set_contacts(pd.contnum1, pd.contlst1, 3, {1});
  set_contacts(pd.contnum2, pd.contlst2, 1, {2, 4});
  set_contacts(pd.contnum2, pd.contlst2, 2, {1});
  set_contacts(pd.contnum2, pd.contlst2, 4, {1});
  scorer s;
  s.run(pd, invmap_t(5, -1), metric(1), 0);
  const double far = 1.0 / (1.0 + 25.0 * 0.25);  // distance term of neighbours, d0 = 2
  struct cell {
    int i, j;
    double expected;
  };
  const std::vector<cell> cells = {
      // 1: contacts {2, 3} and {2, 4}; 2 is close to 2 on both sides, 3 and 4
      // to nothing of the other list: f = 0.5 x (1/2 + 1/2).
      {1, 1, (0.5 + 0.01) * 1.0},
      // 2: contacts {1} and {1}, close: f = 1 (contacts need not be aligned).
      {2, 2, (1.0 + 0.01) * 1.0},
      {3, 3, 0.01},  // structure-2 residue 3 has no contacts
      {4, 4, 0.01},  // structure-1 residue 4 has no contacts
      {1, 2, 0.01 * far},  // not close
      {2, 1, 0.01 * far},
  };
  for (const cell& c : cells) EXPECT_DOUBLE_EQ(s.matrix(c.i, c.j), c.expected) << c.i << ", " << c.j;
}

// PS: the distance term times the class factor, then times the direction
// factor, with structure 1's side chain turned by the superposition.
TEST(GetScore, PsFactorIsDistanceTimesClassThenDirection) {
  std::mt19937 rng(41);
  const std::vector<vec3> ca1 = testing::random_chain(8, rng);
  const std::vector<vec3> ca2 = testing::random_chain(8, rng);
  pair_data pd = make_pair_data(ca1, ca2);
  std::normal_distribution<double> g(0.0, 1.0);
  auto unit = [&]() {
    vec3 v{g(rng), g(rng), g(rng)};
    const double n = std::sqrt(dot(v, v));
    return vec3{v[0] / n, v[1] / n, v[2] / n};
  };
  for (int k = 1; k <= 8; ++k) {
    pd.cbvec1[k] = unit();
    pd.cbvec2[k] = unit();
    pd.restype1[k] = 4;  // VAL
    pd.restype2[k] = 5;  // THR: another class, factor 0.8
  }
  pd.restype2[3] = -1;  // unknown
  pd.restype1[5] = 0;   // GLY: cosine 0.272
  pd.restype2[6] = 6;   // ILE, same class as VAL
  pd.aa8[4][6] = pd.aa8[6][4] = 1;
  scorer s;
  s.run(pd, invmap_t(9, 0), metric(2), 0);  // no pair: identity superposition
  const double r = 1.0 / (pd.d0 * pd.d0);
  int order_matters = 0;
  for (int j = 1; j <= 8; ++j) {
    for (int i = 1; i <= 8; ++i) {
      const double term = 1.0 / (1.0 + dist2(ca1[i - 1], ca2[j - 1]) * r);
      const ps_factors w = ps_pair_factors(pd, i, j, pd.cbvec1[i]);
      EXPECT_EQ(s.matrix(i, j), (term * w.c) * w.f) << i << ", " << j;
      if ((term * w.c) * w.f != term * (w.c * w.f)) ++order_matters;
      if (j == 3) {
        EXPECT_EQ(s.matrix(i, j), term * 0.8) << "unknown type: 0.8 whatever the directions";
      }
    }
  }
  EXPECT_GT(order_matters, 0) << "no cell where the order of the products changes the rounding";
}

// Order-free alignments: the score is the better of the two listings, each
// normalised by lnorm, and the matrix holds the distance terms of the
// winning superposition.
TEST(GetScore, OrderFreeAlignmentsTakeTheBetterListing) {
  std::mt19937 rng(23);
  int reversed = 0;
  for (int trial = 0; trial < 30; ++trial) {
    const std::vector<vec3> ca1 = testing::random_chain(14, rng);
    std::vector<vec3> ca2 = testing::moved(ca1, testing::axis_rotation(trial % 3, 0.3 * trial), {2, 0, 1});
    std::normal_distribution<double> noise(0.0, 1.5);
    for (vec3& p : ca2)
      for (double& x : p) x += noise(rng);
    pair_data pd = make_pair_data(ca1, ca2);
    pd.d0 = 3.0;
    // Shuffled pairs: identity partners, with some positions exchanged.
    invmap_t invmap = identity_alignment(14);
    std::shuffle(invmap.begin() + 4, invmap.begin() + 12, rng);
    scorer two, both;
    const double s2 = two.run(pd, invmap, metric(0), 0);
    const double s = both.run(pd, invmap, metric(0), 1);
    EXPECT_GE(s, s2 - 1e-6);
    if (both.reverse_order == 0) {
      EXPECT_EQ(s, s2);
    }
    reversed += both.reverse_order;
    // Aligned pairs of the winning superposition: the terms of its distances.
    const scored_pair_list& win = both.reverse_order ? both.ws.by_pos1 : both.ws.by_pos2;
    for (int k = 1; k <= win.n; ++k) {
      const double d2 = dist2(win.moved[k], win.target[k]);
      EXPECT_NEAR(both.matrix(win.pos1[k], win.pos2[k]), 1.0 / (1.0 + d2 / 9.0), 1e-9);
    }
  }
  EXPECT_GT(reversed, 0);
}

}  // namespace
}  // namespace tesk
