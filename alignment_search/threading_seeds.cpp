#include "alignment_search/threading_seeds.hpp"

#include <algorithm>
#include <cassert>

#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_search/dp.hpp"
#include "alignment_search/gl_score.hpp"
#include "alignment_search/seed_fit_matrix.hpp"
#include "alignment_search/threading_shifts.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

namespace {

void copy_alignment(const invmap_t& from, int len2, invmap_t& to) {
  for (int j = 1; j <= len2; ++j) to[j] = from[j];
}

// The shift loop; score is shaped len1 x len2.
void thread_shifts(const pair_data& pd, search_workspace& sw, int len1, int len2, invmap_t& map1, invmap_t& map2,
                   const std::vector<vec3>& coords1, const std::vector<vec3>& coords2, double& gl1, double& gl2,
                   pos_matrix<double>& score) {
  seq_seed_workspace& ws = sw.seq_seeds;
  invmap_t& trial = ws.trial;
  const shift_range shifts = threading_shifts(len1, len2);
  const int overlap = min_overlap(len1, len2);
  const double scale = d0_matrix(pd);
  const double r = 1.0 / (scale * scale);

  for (int s = shifts.first; s <= shifts.last; ++s) {
    // The gapless alignment and its pairs' points, by increasing j.
    int n = 0;
    for (int j = 1; j <= len2; ++j) {
      const int i = j + s;
      if (i >= 1 && i <= len1) {
        trial[j] = i;
        ++n;
        ws.x1[n] = coords1[i];
        ws.x2[n] = coords2[j];
      } else {
        trial[j] = -1;
      }
    }
    if (n < overlap) continue;

    const double g = get_gl(pd, sw.gl, pd.d0, len2, trial, coords1, coords2);
    if (g <= 0.95 * gl1) continue;
    if (g > gl1) {
      gl1 = g;
      copy_alignment(trial, len2, map1);
    }

    // The matrix comes from the fit of every gapless pair, even when get_gl
    // pruned the alignment it handed back.
    fill_seed_fit_matrix(ws, n, len1, len2, coords1, coords2, r, score);
    dp(sw.dp, score, len1, len2, sw.state.gap_open, trial);
    const double g2 = get_gl(pd, sw.gl, pd.d0, len2, trial, coords1, coords2);
    if (g2 > gl2) {
      gl2 = g2;
      copy_alignment(trial, len2, map2);
    }
  }
}

}  // namespace

void get_initial(const pair_data& pd, search_workspace& sw, int len1, int len2, invmap_t& map1, invmap_t& map2,
                 const std::vector<vec3>& coords1, const std::vector<vec3>& coords2, double& gl1, double& gl2) {
  assert(static_cast<int>(coords1.size()) > len1 && static_cast<int>(coords2.size()) > len2);
  sw.state.gap_open = 0.0;
  gl1 = 0.0;
  gl2 = 0.0;
  seq_seed_workspace_size(sw.seq_seeds, len1, len2);
  gl_workspace_size(sw.gl, std::max(len1, len2));
  grow(map1, one_based(len2));
  grow(map2, one_based(len2));
  for (int j = 1; j <= len2; ++j) {
    map1[j] = -1;
    map2[j] = -1;
    sw.seq_seeds.trial[j] = -1;
  }
  if (threading_shifts(len1, len2).count() <= 0) return;

  // The exchanged call needs the matrix the other way round: the same number
  // of cells, so reshaping allocates nothing. Its previous shape comes back
  // on return, so that every later reader finds the comparison's shape.
  pos_matrix<double>& score = sw.state.score;
  const int rows = score.rows;
  const int cols = score.cols;
  score.shape(len1, len2);
  thread_shifts(pd, sw, len1, len2, map1, map2, coords1, coords2, gl1, gl2, score);
  score.shape(rows, cols);
}

}  // namespace tesk
