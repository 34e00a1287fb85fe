#pragma once
#include "alignment_search/pair_fit.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Superposes the pairs of the alignment (positions 1..len2) by one
// least-squares fit and drops the pairs farther apart than d8 under it,
// widening the cut-off by 1.0 Angstrom at a time until at least 3 pairs stay.
// An alignment of 3 pairs or fewer comes back unchanged; otherwise every
// unaligned position comes back as -1.
void remove_distant_pairs(const pair_data& pd, pair_fit_workspace& ws, invmap_t& invmap);

}  // namespace tesk
