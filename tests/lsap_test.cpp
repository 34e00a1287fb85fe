#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "alignment_search/lsap.hpp"

namespace tesk {
namespace {

pos_matrix<double> filled(int m, int n, double value) {
  pos_matrix<double> s;
  s.shape(m, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= m; ++i) s(i, j) = value;
  return s;
}

struct lsap_case {
  const char* name;
  pos_matrix<double> score;
  int m, n;
  std::vector<int> expected;  // alignment(1..n)
  double cost;
};

pos_matrix<double> from_rows(const std::vector<std::vector<double>>& rows) {
  pos_matrix<double> s;
  s.shape(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int i = 1; i <= s.rows; ++i)
    for (int j = 1; j <= s.cols; ++j) s(i, j) = rows[i - 1][j - 1];
  return s;
}

TEST(Solvlsap, EdgeCases) {
  std::vector<lsap_case> cases = {
      {"1 x 1", filled(1, 1, 0.7), 1, 1, {1}, 1.3},
      {"constant 2 x 2", filled(2, 2, 0.5), 2, 2, {2, 1}, 3.0},
      {"constant 4 x 4", filled(4, 4, 0.5), 4, 4, {4, 1, 2, 3}, 6.0},
      {"constant 6 x 6", filled(6, 6, 0.25), 6, 6, {6, 1, 2, 3, 4, 5}, 10.5},
      {"2 x 3, a padding row", filled(2, 3, 0.5), 2, 3, {2, 1, -1}, 5.0},
      {"3 x 2, a padding column", filled(3, 2, 0.5), 3, 2, {3, 1}, 5.0},
      {"anti-diagonal", from_rows({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}), 3, 3, {3, 2, 1}, 3.0},
      {"scores above 2", from_rows({{3.0, 0.0}, {0.0, 2.5}}), 2, 2, {1, 2}, -1.5},
      {"scores above 2, crossed", from_rows({{0.0, 4.0}, {3.5, 0.0}}), 2, 2, {2, 1}, -3.5},
  };
  lsap_workspace ws;
  for (lsap_case& c : cases) {
    SCOPED_TRACE(c.name);
    invmap_t alignment(c.n + 2, 77);
    double cost = -99.0;
    solvlsap(ws, c.score, alignment, c.m, c.n, std::max(c.m, c.n), cost);
    EXPECT_EQ(std::vector<int>(alignment.begin() + 1, alignment.begin() + 1 + c.n), c.expected);
    EXPECT_EQ(alignment[0], 77);
    EXPECT_EQ(alignment[c.n + 1], 77) << "nothing beyond n is written";
    EXPECT_DOUBLE_EQ(cost, c.cost);
  }
}

// The constant matrix: column 1 to the last row, column j to row j - 1.
TEST(Solvlsap, ConstantMatrixShiftsByOne) {
  lsap_workspace ws;
  for (int n = 1; n <= 12; ++n) {
    invmap_t alignment(n + 1, 0);
    double cost = 0.0;
    solvlsap(ws, filled(n, n, 1.0), alignment, n, n, n, cost);
    EXPECT_EQ(alignment[1], n);
    for (int j = 2; j <= n; ++j) EXPECT_EQ(alignment[j], j - 1) << "n = " << n;
    EXPECT_DOUBLE_EQ(cost, n * 1.0);
  }
}

// Highest total score of the real pairs over every assignment of the padded
// square problem.
double brute_force_best(const pos_matrix<double>& s, int m, int n) {
  const int size = std::max(m, n);
  std::vector<int> rows(size);
  std::iota(rows.begin(), rows.end(), 1);
  double best = -std::numeric_limits<double>::infinity();
  do {
    double total = 0.0;
    for (int j = 1; j <= n; ++j)
      if (rows[j - 1] <= m) total += s(rows[j - 1], j);
    best = std::max(best, total);
  } while (std::next_permutation(rows.begin(), rows.end()));
  return best;
}

TEST(Solvlsap, TotalScoreIsOptimalOnRandomMatrices) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> size(1, 7);
  std::uniform_real_distribution<double> real(0.0, 1.0);
  std::uniform_int_distribution<int> tied(0, 2);
  lsap_workspace ws;
  for (int trial = 0; trial < 400; ++trial) {
    const int m = size(rng);
    const int n = trial % 4 == 0 ? m : size(rng);  // a quarter square, the rest mostly rectangular
    const bool ties = trial % 2 == 1;             // values from {0, 0.5, 1}: many tied assignments
    // A wider stored matrix than the problem: only (1..m, 1..n) may be read.
    pos_matrix<double> s;
    s.shape(m + 1, n + 1);
    for (int j = 1; j <= n + 1; ++j)
      for (int i = 1; i <= m + 1; ++i)
        s(i, j) = (i > m || j > n) ? std::numeric_limits<double>::quiet_NaN()
                                   : (ties ? 0.5 * tied(rng) : real(rng));
    invmap_t alignment(n + 1, 0);
    double cost = 0.0;
    solvlsap(ws, s, alignment, m, n, std::max(m, n), cost);

    std::vector<int> used(m + 1, 0);
    double total = 0.0;
    int pairs = 0;
    for (int j = 1; j <= n; ++j) {
      if (alignment[j] == -1) continue;
      ASSERT_GE(alignment[j], 1);
      ASSERT_LE(alignment[j], m);
      EXPECT_EQ(used[alignment[j]]++, 0) << "row used twice";
      total += s(alignment[j], j);
      ++pairs;
    }
    EXPECT_EQ(pairs, std::min(m, n)) << "scores in [0, 1] never prefer padding";
    EXPECT_NEAR(total, brute_force_best(s, m, n), 1e-9) << "trial " << trial << ", " << m << " x " << n;
    EXPECT_NEAR(cost, 2.0 * std::max(m, n) - total, 1e-9);
  }
}

// The solver as a plain sequence of passes: every augmenting step scans the
// rows for its candidate in a pass of its own, and every column's distance is
// reset and tested. Returns the row of each column 1..n and the total cost of
// the square problem c (n x n).
std::vector<int> separate_pass_solver(const pos_matrix<double>& c, int n, double& total) {
  const double tol = 1e-10, inf = 1e9;
  const auto m = static_cast<std::size_t>(n) + 1;
  std::vector<int> col(m, 0), row(m, 0), pred(m, 0);
  std::vector<double> u(m, 0.0), v(m, 0.0), dminus(m, 0.0), dplus(m, 0.0);
  std::vector<char> labelled(m, 0);
  for (int j = 1; j <= n; ++j) {
    double minimum = c(1, j);
    int imin = 1;
    for (int i = 2; i <= n; ++i)
      if (c(i, j) - minimum < tol) {
        minimum = c(i, j);
        imin = i;
      }
    v[j] = minimum;
    if (col[imin] == 0) {
      row[j] = imin;
      col[imin] = j;
    }
  }
  for (int i = 1; i <= n; ++i) u[i] = col[i] == 0 ? inf : 0.0;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (u[i] > tol && u[i] > (c(i, j) - v[j]) + tol) {
        u[i] = c(i, j) - v[j];
        pred[i] = j;
      }
  for (int i = 1; i <= n; ++i)
    if (pred[i] != 0 && row[pred[i]] == 0) {
      row[pred[i]] = i;
      col[i] = pred[i];
    }
  for (int j = 1; j <= n; ++j) {
    if (row[j] != 0) continue;
    for (int i = 1; i <= n; ++i)
      if (col[i] == 0 && (c(i, j) - v[j]) - u[i] <= -tol) {
        col[i] = j;
        row[j] = i;
        break;
      }
  }
  for (int j0 = 1; j0 <= n; ++j0) {
    if (row[j0] != 0) continue;
    for (int i = 1; i <= n; ++i) {
      pred[i] = j0;
      labelled[i] = 0;
      dminus[i] = (c(i, j0) - v[j0]) - u[i];
    }
    for (int k = 1; k <= n; ++k) dplus[k] = inf;
    dplus[j0] = 0.0;
    for (;;) {
      double d = inf;
      int cand = 0;
      for (int i = 1; i <= n; ++i)
        if (!labelled[i] && d > dminus[i] + tol) {
          cand = i;
          d = dminus[i];
        }
      if (cand == 0) ADD_FAILURE() << "no candidate";
      if (cand == 0) return {};
      if (col[cand] == 0) {
        for (int i = cand;;) {
          const int j = pred[i];
          const int i_prev = row[j];
          col[i] = j;
          row[j] = i;
          if (j == j0) break;
          i = i_prev;
        }
        for (int k = 1; k <= n; ++k)
          if (dplus[k] != inf) v[k] = (d + v[k]) - dplus[k];
        for (int k = 1; k <= n; ++k)
          if (d > dminus[k] + tol) u[k] = (u[k] - d) + dminus[k];
        break;
      }
      labelled[cand] = 1;
      const int j = col[cand];
      dplus[j] = d;
      for (int k = 1; k <= n; ++k) {
        if (labelled[k]) continue;
        const double t = ((d - v[j]) + c(k, j)) - u[k];
        if (dminus[k] > t + tol) {
          dminus[k] = t;
          pred[k] = j;
        }
      }
    }
  }
  total = 0.0;
  for (int j = 1; j <= n; ++j) total += c(row[j], j);
  return row;
}

// The solver picks the same assignment among tied ones, and the same total,
// as the plain sequence of passes: square problems up to 40 x 40 with many
// ties and with distinct values, in a workspace reused across sizes.
TEST(Solvlsap, SameAssignmentAsSeparatePasses) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> size(1, 40);
  std::uniform_int_distribution<int> level(0, 3);
  std::uniform_real_distribution<double> real(0.0, 1.0);
  lsap_workspace ws;
  for (int trial = 0; trial < 300; ++trial) {
    const int n = size(rng);
    lsap_workspace_size(ws, n);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) ws.cost(i, j) = 2.0 - (trial % 2 == 0 ? 0.25 * level(rng) : real(rng));
    const pos_matrix<double> c = ws.cost;
    double expected_total = 0.0;
    const std::vector<int> expected = separate_pass_solver(c, n, expected_total);
    const double total = lsapr(ws, n);
    ASSERT_EQ(std::vector<int>(ws.row.begin() + 1, ws.row.begin() + 1 + n),
              std::vector<int>(expected.begin() + 1, expected.end()))
        << "trial " << trial << ", n = " << n;
    EXPECT_EQ(total, expected_total);
  }
}

