#pragma once
// Storage of the routines that superpose the pairs of an alignment by one
// least-squares fit: the pruning of distant pairs and the distance score matrix.
#include <vector>

#include "alignment_search/distance_columns.hpp"
#include "shared/geometry.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct pair_fit_workspace {
  std::vector<vec3> r1, r2;       // fit input: structure-1 and structure-2 points, pair order
  moved_points moved1;            // superposed structure-1 point of each position
  std::vector<int> pos1, pos2;    // pair list of an alignment: structure-1 and structure-2 positions, pair order
  std::vector<double> dist;       // distance of each pair under the fit, pair order
};

void pair_fit_workspace_size(pair_fit_workspace& ws, int len1, int len2);

}  // namespace tesk
