#include "pair_kernel/u3b.hpp"

#include <cmath>

namespace tesk {

namespace {

// Squared length of column col of m (m[row][col]).
inline double sq_column(const mat3& m, int col) {
  return m[0][col] * m[0][col] + m[1][col] * m[1][col] + m[2][col] * m[2][col];
}

// Builds column `out` of m as a unit vector perpendicular to column `in`,
// from the two largest components of column `in`. Returns false when those
// are too small to give a direction.
bool perpendicular_fallback(mat3& m, int in, int out) {
  // The component of smallest magnitude; the last of equal ones wins.
  double smallest = 1.0;
  int j = 0;
  for (int i = 0; i < 3; ++i) {
    const double v = std::fabs(m[i][in]);
    if (v <= smallest) {
      smallest = v;
      j = i;
    }
  }
  const int k = (j + 1) % 3;
  const int l = (j + 2) % 3;
  const double p = std::sqrt(m[k][in] * m[k][in] + m[l][in] * m[l][in]);
  if (p <= 0.01) return false;
  m[j][out] = 0.0;
  m[k][out] = -m[l][in] / p;
  m[l][out] = m[k][in] / p;
  return true;
}

// The weighted sums of the fit: centroids, then the correlation matrix
// r(i, j) = sum w (y_i - yc_i)(x_j - xc_j) and the spread e0. With unit
// weights every product by a weight is a product by 1.0, which is exact, so
// leaving them out gives the same sums. False for a negative weight or a
// weight sum that is not positive.
template <bool unit_weights>
bool weighted_sums(const double* w, const vec3* x, const vec3* y, int n, vec3& xc, vec3& yc, mat3& r, double& e0) {
  double wsum = 0.0;
  xc = {0.0, 0.0, 0.0};
  yc = {0.0, 0.0, 0.0};
  for (int m = 1; m <= n; ++m) {
    if constexpr (unit_weights) {
      wsum += 1.0;
      for (int i = 0; i < 3; ++i) {
        xc[i] += x[m][i];
        yc[i] += y[m][i];
      }
    } else {
      if (w[m] < 0.0) return false;
      wsum += w[m];
      for (int i = 0; i < 3; ++i) {
        xc[i] += w[m] * x[m][i];
        yc[i] += w[m] * y[m][i];
      }
    }
  }
  if (wsum <= 0.0) return false;
  const double winv = 1.0 / wsum;
  for (int i = 0; i < 3; ++i) {
    xc[i] = winv * xc[i];
    yc[i] = winv * yc[i];
  }

  r = mat3{};
  e0 = 0.0;
  for (int m = 1; m <= n; ++m) {
    const vec3 dx{x[m][0] - xc[0], x[m][1] - xc[1], x[m][2] - xc[2]};
    const vec3 dy{y[m][0] - yc[0], y[m][1] - yc[1], y[m][2] - yc[2]};
    const double spread = (dx[0] * dx[0] + dx[1] * dx[1] + dx[2] * dx[2]) + (dy[0] * dy[0] + dy[1] * dy[1] + dy[2] * dy[2]);
    if constexpr (unit_weights) {
      e0 += spread;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] += dy[i] * dx[j];
    } else {
      e0 += w[m] * spread;
      for (int i = 0; i < 3; ++i) {
        const double wy = w[m] * dy[i];
        for (int j = 0; j < 3; ++j) r[i][j] += wy * dx[j];
      }
    }
  }
  return true;
}

// The rotation, translation and residual from the sums.
void fit_from_sums(const vec3& xc, const vec3& yc, const mat3& r, double e0, double& residual, mat3& u, vec3& t) {
  mat3 a = identity3;

  const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                     r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                     r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);

  // The six entries of the symmetric matrix r^T r.
  auto rtr = [&r](int i, int j) { return r[0][i] * r[0][j] + r[1][i] * r[1][j] + r[2][i] * r[2][j]; };
  const double r1 = rtr(0, 0), r2 = rtr(0, 1), r3 = rtr(1, 1), r4 = rtr(0, 2), r5 = rtr(1, 2), r6 = rtr(2, 2);

  const double third = 1.0 / 3.0;
  const double spur = (r1 + r3 + r6) * third;
  const double cof = ((r3 + r6) * r1 + (r3 * r6 - r5 * r5 - r4 * r4 - r2 * r2)) * third;
  const double dd = det * det;

  // Where the points are too degenerate to fix a frame (all at one place, or
  // a fallback direction too short), u stays the identity; the residual below
  // is still the least-squares minimum from the eigenvalues.

  double e[3] = {spur, spur, spur};

