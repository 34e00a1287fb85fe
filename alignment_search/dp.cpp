#include "alignment_search/dp.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "alignment_search/work_storage.hpp"

namespace tesk {

namespace {

// The step recorded for a cell: reached by a match, or else whether the gap
// move along structure 1 (from cell (i - 1, j)) was strictly better than the
// one along structure 2 (from (i, j - 1)), which is the traceback's choice.
constexpr unsigned char match_step = 1;
constexpr unsigned char skip_position1 = 2;

}  // namespace

void dp_workspace_size(dp_workspace& ws, int len1, int len2) {
  // Five columns as long as the longer structure: the threading seeds also
  // align with the structures exchanged.
  grow(ws.val, 5 * one_based(std::max(len1, len2)));
  grow(ws.dir, one_based(len1) * one_based(len2));
}

namespace {

// One column's walk down the matrix: the column's values and steps, its
// scores, and cell (i - 1, j) carried in registers (value, reached by a match).
struct column_walk {
  double* val;
  unsigned char* dir;
  const double* s;  // s[i - 1] = score of cell (i, j)
  double left = 0.0;
  int left_match = 0;
};

// Cell (i, j) of column c from column p = j - 1. The gap value after a cell
// is gap_after[1] when a match reached it, else gap_after[0] = 0.0. Adding
// 0.0 where no gap value applies (and, with a gap value of 0, not adding it
// at all) can only turn a -0.0 into +0.0 or back, which no comparison tells
// apart. The choices are selections, not branches: which one wins follows
// no pattern a branch predictor could learn. The step's bit 1 is only read
// where bit 0 is clear.
template <bool with_gap>
inline void fill_cell(column_walk& c, const double* pval, const unsigned char* pdir, int i, const double* gap_after) {
  const double d = pval[i - 1] + c.s[i - 1];
  const double h = with_gap ? c.left + gap_after[c.left_match] : c.left;
  const double v = with_gap ? pval[i] + gap_after[pdir[i] & match_step] : pval[i];
  const double best_gap = h >= v ? h : v;
  const double over_v = d >= v ? d : best_gap;
  const int match = (d >= h) & (d >= v);
  c.left = d >= h ? over_v : best_gap;
  c.left_match = match;
  c.val[i] = c.left;
  c.dir[i] = static_cast<unsigned char>(match | (v < h) << 1);
}

column_walk start_column(double* val, unsigned char* dir, const pos_matrix<double>& s, int j) {
  val[0] = 0.0;
  dir[0] = 0;
  return column_walk{val, dir, s.cells.data() + s.column_start(j)};
}

// The forward pass over columns 1..len2: values and steps of every cell.
// Columns go four at a time, each one row behind the one before: cell
// (i - k, j + k) needs only cells of column j + k - 1 that are already done,
// so the four walks are independent and the processor overlaps them.
template <bool with_gap>
void fill_steps(dp_workspace& ws, const pos_matrix<double>& s, int len1, int len2, double gap) {
  constexpr int group = 4;
  const std::size_t ld = static_cast<std::size_t>(len1) + 1;  // cells of one column
  unsigned char* dir = ws.dir.data();
  auto dir_column = [&](int j) { return dir + static_cast<std::size_t>(j) * ld; };
  // Values of group + 1 columns: vals[0] the column before the group, vals[k] its k-th column.
  double* vals[group + 1];
  for (int k = 0; k <= group; ++k) vals[k] = ws.val.data() + static_cast<std::size_t>(k) * ld;
  const double gap_after[2] = {0.0, gap};

  // Boundary cells: free leading gaps, none of them reached by a match.
  for (std::size_t i = 0; i < ld; ++i) {
    vals[0][i] = 0.0;
    dir[i] = 0;
  }

  int j = 1;
  for (; j + group - 1 <= len2; j += group) {
    column_walk w[group];
    for (int k = 0; k < group; ++k) w[k] = start_column(vals[k + 1], dir_column(j + k), s, j + k);
    const unsigned char* pdir0 = dir_column(j - 1);
    // Walk k fills row i - k of column j + k.
    auto step = [&](int i, int k) {
      fill_cell<with_gap>(w[k], vals[k], k == 0 ? pdir0 : w[k - 1].dir, i - k, gap_after);
    };
    int i = 1;
    for (; i < group && i <= len1; ++i)  // the later walks start one by one
      for (int k = 0; k < i; ++k) step(i, k);
    for (; i <= len1; ++i) {
      step(i, 0);
      step(i, 1);
      step(i, 2);
      step(i, 3);
    }
    for (; i < len1 + group; ++i)  // the earlier walks have ended
      for (int k = i - len1; k < group; ++k)
        if (i - k >= 1) step(i, k);
    std::swap(vals[0], vals[group]);  // the group's last column comes before the next group
  }
  for (; j <= len2; ++j) {
    column_walk a = start_column(vals[1], dir_column(j), s, j);
    const unsigned char* pdir = dir_column(j - 1);
    for (int i = 1; i <= len1; ++i) fill_cell<with_gap>(a, vals[0], pdir, i, gap_after);
    std::swap(vals[0], vals[1]);
  }
}

}  // namespace

void dp(dp_workspace& ws, const pos_matrix<double>& s, int len1, int len2, double gap, invmap_t& invmap) {
  if (len1 < 0) len1 = 0;
  if (len2 < 0) len2 = 0;
  assert(len2 == 0 || len1 == 0 || (s.rows >= len1 && s.cols >= len2));
  dp_workspace_size(ws, len1, len2);
  grow(invmap, one_based(len2));
  for (int j = 1; j <= len2; ++j) invmap[j] = -1;
  if (len1 == 0) return;

  if (gap == 0.0)
    fill_steps<false>(ws, s, len1, len2, gap);
  else
    fill_steps<true>(ws, s, len1, len2, gap);

  const std::size_t ld = static_cast<std::size_t>(len1) + 1;
  const unsigned char* dir = ws.dir.data();
  // Traceback from the far corner along the recorded steps; a tie between
  // the two gap moves leaves the structure-2 position unaligned.
  int i = len1;
  int j = len2;
  while (i > 0 && j > 0) {
    const unsigned char step = dir[static_cast<std::size_t>(j) * ld + static_cast<std::size_t>(i)];
    if (step & match_step) {
      invmap[j] = i;
      --i;
      --j;
    } else if (step & skip_position1) {
      --i;
    } else {
      --j;
    }
  }
}

}  // namespace tesk
