#include "alignment_search/remove_distant_pairs.hpp"

#include <cassert>
#include <cmath>

#include "pair_kernel/u3b.hpp"
#include "shared/widened_cutoff.hpp"

namespace tesk {

int prune_pair_list(const pair_data& pd, pair_fit_workspace& ws, int* pos1, int* pos2, int n) {
  if (n <= 3) return n;
  pair_fit_workspace_size(ws, pd.len1, pd.len2);
  for (int k = 1; k <= n; ++k) {
    ws.r1[k] = pd.backbone1[pos1[k]];
    ws.r2[k] = pd.backbone2[pos2[k]];
  }

  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.r1.data(), ws.r2.data(), n, residual, u, t);

  // Distances under the fit.
  for (int k = 1; k <= n; ++k) ws.dist[k] = std::sqrt(dist2(transform(u, t, ws.r1[k]), ws.r2[k]));

  // Widen d8 in steps of 1.0 as long as fewer than 3 pairs lie within it. (A
  // distance that is not a number is never within any cut-off; without three
  // finite distances the cut-off stays d8.)
  const double c = widened_cutoff(pd.d8, 1.0, third_smallest(ws.dist.data(), n), false);

  int kept = 0;
  for (int k = 1; k <= n; ++k) {
    if (!(ws.dist[k] <= c)) continue;
    ++kept;
    pos1[kept] = pos1[k];
    pos2[kept] = pos2[k];
  }
  return kept;
}

void remove_distant_pairs(const pair_data& pd, pair_fit_workspace& ws, invmap_t& invmap) {
  const int len2 = pd.len2;
  assert(static_cast<int>(invmap.size()) > len2);
  pair_fit_workspace_size(ws, pd.len1, len2);

  int n = 0;
  for (int j = 1; j <= len2; ++j) {
    if (invmap[j] > 0) {
      ++n;
      ws.pos1[n] = invmap[j];
      ws.pos2[n] = j;
    }
  }
  if (n <= 3) return;

  const int kept = prune_pair_list(pd, ws, ws.pos1.data(), ws.pos2.data(), n);
  for (int j = 1; j <= len2; ++j) invmap[j] = -1;
  for (int k = 1; k <= kept; ++k) invmap[ws.pos2[k]] = ws.pos1[k];
}

}  // namespace tesk
