#pragma once
// Helpers shared by the sequence-order seed tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment_search/search_workspace.hpp"
#include "helix_fixture.hpp"
#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"

namespace tesk::testing {

// C-alpha trace of an ideal alpha helix (0-based list).
inline std::vector<vec3> ideal_helix(int n) {
  std::vector<vec3> c;
  for (int k = 0; k < n; ++k) c.push_back(helix_point(k));
  return c;
}

// Two copies of the same points, the second one `apart` Angstrom along x.
inline std::vector<vec3> two_copies(const std::vector<vec3>& motif, double apart) {
  std::vector<vec3> c = motif;
  for (vec3 p : motif) {
    p[0] += apart;
    c.push_back(p);
  }
  return c;
}

inline void set_codes(std::vector<int>& sec, const std::vector<int>& codes) {
  for (std::size_t k = 0; k < codes.size(); ++k) sec[k + 1] = codes[k];
}

inline void size_for(search_workspace& sw, const pair_data& pd) { size_search_workspace(sw, pd.len1, pd.len2); }

// Every aligned position 1..len2 names a position 1..len1, and those
// positions increase with j; returns the number of pairs.
inline int expect_sequence_order(const std::vector<int>& invmap, int len1, int len2) {
  int pairs = 0;
  int previous = 0;
  for (int j = 1; j <= len2; ++j) {
    const int i = invmap[static_cast<std::size_t>(j)];
    if (i <= 0) {
      EXPECT_EQ(i, -1) << "unaligned position " << j << " holds " << i;
      continue;
    }
    EXPECT_LE(i, len1) << "position " << j;
    EXPECT_GT(i, previous) << "position " << j << " breaks sequence order";
    previous = i;
    ++pairs;
  }
  return pairs;
}

}  // namespace tesk::testing
