#include "alignment_search/iter_search.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "alignment_search/dp.hpp"
#include "alignment_search/score_matrix.hpp"
#include "alignment_search/search_workspace.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

void refine_workspace_size(refine_workspace& ws, int len1, int len2) {
  grow(ws.current, one_based(len2));
  grow(ws.previous, one_based(len2));
  ws.matrix[0].shape(len1, len2);
  ws.matrix[1].shape(len1, len2);
}

namespace {

void copy_alignment(const invmap_t& from, invmap_t& to, int len2) {
  for (int j = 1; j <= len2; ++j) to[j] = from[j];
}

}  // namespace

void iter_search(const pair_data& pd, search_workspace& sw, double& tm_best, double tm_ratio, const option_rec& opt,
                 int q, int niter, std::span<const double> gaps, invmap_t& best, invmap_t& work) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  assert(static_cast<int>(work.size()) > len2);
  refine_workspace& rw = sw.refine;
  refine_workspace_size(rw, len1, len2);
  grow(best, one_based(len2));
  int unused_order = 0;
  rw.rounds = 0;

  copy_alignment(work, rw.current, len2);
  // `pass_best` holds the start matrix of the next pass: first the seed's.
  int pass_best = 0;
  const double s0 =
      get_score(pd, sw.kernel, sw.score, rw.current, rw.matrix[pass_best], opt, 0, q, unused_order);
  if (s0 - tm_best > 1e-6) {
    tm_best = s0;
    copy_alignment(rw.current, best, len2);
    copy_alignment(rw.current, work, len2);
  }

  double tm_old[6] = {0.0, -1.0, -2.0, -3.0, -4.0, -5.0};  // [1..5]: the latest scores of the pass

  if (!(s0 - tm_ratio * tm_best > 1e-6 || tm_ratio < 0.0)) return;

  for (const double gap : gaps) {
    double tm_pass = -1.0;
    // dp aligns on the pass's start matrix; every rescoring writes the other
    // matrix, so the best-scoring matrix of the pass is never overwritten.
    int current = pass_best;
    for (int it = 1; it <= niter; ++it) {
      copy_alignment(rw.current, rw.previous, len2);
      dp(sw.dp, rw.matrix[current], len1, len2, gap, rw.current);
      ++rw.rounds;
      // From the second round on, the alignment dp started from is the one
      // the round before scored: when dp gives it back, its score would
      // repeat that round's score exactly, which ends the pass without
      // changing anything else.
      if (it >= 2 && std::equal(rw.current.begin() + 1, rw.current.begin() + 1 + len2, rw.previous.begin() + 1)) break;
      current = 1 - pass_best;
      const double s = get_score(pd, sw.kernel, sw.score, rw.current, rw.matrix[current], opt, 0, q, unused_order);
      if (s - tm_best > 1e-6) {
        tm_best = s;
        copy_alignment(rw.current, best, len2);
        copy_alignment(rw.current, work, len2);
      }
      if (s > tm_pass) {
        tm_pass = s;
        pass_best = current;
      }
      bool repeated = false;
      for (int k = 1; k < it && k <= 5; ++k) {
        if (std::fabs(s - tm_old[k]) < 1e-6) {
          repeated = true;
          break;
        }
      }
      if (repeated) break;
      for (int k = 5; k >= 2; --k) tm_old[k] = tm_old[k - 1];
      tm_old[1] = s;
    }
  }
}

}  // namespace tesk
