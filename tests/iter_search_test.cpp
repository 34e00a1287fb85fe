#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment_fixture.hpp"
#include "alignment_search/dp.hpp"
#include "alignment_search/iter_search.hpp"
#include "alignment_search/score_matrix.hpp"
#include "alignment_search/search_workspace.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;
using testing::positions;

constexpr double gapp[] = {-0.6, 0.0};

// Two copies of a 12-residue chain; lnorm 12, so the full alignment scores 1.
pair_data copies() {
  std::mt19937 rng(29);
  const std::vector<vec3> ca1 = testing::random_chain(12, rng);
  return make_pair_data(ca1, testing::moved(ca1, testing::axis_rotation(1, 0.9), {4.0, 1.0, -2.0}));
}

struct refinement {
  search_workspace sw;
  option_rec opt;
  invmap_t best;
  invmap_t work;
  double tm_best;
  refinement(const pair_data& pd, const invmap_t& seed, double start_best)
      : best(pd.len2 + 1, 99), work(seed), tm_best(start_best) {
    size_search_workspace(sw, pd.len1, pd.len2);
    opt.metric = 0;
  }
  void run(const pair_data& pd, double tm_ratio, int niter = 20) {
    iter_search(pd, sw, tm_best, tm_ratio, opt, 1, niter, gapp, best, work);
  }
};

invmap_t first_pairs(int len2, int count) {
  invmap_t a(len2 + 1, 0);
  for (int j = 1; j <= count; ++j) a[j] = j;
  return a;
}

