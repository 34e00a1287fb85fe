#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_search/lsap.hpp"
#include "alignment_search/order_free_seed_steps.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/remove_distant_pairs.hpp"
#include "alignment_search/search_workspace.hpp"
#include "pair_kernel/contacts.hpp"
#include "pair_kernel/residue_tables.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;
using testing::positions;

using testing::count_of;
using testing::no_values;

// n points in a ball of radius 6 Angstrom, at least 2.5 Angstrom apart: every
// pair is in contact at the 15 Angstrom cut-off.
std::vector<vec3> compact_cloud(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-6.0, 6.0);
  std::vector<vec3> c;
  while (static_cast<int>(c.size()) < n) {
    const vec3 p{u(rng), u(rng), u(rng)};
    if (dot(p, p) > 36.0) continue;
    bool apart = true;
    for (const vec3& q : c) apart = apart && dist2(p, q) >= 6.25;
    if (apart) c.push_back(p);
  }
  return c;
}

// Pair data of two point sets with real contact lists and BLOSUM62; every
// residue an alanine.
pair_data with_contacts(const std::vector<vec3>& c1, const std::vector<vec3>& c2) {
  pair_data pd = make_pair_data(c1, c2);
  contact_workspace cw;
  calcacont(pd.backbone1, pd.len1, pd.contnum1, pd.contlst1, 15.0, pd.contdis1, cw);
  calcacont(pd.backbone2, pd.len2, pd.contnum2, pd.contlst2, 15.0, pd.contdis2, cw);
  readblosum62(pd.blmat);
  return pd;
}

struct generator_run {
  search_workspace sw;
  option_rec opt;
  invmap_t first, second;
  std::string printed;
  explicit generator_run(const pair_data& pd, int metric = 0) {
    size_search_workspace(sw, pd.len1, pd.len2);
    opt.metric = metric;
    first.assign(pd.len2 + 1, -1);
    second.assign(pd.len2 + 1, -1);
  }
  void run6(const pair_data& pd) {
    ::testing::internal::CaptureStdout();
    get_initial6(pd, sw, opt, first, second);
    printed = ::testing::internal::GetCapturedStdout();
  }
  void run7(const pair_data& pd) {
    ::testing::internal::CaptureStdout();
    get_initial7(pd, sw, opt, first, second);
    printed = ::testing::internal::GetCapturedStdout();
  }
};

invmap_t identity_alignment(int len) {
  invmap_t a(len + 1, -1);
  for (int j = 1; j <= len; ++j) a[j] = j;
  return a;
}

// Which residue pairs are seeds, by the contact counts of the two residues.
TEST(OrderFreeSeeds, SeedNeedsFiveOrFourContactsOnBothSides) {
  struct row {
    const char* name;
    int len;
    int all_contacts;   // every residue of both structures
    int special1, special2;  // contact counts of residue 2 of structure 1 and of structure 2 (0: as all)
    int seeds6, tried6, seeds7;
  };
  const std::vector<row> rows = {
      {"three contacts everywhere: no seed", 8, 3, 0, 0, 0, 0, 0},
      {"four contacts everywhere: profile seeds only", 8, 4, 0, 0, 0, 0, 64},
      {"five contacts everywhere: both", 8, 5, 0, 0, 64, 64, 64},
      {"only residue 2 with five on both sides", 8, 3, 5, 5, 1, 1, 1},
      {"residue 2 with five and four", 8, 3, 5, 4, 0, 0, 1},
      {"residue 2 with four and three", 8, 3, 4, 3, 0, 0, 0},
      {"144 seeds: 100 tried, 100 kept", 12, 11, 0, 0, 144, 100, 100},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<vec3> c = compact_cloud(r.len, 3);
    pair_data pd = with_contacts(c, testing::moved(c, testing::axis_rotation(2, 0.7), {3.0, -1.0, 2.0}));
    for (int k = 1; k <= r.len; ++k) {
      ASSERT_GE(pd.contnum1[k], r.all_contacts);
      pd.contnum1[k] = r.all_contacts;
      pd.contnum2[k] = r.all_contacts;
    }
    if (r.special1 > 0) pd.contnum1[2] = r.special1;
    if (r.special2 > 0) pd.contnum2[2] = r.special2;

    generator_run g6(pd);
    g6.run6(pd);
    EXPECT_EQ(g6.sw.order_free.seeds, r.seeds6);
    EXPECT_EQ(g6.sw.order_free.tried, r.tried6);
    EXPECT_EQ(count_of(g6.printed, no_values), r.seeds6 == 0 ? 1 : 0);

    generator_run g7(pd);
    g7.run7(pd);
    EXPECT_EQ(g7.sw.order_free.seeds, r.seeds7);
    EXPECT_EQ(g7.sw.order_free.tried, r.seeds7);
    EXPECT_EQ(count_of(g7.printed, no_values), r.seeds7 == 0 ? 1 : 0);
  }
}

