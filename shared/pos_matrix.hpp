#pragma once
#include <cstddef>
#include <vector>

namespace tesk {

// A matrix indexed by two positions counted from 1, stored column by column
// (the first index runs fastest): m(i, j) with i = 1..rows, j = 1..cols.
// Residue-pair matrices put structure 1 in the rows and structure 2 in the
// columns, the order in which dynamic programming walks them.
//
// shape() fixes the extent for one comparison. Storage only grows, so a run
// holds as much as its largest comparison needed and a later, smaller
// comparison allocates nothing. Cells are not cleared by shape().
template <class T>
struct pos_matrix {
  int rows = 0;
  int cols = 0;
  std::vector<T> cells;

  void shape(int r, int c) {
    rows = r;
    cols = c;
    const std::size_t n = static_cast<std::size_t>(r) * static_cast<std::size_t>(c);
    if (cells.size() < n) cells.resize(n);
  }
  T& operator()(int i, int j) {
    return cells[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i, int j) const {
    return cells[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(i - 1)];
  }
  // Offset of cell (1, j): column j occupies [column_start(j), column_start(j) + rows).
  std::size_t column_start(int j) const { return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows); }
};

}  // namespace tesk
