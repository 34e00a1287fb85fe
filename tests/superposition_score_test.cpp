#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pair_kernel/contacts.hpp"
#include "pair_kernel/residue_tables.hpp"
#include "pair_kernel/superposition.hpp"
#include "pair_kernel/superposition_score.hpp"

using namespace tesk;

namespace {

constexpr int GLY = 0, ALA = 1, SER = 2, ILE = 6, ASP = 9, LEU = 11;

// n pairs aligning position k of structure 1 with position k of structure 2,
// lying `dist[k]` apart under the trial superposition.
struct score_case : testing::Test {
  pair_data pd;
  kernel_workspace kw;
  option_rec opt;
  std::vector<int> res_a, res_b, selection;
  double score = -1.0;
  int nsel = -1;

  void set_up(const std::vector<double>& dist, int metric = 0) {
    const int n = static_cast<int>(dist.size());
    size_pair_data(pd, n, n);
    readaa8(pd.aa8);
    readblosum62(pd.blmat);
    pd.d8 = pd.contcf = 100.0;
    pd.contcf_sq = pd.contcf * pd.contcf;
    kernel_workspace_size(kw, n, n);
    opt.metric = metric;
    res_a.assign(static_cast<std::size_t>(n) + 1, 0);
    res_b.assign(static_cast<std::size_t>(n) + 1, 0);
    selection.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
      res_a[static_cast<std::size_t>(k)] = res_b[static_cast<std::size_t>(k)] = k;
      // The y offset keeps pairs apart; the distance is exactly dist[k].
      kw.xt[static_cast<std::size_t>(k)] = {0.0, 10.0 * k, 0.0};
      kw.xb[static_cast<std::size_t>(k)] = {dist[static_cast<std::size_t>(k - 1)], 10.0 * k, 0.0};
      kw.cbeta[static_cast<std::size_t>(k)] = {1.0, 0.0, 0.0};
      pd.cbvec2[static_cast<std::size_t>(k)] = {1.0, 0.0, 0.0};
    }
  }
  void run(double d, double d0, bool cutoff) {
    const int n = static_cast<int>(res_a.size()) - 1;
    cal_tmscore(pd, kw, d, d0, n, cutoff, score, selection.data(), nsel, opt, res_a.data(), res_b.data());
  }
  std::vector<int> selected() const { return {selection.begin() + 1, selection.begin() + 1 + nsel}; }
  void contacts(pos_matrix<int>& lists, std::vector<int>& counts, int k, std::vector<int> partners) {
    counts[static_cast<std::size_t>(k)] = static_cast<int>(partners.size());
    for (int m = 1; m <= static_cast<int>(partners.size()); ++m) lists(m, k) = partners[static_cast<std::size_t>(m - 1)];
  }
};

TEST_F(score_case, TmScoreAveragesTheDistanceTermOverAllPairs) {
  for (int metric : {0, 7, -1}) {
    set_up({0.0, 2.0, 4.0}, metric);
    run(1.0, 2.0, false);
    EXPECT_DOUBLE_EQ(score, (1.0 + 0.5 + 0.2) / 3.0);
    pd.d8 = 3.0;
    run(1.0, 2.0, true);  // the pair beyond d8 adds nothing but still divides
    EXPECT_DOUBLE_EQ(score, (1.0 + 0.5) / 3.0);
  }
}

TEST_F(score_case, PairExactlyAtTheDistanceCutoffScores) {
  set_up({0.0, 5.0, 5.000001});
  pd.d8 = 5.0;
  run(1.0, 2.0, true);
  EXPECT_DOUBLE_EQ(score, (1.0 + 1.0 / (1.0 + 6.25)) / 3.0);
  run(1.0, 2.0, false);
  EXPECT_DOUBLE_EQ(score, (1.0 + 1.0 / (1.0 + 6.25) + 1.0 / (1.0 + 2.5000005 * 2.5000005)) / 3.0);
}

TEST_F(score_case, SelectionWidensUntilThreePairsAreCloserThanTheDistance) {
  struct row {
    std::vector<double> dist;
    double d;
    std::vector<int> want;
  } rows[] = {
      {{0.2, 1.2, 1.7, 9.0}, 1.0, {1, 2, 3}},        // 1.0 -> 1.5 -> 2.0
      {{0.1, 0.2, 2.0, 2.2}, 1.0, {1, 2, 3, 4}},     // at 2.0 the pair at 2.0 is not below it
      {{5.0, 6.0, 7.0}, 1.0, {1, 2, 3}},             // widened to 7.5
      {{0.5, 0.5, 0.5, 3.0}, 1.0, {1, 2, 3}},        // enough at once
      {{3.0, 0.5, 2.9, 0.7, 8.0}, 2.5, {2, 3, 4}},   // 2.5 -> 3.0: the pair at 3.0 stays out
      {{5.0, 0.5}, 1.0, {2}},                        // fewer than 3 pairs: no widening
      {{1.0, 4.0}, 1.0, {}},
      {{0.5}, 1.0, {1}},
      {{}, 1.0, {}},
  };
  for (const row& r : rows) {
    set_up(r.dist);
    double d = r.d;
    run(d, 2.0, true);
    EXPECT_EQ(selected(), r.want);
    EXPECT_EQ(d, r.d);
    if (r.dist.size() <= 2) {
      EXPECT_EQ(score, 0.0);  // fewer than 3 pairs never score
    }
  }
}

