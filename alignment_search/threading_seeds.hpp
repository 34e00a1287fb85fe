#pragma once
#include <vector>

#include "alignment_search/search_workspace.hpp"
#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Gapless threading seeds: slides the second structure along the first over
// every shift that overlaps by min_overlap positions, most negative shift
// first, and scores each shift by GL. map1/gl1: the best gapless shift (as
// get_gl hands it back, possibly pruned). Every shift whose GL is strictly
// above 0.95 x the best so far is also superposed on all its pairs, turned
// into a distance matrix and aligned by dp with gap 0; map2/gl2: the best of
// those alignments by GL. Ties keep the earlier shift.
//
// Works for either order of the structures: len1/coords1 are the first
// structure, len2/coords2 the second (the search also calls it exchanged).
// Maps are written at 1..len2 (-1 unaligned) and name first-structure
// positions; with no qualifying shift they stay empty and both GL are 0.
// Leaves gap_open at 0.0. The shared score matrix is laid out len1 x len2
// while the call runs and gets its previous shape back on return: forward, it
// then holds the matrix of the last shift that reached dp; after the exchanged
// call its cells hold nothing meaningful for the comparison's shape.
void get_initial(const pair_data& pd, search_workspace& sw, int len1, int len2, invmap_t& map1, invmap_t& map2,
                 const std::vector<vec3>& coords1, const std::vector<vec3>& coords2, double& gl1, double& gl2);

}  // namespace tesk
