#pragma once
// The alignment search driver. (Declaration fixed so that the comparison can
// be written against it; search_workspace belongs to this subsystem.)
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/result_records.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace;  // every work matrix and list of the search, owned by the comparison

// Finds the alignment of the two structures in the pair data that maximises
// the score. invmap0[1..len2]: the best alignment (set to the empty alignment
// at entry). best_initial: the code of the seed that led to it (-1 none).
// reverse_order: 1 when its pairs are to be listed by structure-1 position.
void super_align(pair_data& pd, search_workspace& sw, invmap_t& invmap0, const option_rec& opt, int sod, int q,
                 int& best_initial, int& reverse_order, const aligned_pairs_rec& prealn);

}  // namespace tesk
