#include "shared/widened_cutoff.hpp"

#include <cmath>
#include <limits>

namespace tesk {

namespace {

bool reached(double c, double target, bool strict) { return strict ? target < c : target <= c; }

}  // namespace

double widened_cutoff(double start, double step, double target, bool strict) {
  if (!std::isfinite(target) || !std::isfinite(start)) return start;
  double c = start;
  while (!reached(c, target, strict)) {
    int e = 0;
    std::frexp(c, &e);  // c in [2^(e-1), 2^e) when c > 0
    const double spacing = std::ldexp(1.0, e - 53);
    if (!(c >= step) || spacing > step) {
      // A cut-off below the step, or one so large that the spacing exceeds
      // the step: one real step, and the end when it changes nothing.
      const double next = c + step;
      if (next == c) return c;
      c = next;
      continue;
    }
    const double top = std::ldexp(1.0, e);
    // Exact steps left in this binade: the largest k with c + k step < top.
    // top - c is exact (c >= top / 2), and so is the division by a power of two.
    const double k_in = std::ceil((top - c) / step) - 1.0;
    if (target < top) {
      // target - c is exact as well (c <= target < 2c).
      const double k_float = (target - c) / step;
      const double k = strict ? std::floor(k_float) + 1.0 : std::ceil(k_float);
      if (k <= k_in) return c + k * step;  // exact, below top
    }
    c = c + k_in * step;  // exact
    c = c + step;         // the step out of the binade, rounded as the loop rounds it
  }
  return c;
}

double third_smallest(const double* values, int n) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double s1 = inf, s2 = inf, s3 = inf;
  for (int k = 1; k <= n; ++k) {
    const double v = values[k];
    if (!(v < s3)) continue;
    if (v < s2) {
      s3 = s2;
      if (v < s1) {
        s2 = s1;
        s1 = v;
      } else {
        s2 = v;
      }
    } else {
      s3 = v;
    }
  }
  return s3;
}

}  // namespace tesk