// Identical structures: the seed (i, i) pairs five identical neighbours, which
// fit exactly (GLD 5, seed score 1). The combined matrix holds BLOSUM62,
// the seed term and the distance term under the first output.
TEST(OrderFreeSeeds, NeighbourhoodSeedsOfIdenticalStructures) {
  const int n = 10;
  const std::vector<vec3> c = compact_cloud(n, 5);
  pair_data pd = with_contacts(c, c);
  pd.contnum1[4] = 4;  // residue 4 of structure 1 is in no seed
  generator_run g(pd);
  g.run6(pd);
  const order_free_seed_workspace& ws = g.sw.order_free;
  EXPECT_EQ(ws.seeds, (n - 1) * n);

  // The best seeds are the diagonal pairs, each with score 1.
  for (int e = 1; e <= n - 1; ++e) {
    const int s = static_cast<int>(ws.neighbourhood_index[e]);
    EXPECT_EQ(ws.top1[s], ws.top2[s]);
    EXPECT_NEAR(ws.neighbourhood_g[e], 1.0, 1e-12);
  }
  EXPECT_LT(ws.neighbourhood_g[n], 1.0 - 1e-3);

  EXPECT_EQ(positions(g.first), positions(identity_alignment(n)));

  // At return the shared matrix holds the distance scores under the first
  // output, and the combined matrix 0.05 x BLOSUM62 (ALA-ALA 4) + 0.5 g + 0.001 x them.
  const pos_matrix<double>& score = g.sw.state.score;
  EXPECT_NEAR(score(3, 3), 1.0, 1e-12);
  EXPECT_NEAR(ws.neighbourhood_score1(3, 3), 0.2 + 0.5 + 0.001, 1e-12);
  EXPECT_NEAR(ws.neighbourhood_score1(4, 4), 0.2 + 0.001, 1e-12);
  EXPECT_NEAR(ws.neighbourhood_score1(4, 7), 0.2 + 0.001 * score(4, 7), 1e-15);
}

