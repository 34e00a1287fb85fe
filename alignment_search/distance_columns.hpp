#pragma once
// Score matrices of the form 1 / (1 + d^2 r) over every residue pair, d the
// distance of a superposed structure-1 point from a structure-2 point: the
// superposed points are held coordinate by coordinate, and a column is
// filled two rows at a time, which the compiler turns into one vector
// operation per step. Every cell's arithmetic is that of
// 1.0 / (1.0 + dist2(moved1[i], y) * r), in the same order.
#include <cstddef>
#include <vector>

#include "shared/geometry.hpp"

namespace tesk {

// Superposed structure-1 points, x[i - 1], y[i - 1], z[i - 1] for position i.
struct moved_points {
  std::vector<double> x, y, z;
};

inline void grow_moved_points(moved_points& m, int len) {
  const std::size_t n = len > 0 ? static_cast<std::size_t>(len) : 0;
  if (m.x.size() < n) {
    m.x.resize(n);
    m.y.resize(n);
    m.z.resize(n);
  }
}

// m = t + u coords[i] for i = 1..len (coords element 0 unused).
inline void move_points(const mat3& u, const vec3& t, const std::vector<vec3>& coords, int len, moved_points& m) {
  for (int i = 1; i <= len; ++i) {
    const vec3 p = transform(u, t, coords[static_cast<std::size_t>(i)]);
    const auto k = static_cast<std::size_t>(i - 1);
    m.x[k] = p[0];
    m.y[k] = p[1];
    m.z[k] = p[2];
  }
}

// dist2(moved point i, q), i = 1..len.
inline double moved_dist2(const moved_points& m, int i, const vec3& q) {
  const auto k = static_cast<std::size_t>(i - 1);
  const double dx = m.x[k] - q[0], dy = m.y[k] - q[1], dz = m.z[k] - q[2];
  return dx * dx + dy * dy + dz * dz;
}

// col[i - 1] = 1.0 / (1.0 + d2 * r) for i = 1..len, d2 the squared distance
// of moved point i from q.
inline void fill_distance_column(const moved_points& m, int len, const vec3& q, double r, double* col) {
  const double* x = m.x.data();
  const double* y = m.y.data();
  const double* z = m.z.data();
  const double q0 = q[0], q1 = q[1], q2 = q[2];
  int i = 0;
  for (; i + 1 < len; i += 2) {
    const double dx0 = x[i] - q0, dy0 = y[i] - q1, dz0 = z[i] - q2;
    const double dx1 = x[i + 1] - q0, dy1 = y[i + 1] - q1, dz1 = z[i + 1] - q2;
    col[i] = 1.0 / (1.0 + (dx0 * dx0 + dy0 * dy0 + dz0 * dz0) * r);
    col[i + 1] = 1.0 / (1.0 + (dx1 * dx1 + dy1 * dy1 + dz1 * dz1) * r);
  }
  if (i < len) {
    const double dx = x[i] - q0, dy = y[i] - q1, dz = z[i] - q2;
    col[i] = 1.0 / (1.0 + (dx * dx + dy * dy + dz * dz) * r);
  }
}

// col[i - 1] = col[i - 1] / (1.0 + d2 * r) for i = 1..len: weights on
// entry, weighted terms on return.
inline void divide_by_distance_term(const moved_points& m, int len, const vec3& q, double r, double* col) {
  const double* x = m.x.data();
  const double* y = m.y.data();
  const double* z = m.z.data();
  const double q0 = q[0], q1 = q[1], q2 = q[2];
  int i = 0;
  for (; i + 1 < len; i += 2) {
    const double dx0 = x[i] - q0, dy0 = y[i] - q1, dz0 = z[i] - q2;
    const double dx1 = x[i + 1] - q0, dy1 = y[i + 1] - q1, dz1 = z[i + 1] - q2;
    col[i] = col[i] / (1.0 + (dx0 * dx0 + dy0 * dy0 + dz0 * dz0) * r);
    col[i + 1] = col[i + 1] / (1.0 + (dx1 * dx1 + dy1 * dy1 + dz1 * dz1) * r);
  }
  if (i < len) {
    const double dx = x[i] - q0, dy = y[i] - q1, dz = z[i] - q2;
    col[i] = col[i] / (1.0 + (dx * dx + dy * dy + dz * dz) * r);
  }
}

}  // namespace tesk
