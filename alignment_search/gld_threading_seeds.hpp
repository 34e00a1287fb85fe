#pragma once
#include "alignment_search/search_workspace.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// GLD threading seed: the gapless shift of structure 2 along structure 1
// (the same shifts, with the same minimal overlap, as get_initial) with the
// highest GLD; ties keep the more negative shift. Nothing is pruned and no DP
// alignment is made. len1 and len2 are the pair data's lengths. map is
// written at 1..len2 only (-1 unaligned, all -1 when no shift overlaps
// enough); best_gld receives its GLD, 0.0 without a shift.
void get_initial5(const pair_data& pd, search_workspace& sw, const option_rec& opt, int len1, int len2, invmap_t& map,
                  double& best_gld);

}  // namespace tesk
