#pragma once
#include <vector>

#include "alignment_search/seq_seed_workspace.hpp"
#include "shared/geometry.hpp"
#include "shared/pos_matrix.hpp"

namespace tesk {

// Superposes the first structure by one unit-weight least-squares fit of the
// n point pairs in ws.x1[1..n] / ws.x2[1..n], then fills score(1..len1,
// 1..len2) with 1 / (1 + d^2 r), d the distance of the superposed point
// coords1[i] from coords2[j]. score must be shaped len1 x len2.
void fill_seed_fit_matrix(seq_seed_workspace& ws, int n, int len1, int len2, const std::vector<vec3>& coords1,
                          const std::vector<vec3>& coords2, double r, pos_matrix<double>& score);

}  // namespace tesk
