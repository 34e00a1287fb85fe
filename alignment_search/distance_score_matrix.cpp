/*
 * Builds the distance score matrix: structure 1 is superposed onto structure 2 by one
 * least-squares fit of the alignment's pairs (the identity when there are none), and each column
 * is filled from the moved points.
 */
#include "alignment_search/distance_score_matrix.hpp"

#include <cassert>

#include "pair_kernel/u3b.hpp"

namespace tesk {

void get_score1(const pair_data& pd, pair_fit_workspace& ws, const invmap_t& invmap, pos_matrix<double>& score) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(invmap.size()) > len2);
  pair_fit_workspace_size(ws, len1, len2);
  score.shape(len1, len2);

  int n = 0;
  for (int j = 1; j <= len2; ++j) {
    if (invmap[j] > 0) {
      ++n;
      ws.r1[n] = pd.backbone1[invmap[j]];
      ws.r2[n] = pd.backbone2[j];
    }
  }
  mat3 u = identity3;
  vec3 t{0.0, 0.0, 0.0};
  if (n > 0) {
    double residual = 0.0;
    u3b_unit(ws.r1.data(), ws.r2.data(), n, residual, u, t);
  }

  const double scale = d0_matrix(pd);
  // With a scale of 4.5, r is about 0.049, and a distance of 4.5 gives a cell of 0.5.
  const double r = 1.0 / (scale * scale);
  move_points(u, t, pd.backbone1, len1, ws.moved1);
  for (int j = 1; j <= len2; ++j)
    fill_distance_column(ws.moved1, len1, pd.backbone2[j], r, score.cells.data() + score.column_start(j));
}

}  // namespace tesk
