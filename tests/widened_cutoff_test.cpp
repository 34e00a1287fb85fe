#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "shared/widened_cutoff.hpp"

namespace tesk {
namespace {

// The loop the function stands for, step by step.
double loop_cutoff(double c, double step, double target, bool strict) {
  if (!std::isfinite(target)) return c;
  while (!(strict ? target < c : target <= c)) c = c + step;
  return c;
}

::testing::AssertionResult same_bits(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << a << " differs from " << b;
}

// Against the loop itself, for every kind of start and target within reach
// of the loop: full-mantissa starts, starts just below a power of two (where
// a step leaves the binade and rounds), several binades crossed, targets
// exactly on a step (at most vs strictly below), and both step sizes.
TEST(WidenedCutoff, EqualsTheStepLoopBitForBit) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const double step : {0.5, 1.0}) {
    for (int trial = 0; trial < 4000; ++trial) {
      double start = 0.0;
      switch (trial % 4) {
        case 0: start = 20.25 + 43.75 * unit(rng); break;  // squared cut-offs of the GL score
        case 1: start = 1.0 + 10.0 * unit(rng); break;      // distance cut-offs
        case 2: {                                             // just below a power of two
          const double top = std::ldexp(1.0, 2 + static_cast<int>(rng() % 40));
          start = top - std::ldexp(unit(rng), static_cast<int>(rng() % 8) - 4) * step;
          break;
        }
        default: start = std::ldexp(1.0 + unit(rng), 30 + static_cast<int>(rng() % 16)); break;
      }
      const double steps = std::floor(std::ldexp(unit(rng), static_cast<int>(rng() % 17)));
      double target = start + steps * step;
      if (trial % 3 == 0) target = loop_cutoff(start, step, target, false);  // exactly on a step
      if (trial % 5 == 0) target = start - unit(rng);                        // already reached
      for (const bool strict : {false, true}) {
        EXPECT_TRUE(same_bits(widened_cutoff(start, step, target, strict), loop_cutoff(start, step, target, strict)))
            << "start " << std::hexfloat << start << " target " << target << " step " << step << " strict " << strict;
      }
    }
  }
}

// Targets out of the loop's reach: squared distances of coordinates near the
// ends of the coordinate fields. From 20.25 every step of 0.5 is exact up to
// 2^51, so the result is the first 20.25 + k/2 at or above the target.
TEST(WidenedCutoff, FarTargetsLandOnTheFirstStepBeyond) {
  for (const double target : {1.0e9 + 0.3, 3.9e14 + 0.1, 1.2e15}) {
    const long double k = std::ceil((static_cast<long double>(target) - 20.25L) / 0.5L);
    const double expected = static_cast<double>(20.25L + k * 0.5L);
    EXPECT_TRUE(same_bits(widened_cutoff(20.25, 0.5, target, false), expected)) << target;
    EXPECT_GE(expected, target);
    EXPECT_LT(expected - 0.5, target);
  }
  // Distances with a step of 1.0 from d8.
  EXPECT_EQ(widened_cutoff(7.5, 1.0, 4.0e7, false), 40000000.5);
  EXPECT_EQ(widened_cutoff(7.5, 1.0, 4.0e7 + 0.5, true), 40000001.5);
}

// Where the loop would never end: a target that is not a number or infinite
// leaves the start, and a cut-off that the step no longer moves is the result.
TEST(WidenedCutoff, NeverEndingLoopsStop) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const bool strict : {false, true}) {
    EXPECT_EQ(widened_cutoff(20.25, 0.5, nan, strict), 20.25);
    EXPECT_EQ(widened_cutoff(20.25, 0.5, inf, strict), 20.25);
  }
  const double stuck = std::ldexp(1.0, 53);  // spacing 2: adding 0.5 changes nothing
  EXPECT_EQ(widened_cutoff(stuck, 0.5, 1e17, false), stuck);
  const double r = widened_cutoff(20.25, 0.5, 1e17, false);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_EQ(r + 0.5, r);
}

}  // namespace
}  // namespace tesk
