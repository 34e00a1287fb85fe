#pragma once
// Pair data for the alignment-search tests, built from coordinates given in
// the tests themselves.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"

namespace tesk::testing {

// What the sort prints when it is given no values to sort.
inline const std::string no_values = " The number of values to be sorted is not positive.\n";

// How many times `what` stands in `text`.
inline int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Pair data of two structures with the given C-alpha coordinates (0-based
// lists: coordinate m is position m + 1). Side chains point along x, every
// residue is an alanine (type 1), no residue has contacts; the scoring
// parameters are those of a default pocket comparison with lnorm = len1.
inline pair_data make_pair_data(const std::vector<vec3>& ca1, const std::vector<vec3>& ca2) {
  pair_data pd;
  const int len1 = static_cast<int>(ca1.size());
  const int len2 = static_cast<int>(ca2.size());
  size_pair_data(pd, len1, len2);
  for (int k = 1; k <= len1; ++k) {
    pd.backbone1[k] = ca1[k - 1];
    pd.cbvec1[k] = {1.0, 0.0, 0.0};
    pd.restype1[k] = 1;
  }
  for (int k = 1; k <= len2; ++k) {
    pd.backbone2[k] = ca2[k - 1];
    pd.cbvec2[k] = {1.0, 0.0, 0.0};
    pd.restype2[k] = 1;
  }
  for (auto& row : pd.aa8) row.fill(0);
  for (int t = 0; t < residue_types; ++t) pd.aa8[t][t] = 1;
  for (int k = 1; k <= len1; ++k)
    for (int m = 1; m <= max_contacts; ++m) pd.contlst1(m, k) = -1;
  for (int k = 1; k <= len2; ++k)
    for (int m = 1; m <= max_contacts; ++m) pd.contlst2(m, k) = -1;
  pd.mismatch_weight = 0.8;
  pd.d0min = 1.0;
  pd.d0 = 2.0;
  pd.lnorm = len1;
  pd.d8 = 7.0;
  pd.contcf = 7.0;
  pd.contcf_sq = 49.0;
  pd.d00 = 20.25;
  return pd;
}

// A chain of n C-alpha positions 3.8 Angstrom apart, turning at random.
inline std::vector<vec3> random_chain(int n, std::mt19937& rng) {
  std::normal_distribution<double> g(0.0, 1.0);
  std::vector<vec3> c;
  vec3 p{0.0, 0.0, 0.0};
  vec3 dir{1.0, 0.0, 0.0};
  for (int k = 0; k < n; ++k) {
    c.push_back(p);
    vec3 step{dir[0] + 0.8 * g(rng), dir[1] + 0.8 * g(rng), dir[2] + 0.8 * g(rng)};
    const double len = std::sqrt(dot(step, step));
    for (int a = 0; a < 3; ++a) dir[a] = step[a] / len;
    for (int a = 0; a < 3; ++a) p[a] += 3.8 * dir[a];
  }
  return c;
}

// Positions 1..len of an alignment (element 0 is unused).
inline std::vector<int> positions(const std::vector<int>& invmap) {
  return std::vector<int>(invmap.begin() + (invmap.empty() ? 0 : 1), invmap.end());
}

// A rotation about the axis (0-based index) by the angle, in radians.
inline mat3 axis_rotation(int axis, double angle) {
  mat3 u = identity3;
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  u[a][a] = std::cos(angle);
  u[a][b] = -std::sin(angle);
  u[b][a] = std::sin(angle);
  u[b][b] = std::cos(angle);
  return u;
}

// The points moved by x' = t + u x.
inline std::vector<vec3> moved(const std::vector<vec3>& points, const mat3& u, const vec3& t) {
  std::vector<vec3> out;
  for (const vec3& x : points) out.push_back(transform(u, t, x));
  return out;
}

}  // namespace tesk::testing