TEST_F(score_case, ContactOverlapCountsContactsAlignedByMarkedPairs) {
  // Positions 1-2-3 form a chain of contacts in both structures; 4 has none.
  struct row {
    double dist2_;  // distance of pair 2
    bool cutoff;
    double want;
  } rows[] = {
      {4.0, true, (1.0 + 1.0 / (1.0 + 4.0) + 1.0) / 4.0},           // pair 2 exactly at contcf: marked
      {4.5, true, 0.0},                                             // unmarked: 1 and 3 lose their contact
      {4.5, false, (1.0 + 1.0 / (1.0 + 2.25 * 2.25) + 1.0) / 4.0},  // without the cut-off every pair is marked
  };
  for (const row& r : rows) {
    set_up({0.0, r.dist2_, 0.0, 0.0}, 1);
    pd.d8 = pd.contcf = 4.0;
    contacts(pd.contlst1, pd.contnum1, 1, {2});
    contacts(pd.contlst1, pd.contnum1, 2, {1, 3});
    contacts(pd.contlst1, pd.contnum1, 3, {2});
    contacts(pd.contlst2, pd.contnum2, 1, {2});
    contacts(pd.contlst2, pd.contnum2, 2, {3, 1});
    contacts(pd.contlst2, pd.contnum2, 3, {2});
    run(1.0, 2.0, r.cutoff);
    EXPECT_DOUBLE_EQ(score, r.want) << r.dist2_ << " " << r.cutoff;
  }
}

TEST_F(score_case, ContactOverlapNeedsTheContactsAlignedToEachOther) {
  // Pairs (1,1), (2,3), (3,2): the contact 2 of structure-1 position 1 is
  // aligned with 3, which is no contact of structure-2 position 1.
  set_up({0.0, 0.0, 0.0}, 1);
  res_b = {0, 1, 3, 2};
  contacts(pd.contlst1, pd.contnum1, 1, {2, 3});
  contacts(pd.contlst2, pd.contnum2, 1, {2});
  run(1.0, 2.0, true);
  // Pair 1: contacts 2 (aligned with 3, not a contact of 1) and 3 (aligned
  // with 2, a contact): l = 1, c = (1/2 + 1/1) x 1 x 0.5.
  EXPECT_DOUBLE_EQ(score, 0.75 / 3.0);
}

TEST_F(score_case, ContactOverlapMatchesItsDefinitionOnCrowdedLists) {
  // Random contact lists and pair lists in which positions repeat (a
  // position held by several marked pairs keeps the last pair's mark),
  // scored against the definition: a contact p of a counts when some contact
  // q of b has the same mark.
  std::mt19937 gen(3);
  int scored = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int len = 30, n = 25;
    set_up(std::vector<double>(static_cast<std::size_t>(n), 0.0), 1);
    size_pair_data(pd, len, len);
    kernel_workspace_size(kw, len, len);
    pd.d8 = pd.contcf = 3.0;
    std::uniform_real_distribution<double> box(0.0, 14.0), dist(0.0, 5.0);
    std::uniform_int_distribution<int> pos(1, len);
    std::vector<vec3> c1(len + 1), c2(len + 1);
    for (int k = 1; k <= len; ++k) {
      c1[static_cast<std::size_t>(k)] = {box(gen), box(gen), box(gen)};
      c2[static_cast<std::size_t>(k)] = {box(gen), box(gen), box(gen)};
    }
    contact_workspace ws;
    calcacont(c1, len, pd.contnum1, pd.contlst1, 9.0, pd.contdis1, ws);
    calcacont(c2, len, pd.contnum2, pd.contlst2, 9.0, pd.contdis2, ws);
    std::vector<double> d(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
      res_a[static_cast<std::size_t>(k)] = pos(gen);
      res_b[static_cast<std::size_t>(k)] = pos(gen);
      d[static_cast<std::size_t>(k)] = dist(gen);
      kw.xt[static_cast<std::size_t>(k)] = {0.0, 0.0, 0.0};
      kw.xb[static_cast<std::size_t>(k)] = {d[static_cast<std::size_t>(k)], 0.0, 0.0};
    }
    for (bool cutoff : {true, false}) {
      std::vector<int> ma(len + 1, -1), mb(len + 1, -2);
      for (int k = 1; k <= n; ++k)
        if (!cutoff || d[static_cast<std::size_t>(k)] <= pd.contcf) {
          ma[static_cast<std::size_t>(res_a[static_cast<std::size_t>(k)])] = k;
          mb[static_cast<std::size_t>(res_b[static_cast<std::size_t>(k)])] = k;
        }
      double sum = 0.0;
      for (int k = 1; k <= n; ++k) {
        const double dk = d[static_cast<std::size_t>(k)];
        if (cutoff && dk > pd.d8) continue;
        const int a = res_a[static_cast<std::size_t>(k)], b = res_b[static_cast<std::size_t>(k)];
        const int na = pd.contnum1[static_cast<std::size_t>(a)], nb = pd.contnum2[static_cast<std::size_t>(b)];
        double ck = 0.0;
        if (ma[static_cast<std::size_t>(a)] == mb[static_cast<std::size_t>(b)] && na >= 1 && nb >= 1) {
          int l = 0;
          for (int j = 1; j <= na; ++j)
            for (int i = 1; i <= nb; ++i)
              if (ma[static_cast<std::size_t>(pd.contlst1(j, a))] == mb[static_cast<std::size_t>(pd.contlst2(i, b))]) {
                ++l;
                break;
              }
          ck = (1.0 / na + 1.0 / nb) * l * 0.5;
        }
        sum += ck / (1.0 + (dk / 2.0) * (dk / 2.0));
      }
      run(1.0, 2.0, cutoff);
      EXPECT_EQ(score, sum / n) << "trial " << trial;
      if (sum > 0.0) ++scored;
    }
  }
  EXPECT_GT(scored, 60);  // the cases do exercise the overlap
}

