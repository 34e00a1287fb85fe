#pragma once
// The PS pair weight. Inline: the score matrices evaluate it for every
// residue pair.
#include <algorithm>
#include <cstddef>

#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

// The two factors of the PS pair weight of structure-1 position a and
// structure-2 position b, cb_a being a's C-alpha-to-C-beta vector turned by
// the superposition at hand: the class factor c and the direction factor f
// (f = 1 when a type is unknown). The weight is c x f.
struct ps_factors {
  double c;
  double f;
};

namespace ps_detail {

// Cosine of the two side-chain directions for known types t1, t2: glycines
// have no side chain, so two of them agree fully and one of them counts as
// a fixed, partial agreement.
inline double known_type_cosine(const pair_data& pd, int t1, int t2, int b, const vec3& cb_a) {
  if (t1 == 0 && t2 == 0) return 1.0;
  if (t1 == 0 || t2 == 0) return 0.272;
  return dot(cb_a, pd.cbvec2[static_cast<std::size_t>(b)]);
}

}  // namespace ps_detail

inline ps_factors ps_pair_factors(const pair_data& pd, int a, int b, const vec3& cb_a) {
  const int t1 = pd.restype1[static_cast<std::size_t>(a)];
  const int t2 = pd.restype2[static_cast<std::size_t>(b)];
  if (t1 < 0 || t2 < 0) return {pd.mismatch_weight, 1.0};
  const int same_class = pd.aa8[t1][t2];
  const double c = same_class > 0 ? static_cast<double>(same_class) : pd.mismatch_weight;
  const double shifted = ps_detail::known_type_cosine(pd, t1, t2, b, cb_a) + 0.5;
  const double f = shifted > 1.0 ? 1.0 : std::max(0.1, shifted);
  return {c, f};
}

inline double ps_pair_weight(const pair_data& pd, int a, int b, const vec3& cb_a) {
  const ps_factors w = ps_pair_factors(pd, a, b, cb_a);
  return w.c * w.f;
}

// The direction cosine the report prints: 1.0 for two glycines, 0.272 when
// exactly one is glycine or either type is unknown, else cb_a . cbvec2(b).
inline double ps_direction_cosine(const pair_data& pd, int a, int b, const vec3& cb_a) {
  const int t1 = pd.restype1[static_cast<std::size_t>(a)];
  const int t2 = pd.restype2[static_cast<std::size_t>(b)];
  if (t1 < 0 || t2 < 0) return 0.272;
  return ps_detail::known_type_cosine(pd, t1, t2, b, cb_a);
}

}  // namespace tesk
