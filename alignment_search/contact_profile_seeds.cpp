/*
 * Builds an order-free starting alignment from contact profiles: for each residue pair with at
 * least four partners on both sides, a linear assignment matches the partners by how alike their
 * distances from the pair and their residue types are, and its cost c gives the seed score g = 2 -
 * c / 7. Each score1 cell gets a residue-type term plus g / 2, the highest-g seeds stay in a fixed
 * number of slots, and each is superposed best first through try_fitted_seed before
 * final_combined_assignment.
 */
#include <algorithm>
#include <cassert>

#include "alignment_search/lsap.hpp"
#include "alignment_search/order_free_seed_steps.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/remove_distant_pairs.hpp"
#include "alignment_search/search_workspace.hpp"
#include "alignment_search/work_storage.hpp"
#include "pair_kernel/ssort.hpp"

namespace tesk {

namespace {

constexpr int min_partners = 4;                      // contacts a seed needs on both sides
constexpr double inverse_profile_scale = 0.2857142857142857;  // 1 / 3.5 Angstrom
constexpr double inverse_partners = 0.14285714285714285;      // 1 / 7

}  // namespace

// Cell (r, s) pairs the r-th partner of i with the s-th partner of j: x is their distance
// difference over 3.5, so distances 5.0 and 8.5 give x = 1 and a distance part of 0.25, while
// equal distances give 0.5.
void profile_match_matrix(const pair_data& pd, int i, int j, int p, int q, pos_matrix<double>& score) {
  for (int s = 1; s <= q; ++s) {
    const int b = pd.contlst2(s, j);
    const double db = pd.contdis2(s, j);
    for (int r = 1; r <= p; ++r) {
      const int a = pd.contlst1(r, i);
      const double x = (pd.contdis1(r, i) - db) * inverse_profile_scale;
      score(r, s) = 0.5 / (1.0 + x * x) + blosum_term(pd, pd.restype1[a], pd.restype2[b]);
    }
  }
}

// Returns the slot for a seed of score new_g, or 0 to drop it: a free slot while any remain
// (raising nseed), else the lowest-scoring slot, the first on ties, when new_g beats it strictly.
int profile_seed_slot(const std::vector<double>& g, int& nseed, double new_g) {
  if (nseed < profile_seed_slots) return ++nseed;
  int weakest = 1;
  for (int n = 2; n <= profile_seed_slots; ++n)
    if (g[n] < g[weakest]) weakest = n;
  return new_g > g[weakest] ? weakest : 0;
}

void get_initial7(const pair_data& pd, search_workspace& sw, const option_rec& opt, invmap_t& first,
                  invmap_t& second) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(first.size()) > len2 && static_cast<int>(second.size()) > len2);
  order_free_seed_workspace& ws = sw.order_free;
  order_free_seeds_size(ws, len1);
  pos_matrix<double>& score1 = ws.profile_score1;
  score1.shape(len1, len2);
  // The shared search-state matrix serves as scratch; it is left shaped len1 x len2, and each pair
  // overwrites only its p x q corner.
  pos_matrix<double>& score = sw.state.score;
  score.shape(len1, len2);

  double best_cost = 1.0e6;
  int nseed = 0;
  std::fill(ws.profile_g.begin() + 1, ws.profile_g.end(), -1.0);

  // Seed scan. The seed alignment pairs the matched partners of the pair at
  // hand, by increasing structure-2 position.
  seed_pairs& seed = ws.seed;
  for (int i = 1; i <= len1; ++i) {
    const int p = std::min(pd.contnum1[i], profile_partners);
    for (int j = 1; j <= len2; ++j) {
      double& cell = score1(i, j);
      cell = blosum_term(pd, pd.restype1[i], pd.restype2[j]);
      const int q = std::min(pd.contnum2[j], profile_partners);
      if (std::min(p, q) < min_partners) continue;

      // How alike the partners' distances from i and from j are, and their
      // residue types, in the top-left p x q corner of the shared matrix.
      profile_match_matrix(pd, i, j, p, q, score);
      double c = 0.0;
      solvlsap(sw.lsap, score, ws.corner, p, q, std::max(p, q), c);

      seed.n = 0;
      for (int s = 1; s <= q; ++s)
        if (ws.corner[s] > 0) add_seed_pair(seed, pd.contlst1(ws.corner[s], i), pd.contlst2(s, j));
      // prune_pair_list may shorten the seed; the stored seed and its fit use the pruned count.
      seed.n = prune_pair_list(pd, sw.fit, seed.pos1.data(), seed.pos2.data(), seed.n);

      const double g = 2.0 - c * inverse_partners;
      cell = cell + 0.5 * g;
      const int before = nseed;
      const int slot = profile_seed_slot(ws.profile_g, nseed, g);
      // Sort indices start as slot numbers; a replaced slot already holds its own number.
      if (nseed > before) ws.profile_index[slot] = slot;
      if (slot > 0) {
        ws.profile_g[slot] = g;
        ws.kept[static_cast<std::size_t>(slot)] = seed;
      }
    }
  }

  // Best first. With no seed the sort reports that and changes nothing.
  ssort(ws.profile_g.data(), ws.profile_index.data(), nseed, -2);
  ws.seeds = nseed;
  // Every kept seed is tried.
  ws.tried = nseed;

  for (int e = 1; e <= nseed; ++e) {
    const seed_pairs& kept = ws.kept[static_cast<std::size_t>(static_cast<int>(ws.profile_index[e]))];
    const int n = kept.n;
    for (int k = 1; k <= n; ++k) {
      const auto m = static_cast<std::size_t>(k);
      ws.fit1[m] = pd.backbone1[static_cast<std::size_t>(kept.pos1[m])];
      ws.fit2[m] = pd.backbone2[static_cast<std::size_t>(kept.pos2[m])];
    }
    try_fitted_seed(pd, sw, opt, n, first, second, best_cost);
  }

  final_combined_assignment(pd, sw, score1, first, second);
}

}  // namespace tesk
