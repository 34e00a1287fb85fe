#pragma once
// Storage of the sequence-order seed generators (threading, secondary
// structure, fragment and GLD threading seeds).
#include <vector>

#include "alignment_search/distance_columns.hpp"
#include "shared/geometry.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Sized for the longer of the two structures, because the threading seeds
// also run with the structures exchanged.
struct seq_seed_workspace {
  invmap_t trial;            // the candidate alignment: a shift or fragment, then its DP alignment
  std::vector<vec3> x1, x2;  // fit input: first- and second-structure points of the candidate's pairs
  moved_points moved1;       // first-structure points under the candidate's fit
};

void seq_seed_workspace_size(seq_seed_workspace& ws, int len1, int len2);

}  // namespace tesk
