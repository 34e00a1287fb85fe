/*
 * Runs the order-free assignment refinement. get_score builds the current alignment's score matrix
 * in sw.state.score, solvlsap assigns on that matrix, and remove_distant_pairs prunes the result,
 * which is then scored again. store_best keeps the best alignment in invmap0 and its score in
 * sw.state.tm_best, which the caller shares. tm_old holds the recent scores used to detect a
 * cycle.
 */
#include "alignment_search/iter_lsap.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "alignment_search/lsap.hpp"
#include "alignment_search/remove_distant_pairs.hpp"
#include "alignment_search/score_matrix.hpp"
#include "alignment_search/search_workspace.hpp"

namespace tesk {

int aligned_pairs(const invmap_t& invmap, int len2) {
  int n = 0;
  for (int j = 1; j <= len2; ++j)
    if (invmap[j] > 0) ++n;
  return n;
}

namespace {

constexpr int history = 10;  // preceding scores a round's score is compared with

void store_best(search_state& st, double s, int order, const invmap_t& work, invmap_t& invmap0, int len2,
                int& reverse_order) {
  st.tm_best = s;
  reverse_order = order;
  for (int j = 1; j <= len2; ++j) invmap0[j] = work[j];
}

}  // namespace

void iter_lsap(const pair_data& pd, search_workspace& sw, const option_rec& opt, int q, invmap_t& work, int limit,
               invmap_t& invmap0, int& reverse_order) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(work.size()) > len2 && static_cast<int>(invmap0.size()) > len2);
  search_state& st = sw.state;
  st.score.shape(len1, len2);

  int order = 0;
  double s = get_score(pd, sw.kernel, sw.score, work, st.score, opt, 1, q, order);
  st.tm_score = s;
  if (s > st.tm_best) store_best(st, s, order, work, invmap0, len2, reverse_order);

  std::array<double, history + 1>& tm_old = sw.driver.tm_old;
  // Round r compares only entries 1..r-1, all written by earlier rounds, so these seed values are
  // never compared with a score.
  for (int k = 1; k <= history; ++k) tm_old[k] = -static_cast<double>(k);

  int& rounds = sw.driver.lsap_rounds;
  rounds = 0;
  for (int r = 1; r <= limit; ++r) {
    ++rounds;
    double cost = 0.0;
    solvlsap(sw.lsap, st.score, work, len1, len2, std::max(len1, len2), cost);
    remove_distant_pairs(pd, sw.fit, work);
    // Fewer than 3 pairs are left after pruning, so the call stops without scoring, and work keeps
    // this pruned alignment.
    if (aligned_pairs(work, len2) < 3) return;

    s = get_score(pd, sw.kernel, sw.score, work, st.score, opt, 1, q, order);
    st.tm_score = s;
    if (s - st.tm_best > 1e-6) store_best(st, s, order, work, invmap0, len2, reverse_order);

    // Round r compares its score with the r - 1 scores stored so far, at most 10 of them. A match
    // within 1e-6 means the rounds are cycling.
    for (int k = 1; k < r && k <= history; ++k)
      if (std::fabs(s - tm_old[k]) < 1e-6) return;
    for (int k = history; k >= 2; --k) tm_old[k] = tm_old[k - 1];
    tm_old[1] = s;
  }
}

}  // namespace tesk