TEST_F(score_case, PsScoreWeightsEachPairWithTheTurnedSideChains) {
  set_up({0.0, 0.0, 0.0}, 2);
  pd.restype1 = {-1, GLY, GLY, LEU};
  pd.restype2 = {-1, GLY, ALA, LEU};
  pd.cbvec1[3] = {-1.0, 0.0, 0.0};  // not read: the turned vector is
  kw.cbeta[3] = {1.0, 0.0, 0.0};
  pd.cbvec2[3] = {-1.0, 0.0, 0.0};
  run(1.0, 2.0, true);
  EXPECT_NEAR(score, (1.0 + 0.772 + 0.1) / 3.0, 1e-15);
}

TEST(PsPairWeight, FactorsAndCosines) {
  pair_data pd;
  size_pair_data(pd, 1, 1);
  readaa8(pd.aa8);
  struct row {
    int t1, t2;
    vec3 cb_a, cb_b;
    double c, f, cosine;
  } rows[] = {
      {GLY, GLY, {1, 0, 0}, {-1, 0, 0}, 1.0, 1.0, 1.0},
      {GLY, ALA, {1, 0, 0}, {1, 0, 0}, 1.0, 0.772, 0.272},
      {ALA, GLY, {1, 0, 0}, {1, 0, 0}, 1.0, 0.772, 0.272},
      {GLY, SER, {1, 0, 0}, {1, 0, 0}, 0.8, 0.772, 0.272},
      {-1, LEU, {1, 0, 0}, {-1, 0, 0}, 0.8, 1.0, 0.272},
      {LEU, -1, {1, 0, 0}, {-1, 0, 0}, 0.8, 1.0, 0.272},
      {-1, GLY, {1, 0, 0}, {1, 0, 0}, 0.8, 1.0, 0.272},
      {LEU, LEU, {1, 0, 0}, {-1, 0, 0}, 1.0, 0.1, -1.0},
      {LEU, LEU, {1, 0, 0}, {0.6, 0.8, 0}, 1.0, 1.0, 0.6},
      {LEU, LEU, {0, 1, 0}, {0, 0.5, 0}, 1.0, 1.0, 0.5},
      {LEU, ILE, {0, 0, 1}, {0, 0, 0.25}, 1.0, 0.75, 0.25},
      {LEU, ASP, {1, 0, 0}, {0, 1, 0}, 0.8, 0.5, 0.0},
      {LEU, ASP, {1, 0, 0}, {-0.375, 0, 0}, 0.8, 0.125, -0.375},
      {LEU, ASP, {1, 0, 0}, {-0.5, 0, 0}, 0.8, 0.1, -0.5},
  };
  for (const row& r : rows) {
    pd.restype1[1] = r.t1;
    pd.restype2[1] = r.t2;
    pd.cbvec2[1] = r.cb_b;
    const ps_factors w = ps_pair_factors(pd, 1, 1, r.cb_a);
    EXPECT_EQ(w.c, r.c) << r.t1 << " " << r.t2;
    EXPECT_NEAR(w.f, r.f, 1e-15) << r.t1 << " " << r.t2;
    EXPECT_EQ(ps_pair_weight(pd, 1, 1, r.cb_a), w.c * w.f);
    EXPECT_EQ(ps_direction_cosine(pd, 1, 1, r.cb_a), r.cosine);
  }
  // The weights as products.
  pd.restype1[1] = GLY;
  pd.restype2[1] = SER;
  EXPECT_NEAR(ps_pair_weight(pd, 1, 1, {1, 0, 0}), 0.6176, 1e-15);
}

TEST(InitAli, MarksNothing) {
  std::vector<int> ia(6, 9), ib(4, 9);
  init_ali(ia.data(), ib.data(), 5, 3);
  EXPECT_EQ(ia, (std::vector<int>{9, -1, -1, -1, -1, -1}));
  EXPECT_EQ(ib, (std::vector<int>{9, -2, -2, -2}));
}

}  // namespace
