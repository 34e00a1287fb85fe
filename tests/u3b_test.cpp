#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "pair_kernel/u3b.hpp"
#include "rotation_fixture.hpp"

using namespace tesk;

namespace {

struct fit_result {
  double residual;
  mat3 u;
  vec3 t;
};

// Fits x onto y (both 0-based lists here) with unit weights, through both
// entries: the unit-weight one must agree with the weighted one bit for bit.
fit_result fit(const std::vector<vec3>& x, const std::vector<vec3>& y) {
  const int n = static_cast<int>(x.size());
  std::vector<vec3> x1(x.size() + 1), y1(y.size() + 1);
  std::vector<double> w(x.size() + 1, 1.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    x1[i + 1] = x[i];
    y1[i + 1] = y[i];
  }
  fit_result r{};
  u3b(w.data(), x1.data(), y1.data(), n, r.residual, r.u, r.t);
  fit_result unit{};
  u3b_unit(x1.data(), y1.data(), n, unit.residual, unit.u, unit.t);
  EXPECT_EQ(unit.residual, r.residual);
  EXPECT_EQ(unit.u, r.u);
  EXPECT_EQ(unit.t, r.t);
  return r;
}

double det3(const mat3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// u^T u = identity and det u = +1.
void expect_proper_rotation(const mat3& u, double tol = 1e-12) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double uu = u[0][i] * u[0][j] + u[1][i] * u[1][j] + u[2][i] * u[2][j];
      EXPECT_NEAR(uu, i == j ? 1.0 : 0.0, tol) << i << "," << j;
    }
  EXPECT_NEAR(det3(u), 1.0, tol);
}

void expect_identity(const mat3& u) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(u[i][j], i == j ? 1.0 : 0.0);
}

// Sum of squared deviations of the superposition (u, t) of x onto y.
double deviation(const fit_result& r, const std::vector<vec3>& x, const std::vector<vec3>& y) {
  double s = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) s += dist2(transform(r.u, r.t, x[i]), y[i]);
  return s;
}

// Sum of squared distances of both lists from their centroids.
double spread(const std::vector<vec3>& x, const std::vector<vec3>& y) {
  double s = 0.0;
  for (const std::vector<vec3>* list : {&x, &y}) {
    vec3 c{0, 0, 0};
    for (const vec3& p : *list)
      for (int i = 0; i < 3; ++i) c[i] += p[i] / static_cast<double>(list->size());
    for (const vec3& p : *list) s += dist2(p, c);
  }
  return s;
}

