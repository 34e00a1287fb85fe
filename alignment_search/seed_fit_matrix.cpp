#include "alignment_search/seed_fit_matrix.hpp"

#include <cassert>

#include "pair_kernel/u3b.hpp"

namespace tesk {

void fill_seed_fit_matrix(seq_seed_workspace& ws, int n, int len1, int len2, const std::vector<vec3>& coords1,
                          const std::vector<vec3>& coords2, double r, pos_matrix<double>& score) {
  assert(score.rows == len1 && score.cols >= len2);
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.x1.data(), ws.x2.data(), n, residual, u, t);

  // The superposed point of each row once, then the matrix column by column.
  move_points(u, t, coords1, len1, ws.moved1);
  for (int j = 1; j <= len2; ++j)
    fill_distance_column(ws.moved1, len1, coords2[j], r, score.cells.data() + score.column_start(j));
}

}  // namespace tesk
