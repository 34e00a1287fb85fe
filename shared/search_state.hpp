#pragma once
#include <vector>

#include "shared/pos_matrix.hpp"

namespace tesk {

// An alignment of the two structures of a comparison: invmap[j], j = 1..len2,
// is the structure-1 position aligned with structure-2 position j. Writers
// store -1 for an unaligned position; readers treat every value <= 0 as
// unaligned. Element 0 is unused.
using invmap_t = std::vector<int>;

// The state the alignment search shares between its routines.
struct search_state {
  double tm_score = 0.0;      // score of the driver's latest own scoring call
  double tm_best = 0.0;       // best score of the current search
  pos_matrix<double> score;   // shared residue-pair score matrix, len1 x len2
  double gap_open = 0.0;      // gap value of the seed generators' dynamic programming
};

}  // namespace tesk
