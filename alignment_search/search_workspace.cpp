/*
 * Shapes each routine group's storage for a len1 x len2 comparison. The GL storage takes the
 * longer length and the order-free seeds take len1. The lsap storage is not sized here.
 */
#include "alignment_search/search_workspace.hpp"

#include <algorithm>

namespace tesk {

void size_search_workspace(search_workspace& sw, int len1, int len2) {
  sw.state.score.shape(len1, len2);
  kernel_workspace_size(sw.kernel, len1, len2);
  dp_workspace_size(sw.dp, len1, len2);
  refine_workspace_size(sw.refine, len1, len2);
  score_workspace_size(sw.score, len1, len2);
  pair_fit_workspace_size(sw.fit, len1, len2);
  gl_workspace_size(sw.gl, std::max(len1, len2));
  gld_workspace_size(sw.gld, len1, len2);
  seq_seed_workspace_size(sw.seq_seeds, len1, len2);
  order_free_seeds_size(sw.order_free, len1);
  super_align_workspace_size(sw.driver, len1, len2);
}

}  // namespace tesk
