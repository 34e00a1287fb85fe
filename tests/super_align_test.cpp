#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/iter_lsap.hpp"
#include "alignment_search/score_matrix.hpp"
#include "alignment_search/search_workspace.hpp"
#include "alignment_search/super_align.hpp"
#include "alignment_search/super_align_workspace.hpp"
#include "search_fixture.hpp"

namespace tesk {
namespace {

using testing::compared_side;
using testing::make_pair_data;
using testing::positions;

using testing::count_of;
using testing::no_values;

invmap_t identity_alignment(int len) {
  invmap_t a(len + 1, -1);
  for (int j = 1; j <= len; ++j) a[j] = j;
  return a;
}

// One search and its results.
struct search {
  search_workspace sw;
  option_rec opt;
  invmap_t invmap0;
  int best_initial = 99;
  int reverse_order = 99;
  std::string printed;

  void run(pair_data& pd, int metric, int sod, const aligned_pairs_rec& prealn = {}, int q = 1) {
    opt.metric = metric;
    opt.sod = sod;
    invmap0.assign(pd.len2 + 1, 77);  // what an earlier comparison may have left
    size_search_workspace(sw, pd.len1, pd.len2);
    ::testing::internal::CaptureStdout();
    super_align(pd, sw, invmap0, opt, sod, q, best_initial, reverse_order, prealn);
    printed = ::testing::internal::GetCapturedStdout();
  }
  double score() const { return sw.state.tm_best; }
};

// Every alignment the search returns names positions of structure 1's list,
// each at most once.
void expect_valid_alignment(const pair_data& pd, const invmap_t& a) {
  ASSERT_GE(static_cast<int>(a.size()), pd.len2 + 1);
  std::set<int> used;
  for (int j = 1; j <= pd.len2; ++j) {
    if (a[j] <= 0) continue;
    EXPECT_LE(a[j], pd.len1) << j;
    EXPECT_TRUE(used.insert(a[j]).second) << "position " << a[j] << " aligned twice";
  }
}

int correct_pairs(const invmap_t& a, const std::vector<int>& partner) {
  int n = 0;
  for (std::size_t j = 1; j < partner.size(); ++j)
    if (a[j] == partner[j]) ++n;
  return n;
}

// ---- The seed credit ----

// The code of a refinement is recorded when tm_best has risen by more than
// 1e-6 over the best score of the previous credit, not over the score before
// that refinement: small gains add up.
TEST(SuperAlign, SeedCreditIsMeasuredFromTheLastCredit) {
  struct step {
    double tm_best;  // after the refinement
    int code;
    int best_initial;  // expected after recording
  };
  const std::vector<step> steps = {
      {0.0, 0, -1},            // nothing found
      {0.5, 12, 12},           // a clear gain
      {0.5000008, 11, 12},     // 8e-7 over the mark: no credit
      {0.5000015, 2, 2},       // 7e-7 more, 1.5e-6 over the mark: credited
      {0.500002, 32, 2},       // 5e-7 over the new mark
      {0.5000024, 31, 2},      // 9e-7 over it
      {0.5000026, 4, 4},       // 1.1e-6 over it
      {0.6, 61, 61},
  };
  double mark = 0.0;
  int best_initial = -1;
  for (const step& s : steps) {
    record_seed(s.tm_best, mark, best_initial, s.code);
    EXPECT_EQ(best_initial, s.best_initial) << "code " << s.code;
  }
  EXPECT_EQ(mark, 0.6);
}

// ---- The assignment refinement ----

struct lsap_case {
  pair_data pd;
  search_workspace sw;
  option_rec opt;
  invmap_t invmap0;
  int reverse_order = 5;
  explicit lsap_case(pair_data p) : pd(std::move(p)) {
    size_search_workspace(sw, pd.len1, pd.len2);
    opt.metric = 0;
    invmap0.assign(pd.len2 + 1, 77);
  }
  void run(invmap_t& work, int limit) { iter_lsap(pd, sw, opt, 1, work, limit, invmap0, reverse_order); }
  double score_of(const invmap_t& a, int& order) {
    search_workspace other;
    size_search_workspace(other, pd.len1, pd.len2);
    pos_matrix<double> m;
    return get_score(pd, other.kernel, other.score, a, m, opt, 1, 1, order);
  }
};

pair_data rotated_copies(int n, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<vec3> ca = testing::random_chain(n, rng);
  return make_pair_data(ca, testing::moved(ca, testing::axis_rotation(2, 1.3), {5.0, -3.0, 1.0}));
}

// The first scoring stores the alignment when it is strictly better than the
// best so far, however small the gain; the rounds need more than 1e-6.
TEST(SuperAlign, AssignmentRefinementFirstScoringHasNoTolerance) {
  const pair_data pd = rotated_copies(12, 4);
  invmap_t seed(13, -1);
  for (int j = 1; j <= 8; ++j) seed[j] = j;
  struct row {
    const char* name;
    double below;  // tm_best before = score of the seed - below
    int limit;
    bool stored;
  };
  const std::vector<row> rows = {
      {"5e-7 below, no rounds: stored", 5e-7, 0, true},
      {"equal, no rounds: not stored", 0.0, 0, false},
      {"0.1 below: stored", 0.1, 0, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    lsap_case c(pd);
    int order = -1;
    const double s = c.score_of(seed, order);
    c.sw.state.tm_best = s - r.below;
    invmap_t work = seed;
    c.run(work, r.limit);
    EXPECT_EQ(c.sw.driver.lsap_rounds, 0);
    EXPECT_EQ(c.sw.state.tm_score, s);
    EXPECT_EQ(positions(work), positions(seed));
    if (r.stored) {
      EXPECT_EQ(c.sw.state.tm_best, s);
      EXPECT_EQ(positions(c.invmap0), positions(seed));
      EXPECT_EQ(c.reverse_order, order);
    } else {
      EXPECT_EQ(c.sw.state.tm_best, s - r.below);
      EXPECT_EQ(c.invmap0, invmap_t(13, 77));
      EXPECT_EQ(c.reverse_order, 5);
    }
  }
}

TEST(SuperAlign, AssignmentRefinementRounds) {
  struct row {
    const char* name;
    int len1, len2;
    int seed_pairs;
    int limit;
    int rounds;
  };
  const std::vector<row> rows = {
      // The assignment finds the full alignment in round 1 and repeats it:
      // round 2 repeats round 1's score and ends the refinement.
      {"converges in round 2", 12, 12, 8, 30, 2},
      {"limit 1", 12, 12, 8, 1, 1},
      {"no rounds", 12, 12, 8, 0, 0},
      // Two positions on one side: the assignment keeps 2 pairs and ends.
      {"fewer than 3 pairs", 2, 12, 2, 30, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::mt19937 rng(8);
    const std::vector<vec3> ca = testing::random_chain(std::max(r.len1, r.len2), rng);
    lsap_case c(make_pair_data(std::vector<vec3>(ca.begin(), ca.begin() + r.len1),
                               testing::moved(std::vector<vec3>(ca.begin(), ca.begin() + r.len2),
                                              testing::axis_rotation(1, 0.4), {1.0, 1.0, 1.0})));
    invmap_t work(r.len2 + 1, -1);
    for (int j = 1; j <= r.seed_pairs; ++j) work[j] = j;
    c.run(work, r.limit);
    EXPECT_EQ(c.sw.driver.lsap_rounds, r.rounds);
    if (r.len1 == r.len2 && r.limit > 0) {
      EXPECT_EQ(positions(work), positions(identity_alignment(r.len2)));
      EXPECT_NEAR(c.sw.state.tm_best, 1.0, 1e-9);
      EXPECT_EQ(positions(c.invmap0), positions(identity_alignment(r.len2)));
    }
  }
}

// ---- The search ----

TEST(SuperAlign, SelfComparisonInSequenceOrderIsTheIdentity) {
  const structure_rec s = testing::load_structure("1ubq.pdb");
  pair_data pd;
  testing::set_up_pair(pd, {&s, testing::whole(s)}, {&s, testing::whole(s)}, 0, 1);
  search run;
  run.run(pd, 0, 1);
  EXPECT_EQ(positions(run.invmap0), positions(identity_alignment(pd.len2)));
  EXPECT_NEAR(run.score(), 1.0, 1e-6);
  EXPECT_EQ(run.reverse_order, 0);
  EXPECT_EQ(run.printed, "");
}

// Structure 2: the residues of structure 1 cut into three pieces, put back as
// (third, second, first), then rotated and translated. A sequence-order
// alignment can follow one piece only; an order-free one all three.
TEST(SuperAlign, OrderFreeSearchFindsPermutedPieces) {
  const structure_rec s = testing::load_structure("1ubq.pdb");
  const int n = s.nres;
  const int cut1 = n / 3, cut2 = 2 * n / 3;
  std::vector<int> permuted;
  for (int r = cut2 + 1; r <= n; ++r) permuted.push_back(r);
  for (int r = cut1 + 1; r <= cut2; ++r) permuted.push_back(r);
  for (int r = 1; r <= cut1; ++r) permuted.push_back(r);
  std::vector<int> partner(1, 0);  // structure-2 position -> structure-1 position
  partner.insert(partner.end(), permuted.begin(), permuted.end());

  compared_side side2{&s, permuted, testing::axis_rotation(0, 2.1), {12.0, -30.0, 4.5}};
  int order_free_correct = 0;
  for (const int sod : {0, 1}) {
    SCOPED_TRACE(sod);
    pair_data pd;
    testing::set_up_pair(pd, {&s, testing::whole(s)}, side2, 2, sod);
    search run;
    run.run(pd, 2, sod);
    expect_valid_alignment(pd, run.invmap0);
    const int correct = correct_pairs(run.invmap0, partner);
    if (sod == 0) {
      order_free_correct = correct;
      EXPECT_GE(correct, 0.95 * n);
    } else {
      EXPECT_LT(correct, order_free_correct);
      EXPECT_EQ(run.reverse_order, 0);
    }
  }
}

// The seed codes a search can return, by search order and metric.
TEST(SuperAlign, SeedCodesBySearchOrderAndMetric) {
  const structure_rec a = testing::load_structure("1ldn.pdb");
  const structure_rec b = testing::load_structure("1hyh.pdb");
  const structure_rec u = testing::load_structure("1ubq.pdb");
  const structure_rec c = testing::load_structure("d1cih__.pdb");
  const std::set<int> sequence_codes = {-1, 0, 2, 4, 5, 11, 12, 31, 32};
  const std::set<int> order_free_codes = {-1, 0, 2, 4, 5, 11, 12, 31, 32, 61, 62, 71, 72};
  struct pair_case {
    const char* name;
    compared_side s1, s2;
  };
  const std::vector<pair_case> pairs = {
      {"NAD pockets of 1ldn and 1hyh", {&a, testing::pocket(a, 3)}, {&b, testing::pocket(b, 1)}},
      {"1ubq and a cytochrome c domain", {&u, testing::whole(u)}, {&c, testing::whole(c)}},
  };
  for (const pair_case& p : pairs) {
    for (const int sod : {0, 1}) {
      for (const int metric : {0, 1, 2}) {
        SCOPED_TRACE(std::string(p.name) + " sod " + std::to_string(sod) + " metric " + std::to_string(metric));
        pair_data pd;
        testing::set_up_pair(pd, p.s1, p.s2, metric, sod);
        search run;
        run.run(pd, metric, sod);
        expect_valid_alignment(pd, run.invmap0);
        EXPECT_GT(run.score(), 0.0);
        EXPECT_TRUE((sod == 1 ? sequence_codes : order_free_codes).count(run.best_initial)) << run.best_initial;
        if (metric != 2) {
          EXPECT_NE(run.best_initial, 5);
        }
        if (sod == 1) {
          EXPECT_EQ(run.reverse_order, 0);
        }
        EXPECT_TRUE(run.reverse_order == 0 || run.reverse_order == 1);
        EXPECT_EQ(run.printed, "");
      }
    }
  }
}

// A pre-alignment of at least 3 pairs is the first seed; the later of two
// pairs on one structure-2 position counts.
TEST(SuperAlign, PreAlignmentSeed) {
  const structure_rec s = testing::load_structure("1ubq.pdb");
  struct row {
    const char* name;
    std::vector<std::array<int, 2>> pairs;  // (structure-1, structure-2) positions
    bool is_seed;
  };
  std::vector<std::array<int, 2>> all;
  for (int k = 1; k <= s.nres; ++k) all.push_back({k, k});
  std::vector<std::array<int, 2>> overwritten = all;
  overwritten.insert(overwritten.begin() + 4, {9, 5});  // replaced by the later (5, 5)
  overwritten.insert(overwritten.begin(), {70, 1});     // replaced by (1, 1)
  const std::vector<row> rows = {
      {"the whole identity", all, true},
      {"later pairs replace earlier ones", overwritten, true},
      {"two pairs: not used", {{1, 1}, {2, 2}}, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pair_data pd;
    testing::set_up_pair(pd, {&s, testing::whole(s)}, {&s, testing::whole(s)}, 0, 1);
    aligned_pairs_rec pre;
    pre.nali = static_cast<int>(r.pairs.size());
    for (int k = 1; k <= pre.nali; ++k) {
      pre.map1[k] = r.pairs[k - 1][0];
      pre.map2[k] = r.pairs[k - 1][1];
    }
    search run;
    run.run(pd, 0, 1, pre);
    EXPECT_NEAR(run.score(), 1.0, 1e-6);
    EXPECT_EQ(positions(run.invmap0), positions(identity_alignment(pd.len2)));
    if (r.is_seed)
      EXPECT_EQ(run.best_initial, 0);
    else
      EXPECT_NE(run.best_initial, 0);
  }
}

// Pockets whose residues have too few contacts for any order-free seed: both
// generators report the empty sort, and the search goes on to an alignment.
TEST(SuperAlign, PocketsWithoutContactSeeds) {
  // Ten residues 10 Angstrom apart along a zigzag: at most two partners
  // within 15 Angstrom each.
  std::vector<vec3> sparse;
  for (int k = 0; k < 10; ++k) sparse.push_back({10.0 * k, (k % 2) * 2.0, 0.0});
  const structure_rec small1 = testing::load_structure("1a5z.pdb");
  const structure_rec small2 = testing::load_structure("1ldn.pdb");
  struct row {
    const char* name;
    pair_data pd;
    int messages;
  };
  std::vector<row> rows;
  {
    pair_data pd = make_pair_data(sparse, testing::moved(sparse, testing::axis_rotation(2, 0.3), {1.0, 2.0, 3.0}));
    contact_workspace cw;
    calcacont(pd.backbone1, pd.len1, pd.contnum1, pd.contlst1, 15.0, pd.contdis1, cw);
    calcacont(pd.backbone2, pd.len2, pd.contnum2, pd.contlst2, 15.0, pd.contdis2, cw);
    readblosum62(pd.blmat);
    testing::set_scoring_parameters(pd, 2, 0);
    rows.push_back({"ten far-apart residues", pd, 2});
  }
  {
    // A pocket of 5 residues (at most 4 contacts each) against one of 7.
    pair_data pd;
    testing::set_up_pair(pd, {&small1, testing::pocket(small1, 3)}, {&small2, testing::pocket(small2, 1)}, 2, 0);
    rows.push_back({"pockets of 5 and 7 residues", pd, -1});
  }
  for (row& r : rows) {
    SCOPED_TRACE(r.name);
    search run;
    run.run(r.pd, 2, 0);
    const int printed = count_of(run.printed, no_values);
    if (r.messages >= 0)
      EXPECT_EQ(printed, r.messages);
    else
      EXPECT_LE(printed, 2);
    EXPECT_EQ(run.printed.size(), no_values.size() * static_cast<std::size_t>(printed));
    expect_valid_alignment(r.pd, run.invmap0);
    EXPECT_GE(aligned_pairs(run.invmap0, r.pd.len2), 3);
    EXPECT_GT(run.score(), 0.0);
  }
}

// With fewer than 3 positions on a side no alignment scores: the result is
// the empty alignment, with no seed code, whatever invmap0 held before.
TEST(SuperAlign, TooShortListsGiveTheEmptyAlignment) {
  struct row {
    int len1, len2;
  };
  const std::vector<row> rows = {{0, 0}, {0, 4}, {4, 0}, {1, 1}, {2, 2}, {2, 9}, {9, 2}};
  std::mt19937 rng(2);
  const std::vector<vec3> ca = testing::random_chain(9, rng);
  for (const row& r : rows) {
    for (const int sod : {0, 1}) {
      SCOPED_TRACE(std::to_string(r.len1) + " x " + std::to_string(r.len2) + " sod " + std::to_string(sod));
      pair_data pd = make_pair_data(std::vector<vec3>(ca.begin(), ca.begin() + r.len1),
                                    std::vector<vec3>(ca.begin(), ca.begin() + r.len2));
      testing::set_scoring_parameters(pd, 2, sod);
      search run;
      run.run(pd, 2, sod);
      EXPECT_EQ(positions(run.invmap0), std::vector<int>(static_cast<std::size_t>(r.len2), -1));
      EXPECT_EQ(run.best_initial, -1);
      EXPECT_EQ(run.reverse_order, 0);
      EXPECT_EQ(run.score(), 0.0);
    }
  }
}

}  // namespace
}  // namespace tesk
