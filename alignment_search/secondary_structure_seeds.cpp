/*
 * Builds the two secondary-structure seeds. Each one fills the shared score matrix with
 * get_score1's distance score under no superposition, mixes in the agreement of
 * secondary-structure codes in one of two ways, then aligns by dp with gap -1.0.
 */
#include "alignment_search/secondary_structure_seeds.hpp"

#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_search/dp.hpp"
#include "alignment_search/work_storage.hpp"

namespace tesk {

namespace {

enum class mix { code_weighted, distance_weighted };

void secondary_structure_seed(const pair_data& pd, search_workspace& sw, invmap_t& map, mix how) {
  const int len1 = pd.len1;
  const int len2 = pd.len2;
  grow(map, one_based(len2));

  // No alignment is carried into these seeds: an empty one makes get_score1
  // compare the raw coordinates (identity superposition).
  for (int j = 1; j <= len2; ++j) map[j] = -1;
  pos_matrix<double>& score = sw.state.score;
  get_score1(pd, sw.fit, map, score);

  for (int j = 1; j <= len2; ++j) {
    const int code2 = pd.sec2[j];
    double* col = score.cells.data() + score.column_start(j);
    for (int i = 1; i <= len1; ++i) {
      const double d = col[i - 1];
      const bool same = pd.sec1[i] == code2;
      // For example, with D = 0.8, code_weighted gives 1.008 for equal codes and 0.008 otherwise,
      // so code agreement dominates. distance_weighted gives 1.3 and 0.8, so distance still counts
      // most.
      if (how == mix::code_weighted)
        col[i - 1] = same ? 0.01 * d + 1.0 : 0.01 * d;
      else
        col[i - 1] = same ? d + 0.5 : d;
    }
  }

  sw.state.gap_open = -1.0;
  dp(sw.dp, score, len1, len2, -1.0, map);
}

}  // namespace

void get_initial2(const pair_data& pd, search_workspace& sw, invmap_t& map) {
  secondary_structure_seed(pd, sw, map, mix::code_weighted);
}

void get_initial4(const pair_data& pd, search_workspace& sw, invmap_t& map) {
  secondary_structure_seed(pd, sw, map, mix::distance_weighted);
}

}  // namespace tesk
