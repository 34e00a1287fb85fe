#pragma once
#include <array>

namespace tesk {

// A point or vector in Angstrom. Components count from 0: x = [0], y = [1], z = [2].
using vec3 = std::array<double, 3>;
// A 3 x 3 matrix, m[i][j] = row i, column j, both counted from 0.
using mat3 = std::array<vec3, 3>;

inline constexpr mat3 identity3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// x' = t + u x, evaluated left to right so that every caller rounds alike.
inline vec3 transform(const mat3& u, const vec3& t, const vec3& x) {
  return {t[0] + u[0][0] * x[0] + u[0][1] * x[1] + u[0][2] * x[2],
          t[1] + u[1][0] * x[0] + u[1][1] * x[1] + u[1][2] * x[2],
          t[2] + u[2][0] * x[0] + u[2][1] * x[1] + u[2][2] * x[2]};
}

// u x, the rotation alone.
inline vec3 rotate(const mat3& u, const vec3& x) {
  return {u[0][0] * x[0] + u[0][1] * x[1] + u[0][2] * x[2],
          u[1][0] * x[0] + u[1][1] * x[1] + u[1][2] * x[2],
          u[2][0] * x[0] + u[2][1] * x[1] + u[2][2] * x[2]};
}

inline double dist2(const vec3& a, const vec3& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

inline double dot(const vec3& a, const vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace tesk
