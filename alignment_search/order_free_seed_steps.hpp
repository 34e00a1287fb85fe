#pragma once
// The steps the two order-free seed generators share: trying one seed
// superposition, and the final assignment on the combined matrix.
#include "shared/geometry.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace;

// Under the superposition (u, t) of a seed: fills the shared score matrix with
// w / (1 + d^2 / 3.5^2) for every residue pair (w the PS pair weight under u
// for the PS metric, else 1), assigns on it into `first` and prunes that. When
// the assignment's cost is strictly below best_cost, it becomes best_cost and
// `second` gets a copy of the pruned `first`. When the matrix shows that no
// assignment on it can cost less than best_cost (assignment_cost_floor), no
// assignment is made: `first`, `second` and best_cost stay as they are.
void try_seed_superposition(const pair_data& pd, search_workspace& sw, const option_rec& opt, const mat3& u,
                            const vec3& t, invmap_t& first, invmap_t& second, double& best_cost);

// The seed superposition of the first n point pairs of the order-free seed
// lists fit1, fit2 (their least-squares fit), tried as above.
void try_fitted_seed(const pair_data& pd, search_workspace& sw, const option_rec& opt, int n, invmap_t& first,
                     invmap_t& second, double& best_cost);

// `first` = `second` (the best tried alignment); its distance score matrix,
// weighted 0.001, is added to score1; the pruned assignment on score1 becomes
// `second`.
void final_combined_assignment(const pair_data& pd, search_workspace& sw, pos_matrix<double>& score1,
                               invmap_t& first, invmap_t& second);

}  // namespace tesk
