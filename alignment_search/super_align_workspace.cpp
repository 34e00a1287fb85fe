/*
 * Grows the search driver's working alignments and its copies of the two C-alpha sets to hold
 * positions 1..len, without ever shrinking them between comparisons.
 */
#include "alignment_search/super_align_workspace.hpp"

#include "alignment_search/work_storage.hpp"

namespace tesk {

void super_align_workspace_size(super_align_workspace& ws, int len1, int len2) {
  grow(ws.invmap_i, one_based(len2));
  grow(ws.invmap_ii, one_based(len2));
  grow(ws.invmap_ir, one_based(len1));
  grow(ws.invmap_iir, one_based(len1));
  grow(ws.coor1, one_based(len1));
  grow(ws.coor2, one_based(len2));
}

}  // namespace tesk
