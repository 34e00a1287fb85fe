#pragma once
#include "alignment_search/search_workspace.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Secondary-structure seeds: dp with gap -1.0 on a matrix that mixes the
// agreement of secondary-structure codes with the distance score D of
// get_score1. map is written at 1..len2; the shared score matrix holds the
// mixed matrix and gap_open is left at -1.0.
//
// D is taken under the identity superposition: these seeds are given no
// alignment to fit on, so D compares the raw coordinates of the two
// structures. That is deliberate, not a missing input.

// Equal codes weigh: 0.01 x D + 1.0 for equal codes, 0.01 x D otherwise.
void get_initial2(const pair_data& pd, search_workspace& sw, invmap_t& map);

// Distance weighs: D + 0.5 for equal codes, D otherwise.
void get_initial4(const pair_data& pd, search_workspace& sw, invmap_t& map);

}  // namespace tesk
