#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "alignment_search/dp.hpp"

namespace tesk {
namespace {

struct dp_case {
  const char* name;
  int len1, len2;
  std::vector<std::vector<double>> s;  // s[i-1][j-1]; empty means all zero
  double gap;
  std::vector<int> expected;           // positions 1..len2
};

pos_matrix<double> make_matrix(int len1, int len2, const std::vector<std::vector<double>>& s) {
  pos_matrix<double> m;
  m.shape(len1, len2);
  for (int j = 1; j <= len2; ++j)
    for (int i = 1; i <= len1; ++i) m(i, j) = s.empty() ? 0.0 : s[i - 1][j - 1];
  return m;
}

TEST(Dp, EdgeCases) {
  const std::vector<dp_case> cases = {
      {"no structure-1 positions", 0, 3, {}, -0.6, {-1, -1, -1}},
      {"no structure-2 positions", 3, 0, {}, -0.6, {}},
      {"zeros, equal lengths, gap 0", 3, 3, {}, 0.0, {1, 2, 3}},
      {"zeros, longer structure 2, gap 0", 3, 5, {}, 0.0, {-1, -1, 1, 2, 3}},
      {"zeros, longer structure 1, gap -1", 5, 3, {}, -1.0, {3, 4, 5}},
      {"match preferred on equal values", 1, 3, {{0.2, 0.5, 0.5}}, 0.0, {-1, -1, 1}},
      {"corner pair, gap 0", 3, 3, {{0.0, 0.0, 0.5}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, 0.0, {-1, -1, 1}},
      {"corner pair costs a gap", 3, 3, {{0.0, 0.0, 0.5}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, -1.0, {1, 2, 3}},
      {"corner pair worth its gap", 3, 3, {{0.0, 0.0, 1.5}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, -1.0, {-1, -1, 1}},
      {"4 x 2 zeros", 4, 2, {}, -0.6, {3, 4}},
      {"2 x 4 zeros", 2, 4, {}, -0.6, {-1, -1, 1, 2}},
  };
  dp_workspace ws;
  for (const dp_case& c : cases) {
    SCOPED_TRACE(c.name);
    const pos_matrix<double> s = make_matrix(c.len1, c.len2, c.s);
    invmap_t out(c.len2 + 1, 99);
    dp(ws, s, c.len1, c.len2, c.gap, out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(c.len2 + 1));
    EXPECT_EQ(out[0], 99) << "element 0 is not written";
    EXPECT_EQ(std::vector<int>(out.begin() + 1, out.end()), c.expected);
  }
}

// Every alignment of a zero matrix pairs the two ends, whatever the gap.
TEST(Dp, ZeroMatrixAlignsTheEnds) {
  dp_workspace ws;
  for (int len1 = 1; len1 <= 6; ++len1) {
    for (int len2 = 1; len2 <= 6; ++len2) {
      for (double gap : {0.0, -0.6, -1.0}) {
        const pos_matrix<double> s = make_matrix(len1, len2, {});
        invmap_t out(len2 + 1, 0);
        dp(ws, s, len1, len2, gap, out);
        for (int t = 0; t < len2; ++t) {
          const int expected = t < std::min(len1, len2) ? len1 - t : -1;
          EXPECT_EQ(out[len2 - t], expected) << len1 << " x " << len2 << " gap " << gap;
        }
      }
    }
  }
}

// Largest plain sum over order-keeping alignments of positions from..len1
// with columns j..len2, by exhaustive recursion.
double best_plain_sum(const pos_matrix<double>& s, int i, int j, int len1, int len2) {
  if (i > len1 || j > len2) return 0.0;
  double best = best_plain_sum(s, i + 1, j, len1, len2);
  best = std::max(best, best_plain_sum(s, i, j + 1, len1, len2));
  best = std::max(best, s(i, j) + best_plain_sum(s, i + 1, j + 1, len1, len2));
  return best;
}

// With gap 0 the alignment maximises the plain sum of its pairs; with any
// gap it keeps sequence order. A larger workspace from an earlier call is
// reused without stale cells leaking in.
TEST(Dp, GapZeroMaximisesThePlainSumAndOrderIsKept) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> value(-0.5, 1.0);
  std::uniform_int_distribution<int> length(1, 6);
  dp_workspace ws;
  dp_workspace_size(ws, 30, 30);
  for (int trial = 0; trial < 300; ++trial) {
    const int len1 = length(rng), len2 = length(rng);
    pos_matrix<double> s;
    s.shape(len1, len2);
    for (int j = 1; j <= len2; ++j)
      for (int i = 1; i <= len1; ++i) s(i, j) = trial % 3 == 0 ? std::round(value(rng)) : value(rng);
    invmap_t out(len2 + 1, 0);
    dp(ws, s, len1, len2, 0.0, out);
    double sum = 0.0;
    int last = 0;
    for (int j = 1; j <= len2; ++j) {
      if (out[j] > 0) {
        EXPECT_GT(out[j], last);
        EXPECT_LE(out[j], len1);
        last = out[j];
        sum += s(out[j], j);
      } else {
        EXPECT_EQ(out[j], -1);
      }
    }
    EXPECT_NEAR(sum, best_plain_sum(s, 1, 1, len1, len2), 1e-12) << "trial " << trial;

    dp(ws, s, len1, len2, -0.6, out);
    last = 0;
    for (int j = 1; j <= len2; ++j) {
      if (out[j] > 0) {
        EXPECT_GT(out[j], last);
        last = out[j];
      }
    }
  }
}

// The plain recurrence over a full value matrix, traced back from the values:
// the alignment dp must give, whatever order it fills the cells in.
invmap_t full_matrix_dp(const pos_matrix<double>& s, int len1, int len2, double gap) {
  const auto ld = static_cast<std::size_t>(len1) + 1;
  std::vector<double> val(ld * (static_cast<std::size_t>(len2) + 1), 0.0);
  std::vector<char> match(val.size(), 0);
  auto at = [ld](int i, int j) { return static_cast<std::size_t>(j) * ld + static_cast<std::size_t>(i); };
  for (int j = 1; j <= len2; ++j) {
    for (int i = 1; i <= len1; ++i) {
      const double d = val[at(i - 1, j - 1)] + s(i, j);
      double h = val[at(i - 1, j)];
      if (match[at(i - 1, j)]) h += gap;
      double v = val[at(i, j - 1)];
      if (match[at(i, j - 1)]) v += gap;
      if (d >= h && d >= v) {
        val[at(i, j)] = d;
        match[at(i, j)] = 1;
      } else {
        val[at(i, j)] = h >= v ? h : v;
      }
    }
  }
  invmap_t out(static_cast<std::size_t>(len2) + 1, -1);
  int i = len1, j = len2;
  while (i > 0 && j > 0) {
    if (match[at(i, j)]) {
      out[static_cast<std::size_t>(j)] = i;
      --i;
      --j;
      continue;
    }
    double h = val[at(i - 1, j)];
    if (match[at(i - 1, j)]) h += gap;
    double v = val[at(i, j - 1)];
    if (match[at(i, j - 1)]) v += gap;
    if (v < h)
      --i;
    else
      --j;
  }
  return out;
}

// Odd and even lengths (dp fills two columns at a time), many ties (values
// from a few levels), every gap value the search uses, and a workspace
// left larger by an earlier call.
TEST(Dp, SameAlignmentAsTheFullMatrixRecurrence) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> length(1, 41);
  std::uniform_int_distribution<int> level(0, 4);
  std::uniform_real_distribution<double> value(0.0, 1.0);
  dp_workspace ws;
  dp_workspace_size(ws, 60, 60);
  for (int trial = 0; trial < 400; ++trial) {
    const int len1 = length(rng), len2 = length(rng);
    pos_matrix<double> s;
    s.shape(len1, len2);
    for (int j = 1; j <= len2; ++j)
      for (int i = 1; i <= len1; ++i) s(i, j) = trial % 2 == 0 ? 0.25 * level(rng) : value(rng);
    for (const double gap : {0.0, -0.6, -1.0, -0.1}) {
      invmap_t out(static_cast<std::size_t>(len2) + 1, -1);  // element 0 is not written
      dp(ws, s, len1, len2, gap, out);
      ASSERT_EQ(out, full_matrix_dp(s, len1, len2, gap))
          << "trial " << trial << ", " << len1 << " x " << len2 << ", gap " << gap;
    }
  }
}

}  // namespace
}  // namespace tesk
