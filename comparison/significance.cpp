/*
 * Rescales averaged superposition scores to a length, and turns a PS-score into a Z-score and
 * P-value from a length-dependent location and scale.
 */
#include "comparison/significance.hpp"

#include <algorithm>
#include <cmath>

namespace tesk {

double ps_correction(double length) { return 0.23 - 12.0 * std::pow(length, -1.88); }

bool ps_correction_defined(double length) { return length > 0.0 && 1.0 + ps_correction(length) > 0.0; }

double normalised_score(double avg, int k, double length, int metric) {
  if (length <= 0.0) return 0.0;
  double s = avg * k / length;
  if (metric == 2) {
    // Short lengths make 1 + c negative, e.g. L = 3: c = 0.23 - 12 x 0.127 = -1.29.
    if (!ps_correction_defined(length)) return 0.0;
    const double c = ps_correction(length);
    s = (s + c) / (1.0 + c);
  }
  return s;
}

significance calcpvalue(double s, int len1, int len2) {
  int big = std::max(len1, len2);
  int small = std::min(len1, len2);
  if (big <= 5) big = 5;
  if (small <= 5) small = 5;
  const double a = std::log(static_cast<double>(big));
  const double b = std::log(static_cast<double>(small));
  const double mu = 0.3117 + 0.0277 * a - 0.029 * b;
  const double sigma = std::max(0.005, 0.0366 + 0.0025 * a - 0.0084 * b);
  significance r;
  r.zscore = (s - mu) / sigma;
  // Beyond Z = 35 the exact form loses precision, so its leading term exp(-Z) is used.
  r.pvalue = r.zscore < 35.0 ? 1.0 - std::exp(-std::exp(-r.zscore)) : std::exp(-r.zscore);
  return r;
}

}  // namespace tesk
