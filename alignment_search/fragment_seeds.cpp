#include "alignment_search/fragment_seeds.hpp"

#include <algorithm>
#include <cassert>

#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_search/dp.hpp"
#include "alignment_search/gl_score.hpp"
#include "alignment_search/seed_fit_matrix.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

namespace {

int fragment_starts(int len, int frag_len, int step) {
  const int last = len - frag_len + 1;
  if (frag_len < 1 || last < 1) return 0;
  return (last - 1) / step + 1;
}

}  // namespace

fragment_plan plan_fragments(int requested_len, int len1, int len2) {
  fragment_plan p;
  const int shorter = std::min(len1, len2);
  if (requested_len >= 5) {
    p.frag_len = std::min(requested_len, shorter);
    p.written_back = shorter < requested_len;
    p.step1 = p.frag_len;
    p.step2 = p.frag_len;
    p.nsec_min = 0;
    p.gl_cut = 0.1 * p.frag_len;
  } else {
    p.frag_len = std::max(5, shorter / 20);
    p.written_back = true;
    p.step1 = std::min(p.frag_len, std::max(1, len1 / 20 - 2));
    p.step2 = std::min(p.frag_len, std::max(1, len2 / 20 - 2));
    p.nsec_min = std::max(2, p.frag_len / 2);
    p.gl_cut = 0.75 * p.frag_len;
  }
  p.gl_stop = 0.9 * shorter;
  // A structure with no position (or a length below the fragment) has no
  // fragment start; a fragment of no residue is never tried.
  p.starts1 = fragment_starts(len1, p.frag_len, p.step1);
  p.starts2 = fragment_starts(len2, p.frag_len, p.step2);
  return p;
}

namespace {

// The fragment-pair loop; score is shaped len1 x len2.
void scan_fragment_pairs(const pair_data& pd, search_workspace& sw, const fragment_plan& plan, invmap_t& map,
                         const std::vector<vec3>& coords1, const std::vector<vec3>& coords2, int len1, int len2,
                         pos_matrix<double>& score) {
  seq_seed_workspace& ws = sw.seq_seeds;
  invmap_t& trial = ws.trial;
  const double scale = d0_matrix(pd);
  const double r = 1.0 / (scale * scale);
  const int flen = plan.frag_len;
  double best = 0.0;

  for (int a = 0; a < plan.starts1; ++a) {
    const int i = 1 + a * plan.step1;
    for (int b = 0; b < plan.starts2; ++b) {
      const int j = 1 + b * plan.step2;
      int nsec = 0;
      for (int k = 0; k < flen; ++k)
        if (pd.sec1[i + k] == pd.sec2[j + k]) ++nsec;
      if (!passes_code_filter(plan, nsec)) continue;

      for (int jj = 1; jj <= len2; ++jj) trial[jj] = -1;
      for (int k = 0; k < flen; ++k) trial[j + k] = i + k;
      const double g = get_gl(pd, sw.gl, pd.d0, len2, trial, coords1, coords2);
      if (!passes_gl_filter(plan, g)) continue;

      // Fit on the pairs get_gl handed back: the fragment, or the part of it
      // a winning re-fit kept.
      int n = 0;
      for (int jj = j; jj < j + flen; ++jj) {
        if (trial[jj] > 0) {
          ++n;
          ws.x1[n] = coords1[trial[jj]];
          ws.x2[n] = coords2[jj];
        }
      }
      fill_seed_fit_matrix(ws, n, len1, len2, coords1, coords2, r, score);
      dp(sw.dp, score, len1, len2, sw.state.gap_open, trial);
      const double g2 = get_gl(pd, sw.gl, pd.d0, len2, trial, coords1, coords2);
      if (g2 > best) {
        best = g2;
        for (int jj = 1; jj <= len2; ++jj) map[jj] = trial[jj];
        if (ends_fragment_search(plan, g2)) return;
      }
    }
  }
}

}  // namespace

void get_initial3(const pair_data& pd, search_workspace& sw, invmap_t& map, const std::vector<vec3>& coords1,
                  const std::vector<vec3>& coords2, int len1, int len2, int& frag_len) {
  assert(static_cast<int>(coords1.size()) > len1 && static_cast<int>(coords2.size()) > len2);
  assert(static_cast<int>(pd.sec1.size()) > len1 && static_cast<int>(pd.sec2.size()) > len2);
  sw.state.gap_open = 0.0;
  const fragment_plan plan = plan_fragments(frag_len, len1, len2);
  if (plan.written_back) frag_len = plan.frag_len;
  seq_seed_workspace_size(sw.seq_seeds, len1, len2);
  gl_workspace_size(sw.gl, std::max(len1, len2));
  grow(map, one_based(len2));
  for (int j = 1; j <= len2; ++j) map[j] = -1;
  if (plan.starts1 == 0 || plan.starts2 == 0) return;

  // The matrix is laid out len1 x len2 for the call (the comparison's own
  // shape when called with its lengths); its shape comes back on return.
  pos_matrix<double>& score = sw.state.score;
  const int rows = score.rows;
  const int cols = score.cols;
  score.shape(len1, len2);
  scan_fragment_pairs(pd, sw, plan, map, coords1, coords2, len1, len2, score);
  score.shape(rows, cols);
}

}  // namespace tesk
