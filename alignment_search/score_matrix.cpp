/*
 * Scores an alignment by running the superposition search on its pairs, listed by structure-2
 * position and, when asked, also by structure-1 position, and keeps the better listing. It then
 * recovers the winning superposition and fills the residue-pair matrix with 1 / (1 + d^2 / d0^2)
 * under it. With metric 1 each cell is weighted by contact overlap, and with metric 2 by PS
 * factors. Each pair list keeps an untouched copy of its points next to the moved ones, so the
 * transform can be recovered after the search.
 */
#include "alignment_search/score_matrix.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "alignment_search/work_storage.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {

void score_workspace_size(score_workspace& ws, int len1, int len2) {
  const std::size_t pairs = one_based(std::max(len1, len2));
  // Neither listing can hold more pairs than the shorter structure, so sizing both lists for the
  // longer one is always enough.
  for (scored_pair_list* l : {&ws.by_pos2, &ws.by_pos1}) {
    grow(l->pos1, pairs);
    grow(l->pos2, pairs);
    grow(l->moved, pairs);
    grow(l->start, pairs);
    grow(l->target, pairs);
  }
  grow(ws.inverse, one_based(len1));
  grow_moved_points(ws.moved1, len1);
  grow(ws.cb1, one_based(len1));
}

namespace {

void add_pair(const pair_data& pd, scored_pair_list& l, int i, int j) {
  // moved and start begin equal: tmsearch moves only moved, and the pair of copies later yields
  // the applied transform.
  const int k = ++l.n;
  l.pos1[k] = i;
  l.pos2[k] = j;
  l.moved[k] = pd.backbone1[i];
  l.start[k] = pd.backbone1[i];
  l.target[k] = pd.backbone2[j];
}

// The superposition search on one pair list; the list's score as a sum over
// its pairs normalised by lnorm. A normalisation length of 0 (an empty
// compared list) has no pairs to normalise: the score is 0.
double search_list(const pair_data& pd, kernel_workspace& kw, scored_pair_list& l, int mode, const option_rec& opt) {
  double s = 0.0;
  double rmsd = 0.0;
  tmsearch(pd, kw, pd.d0, std::min(8.0, pd.d0), l.n, l.moved.data(), l.pos1.data(), l.target.data(), l.pos2.data(),
           s, rmsd, mode, opt);
  if (!(pd.lnorm > 0.0)) return 0.0;
  // The result is s scaled by the pair count over lnorm; for example, s = 0.5, n = 40 and lnorm =
  // 100 give 0.2.
  return s * static_cast<double>(l.n) / pd.lnorm;
}

// The x-coordinate spread of positions 1 and 2 of a structure; 0 for a
// structure of fewer than two compared positions.
double first_spread(const std::vector<vec3>& backbone, int len) {
  return len >= 2 ? std::fabs(backbone[1][0] - backbone[2][0]) : 0.0;
}

}  // namespace

double get_score(const pair_data& pd, kernel_workspace& kw, score_workspace& ws, const invmap_t& invmap,
                 pos_matrix<double>& matrix, const option_rec& opt, int order_flag, int q, int& reverse_order) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(invmap.size()) > len2);
  score_workspace_size(ws, len1, len2);
  matrix.shape(len1, len2);
  reverse_order = 0;
  const int mode = q > 0 ? 1 : 2;

  ws.by_pos2.n = 0;
  for (int j = 1; j <= len2; ++j)
    if (invmap[j] > 0) add_pair(pd, ws.by_pos2, invmap[j], j);
  double score = search_list(pd, kw, ws.by_pos2, mode, opt);
  const scored_pair_list* win = &ws.by_pos2;

  if (order_flag == 1) {
    // The reset clears positions set by an earlier call, which would otherwise add stale pairs to
    // the structure-1 listing.
    for (int i = 1; i <= len1; ++i) ws.inverse[i] = -1;
    for (int j = 1; j <= len2; ++j)
      if (invmap[j] > 0) ws.inverse[invmap[j]] = j;
    ws.by_pos1.n = 0;
    for (int i = 1; i <= len1; ++i)
      if (ws.inverse[i] > 0) add_pair(pd, ws.by_pos1, i, ws.inverse[i]);
    const double score_r = search_list(pd, kw, ws.by_pos1, mode, opt);
    // Scores within 1e-6 count as equal, and the listing is then chosen by comparing the two
    // structures' first x-spreads, so ties resolve the same way each time.
    if (score_r - score > 1e-6 ||
        (std::fabs(score_r - score) <= 1e-6 && first_spread(pd.backbone1, len1) > first_spread(pd.backbone2, len2))) {
      score = score_r;
      reverse_order = 1;
      win = &ws.by_pos1;
    }
  }

  // The winning superposition, recovered from the points as they were and
  // as the superposition search left them.
  double residual = 0.0;
  mat3 u;
  vec3 t;
  // moved holds start under the transform found, so one fit of start onto moved recovers that
  // rotation and translation.
  u3b_unit(win->start.data(), win->moved.data(), win->n, residual, u, t);

  // For example, d0 = 5 gives r = 0.04, and a pair 5 Angstrom apart scores 1 / (1 + 25 x 0.04) =
  // 0.5.
  const double r = 1.0 / (pd.d0 * pd.d0);
  const bool contact_metric = opt.metric == 1;
  move_points(u, t, pd.backbone1, len1, ws.moved1);
  if (contact_metric) {
    // The close pairs need each squared distance as well.
    start_contact_overlap(ws.overlap, len1, len2);
    // The contact metric fills the matrix inline because it also needs each squared distance to
    // mark the pairs within the contact cut-off.
    for (int j = 1; j <= len2; ++j) {
      const vec3& y = pd.backbone2[j];
      double* col = matrix.cells.data() + matrix.column_start(j);
      for (int i = 1; i <= len1; ++i) {
        const double d2 = moved_dist2(ws.moved1, i, y);
        col[i - 1] = 1.0 / (1.0 + d2 * r);
        if (d2 <= pd.contcf_sq) mark_close(ws.overlap, i, j);
      }
    }
    finish_contact_overlap(ws.overlap, pd);
  } else {
    for (int j = 1; j <= len2; ++j)
      fill_distance_column(ws.moved1, len1, pd.backbone2[j], r, matrix.cells.data() + matrix.column_start(j));
  }

  if (opt.metric == 1) {
    for (int j = 1; j <= len2; ++j) {
      double* col = matrix.cells.data() + matrix.column_start(j);
      // The added 0.01 means a pair with no contact overlap keeps 1% of its distance score instead
      // of dropping to 0.
      for (int i = 1; i <= len1; ++i) col[i - 1] = (contact_overlap_factor(ws.overlap, pd, i, j) + 0.01) * col[i - 1];
    }
  } else if (opt.metric == 2) {
    // Side-chain vectors are directions, so they are turned by the rotation only, with no
    // translation.
    for (int i = 1; i <= len1; ++i) ws.cb1[i] = rotate(u, pd.cbvec1[i]);
    for (int j = 1; j <= len2; ++j) {
      double* col = matrix.cells.data() + matrix.column_start(j);
      for (int i = 1; i <= len1; ++i) {
        const ps_factors w = ps_pair_factors(pd, i, j, ws.cb1[i]);
        col[i - 1] = (col[i - 1] * w.c) * w.f;
      }
    }
  }
  return score;
}

}  // namespace tesk
