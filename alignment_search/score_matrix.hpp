#pragma once
#include <vector>

#include "alignment_search/contact_overlap_factors.hpp"
#include "alignment_search/distance_columns.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/geometry.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// The pair list of an alignment in one order, as the superposition search
// takes it. Pair k = 1..n.
struct scored_pair_list {
  std::vector<int> pos1, pos2;  // structure-1 and structure-2 position of pair k
  std::vector<vec3> moved;      // structure-1 points; the superposition search moves them
  std::vector<vec3> start;      // the same points as they were before
  std::vector<vec3> target;     // structure-2 points
  int n = 0;
};

// Storage of the alignment score and its score matrix.
struct score_workspace {
  scored_pair_list by_pos2;  // pairs listed by structure-2 position
  scored_pair_list by_pos1;  // pairs listed by structure-1 position
  invmap_t inverse;          // structure-1 position -> structure-2 position, -1 unaligned
  moved_points moved1;       // every structure-1 position under the winning superposition
  std::vector<vec3> cb1;     // its C-alpha-to-C-beta vector turned by the winning rotation
  contact_overlap_sets overlap;   // contact metric only: close pairs and contact sets
};

void score_workspace_size(score_workspace& ws, int len1, int len2);

// The score of an alignment (positions 1..len2 of structure 2): the best
// superposition score of its pairs, as a sum normalised by lnorm; and the
// residue-pair matrix under that superposition, written at 1..len1 x 1..len2
// (matrix is shaped len1 x len2). order_flag 1 scores the pairs listed by
// structure-2 and by structure-1 position and keeps the better, setting
// reverse_order to 1 when the structure-1 listing won; any other value
// scores the structure-2 listing only. q > 0 selects the fast superposition
// search.
double get_score(const pair_data& pd, kernel_workspace& kw, score_workspace& ws, const invmap_t& invmap,
                 pos_matrix<double>& matrix, const option_rec& opt, int order_flag, int q, int& reverse_order);

}  // namespace tesk
