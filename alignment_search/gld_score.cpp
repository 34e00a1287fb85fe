/*
 * Computes the GLD score of one alignment. get_gld lists the aligned pairs into the workspace in
 * increasing structure-2 position, and gld_of_listed_pairs fits them once and sums a fixed-scale
 * distance term per pair. gld_workspace_size must run first, since pairs are written at 1..n
 * without growing.
 */
#include "alignment_search/gld_score.hpp"

#include <algorithm>

#include "alignment_search/work_storage.hpp"
#include "pair_kernel/superposition.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {

void gld_workspace_size(gld_workspace& ws, int len1, int len2) {
  const std::size_t n = one_based(std::min(len1, len2));
  grow(ws.imap1, n);
  grow(ws.imap2, n);
  grow(ws.x, n);
  grow(ws.y, n);
}

double get_gld(const pair_data& pd, gld_workspace& ws, const option_rec& opt, const invmap_t& invmap) {
  int n = 0;
  for (int j = 1; j <= pd.len2; ++j) {
    const int i = invmap[static_cast<std::size_t>(j)];
    // Positions holding -1, or any value up to 0, are unaligned and skipped.
    if (i <= 0) continue;
    ++n;
    const auto k = static_cast<std::size_t>(n);
    ws.imap1[k] = i;
    ws.imap2[k] = j;
    ws.x[k] = pd.backbone1[static_cast<std::size_t>(i)];
    ws.y[k] = pd.backbone2[static_cast<std::size_t>(j)];
  }
  return gld_of_listed_pairs(pd, ws, opt, n);
}

double gld_of_listed_pairs(const pair_data& pd, gld_workspace& ws, const option_rec& opt, int n) {
  // With no pair there is nothing to fit, so the score is 0 and u3b_unit is not called.
  if (n == 0) return 0.0;

  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.x.data(), ws.y.data(), n, residual, u, t);

  double gld = 0.0;
  for (int m = 1; m <= n; ++m) {
    const auto k = static_cast<std::size_t>(m);
    const double d2 = dist2(transform(u, t, ws.x[k]), ws.y[k]);
    double w = 1.0;
    // For metric 2 (PS) each pair is weighted by its PS pair weight, with structure 1's cb vector
    // turned by u alone, without t.
    if (opt.metric == 2) {
      const int a = ws.imap1[k];
      w = ps_pair_weight(pd, a, ws.imap2[k], rotate(u, pd.cbvec1[static_cast<std::size_t>(a)]));
    }
    // Example: d = 3.5 gives d2 * gld_scale = 1, so the pair adds w / 2.
    gld += w / (1.0 + d2 * gld_scale);
  }
  return gld;
}

}  // namespace tesk
