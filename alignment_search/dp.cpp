#include "alignment_search/dp.hpp"

#include <cassert>
#include <cstddef>

#include "alignment_search/work_storage.hpp"

namespace tesk {

void dp_workspace_size(dp_workspace& ws, int len1, int len2) {
  const std::size_t cells = one_based(len1) * one_based(len2);
  grow(ws.val, cells);
  grow(ws.dir, cells);
}

void dp(dp_workspace& ws, const pos_matrix<double>& s, int len1, int len2, double gap, invmap_t& invmap) {
  if (len1 < 0) len1 = 0;
  if (len2 < 0) len2 = 0;
  assert(len2 == 0 || len1 == 0 || (s.rows >= len1 && s.cols >= len2));
  dp_workspace_size(ws, len1, len2);
  grow(invmap, one_based(len2));

  const std::size_t ld = static_cast<std::size_t>(len1) + 1;  // cells of one column of val and dir
  double* val = ws.val.data();
  unsigned char* dir = ws.dir.data();

  // Boundary cells: free leading gaps, none of them reached by a match.
  for (std::size_t i = 0; i < ld; ++i) {
    val[i] = 0.0;
    dir[i] = 0;
  }
  for (int j = 1; j <= len2; ++j) {
    val[static_cast<std::size_t>(j) * ld] = 0.0;
    dir[static_cast<std::size_t>(j) * ld] = 0;
    invmap[j] = -1;
  }

  for (int j = 1; j <= len2; ++j) {
    const double* sj = s.cells.data() + s.column_start(j);  // sj[i - 1] = s(i, j)
    const double* vprev = val + static_cast<std::size_t>(j - 1) * ld;
    const unsigned char* dprev = dir + static_cast<std::size_t>(j - 1) * ld;
    double* vcur = val + static_cast<std::size_t>(j) * ld;
    unsigned char* dcur = dir + static_cast<std::size_t>(j) * ld;
    for (int i = 1; i <= len1; ++i) {
      const double d = vprev[i - 1] + sj[i - 1];
      double h = vcur[i - 1];
      if (dcur[i - 1]) h += gap;
      double v = vprev[i];
      if (dprev[i]) v += gap;
      if (d >= h && d >= v) {
        vcur[i] = d;
        dcur[i] = 1;
      } else {
        vcur[i] = h >= v ? h : v;
        dcur[i] = 0;
      }
    }
  }

  // Traceback from the far corner; a tie between the two gap moves leaves
  // the structure-2 position unaligned.
  int i = len1;
  int j = len2;
  while (i > 0 && j > 0) {
    const std::size_t c = static_cast<std::size_t>(j) * ld + static_cast<std::size_t>(i);
    if (dir[c]) {
      invmap[j] = i;
      --i;
      --j;
    } else {
      double h = val[c - 1];
      if (dir[c - 1]) h += gap;
      double v = val[c - ld];
      if (dir[c - ld]) v += gap;
      if (v < h)
        --i;
      else
        --j;
    }
  }
}

}  // namespace tesk
