#include <algorithm>

#include "pair_kernel/superposition.hpp"

namespace tesk {

namespace {

// Cosine of the two side-chain directions for known types t1, t2: glycines
// have no side chain, so two of them agree fully and one of them counts as
// a fixed, partial agreement.
inline double known_type_cosine(const pair_data& pd, int t1, int t2, int b, const vec3& cb_a) {
  if (t1 == 0 && t2 == 0) return 1.0;
  if (t1 == 0 || t2 == 0) return 0.272;
  return dot(cb_a, pd.cbvec2[static_cast<std::size_t>(b)]);
}

}  // namespace

ps_factors ps_pair_factors(const pair_data& pd, int a, int b, const vec3& cb_a) {
  const int t1 = pd.restype1[static_cast<std::size_t>(a)];
  const int t2 = pd.restype2[static_cast<std::size_t>(b)];
  if (t1 < 0 || t2 < 0) return {pd.mismatch_weight, 1.0};
  const int same_class = pd.aa8[t1][t2];
  const double c = same_class > 0 ? static_cast<double>(same_class) : pd.mismatch_weight;
  const double shifted = known_type_cosine(pd, t1, t2, b, cb_a) + 0.5;
  const double f = shifted > 1.0 ? 1.0 : std::max(0.1, shifted);
  return {c, f};
}

double ps_direction_cosine(const pair_data& pd, int a, int b, const vec3& cb_a) {
  const int t1 = pd.restype1[static_cast<std::size_t>(a)];
  const int t2 = pd.restype2[static_cast<std::size_t>(b)];
  if (t1 < 0 || t2 < 0) return 0.272;
  return known_type_cosine(pd, t1, t2, b, cb_a);
}

}  // namespace tesk
