/*
 * Holds the steps the order-free seed generators share. For each seed superposition,
 * sw.state.score is filled with per-pair distance terms. The assignment is skipped when
 * assignment_cost_floor already reaches best_cost; otherwise solvlsap assigns,
 * remove_distant_pairs prunes, and the cheapest alignment is kept in `second`.
 * final_combined_assignment adds the best alignment's distance score matrix into the caller's
 * matrix and assigns once more. order_free_seeds_size must size the workspace for len1 before any
 * seed is tried.
 */
#include "alignment_search/order_free_seed_steps.hpp"

#include <algorithm>
#include <cassert>

#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_search/gld_score.hpp"
#include "alignment_search/lsap.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/remove_distant_pairs.hpp"
#include "alignment_search/search_workspace.hpp"
#include "alignment_search/work_storage.hpp"
#include "pair_kernel/superposition.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {

// The seed slot lists have fixed sizes; only the moved points and the rotated cb vectors depend on
// len1.
void order_free_seeds_size(order_free_seed_workspace& ws, int len1) {
  grow(ws.neighbourhood_g, one_based(neighbourhood_seed_slots));
  grow(ws.neighbourhood_index, one_based(neighbourhood_seed_slots));
  grow(ws.top1, one_based(neighbourhood_seed_slots));
  grow(ws.top2, one_based(neighbourhood_seed_slots));
  grow(ws.profile_g, one_based(profile_seed_slots));
  grow(ws.profile_index, one_based(profile_seed_slots));
  grow(ws.kept, one_based(profile_seed_slots));
  grow(ws.corner, one_based(profile_partners));
  grow(ws.fit1, one_based(profile_partners));
  grow(ws.fit2, one_based(profile_partners));
  grow_moved_points(ws.moved1, len1);
  grow(ws.cb1, one_based(len1));
}

// Either type negative gives 0; otherwise the result is 0.05 times the substitution matrix entry.
double blosum_term(const pair_data& pd, int type1, int type2) {
  if (type1 < 0 || type2 < 0) return 0.0;
  return 0.05 * static_cast<double>(pd.blmat[type1][type2]);
}

void try_seed_superposition(const pair_data& pd, search_workspace& sw, const option_rec& opt, const mat3& u,
                            const vec3& t, invmap_t& first, invmap_t& second, double& best_cost) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  order_free_seed_workspace& ws = sw.order_free;
  pos_matrix<double>& score = sw.state.score;
  score.shape(len1, len2);

  // Under metric 2 each column first holds the pair weights, and divide_by_distance_term then
  // divides them by the distance term.
  const bool ps = opt.metric == 2;
  move_points(u, t, pd.backbone1, len1, ws.moved1);
  if (ps) {
    for (int i = 1; i <= len1; ++i) ws.cb1[i] = rotate(u, pd.cbvec1[i]);
    for (int j = 1; j <= len2; ++j) {
      double* col = score.cells.data() + score.column_start(j);
      for (int i = 1; i <= len1; ++i) col[i - 1] = ps_pair_weight(pd, i, j, ws.cb1[i]);
      divide_by_distance_term(ws.moved1, len1, pd.backbone2[j], gld_scale, col);
    }
  } else {
    for (int j = 1; j <= len2; ++j)
      fill_distance_column(ws.moved1, len1, pd.backbone2[j], gld_scale, score.cells.data() + score.column_start(j));
  }

  // A seed whose assignment cannot cost less than the best one's changes
  // nothing: no need to find that assignment.
  const int n_square = std::max(len1, len2);
  // When a score is not a number the floor is NaN, and NaN >= best_cost is false, so solvlsap
  // still runs.
  if (assignment_cost_floor(sw.lsap, score, len1, len2, n_square) >= best_cost) return;

  double cost = 0.0;
  solvlsap(sw.lsap, score, first, len1, len2, n_square, cost);
  remove_distant_pairs(pd, sw.fit, first);
  // The comparison is strict, so a later seed of equal cost does not replace the earlier one.
  // `first` stays pruned even when it does not win.
  if (cost < best_cost) {
    best_cost = cost;
    for (int j = 1; j <= len2; ++j) second[j] = first[j];
  }
}

void try_fitted_seed(const pair_data& pd, search_workspace& sw, const option_rec& opt, int n, invmap_t& first,
                     invmap_t& second, double& best_cost) {
  order_free_seed_workspace& ws = sw.order_free;
  double residual = 0.0;
  mat3 u;
  vec3 t;
  u3b_unit(ws.fit1.data(), ws.fit2.data(), n, residual, u, t);
  try_seed_superposition(pd, sw, opt, u, t, first, second, best_cost);
}

void final_combined_assignment(const pair_data& pd, search_workspace& sw, pos_matrix<double>& score1,
                               invmap_t& first, invmap_t& second) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  // `first` takes the best seed's alignment, which get_score1 reads to build its distance score
  // matrix.
  for (int j = 1; j <= len2; ++j) first[j] = second[j];

  pos_matrix<double>& score = sw.state.score;
  get_score1(pd, sw.fit, first, score);
  for (int j = 1; j <= len2; ++j) {
    double* c1 = score1.cells.data() + score1.column_start(j);
    const double* c = score.cells.data() + score.column_start(j);
    // Cells are 0-based within each column, so i = 0 is structure-1 position 1.
    for (int i = 0; i < len1; ++i) c1[i] = c1[i] + 0.001 * c[i];
  }

  double cost = 0.0;
  // score1 was changed in place, so the caller's matrix keeps the added 0.001 term after this
  // assignment.
  solvlsap(sw.lsap, score1, second, len1, len2, std::max(len1, len2), cost);
  remove_distant_pairs(pd, sw.fit, second);
}

}  // namespace tesk
