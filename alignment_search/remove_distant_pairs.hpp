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

// The same pruning on a list of pairs k = 1..n, structure-1 position pos1[k]
// with structure-2 position pos2[k], by increasing structure-2 position (the
// order remove_distant_pairs lists an alignment's pairs in). Returns how many
// pairs stay; they move to the front of the lists in their order. A list of
// 3 pairs or fewer stays as it is.
int prune_pair_list(const pair_data& pd, pair_fit_workspace& ws, int* pos1, int* pos2, int n);

}  // namespace tesk
