/*
 * Tests ssort, which sorts a 1-based key array in place and can carry a companion array along. k =
 * 2 or -2 sorts ascending or descending and moves the companions; k = 1 or -1 sorts the keys only.
 * run_sort copies 0-based vectors into 1-based buffers, runs the sort and captures anything
 * printed. The cases cover fixed examples, the order given to equal keys, negative zero, rejected
 * arguments, and random inputs checked for order and for keys that stay paired with their
 * companions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pair_kernel/ssort.hpp"

using namespace tesk;

namespace {

struct sorted {
  std::vector<double> keys, companions;
  std::string printed;
};

// Runs the sort on 0-based copies and captures what it prints.
sorted run_sort(const std::vector<double>& keys, const std::vector<double>& companions, int k, int n = -99) {
  // -99 means "use the key count", so callers can still pass 0 or negative n to test rejection.
  if (n == -99) n = static_cast<int>(keys.size());
  // Slot 0 is padding, so the sort sees positions 1..n.
  std::vector<double> x(keys.size() + 1, 0.0), y(companions.size() + 1, 0.0);
  std::copy(keys.begin(), keys.end(), x.begin() + 1);
  std::copy(companions.begin(), companions.end(), y.begin() + 1);
  testing::internal::CaptureStdout();
  ssort(x.data(), y.data(), n, k);
  sorted s;
  s.printed = testing::internal::GetCapturedStdout();
  s.keys.assign(x.begin() + 1, x.end());
  s.companions.assign(y.begin() + 1, y.end());
  return s;
}

std::vector<double> one_to(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

// A correct example must also print nothing.
TEST(Ssort, OrdersOfTheExamples) {
  struct example {
    std::vector<double> keys, companions;
    int k;
    std::vector<double> want_keys, want_companions;
  } examples[] = {
      {{3, 1, 2}, {1, 2, 3}, 2, {1, 2, 3}, {2, 3, 1}},
      {{1, 2, 1}, {1, 2, 3}, 2, {1, 1, 2}, {1, 3, 2}},
      {{1, 2, 1}, {1, 2, 3}, -2, {2, 1, 1}, {2, 1, 3}},
      {{3, 1, 2}, {1, 2, 3}, 1, {1, 2, 3}, {1, 2, 3}},     // keys only
      {{3, 1, 2}, {1, 2, 3}, -1, {3, 2, 1}, {1, 2, 3}},
      {{5}, {7}, 2, {5}, {7}},
      {{5}, {7}, -2, {5}, {7}},
      {{-4.5}, {7}, -1, {-4.5}, {7}},
      {{0.5, 0.25, 0.125, 1.0, 0.75}, one_to(5), -2, {1.0, 0.75, 0.5, 0.25, 0.125}, {4, 5, 1, 2, 3}},
      // The order of the equal keys depends on the split fraction of the
      // first partition.
      {{1, 1, 2, 1, 1, 2}, one_to(6), 2, {1, 1, 1, 1, 2, 2}, {1, 5, 2, 4, 3, 6}},
  };
  for (const example& e : examples) {
    const sorted s = run_sort(e.keys, e.companions, e.k);
    EXPECT_EQ(s.keys, e.want_keys) << "k = " << e.k;
    EXPECT_EQ(s.companions, e.want_companions) << "k = " << e.k;
    EXPECT_EQ(s.printed, "");
  }
}

// Equal keys are not kept in input order; the companion order is fixed by the partition scheme and
// is the same for ascending and descending and for any key value. With k = 1 or -1 the companions
// are untouched.
TEST(Ssort, EqualKeysComeOutInTheSchemesOrder) {
  const std::vector<std::vector<double>> want = {
      {1, 2, 3},
      {1, 3, 2, 4},
      {1, 4, 3, 2, 5},
      {1, 7, 8, 9, 6, 5, 2, 3, 4, 10},
  };
  for (const std::vector<double>& w : want) {
    const int n = static_cast<int>(w.size());
    for (int k : {2, -2}) {
      for (double key : {0.0, 2.5, -1.0}) {
        const sorted s = run_sort(std::vector<double>(w.size(), key), one_to(n), k);
        EXPECT_EQ(s.companions, w) << "n = " << n << ", k = " << k;
        EXPECT_EQ(s.keys, std::vector<double>(w.size(), key));
      }
    }
    for (int k : {1, -1}) {
      const sorted s = run_sort(std::vector<double>(w.size(), 2.0), one_to(n), k);
      EXPECT_EQ(s.companions, one_to(n)) << "keys only: companions stay";
    }
  }
}

// Sorting -0.0 and 1.0 descending yields +0.0, not -0.0, in the last place.
TEST(Ssort, NegatedKeysComeBackWithoutNegativeZero) {
  const sorted s = run_sort({-0.0, 1.0}, {1, 2}, -2);
  EXPECT_EQ(s.keys[0], 1.0);
  EXPECT_EQ(s.keys[1], 0.0);
  EXPECT_FALSE(std::signbit(s.keys[1]));
}

// n is checked before k, so n = 0 with k = 7 reports n. After a rejected call both arrays are
// unchanged.
TEST(Ssort, BadInputPrintsItsMessageAndChangesNothing) {
  const std::vector<double> keys{3, 1, 2}, comps{1, 2, 3};
  struct bad {
    int n, k;
    const char* message;
  } cases[] = {
      {0, 2, " The number of values to be sorted is not positive.\n"},
      {-1, -2, " The number of values to be sorted is not positive.\n"},
      {0, 7, " The number of values to be sorted is not positive.\n"},  // n is checked first
      {3, 0, " The sort control parameter, K, is not 2, 1, -1, or -2.\n"},
      {3, 3, " The sort control parameter, K, is not 2, 1, -1, or -2.\n"},
      {1, -3, " The sort control parameter, K, is not 2, 1, -1, or -2.\n"},
  };
  for (const bad& b : cases) {
    const sorted s = run_sort(keys, comps, b.k, b.n);
    EXPECT_EQ(s.printed, b.message);
    EXPECT_EQ(s.keys, keys);
    EXPECT_EQ(s.companions, comps);
  }
}

TEST(Ssort, LargeInputsAreOrderedAndKeepTheirCompanions) {
  // A fixed seed makes every run draw the same inputs.
  std::mt19937 gen(7);
  for (int n : {2, 3, 17, 200, 1000, 5000, 20000}) {
    for (int k : {2, -2}) {
      // A range of 3 gives only four key values (0 to 0.75), so duplicates dominate; a range of
      // 1000000 gives mostly distinct keys.
      for (int distinct : {3, 1000000}) {
        std::uniform_int_distribution<int> pick(0, distinct);
        std::vector<double> keys(static_cast<std::size_t>(n));
        for (double& v : keys) v = pick(gen) * 0.25;
        const sorted s = run_sort(keys, one_to(n), k);
        for (int i = 1; i < n; ++i) {
          if (k > 0)
            ASSERT_LE(s.keys[i - 1], s.keys[i]);
          else
            ASSERT_GE(s.keys[i - 1], s.keys[i]);
        }
        // Each companion must appear exactly once and still match its original key, so the output
        // is a permutation that kept the pairs together.
        std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < n; ++i) {
          const int c = static_cast<int>(s.companions[i]);
          ASSERT_EQ(keys[static_cast<std::size_t>(c - 1)], s.keys[i]);
          ++seen[static_cast<std::size_t>(c)];
        }
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), n);
      }
    }
  }
}

}  // namespace