// The floor is never above the cost the solver computes (in floating point,
// not just in exact arithmetic), and equals it when every column's cheapest
// row is its own; rows can give the higher floor; a score that is not a
// number gives no floor.
TEST(Solvlsap, CostFloorNeverAboveTheCost) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> size(1, 30);
  std::uniform_real_distribution<double> real(0.0, 1.0);
  std::uniform_int_distribution<int> level(0, 4);
  lsap_workspace ws;
  for (int trial = 0; trial < 500; ++trial) {
    const int m = size(rng);
    const int n = trial % 3 == 0 ? m : size(rng);
    const int n_square = std::max(m, n);
    pos_matrix<double> s;
    s.shape(m, n);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= m; ++i) s(i, j) = trial % 2 == 0 ? 0.25 * level(rng) : real(rng) / (1.0 + 9.0 * real(rng));
    invmap_t alignment(n + 1, 0);
    double cost = 0.0;
    solvlsap(ws, s, alignment, m, n, n_square, cost);
    EXPECT_LE(assignment_cost_floor(ws, s, m, n, n_square), cost) << "trial " << trial << ", " << m << " x " << n;
  }

  // A dominant diagonal: the floor is the cost itself.
  pos_matrix<double> d;
  d.shape(5, 5);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) d(i, j) = i == j ? 1.0 - 0.05 * i : 0.02 * (i + j);
  invmap_t alignment(6, 0);
  double cost = 0.0;
  solvlsap(ws, d, alignment, 5, 5, 5, cost);
  EXPECT_EQ(assignment_cost_floor(ws, d, 5, 5, 5), cost);
  auto c = [&d](int i, int j) { return 2.0 - d(i, j); };
  EXPECT_EQ(assignment_cost_floor(ws, d, 5, 3, 5), (((0.0 + c(1, 1)) + c(2, 2)) + c(3, 3)) + 2.0 + 2.0)
      << "padding columns cost 2";
  // Two real rows, three columns: column 3 is cheapest in a real row, but
  // the padding row must take a column at 2.0, which the rows see.
  const double by_columns = ((0.0 + c(1, 1)) + c(2, 2)) + c(2, 3);
  const double floor = assignment_cost_floor(ws, d, 2, 3, 3);
  solvlsap(ws, d, alignment, 2, 3, 3, cost);
  EXPECT_GT(floor, by_columns);
  EXPECT_LE(floor, cost);
  EXPECT_NEAR(floor, cost, 1e-12);
  d(1, 3) = -0.5;
  d(2, 3) = -0.25;
  EXPECT_EQ(assignment_cost_floor(ws, d, 2, 3, 3), ((0.0 + c(1, 1)) + c(2, 2)) + 2.0) << "a padding row is the cheapest";

  d(4, 2) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(assignment_cost_floor(ws, d, 5, 5, 5)));
  d(4, 2) = 0.0;
  d(1, 1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(assignment_cost_floor(ws, d, 5, 5, 5)));
}

// Scores that are not numbers leave a column that no row can reach: the
// solver's fatal error ends the run with a failure status. (The child is
// forked at the death test, so it writes into the file made here.)
TEST(SolvlsapDeathTest, ScoreThatIsNotANumberIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  char path[] = "/tmp/tesk_lsap_fatalXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);

  const pos_matrix<double> s = filled(3, 3, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EXIT(
      {
        std::fflush(stdout);
        const int out = open(path, O_WRONLY | O_TRUNC);
        dup2(out, STDOUT_FILENO);
        lsap_workspace ws;
        invmap_t alignment(4, 0);
        double cost = 0.0;
        solvlsap(ws, s, alignment, 3, 3, 3, cost);
        std::fputs("returned\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "");

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), " \nLSAPR - Fatal error!\n  No unlabeled node with DMINUS < D.\n");
  std::remove(path);
}

}  // namespace
}  // namespace tesk
