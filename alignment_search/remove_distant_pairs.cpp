#include "alignment_search/remove_distant_pairs.hpp"

#include <cassert>
#include <cmath>
#include <limits>

#include "pair_kernel/u3b.hpp"

namespace tesk {

void remove_distant_pairs(const pair_data& pd, pair_fit_workspace& ws, invmap_t& invmap) {
  const int len2 = pd.len2;
  assert(static_cast<int>(invmap.size()) > len2);
  pair_fit_workspace_size(ws, pd.len1, len2);

  int n = 0;
  for (int j = 1; j <= len2; ++j) {
    if (invmap[j] > 0) {
      ++n;
      ws.r1[n] = pd.backbone1[invmap[j]];
      ws.r2[n] = pd.backbone2[j];
    }
  }
  if (n <= 3) return;

  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.r1.data(), ws.r2.data(), n, residual, u, t);

  // Distances under the fit, and the third smallest of them: the cut-off
  // keeps at least 3 pairs exactly when it reaches that distance.
  constexpr double inf = std::numeric_limits<double>::infinity();
  double s1 = inf, s2 = inf, s3 = inf;
  for (int j = 1; j <= len2; ++j) {
    if (invmap[j] <= 0) continue;
    const double d = std::sqrt(dist2(transform(u, t, pd.backbone1[invmap[j]]), pd.backbone2[j]));
    ws.dist[j] = d;
    if (d < s3) {
      if (d < s2) {
        s3 = s2;
        if (d < s1) {
          s2 = s1;
          s1 = d;
        } else {
          s2 = d;
        }
      } else {
        s3 = d;
      }
    }
  }

  double c = pd.d8;
  // Widen in steps of 1.0 as long as fewer than 3 pairs lie within c. (A
  // distance that is not a number is never within any cut-off; the loop then
  // stops at the last finite distance instead of running on for ever.)
  if (std::isfinite(s3))
    while (!(s3 <= c)) c += 1.0;

  for (int j = 1; j <= len2; ++j) ws.kept[j] = (invmap[j] > 0 && ws.dist[j] <= c) ? invmap[j] : -1;
  for (int j = 1; j <= len2; ++j) invmap[j] = ws.kept[j];
}

}  // namespace tesk
