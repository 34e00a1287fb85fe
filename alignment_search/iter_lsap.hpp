#pragma once
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace;

// The assignment refinement of the search, which may break sequence order.
// Scores `work` (both pair orders), then up to `limit` rounds of: the optimal
// assignment on the current score matrix, pruning of distant pairs, and
// rescoring. Ends early when an assignment keeps fewer than 3 pairs or when a
// score repeats (within 1e-6) one of the at most ten preceding scores of this
// call.
// The first scoring stores `work` as the best when it scores strictly above
// sw.state.tm_best; a round's alignment does so when it scores more than 1e-6
// above it. Storing sets tm_best, copies the alignment into invmap0 and sets
// reverse_order to the pair order that scored. Every scoring sets tm_score.
// On return `work` holds the last alignment made.
void iter_lsap(const pair_data& pd, search_workspace& sw, const option_rec& opt, int q, invmap_t& work, int limit,
               invmap_t& invmap0, int& reverse_order);

// Number of aligned positions of an alignment over 1..len2.
int aligned_pairs(const invmap_t& invmap, int len2);

}  // namespace tesk
