#pragma once
#include "alignment_search/pair_fit.hpp"
#include "shared/pair_data.hpp"
#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// The wider distance scale of matrices built under one superposition:
// max(d0min, d0 + 1.5).
inline double d0_matrix(const pair_data& pd) {
  const double s = pd.d0 + 1.5;
  return pd.d0min > s ? pd.d0min : s;
}

// Fills score(1..len1, 1..len2) with 1 / (1 + d^2 / d0_matrix^2), d the
// distance of structure-1 position i, superposed by one least-squares fit of
// the alignment's pairs, from structure-2 position j. An alignment without
// pairs compares the raw coordinates. score is shaped len1 x len2 (the
// shared search-state matrix is what the seed generators pass).
void get_score1(const pair_data& pd, pair_fit_workspace& ws, const invmap_t& invmap, pos_matrix<double>& score);

}  // namespace tesk
