#pragma once
#include <vector>

#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Work storage of the dynamic programming: the values of five columns
// (len1 + 1 cells each) and the step of every cell, (len1 + 1) x (len2 + 1),
// column by column with the structure-1 index (0..len1) fastest. The
// traceback follows the recorded steps, so no earlier column's values are kept.
struct dp_workspace {
  std::vector<double> val;         // best value of aligning 1..i with 1..j, columns j - 1 .. j + 3
  std::vector<unsigned char> dir;  // bit 0: reached by a match step; bit 1 (read when bit 0 is clear): the traceback moves to (i - 1, j)
};

void dp_workspace_size(dp_workspace& ws, int len1, int len2);

// The sequence-order alignment maximising the sum of s(i, j) over its pairs
// plus `gap` once for every run of unaligned positions that follows an
// aligned pair. s is read at 1..len1 x 1..len2; invmap is written at
// 1..len2 (-1 unaligned) and grown to len2 + 1 elements when shorter.
void dp(dp_workspace& ws, const pos_matrix<double>& s, int len1, int len2, double gap, invmap_t& invmap);

}  // namespace tesk