  if (spur > 0.0) {
    const double h = spur * spur - cof;
    const double g = (cof * spur - dd) * 0.5 - spur * h;
    bool frame_ok = true;
    if (h > 0.0) {
      // Trigonometric roots of the characteristic cubic, e[0] >= e[1] >= e[2].
      double q = h * h * h - g * g;
      if (q < 0.0) q = 0.0;
      const double phi = std::atan2(std::sqrt(q), -g) * third;
      const double sqrth = std::sqrt(h);
      const double cth = sqrth * std::cos(phi);
      const double sth = sqrth * 1.73205080756888 * std::sin(phi);
      e[0] = (spur + cth) + cth;
      e[1] = (spur - cth) + sth;
      e[2] = (spur - cth) - sth;

      // Eigenvectors of the largest and the smallest root.
      for (int l = 0; l < 3; l += 2) {
        const double ev = e[l];
        const double s[6] = {(ev - r3) * (ev - r6) - r5 * r5, (ev - r6) * r2 + r4 * r5,
                             (ev - r1) * (ev - r6) - r4 * r4, (ev - r3) * r4 + r2 * r5,
                             (ev - r1) * r5 + r2 * r4,        (ev - r1) * (ev - r3) - r2 * r2};
        const double a1 = std::fabs(s[0]), a3 = std::fabs(s[2]), a6 = std::fabs(s[5]);
        int j;
        if (a1 >= a3 && a1 >= a6) {
          j = 0;
        } else if (a1 < a3 && a3 >= a6) {
          j = 1;
        } else {
          j = 2;
        }
        static constexpr int pick[3][3] = {{0, 1, 3}, {1, 2, 4}, {3, 4, 5}};
        for (int i = 0; i < 3; ++i) a[i][l] = s[pick[j][i]];
        const double p = sq_column(a, l);
        if (p > 0.0) {
          const double sp = std::sqrt(p);
          for (int i = 0; i < 3; ++i) a[i][l] = a[i][l] / sp;
        }
      }

      // Make the two columns orthonormal, correcting the one of the closer root.
      const double d = a[0][0] * a[0][2] + a[1][0] * a[1][2] + a[2][0] * a[2][2];
      int m, m1;
      if (e[0] - e[1] > e[1] - e[2]) {
        m = 0;
        m1 = 2;
      } else {
        m = 2;
        m1 = 0;
      }
      for (int i = 0; i < 3; ++i) a[i][m1] = a[i][m1] - d * a[i][m];
      const double p = sq_column(a, m1);
      if (p > 0.01) {
        const double sp = std::sqrt(p);
        for (int i = 0; i < 3; ++i) a[i][m1] = a[i][m1] / sp;
      } else {
        frame_ok = perpendicular_fallback(a, m, m1);
      }
      if (frame_ok) {
        a[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
        a[1][1] = a[2][2] * a[0][0] - a[2][0] * a[0][2];
        a[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
      }
    }
    // With three equal roots (h <= 0) a stays the identity.

    if (frame_ok) {
      // The partner frame b = r a, made orthonormal.
      mat3 b{};
      for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < 3; ++i) b[i][l] = r[i][0] * a[0][l] + r[i][1] * a[1][l] + r[i][2] * a[2][l];
        const double p = sq_column(b, l);
        if (p > 0.0) {
          const double sp = std::sqrt(p);
          for (int i = 0; i < 3; ++i) b[i][l] = b[i][l] / sp;
        }
      }
      const double d = b[0][0] * b[0][1] + b[1][0] * b[1][1] + b[2][0] * b[2][1];
      for (int i = 0; i < 3; ++i) b[i][1] = b[i][1] - d * b[i][0];
      const double p = sq_column(b, 1);
      bool partner_ok = true;
      if (p > 0.01) {
        const double sp = std::sqrt(p);
        for (int i = 0; i < 3; ++i) b[i][1] = b[i][1] / sp;
      } else {
        partner_ok = perpendicular_fallback(b, 0, 1);
      }
      if (partner_ok) {
        b[0][2] = b[1][0] * b[2][1] - b[2][0] * b[1][1];
        b[1][2] = b[2][0] * b[0][1] - b[0][0] * b[2][1];
        b[2][2] = b[0][0] * b[1][1] - b[0][1] * b[1][0];
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) u[i][j] = b[i][0] * a[j][0] + b[i][1] * a[j][1] + b[i][2] * a[j][2];
      }
    }
  }
  for (int i = 0; i < 3; ++i) t[i] = yc[i] - u[i][0] * xc[0] - u[i][1] * xc[1] - u[i][2] * xc[2];

  for (double& ev : e) ev = std::sqrt(ev > 0.0 ? ev : 0.0);
  const double s3 = det >= 0.0 ? e[2] : -e[2];
  const double sum = (e[0] + e[1]) + s3;
  residual = (e0 - sum) - sum;
  if (residual < 0.0) residual = 0.0;
}

}  // namespace

void u3b(const double* w, const vec3* x, const vec3* y, int n, double& residual, mat3& u, vec3& t) {
  u = identity3;
  t = {0.0, 0.0, 0.0};
  residual = 0.0;
  if (n < 1) return;
  vec3 xc{}, yc{};
  mat3 r{};
  double e0 = 0.0;
  if (!weighted_sums<false>(w, x, y, n, xc, yc, r, e0)) return;
  fit_from_sums(xc, yc, r, e0, residual, u, t);
}

void u3b_unit(const vec3* x, const vec3* y, int n, double& residual, mat3& u, vec3& t) {
  u = identity3;
  t = {0.0, 0.0, 0.0};
  residual = 0.0;
  if (n < 1) return;
  vec3 xc{}, yc{};
  mat3 r{};
  double e0 = 0.0;
  weighted_sums<true>(nullptr, x, y, n, xc, yc, r, e0);
  fit_from_sums(xc, yc, r, e0, residual, u, t);
}

}  // namespace tesk