vec3 sub(const vec3& a, const vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norm(const vec3& a) { return std::sqrt(dot(a, a)); }

using rotation_fixture::rotation_from;

TEST(U3b, NoPairsOrBadWeightsGiveIdentityAndZero) {
  std::vector<vec3> x{{1, 2, 3}}, y{{4, 5, 6}};
  const fit_result none = fit({}, {});
  expect_identity(none.u);
  EXPECT_EQ(none.t, (vec3{0, 0, 0}));
  EXPECT_EQ(none.residual, 0.0);

  // A negative weight or a total weight of zero: no fit at all.
  for (double w1 : {-1.0, 0.0}) {
    std::vector<vec3> x1{{}, {1, 2, 3}, {0, 0, 1}}, y1{{}, {4, 5, 6}, {2, 2, 2}};
    std::vector<double> w{0.0, w1, 0.0};
    fit_result r{};
    u3b(w.data(), x1.data(), y1.data(), 2, r.residual, r.u, r.t);
    expect_identity(r.u);
    EXPECT_EQ(r.t, (vec3{0, 0, 0}));
    EXPECT_EQ(r.residual, 0.0);
  }
}

TEST(U3b, OnePairIsAPureTranslation) {
  const fit_result r = fit({{1.5, -2.0, 3.25}}, {{-4.0, 0.5, 10.0}});
  expect_identity(r.u);
  EXPECT_EQ(r.t, (vec3{-5.5, 2.5, 6.75}));
  EXPECT_EQ(r.residual, 0.0);
}

TEST(U3b, AllPointsOfOneListAtOnePlaceGiveIdentityAndTheSpread) {
  const std::vector<vec3> x{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  const std::vector<vec3> y{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
  const fit_result r = fit(x, y);
  expect_identity(r.u);
  EXPECT_NEAR(r.t[0], 0.0, 1e-15);
  EXPECT_NEAR(r.t[1], 0.0, 1e-15);
  EXPECT_NEAR(r.t[2], -1.0, 1e-15);
  EXPECT_NEAR(r.residual, deviation(r, x, y), 1e-12);  // the spread of y: 2 + 5 + 5
  EXPECT_NEAR(r.residual, 12.0, 1e-12);
}

TEST(U3b, TwoPairsTurnTheDirectionAndLeaveTheLengthMismatch) {
  struct pairs2 {
    std::vector<vec3> x, y;
  } cases[] = {
      {{{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {0, 5, 0}}},                   // x axis onto y axis
      {{{0, 0, 0}, {3, 0, 0}}, {{1, 1, 1}, {-3, 1, 1}}},                  // reversed direction
      {{{0, 0, 0}, {3, 0, 0}}, {{2, 0, 0}, {6, 0, 0}}},                   // same direction
      {{{1, 2, 3}, {4, -1, 7}}, {{-2, 5, 0.5}, {3, 3, -1}}},              // general
      {{{0, 0, 0}, {0, 0, 2}}, {{10, 10, 10}, {10, 10, 12}}},             // same line
      {{{0.3, -7.1, 2.2}, {0.3, -7.1, 2.2 + 1e-3}}, {{0, 0, 0}, {0, 9, 0}}},  // very short
  };
  for (const pairs2& c : cases) {
    const fit_result r = fit(c.x, c.y);
    expect_proper_rotation(r.u);
    const vec3 dx = sub(c.x[1], c.x[0]);
    const vec3 dy = sub(c.y[1], c.y[0]);
    const vec3 turned = rotate(r.u, dx);
    EXPECT_NEAR(dot(turned, dy) / (norm(turned) * norm(dy)), 1.0, 1e-9);
    const double lx = norm(dx), ly = norm(dy);
    EXPECT_NEAR(r.residual, (lx - ly) * (lx - ly) / 2.0, 1e-9 * (1.0 + lx * lx + ly * ly));
    EXPECT_GE(r.residual, 0.0);
    EXPECT_NEAR(r.residual, deviation(r, c.x, c.y), 1e-9 * (1.0 + lx * lx + ly * ly));
  }
}

TEST(U3b, MirrorImageGivesAProperRotationAndThePositiveRemainder) {
  // A non-planar set and its mirror image through the xy plane.
  const std::vector<vec3> x{{0, 0, 0}, {3, 0, 0.5}, {0, 2, 1}, {1, 1, 4}, {-2, 1, -1}};
  std::vector<vec3> y;
  for (const vec3& p : x) y.push_back({p[0] + 5.0, p[1] - 1.0, -p[2]});
  const fit_result r = fit(x, y);
  expect_proper_rotation(r.u);
  // No rotation matches a mirror image: the remainder is real, and it is the
  // deviation of the superposition returned.
  EXPECT_GT(r.residual, 1.0);
  EXPECT_NEAR(r.residual, deviation(r, x, y), 1e-9);
  // Nearby rotations do no better.
  for (int axis = 0; axis < 3; ++axis)
    for (double eps : {-1e-3, 1e-3}) {
      const double q[3] = {axis == 0 ? eps : 0.0, axis == 1 ? eps : 0.0, axis == 2 ? eps : 0.0};
      const mat3 turn = rotation_from(1.0, q[0], q[1], q[2]);
      fit_result moved = r;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          moved.u[i][j] = turn[i][0] * r.u[0][j] + turn[i][1] * r.u[1][j] + turn[i][2] * r.u[2][j];
      // Best translation for the turned rotation: centroids matched.
      vec3 cx{0, 0, 0}, cy{0, 0, 0};
      for (std::size_t m = 0; m < x.size(); ++m)
        for (int i = 0; i < 3; ++i) cx[i] += x[m][i] / x.size(), cy[i] += y[m][i] / y.size();
      const vec3 ux = rotate(moved.u, cx);
      moved.t = sub(cy, ux);
      EXPECT_GT(deviation(moved, x, y), r.residual);
    }
}

TEST(U3b, ThreeEqualEigenvaluesGiveTheRotationDirectly) {
  // Octahedron vertices: r^T r is a multiple of the identity.
  const std::vector<vec3> x{{3, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0}, {0, 0, 3}, {0, 0, -3}};
  // The cyclic turn (x, y, z) -> (z, x, y), then a shift.
  const mat3 q{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
  const vec3 shift{1.0, -2.0, 0.5};
  std::vector<vec3> y;
  for (const vec3& p : x) y.push_back(transform(q, shift, p));
  const fit_result r = fit(x, y);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(r.u[i][j], q[i][j]);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.t[i], shift[i], 1e-14);
  EXPECT_NEAR(r.residual, 0.0, 1e-12);

  // Identical octahedra: the identity.
  const fit_result same = fit(x, x);
  expect_identity(same.u);
  EXPECT_EQ(same.residual, 0.0);
}

TEST(U3b, CollinearPointsLineUpWithTheirPartners) {
  const std::vector<vec3> x{{0, 0, 0}, {1, 2, 2}, {2, 4, 4}, {4, 8, 8}, {-1, -2, -2}};
  const mat3 rot = rotation_from(0.3, -0.5, 0.7, 0.2);
  const vec3 shift{10.0, -3.0, 7.0};
  std::vector<vec3> y;
  for (const vec3& p : x) y.push_back(transform(rot, shift, p));
  const fit_result r = fit(x, y);
  expect_proper_rotation(r.u);
  EXPECT_NEAR(r.residual, 0.0, 1e-9);
  for (std::size_t m = 0; m < x.size(); ++m) {
    const vec3 p = transform(r.u, r.t, x[m]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], y[m][i], 1e-9);
  }
}

TEST(U3b, RandomRigidMotionsAreRecovered) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<double> coord(-20.0, 20.0), unit(-1.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 3 + trial % 40;
    const mat3 rot = rotation_from(unit(gen), unit(gen), unit(gen), unit(gen));
    const vec3 shift{coord(gen) * 5, coord(gen) * 5, coord(gen) * 5};
    std::vector<vec3> x, y;
    for (int m = 0; m < n; ++m) {
      x.push_back({coord(gen), coord(gen), coord(gen)});
      y.push_back(transform(rot, shift, x.back()));
    }
    const fit_result r = fit(x, y);
    expect_proper_rotation(r.u);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.u[i][j], rot[i][j], 1e-9) << "trial " << trial;
      EXPECT_NEAR(r.t[i], shift[i], 1e-9) << "trial " << trial;
    }
    // The remainder is zero relative to the spread of the points. Three
    // points lie in a plane: the smallest eigenvalue is then a rounding
    // error whose square root enters the remainder, which so is good to
    // about the square root of the machine precision only.
    const double tol = (n == 3 ? 1e-7 : 1e-10) * spread(x, y);
    EXPECT_GE(r.residual, 0.0);
    EXPECT_LT(r.residual, tol) << "trial " << trial;

    // With noise the residual is the deviation of the fit returned.
    for (vec3& p : y)
      for (double& c : p) c += 0.5 * unit(gen);
    const fit_result noisy = fit(x, y);
    expect_proper_rotation(noisy.u);
    EXPECT_GE(noisy.residual, 0.0);
    EXPECT_NEAR(noisy.residual, deviation(noisy, x, y), tol) << "trial " << trial;
  }
}

}  // namespace
