#pragma once
#include <vector>

#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Storage of the GL score, for alignments over up to the number of positions
// it was sized for (the threading seeds also score with the two structures
// exchanged, so size it for the longer of the two).
struct gl_workspace {
  std::vector<int> imap1, imap2;  // positions of pair k in the first and the second structure
  std::vector<vec3> x, y;         // points of pair k
  std::vector<vec3> r1, r2;       // fit input: the selected pairs' points
  std::vector<double> dis2;       // squared distance of pair k under the latest fit
  invmap_t pass2, pass3;          // the pairs selected by each re-fit
};

void gl_workspace_size(gl_workspace& ws, int max_len);

// GL: the sum over the aligned pairs of 1 / (1 + d^2 / d0^2) under the best
// of three fits (all pairs; then the pairs within d00, and within d00 + 1.0,
// of the previous fit). When a re-fit wins, invmap(1..len2) is replaced by
// the pairs that fit was made on (-1 elsewhere); GL still sums over every
// pair handed in. coords1 and coords2 are indexed by position (element 0
// unused); invmap names coords1 positions for coords2 positions 1..len2.
double get_gl(const pair_data& pd, gl_workspace& ws, double d0, int len2, invmap_t& invmap,
              const std::vector<vec3>& coords1, const std::vector<vec3>& coords2);

}  // namespace tesk
