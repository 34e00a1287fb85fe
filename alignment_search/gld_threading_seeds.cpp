/*
 * Finds the GLD threading seed. Each gapless shift is written into the shared trial map, and
 * shifts that pair fewer positions than min_overlap are skipped. get_gld scores the rest, and the
 * best shift is copied into map.
 */
#include "alignment_search/gld_threading_seeds.hpp"

#include <cassert>

#include "alignment_search/gld_score.hpp"
#include "alignment_search/threading_shifts.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

void get_initial5(const pair_data& pd, search_workspace& sw, const option_rec& opt, int len1, int len2, invmap_t& map,
                  double& best_gld) {
  // GLD reads the pair data's own coordinates and lengths.
  assert(len1 == pd.len1 && len2 == pd.len2);
  const int overlap = min_overlap(len1, len2);
  grow(map, one_based(len2));
  for (int j = 1; j <= len2; ++j) map[j] = -1;
  best_gld = 0.0;

  seq_seed_workspace_size(sw.seq_seeds, len1, len2);
  gld_workspace_size(sw.gld, len1, len2);
  invmap_t& trial = sw.seq_seeds.trial;
  const shift_range shifts = threading_shifts(len1, len2);
  for (int s = shifts.first; s <= shifts.last; ++s) {
    if (gapless_alignment(len1, len2, s, trial) < overlap) continue;
    const double gld = get_gld(pd, sw.gld, opt, trial);
    // The test is strictly greater, so in a tie the earlier, more negative shift is kept, and a
    // GLD of 0.0 never replaces the all -1 map.
    if (gld > best_gld) {
      best_gld = gld;
      for (int j = 1; j <= len2; ++j) map[j] = trial[j];
    }
  }
}

}  // namespace tesk
