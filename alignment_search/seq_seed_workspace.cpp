/*
 * Grows every sequence-order seed buffer to the longer structure's length, so either structure can
 * take the first role.
 */
#include "alignment_search/seq_seed_workspace.hpp"

#include <algorithm>

#include "alignment_search/work_storage.hpp"

namespace tesk {

void seq_seed_workspace_size(seq_seed_workspace& ws, int len1, int len2) {
  const std::size_t n = one_based(std::max(len1, len2));
  grow(ws.trial, n);
  grow(ws.x1, n);
  grow(ws.x2, n);
  grow_moved_points(ws.moved1, std::max(len1, len2));
}

}  // namespace tesk
