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
  u3b(ws.w.data(), ws.x1.data(), ws.x2.data(), n, residual, u, t);

  // The superposed point of each row once, then the matrix column by column.
  for (int i = 1; i <= len1; ++i) ws.moved1[i] = transform(u, t, coords1[i]);
  for (int j = 1; j <= len2; ++j) {
    const vec3& y = coords2[j];
    double* col = score.cells.data() + score.column_start(j);
    for (int i = 1; i <= len1; ++i) col[i - 1] = 1.0 / (1.0 + dist2(ws.moved1[i], y) * r);
  }
}

}  // namespace tesk
