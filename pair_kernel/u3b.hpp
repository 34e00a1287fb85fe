#pragma once
#include "shared/geometry.hpp"

namespace tesk {

// Weighted least-squares superposition of n point pairs (Kabsch, closed form):
// the proper rotation u and translation t with x' = t + u x carrying each
// x[m] as close as possible to y[m], and the residual, the minimal weighted
// sum of squared deviations (not divided by n, not square-rooted).
// w, x and y are read at 1..n (element 0 unused). Degenerate sets give the
// identity rotation; no pairs give the identity, t = 0 and residual 0.
// Allocates nothing.
void u3b(const double* w, const vec3* x, const vec3* y, int n, double& residual, mat3& u, vec3& t);

// u3b with every weight 1.0: the same results, without the products by the weights.
void u3b_unit(const vec3* x, const vec3* y, int n, double& residual, mat3& u, vec3& t);

}  // namespace tesk
