#include "alignment_search/super_align.hpp"

#include <array>
#include <cassert>
#include <span>

#include "alignment_search/fragment_seeds.hpp"
#include "alignment_search/gld_threading_seeds.hpp"
#include "alignment_search/iter_lsap.hpp"
#include "alignment_search/iter_search.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/search_workspace.hpp"
#include "alignment_search/secondary_structure_seeds.hpp"
#include "alignment_search/threading_seeds.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

namespace {

constexpr std::array<double, 2> gapp{-0.6, 0.0};  // gap values of the DP refinement
constexpr std::array<double, 1> gapp45{0.0};      // gap value of the DP refinement of the fragment seeds
constexpr int dp_rounds = 20;                     // per gap value
constexpr int assignment_rounds = 3;
constexpr int polish_rounds = 30;

// The running search: where the refinements store the best alignment, and the
// bookkeeping of the seed code.
struct search_run {
  const pair_data& pd;
  search_workspace& sw;
  const option_rec& opt;
  int sod;
  int q;
  invmap_t& invmap0;
  int& best_initial;
  int& reverse_order;
  double tm_mark = 0.0;  // the best score against which the next seed code is measured

  void record(int code) { record_seed(sw.state.tm_best, tm_mark, best_initial, code); }
  void dp_refinement(invmap_t& work, double tm_ratio, std::span<const double> gaps, int code) {
    iter_search(pd, sw, sw.state.tm_best, tm_ratio, opt, q, dp_rounds, gaps, invmap0, work);
    record(code);
  }
  // Only in an order-free search.
  void assignment_refinement(invmap_t& work, int limit, int code) {
    if (sod != 0) return;
    iter_lsap(pd, sw, opt, q, work, limit, invmap0, reverse_order);
    record(code);
  }
};

// to(1..len_to) = the inverse of from(1..len_from), -1 where unaligned.
void invert(const invmap_t& from, int len_from, invmap_t& to, int len_to) {
  for (int j = 1; j <= len_to; ++j) to[j] = -1;
  for (int i = 1; i <= len_from; ++i)
    if (from[i] > 0) to[from[i]] = i;
}

}  // namespace

void super_align(pair_data& pd, search_workspace& sw, invmap_t& invmap0, const option_rec& opt, int sod, int q,
                 int& best_initial, int& reverse_order, const aligned_pairs_rec& prealn) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  size_search_workspace(sw, len1, len2);
  super_align_workspace& dw = sw.driver;
  invmap_t& inv_i = dw.invmap_i;
  invmap_t& inv_ii = dw.invmap_ii;

  // Entry. The result starts empty, so that a search in which nothing scores
  // above 0 reports no pair rather than an earlier comparison's alignment.
  grow(invmap0, one_based(len2));
  for (int j = 1; j <= len2; ++j) invmap0[j] = -1;
  sw.state.tm_best = 0.0;
  best_initial = -1;
  reverse_order = 0;
  for (int i = 1; i <= len1; ++i) dw.coor1[i] = pd.backbone1[i];
  for (int j = 1; j <= len2; ++j) dw.coor2[j] = pd.backbone2[j];
  search_run run{pd, sw, opt, sod, q, invmap0, best_initial, reverse_order};

  // 1. The pre-alignment, when it has at least 3 pairs.
  if (prealn.nali >= 3) {
    for (int j = 1; j <= len2; ++j) inv_i[j] = -1;
    for (int k = 1; k <= prealn.nali; ++k) {
      assert(prealn.map2[k] >= 1 && prealn.map2[k] <= len2 && prealn.map1[k] <= len1);
      inv_i[prealn.map2[k]] = prealn.map1[k];
    }
    run.dp_refinement(inv_i, -0.1, gapp, 0);
    run.assignment_refinement(inv_i, assignment_rounds, 0);
  }

  // 2. Gapless threading (11) and its DP alignments (12), both ways round;
  // the exchanged call's alignments replace the forward ones only on a
  // strictly higher GL.
  {
    double gl1 = 0.0, gl2 = 0.0, gl1r = 0.0, gl2r = 0.0;
    get_initial(pd, sw, len1, len2, inv_i, inv_ii, dw.coor1, dw.coor2, gl1, gl2);
    get_initial(pd, sw, len2, len1, dw.invmap_ir, dw.invmap_iir, dw.coor2, dw.coor1, gl1r, gl2r);
    if (gl2r > gl2) invert(dw.invmap_iir, len1, inv_ii, len2);
    if (gl1r > gl1) invert(dw.invmap_ir, len1, inv_i, len2);
  }
  run.tm_mark = sw.state.tm_best;
  run.dp_refinement(inv_ii, -0.1, gapp, 12);
  run.dp_refinement(inv_i, 0.2, gapp, 11);
  run.assignment_refinement(inv_ii, assignment_rounds, 12);
  run.assignment_refinement(inv_i, assignment_rounds, 11);

  // 3. Secondary-structure agreement.
  get_initial2(pd, sw, inv_i);
  run.dp_refinement(inv_i, 0.2, gapp, 2);
  run.assignment_refinement(inv_i, assignment_rounds, 2);

  // 4, 5. Fragments of the automatic length, then of length 20.
  int frag_len = -1;
  get_initial3(pd, sw, inv_i, dw.coor1, dw.coor2, len1, len2, frag_len);
  run.dp_refinement(inv_i, -0.1, gapp45, 32);
  run.assignment_refinement(inv_i, 32, 32);
  frag_len = 20;
  get_initial3(pd, sw, inv_i, dw.coor1, dw.coor2, len1, len2, frag_len);
  run.dp_refinement(inv_i, -0.1, gapp45, 31);
  run.assignment_refinement(inv_i, 31, 31);

  // 6. Distances with secondary-structure agreement.
  get_initial4(pd, sw, inv_i);
  run.dp_refinement(inv_i, 0.2, gapp, 4);
  run.assignment_refinement(inv_i, assignment_rounds, 4);

  // 7. Gapless threading ranked by GLD, for the PS-score only.
  if (opt.metric == 2) {
    double best_gld = 0.0;
    get_initial5(pd, sw, opt, len1, len2, inv_i, best_gld);
    run.dp_refinement(inv_i, 0.2, gapp, 5);
    run.assignment_refinement(inv_i, assignment_rounds, 5);
  }

  if (sod != 0) return;

  // 8, 9. Order-free seeds from contact neighbourhoods and contact profiles;
  // each reads the second working alignment as the previous refinement left it.
  get_initial6(pd, sw, opt, inv_i, inv_ii);
  run.assignment_refinement(inv_i, assignment_rounds, 61);
  run.assignment_refinement(inv_ii, assignment_rounds, 62);
  get_initial7(pd, sw, opt, inv_i, inv_ii);
  run.assignment_refinement(inv_i, assignment_rounds, 71);
  run.assignment_refinement(inv_ii, assignment_rounds, 72);

  // 10. Polish the best alignment; it earns no seed code.
  for (int j = 1; j <= len2; ++j) inv_i[j] = invmap0[j];
  iter_lsap(pd, sw, opt, q, inv_i, polish_rounds, invmap0, reverse_order);
}

}  // namespace tesk