// Only residue 5 of each structure has enough contacts: one profile seed,
// whose match pairs at most the seven nearest partners.
TEST(OrderFreeSeeds, ProfileSeedMatchesTheSevenNearestPartners) {
  struct row {
    const char* name;
    int contacts2;  // contacts of residue 5 of structure 2
    int pairs;      // pairs of the seed alignment
    double g;       // seed score: 2 - cost / 7
  };
  const std::vector<row> rows = {
      // Diagonal cells 0.5 + 0.05 x 4: cost 7 x 1.3.
      {"twelve contacts on both sides: 7 x 7", 12, 7, 2.0 - 7 * 1.3 / 7.0},
      // Three real rows go to padding columns at 2.0 each.
      {"twelve and four: 7 x 7 with three padding columns", 4, 4, 2.0 - (4 * 1.3 + 3 * 2.0) / 7.0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const int n = 14;
    const std::vector<vec3> c = compact_cloud(n, 11);
    pair_data pd = with_contacts(c, c);
    for (int k = 1; k <= n; ++k) pd.contnum1[k] = pd.contnum2[k] = 3;
    pd.contnum1[5] = 12;
    pd.contnum2[5] = r.contacts2;
    generator_run g(pd);
    g.run7(pd);
    const order_free_seed_workspace& ws = g.sw.order_free;
    ASSERT_EQ(ws.seeds, 1);
    EXPECT_NEAR(ws.profile_g[1], r.g, 1e-12);
    invmap_t expected(n + 1, -1);
    for (int s = 1; s <= r.pairs; ++s) expected[pd.contlst2(s, 5)] = pd.contlst1(s, 5);
    invmap_t kept(n + 1, -1);
    const seed_pairs& slot = ws.kept[1];
    for (int k = 1; k <= slot.n; ++k) {
      if (k > 1) {
        EXPECT_LT(slot.pos2[k - 1], slot.pos2[k]) << "listed by structure-2 position";
      }
      kept[slot.pos2[k]] = slot.pos1[k];
    }
    EXPECT_EQ(positions(kept), positions(expected));
  }
}

// A seed alignment lists its pairs by structure-2 position, whatever order
// the partners come in (nearest first).
TEST(OrderFreeSeeds, SeedPairsStayInStructure2Order) {
  const std::vector<std::vector<int>> orders = {
      {5, 3, 9, 1, 7}, {1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {4}, {}, {10, 2, 8, 4, 6, 1, 9}};
  for (const std::vector<int>& order : orders) {
    seed_pairs s;
    for (const int b : order) add_seed_pair(s, 100 + b, b);
    ASSERT_EQ(s.n, static_cast<int>(order.size()));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 1; k <= s.n; ++k) {
      EXPECT_EQ(s.pos2[k], sorted[static_cast<std::size_t>(k - 1)]);
      EXPECT_EQ(s.pos1[k], 100 + s.pos2[k]) << "each pair stays whole";
    }
  }
}

TEST(OrderFreeSeeds, ProfileMatchMatrix) {
  std::vector<vec3> c(4, vec3{0.0, 0.0, 0.0});
  pair_data pd = make_pair_data(c, c);
  readblosum62(pd.blmat);
  // Residue 1 of each structure has partners 2 and 3 at the given distances.
  pd.contnum1[1] = pd.contnum2[1] = 2;
  pd.contlst1(1, 1) = 2;
  pd.contlst1(2, 1) = 3;
  pd.contlst2(1, 1) = 2;
  pd.contlst2(2, 1) = 3;
  pd.contdis1(1, 1) = 5.0;
  pd.contdis1(2, 1) = 8.5;
  pd.contdis2(1, 1) = 5.0;
  pd.contdis2(2, 1) = 5.0;
  pd.restype1[2] = 19;  // TRP
  pd.restype2[2] = 19;
  pd.restype1[3] = -1;  // unknown
  pd.restype2[3] = 3;   // CYS

  pos_matrix<double> score;
  score.shape(4, 4);
  std::fill(score.cells.begin(), score.cells.end(), 9.0);
  profile_match_matrix(pd, 1, 1, 2, 2, score);
  struct cell {
    int r, s;
    double value;
  };
  const std::vector<cell> cells = {
      {1, 1, 0.5 + 0.05 * 11},  // equal distances, TRP-TRP
      {1, 2, 0.5 + 0.05 * -2},  // equal distances, TRP-CYS
      {2, 1, 0.25},             // 3.5 Angstrom apart; an unknown type adds nothing
      {2, 2, 0.25},
      {3, 1, 9.0},              // outside the corner: untouched
      {1, 3, 9.0},
  };
  for (const cell& e : cells) EXPECT_DOUBLE_EQ(score(e.r, e.s), e.value) << e.r << "," << e.s;
}

TEST(OrderFreeSeeds, BlosumTermOfUnknownTypeIsZero) {
  pair_data pd = make_pair_data({{0.0, 0.0, 0.0}}, {{0.0, 0.0, 0.0}});
  readblosum62(pd.blmat);
  EXPECT_DOUBLE_EQ(blosum_term(pd, 19, 19), 0.55);
  EXPECT_DOUBLE_EQ(blosum_term(pd, 0, 19), 0.05 * -2);
  EXPECT_EQ(blosum_term(pd, -1, 19), 0.0);
  EXPECT_EQ(blosum_term(pd, 19, -1), 0.0);
  EXPECT_EQ(blosum_term(pd, -1, -1), 0.0);
}

// The 100-slot profile table: the 101st seed replaces the lowest-numbered of
// the smallest scores, and only with a strictly greater score.
TEST(OrderFreeSeeds, ProfileTableKeepsTheHundredBest) {
  std::vector<double> g(profile_seed_slots + 1, 1.0);
  g[37] = 0.25;
  g[58] = 0.25;
  g[90] = 0.5;
  struct row {
    const char* name;
    int nseed;
    double new_g;
    int slot, nseed_after;
  };
  const std::vector<row> rows = {
      {"table not full: next slot", 41, 0.1, 42, 42},
      {"last free slot", 99, 0.1, 100, 100},
      {"full, smaller score: dropped", 100, 0.1, 0, 100},
      {"full, equal to the smallest: dropped", 100, 0.25, 0, 100},
      {"full, greater: lowest-numbered smallest slot", 100, 0.25000000000000006, 37, 100},
      {"full, much greater: still slot 37", 100, 5.0, 37, 100},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    int nseed = r.nseed;
    EXPECT_EQ(profile_seed_slot(g, nseed, r.new_g), r.slot);
    EXPECT_EQ(nseed, r.nseed_after);
  }
}

// A tried seed replaces the kept alignment only with a strictly lower cost.
// Here every column's cheapest pair is its own diagonal pair, so the matrix
// alone shows the assignment's cost: a seed that cannot beat the best is not
// assigned at all, and the first output stays as it was.
TEST(OrderFreeSeeds, EqualCostKeepsTheFirstTriedSeed) {
  std::mt19937 rng(17);
  const std::vector<vec3> ca = testing::random_chain(9, rng);
  const pair_data pd = make_pair_data(ca, ca);
  search_workspace sw;
  size_search_workspace(sw, pd.len1, pd.len2);
  option_rec opt;
  opt.metric = 0;
  invmap_t first(10, -1), second(10, -1);

  double best = 1.0e6;
  try_seed_superposition(pd, sw, opt, identity3, {0.0, 0.0, 0.0}, first, second, best);
  const double cost = best;
  EXPECT_LT(cost, 1.0e6);
  EXPECT_EQ(positions(second), positions(identity_alignment(9)));

  struct row {
    const char* name;
    double best_before;
    bool replaced;
  };
  const std::vector<row> rows = {
      {"equal cost: kept", cost, false},
      {"lower cost kept before: kept", cost - 1e-9, false},
      {"higher cost kept before: replaced", cost + 1e-9, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    invmap_t marked(10, 7);
    invmap_t scratch(10, 5);
    double b = r.best_before;
    try_seed_superposition(pd, sw, opt, identity3, {0.0, 0.0, 0.0}, scratch, marked, b);
    EXPECT_EQ(positions(scratch), r.replaced ? positions(identity_alignment(9)) : std::vector<int>(9, 5));
    EXPECT_EQ(positions(marked), r.replaced ? positions(identity_alignment(9)) : std::vector<int>(9, 7));
    EXPECT_EQ(b, r.replaced ? cost : r.best_before);
  }
}

// The tried-seed matrix weights pairs by the PS pair weight for the PS metric
// only.
TEST(OrderFreeSeeds, TriedSeedMatrixWeightsByMetric) {
  const std::vector<vec3> ca = compact_cloud(6, 8);
  pair_data pd = make_pair_data(ca, ca);
  pd.cbvec2[3] = {-1.0, 0.0, 0.0};  // opposed side chains: direction factor 0.1
  pd.restype2[4] = 2;               // SER against ALA: another class, 0.8
  for (const int metric : {0, 1, 2}) {
    SCOPED_TRACE(metric);
    search_workspace sw;
    size_search_workspace(sw, pd.len1, pd.len2);
    option_rec opt;
    opt.metric = metric;
    invmap_t first(7, -1), second(7, -1);
    double best = 1.0e6;
    try_seed_superposition(pd, sw, opt, identity3, {0.0, 0.0, 0.0}, first, second, best);
    const pos_matrix<double>& s = sw.state.score;
    EXPECT_DOUBLE_EQ(s(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(s(3, 3), metric == 2 ? 0.1 : 1.0);
    EXPECT_DOUBLE_EQ(s(4, 4), metric == 2 ? 0.8 : 1.0);
    EXPECT_DOUBLE_EQ(s(1, 2), 1.0 / (1.0 + dist2(ca[0], ca[1]) * gld_scale));
  }
}

// No seed: the first output is the second alignment as handed in, the second
// the pruned assignment on 0.05 x BLOSUM62 + 0.001 x the distance scores under it.
TEST(OrderFreeSeeds, NoSeedKeepsTheAlignmentHandedIn) {
  const int n = 9;
  const std::vector<vec3> c = compact_cloud(n, 21);
  pair_data pd = with_contacts(c, testing::moved(c, testing::axis_rotation(0, 1.1), {1.0, 2.0, 3.0}));
  for (int k = 1; k <= n; ++k) pd.contnum1[k] = pd.contnum2[k] = 3;
  pd.restype1[2] = 19;  // TRP
  pd.restype2[6] = 19;
  pd.restype2[7] = -1;

  invmap_t handed_in(n + 1, -1);
  handed_in[1] = 2;
  handed_in[3] = 9;
  handed_in[4] = 4;
  handed_in[8] = 5;

  // The expected second output, from the routines it is made of.
  search_workspace ref;
  size_search_workspace(ref, n, n);
  pos_matrix<double> combined;
  combined.shape(n, n);
  get_score1(pd, ref.fit, handed_in, ref.state.score);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      combined(i, j) = blosum_term(pd, pd.restype1[i], pd.restype2[j]) + 0.001 * ref.state.score(i, j);
  invmap_t expected(n + 1, -1);
  double cost = 0.0;
  solvlsap(ref.lsap, combined, expected, n, n, n, cost);
  remove_distant_pairs(pd, ref.fit, expected);
  EXPECT_EQ(expected[6], 2);  // the TRP pair

  for (const bool profile : {false, true}) {
    SCOPED_TRACE(profile ? "contact profiles" : "contact neighbourhoods");
    generator_run g(pd);
    g.second = handed_in;
    if (profile)
      g.run7(pd);
    else
      g.run6(pd);
    EXPECT_EQ(g.printed, no_values);
    EXPECT_EQ(g.sw.order_free.seeds, 0);
    EXPECT_EQ(positions(g.first), positions(handed_in));
    EXPECT_EQ(positions(g.second), positions(expected));
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) ASSERT_EQ(g.sw.state.score(i, j), ref.state.score(i, j));
  }
}

}  // namespace
}  // namespace tesk