TEST(IterSearch, RatioGate) {
  const pair_data pd = copies();
  struct row {
    const char* name;
    invmap_t seed;
    double tm_best, tm_ratio;
    bool refined;
  };
  const std::vector<row> rows = {
      {"empty seed, score 0 <= 0.2 x 0.5: not refined", invmap_t(13, 0), 0.5, 0.2, false},
      {"two pairs score 0: not refined", first_pairs(12, 2), 0.5, 0.2, false},
      {"empty seed, negative ratio: refined", invmap_t(13, 0), 0.5, -0.1, true},
      {"four pairs, about 0.33 > 0.2 x 0.5: refined", first_pairs(12, 4), 0.5, 0.2, true},
      {"empty seed, nothing found yet: 0 > 0.2 x 0 fails", invmap_t(13, 0), 0.0, 0.2, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    refinement f(pd, r.seed, r.tm_best);
    f.run(pd, r.tm_ratio);
    if (r.refined) {
      EXPECT_NEAR(f.tm_best, 1.0, 1e-9);
      EXPECT_EQ(positions(f.best), positions(first_pairs(12, 12)));
      EXPECT_EQ(positions(f.work), positions(first_pairs(12, 12)));
      EXPECT_GT(f.sw.refine.rounds, 0);
    } else {
      EXPECT_EQ(f.tm_best, r.tm_best);
      EXPECT_EQ(f.best, invmap_t(13, 99));
      EXPECT_EQ(f.work, r.seed);
      EXPECT_EQ(f.sw.refine.rounds, 0);
    }
  }
}

// The full alignment of two copies: dp gives it back at once, the second
// round repeats the first round's score and ends the pass (2 rounds per
// pass, not 20). The seed's own score raises tm_best; the rounds do not
// raise it further.
TEST(IterSearch, PassEndsOnARepeatedScore) {
  const pair_data pd = copies();
  refinement f(pd, first_pairs(12, 12), 0.0);
  f.run(pd, -0.1);
  EXPECT_EQ(f.sw.refine.rounds, 4);
  EXPECT_NEAR(f.tm_best, 1.0, 1e-9);
  EXPECT_EQ(positions(f.best), positions(first_pairs(12, 12)));

  // An improvement of 1e-6 or less over tm_best changes nothing outside.
  refinement g(pd, first_pairs(12, 12), 1.0);
  g.run(pd, -0.1);
  EXPECT_EQ(g.tm_best, 1.0);
  EXPECT_EQ(g.best, invmap_t(13, 99));
}

// The refinement as a plain sequence of steps, with the start matrix of each
// pass copied from the best-scoring round of the pass before. With
// start_from_last the copy is taken from the last round instead (the
// behaviour the refinement must not have).
struct model_result {
  double tm_best;
  invmap_t best, work;
  bool best_was_not_last = false;  // the first pass ended on a round that scored below its best
};

model_result model(const pair_data& pd, double tm_best, double tm_ratio, const invmap_t& seed, bool start_from_last) {
  kernel_workspace kw;
  kernel_workspace_size(kw, pd.len1, pd.len2);
  score_workspace ws;
  dp_workspace dw;
  option_rec opt;
  opt.metric = 0;
  int flag = 0;
  const int len2 = pd.len2;
  model_result r{tm_best, invmap_t(len2 + 1, 99), seed};
  invmap_t current = seed;
  pos_matrix<double> score, score0;
  const double s0 = get_score(pd, kw, ws, current, score0, opt, 0, 1, flag);
  if (s0 - r.tm_best > 1e-6) {
    r.tm_best = s0;
    r.best = r.work = current;
  }
  double tm_old[6] = {0, -1, -2, -3, -4, -5};
  if (!(s0 - tm_ratio * r.tm_best > 1e-6 || tm_ratio < 0)) return r;
  for (int pass = 0; pass < 2; ++pass) {
    const double gap = gapp[pass];
    double tm_pass = -1.0;
    score = score0;
    for (int it = 1; it <= 20; ++it) {
      dp(dw, score, pd.len1, len2, gap, current);
      const double s = get_score(pd, kw, ws, current, score, opt, 0, 1, flag);
      if (s - r.tm_best > 1e-6) {
        r.tm_best = s;
        r.best = r.work = current;
      }
      if (s > tm_pass) {
        tm_pass = s;
        if (!start_from_last) score0 = score;
      }
      if (start_from_last) score0 = score;
      bool repeated = false;
      for (int k = 1; k < it && k <= 5; ++k) repeated = repeated || std::fabs(s - tm_old[k]) < 1e-6;
      if (pass == 0 && s < tm_pass && (repeated || it == 20)) r.best_was_not_last = true;
      if (repeated) break;
      for (int k = 5; k >= 2; --k) tm_old[k] = tm_old[k - 1];
      tm_old[1] = s;
    }
  }
  return r;
}

// Related structures with a poor seed: the refinement agrees with the plain
// model on every case, including those where the first pass's best round is
// not its last, so that the second pass has to start from the best matrix of
// the first.
TEST(IterSearch, SecondPassStartsFromTheBestMatrixOfTheFirst) {
  std::mt19937 rng(31);
  int best_not_last = 0;
  int last_would_differ = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::uniform_int_distribution<int> length(15, 40);
    const int len1 = length(rng), len2 = length(rng);
    const std::vector<vec3> ca1 = testing::random_chain(len1, rng);
    std::vector<vec3> ca2 = testing::random_chain(len2, rng);
    // Part of structure 2 copies part of structure 1, with noise.
    std::normal_distribution<double> noise(0.0, 2.0);
    const int shift = trial % 5;
    for (int j = 0; j < len2 && j + shift < len1; ++j)
      for (int a = 0; a < 3; ++a) ca2[j][a] = ca1[j + shift][a] + noise(rng);
    pair_data pd = make_pair_data(ca1, ca2);
    pd.d0 = 1.5 + 0.1 * (trial % 7);
    pd.lnorm = std::min(len1, len2);
    invmap_t seed(len2 + 1, -1);
    for (int j = 1; j <= std::min(5, len2); ++j) seed[j] = (j + trial) % len1 + 1;

    const model_result expected = model(pd, 0.0, -0.1, seed, false);
    refinement f(pd, seed, 0.0);
    f.run(pd, -0.1);
    SCOPED_TRACE(trial);
    EXPECT_EQ(f.tm_best, expected.tm_best);
    EXPECT_EQ(positions(f.best), positions(expected.best));
    EXPECT_EQ(positions(f.work), positions(expected.work));

    if (expected.best_was_not_last) {
      ++best_not_last;
      const model_result from_last = model(pd, 0.0, -0.1, seed, true);
      if (from_last.tm_best != expected.tm_best || from_last.work != expected.work) ++last_would_differ;
    }
  }
  // The sample must hold cases where starting from the last matrix instead
  // would change the result, or it could not tell the two apart.
  EXPECT_GT(best_not_last, 0);
  EXPECT_GT(last_would_differ, 0);
}

}  // namespace
}  // namespace tesk
