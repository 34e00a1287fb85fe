#pragma once
// Storage and bookkeeping of the search driver and its assignment refinement.
#include <array>
#include <vector>

#include "shared/geometry.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct super_align_workspace {
  invmap_t invmap_i, invmap_ii;    // the two working alignments, len2 + 1
  invmap_t invmap_ir, invmap_iir;  // the exchanged threading's alignments, over structure-1 positions, len1 + 1
  std::vector<vec3> coor1, coor2;  // copies of the two C-alpha sets, handed to the threading and fragment seeds
  std::array<double, 11> tm_old{}; // [1..10]: the latest scores of one assignment refinement
  int lsap_rounds = 0;             // assignment rounds made by the latest assignment refinement
};

// The seed credit: after a refinement of the seed with this code, the code
// becomes best_initial when tm_best has risen by more than 1e-6 over tm_mark,
// the best score at the previous credit, and tm_mark follows.
inline void record_seed(double tm_best, double& tm_mark, int& best_initial, int code) {
  if (tm_best - tm_mark > 1e-6) {
    tm_mark = tm_best;
    best_initial = code;
  }
}

void super_align_workspace_size(super_align_workspace& ws, int len1, int len2);

}  // namespace tesk
