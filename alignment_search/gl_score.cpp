#include "alignment_search/gl_score.hpp"

#include <cassert>

#include "alignment_search/work_storage.hpp"
#include "pair_kernel/u3b.hpp"
#include "shared/widened_cutoff.hpp"

namespace tesk {

void gl_workspace_size(gl_workspace& ws, int max_len) {
  const std::size_t n = one_based(max_len);
  grow(ws.imap1, n);
  grow(ws.imap2, n);
  grow(ws.x, n);
  grow(ws.y, n);
  grow(ws.r1, n);
  grow(ws.r2, n);
  grow(ws.dis2, n);
  grow(ws.pass2, n);
  grow(ws.pass3, n);
}

namespace {

// Squared distances of all n pairs under (u, t) into ws.dis2, and the sum
// of their terms.
double score_pairs(gl_workspace& ws, int n, const mat3& u, const vec3& t, double r) {
  double sum = 0.0;
  for (int k = 1; k <= n; ++k) {
    ws.dis2[k] = dist2(transform(u, t, ws.x[k]), ws.y[k]);
    sum += 1.0 / (1.0 + ws.dis2[k] * r);
  }
  return sum;
}

// One re-fit pass: selects the pairs within the squared cut-off (widened by
// 0.5 while fewer than 3 are selected and there are more than 3 pairs), fits
// them and rescores every pair. The selection goes into `selected`.
double refit_pass(gl_workspace& ws, int n, int len2, double cut, double r, invmap_t& selected) {
  if (n > 3) {
    // At least 3 pairs lie within the cut-off exactly when it reaches the
    // third smallest squared distance.
    cut = widened_cutoff(cut, 0.5, third_smallest(ws.dis2.data(), n), false);
  }

  for (int j = 1; j <= len2; ++j) selected[j] = -1;
  int m = 0;
  for (int k = 1; k <= n; ++k) {
    if (ws.dis2[k] <= cut) {
      selected[ws.imap2[k]] = ws.imap1[k];
      ++m;
      ws.r1[m] = ws.x[k];
      ws.r2[m] = ws.y[k];
    }
  }
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.r1.data(), ws.r2.data(), m, residual, u, t);
  return score_pairs(ws, n, u, t, r);
}

}  // namespace

double get_gl(const pair_data& pd, gl_workspace& ws, double d0, int len2, invmap_t& invmap,
              const std::vector<vec3>& coords1, const std::vector<vec3>& coords2) {
  assert(static_cast<int>(invmap.size()) > len2 && static_cast<int>(coords2.size()) > len2);
  gl_workspace_size(ws, len2);

  int n = 0;
  for (int j = 1; j <= len2; ++j) {
    if (invmap[j] > 0) {
      ++n;
      ws.imap1[n] = invmap[j];
      ws.imap2[n] = j;
      ws.x[n] = coords1[invmap[j]];
      ws.y[n] = coords2[j];
    }
  }
  // No pair: all three sums are 0 and the alignment stays as it is.
  if (n == 0) return 0.0;

  const double r = 1.0 / (d0 * d0);
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.x.data(), ws.y.data(), n, residual, u, t);
  const double s1 = score_pairs(ws, n, u, t, r);
  const double s2 = refit_pass(ws, n, len2, pd.d00, r, ws.pass2);
  const double s3 = refit_pass(ws, n, len2, pd.d00 + 1.0, r, ws.pass3);

  double gl = s1;
  if (s2 > gl) {
    gl = s2;
    for (int j = 1; j <= len2; ++j) invmap[j] = ws.pass2[j];
  }
  if (s3 > gl) {
    gl = s3;
    for (int j = 1; j <= len2; ++j) invmap[j] = ws.pass3[j];
  }
  return gl;
}

}  // namespace tesk
