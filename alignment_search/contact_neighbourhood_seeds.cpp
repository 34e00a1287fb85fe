/*
 * Builds an order-free starting alignment from contact neighbourhoods: each residue pair whose
 * residues both have five contacts gets a GLD score g over the rank-by-rank pairing of those
 * contacts, and its score1 cell gets a residue-type term plus g / 2. Seeds, sorted best first, are
 * superposed through try_fitted_seed, which updates first, second and best_cost, and
 * final_combined_assignment then works from score1.
 */
#include <algorithm>
#include <cassert>

#include "alignment_search/gld_score.hpp"
#include "alignment_search/order_free_seed_steps.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/search_workspace.hpp"
#include "pair_kernel/ssort.hpp"

namespace tesk {

namespace {

constexpr int neighbours = 5;  // partners paired in a seed alignment; also the contacts a seed needs

}  // namespace

void get_initial6(const pair_data& pd, search_workspace& sw, const option_rec& opt, invmap_t& first,
                  invmap_t& second) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(first.size()) > len2 && static_cast<int>(second.size()) > len2);
  order_free_seed_workspace& ws = sw.order_free;
  order_free_seeds_size(ws, len1);
  gld_workspace_size(sw.gld, len1, len2);
  pos_matrix<double>& score1 = ws.neighbourhood_score1;
  score1.shape(len1, len2);

  double best_cost = 1.0e6;
  int nseed = 0;
  // Slots are 1-based, so element 0 stays untouched.
  std::fill(ws.neighbourhood_g.begin() + 1, ws.neighbourhood_g.end(), -1.0);

  // Seed scan. The seed alignment pairs the five neighbours of the pair at
  // hand rank by rank; GLD takes its pairs by increasing structure-2 position.
  seed_pairs& seed = ws.seed;
  for (int i = 1; i <= len1; ++i) {
    for (int j = 1; j <= len2; ++j) {
      double& cell = score1(i, j);
      cell = blosum_term(pd, pd.restype1[i], pd.restype2[j]);
      // Otherwise the cell keeps only its residue-type term and the pair gives no seed.
      if (std::min(pd.contnum1[i], pd.contnum2[j]) < neighbours) continue;

      seed.n = 0;
      for (int k = 1; k <= neighbours; ++k) add_seed_pair(seed, pd.contlst1(k, i), pd.contlst2(k, j));
      for (int k = 1; k <= neighbours; ++k) {
        const auto m = static_cast<std::size_t>(k);
        sw.gld.imap1[m] = seed.pos1[m];
        sw.gld.imap2[m] = seed.pos2[m];
        sw.gld.x[m] = pd.backbone1[static_cast<std::size_t>(seed.pos1[m])];
        sw.gld.y[m] = pd.backbone2[static_cast<std::size_t>(seed.pos2[m])];
      }
      // 0.2 is 1 / neighbours.
      const double g = 0.2 * gld_of_listed_pairs(pd, sw.gld, opt, neighbours);

      cell = cell + 0.5 * g;
      // Only the first neighbourhood_seed_slots qualifying pairs in scan order (i outer, j inner)
      // get a slot; later ones still add to score1 but are never tried.
      if (nseed < neighbourhood_seed_slots) {
        ++nseed;
        ws.neighbourhood_g[nseed] = g;
        ws.neighbourhood_index[nseed] = nseed;
        ws.top1[nseed] = i;
        ws.top2[nseed] = j;
      }
    }
  }

  // Best first. With no seed the sort reports that and changes nothing.
  ssort(ws.neighbourhood_g.data(), ws.neighbourhood_index.data(), nseed, -2);

  // At most tried_neighbourhood_seeds of the sorted seeds are superposed.
  const int tried = std::min(tried_neighbourhood_seeds, nseed);
  ws.seeds = nseed;
  ws.tried = tried;
  for (int e = 1; e <= tried; ++e) {
    const int n = static_cast<int>(ws.neighbourhood_index[e]);
    const int a = ws.top1[n];
    const int b = ws.top2[n];
    for (int k = 1; k <= neighbours; ++k) {
      // Fit pairs are taken rank by rank straight from the contact lists.
      ws.fit1[k] = pd.backbone1[pd.contlst1(k, a)];
      ws.fit2[k] = pd.backbone2[pd.contlst2(k, b)];
    }
    try_fitted_seed(pd, sw, opt, neighbours, first, second, best_cost);
  }

  final_combined_assignment(pd, sw, score1, first, second);
}

}  // namespace tesk
