/*
 * Grows the pair-fit storage for a comparison: the pair lists and fit points take the longer
 * length, the superposed points take len1.
 */
#include "alignment_search/pair_fit.hpp"

#include <algorithm>

#include "alignment_search/work_storage.hpp"

namespace tesk {

void pair_fit_workspace_size(pair_fit_workspace& ws, int len1, int len2) {
  const std::size_t pairs = one_based(std::max(len1, len2));
  grow(ws.r1, pairs);
  grow(ws.r2, pairs);
  grow_moved_points(ws.moved1, len1);
  grow(ws.pos1, pairs);
  grow(ws.pos2, pairs);
  grow(ws.dist, pairs);
}

}  // namespace tesk
