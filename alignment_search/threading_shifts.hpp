#pragma once
// The gapless shifts of the threading seeds. Shift s aligns position j of the
// second structure with position j + s of the first; a shift counts only when
// it overlaps by at least min_overlap positions.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shared/search_state.hpp"

namespace tesk {

// max(5, nearest integer to half the shorter length), halves rounded away
// from zero: a shorter length of 13 gives 7, 11 and 12 give 6, 7 gives 5.
inline int min_overlap(int len1, int len2) {
  const int shorter = std::min(len1, len2);
  return std::max(5, static_cast<int>(std::lround(0.5 * shorter)));
}

// The shifts from the most negative, which aligns the last min_overlap
// positions of the second structure with the first min_overlap of the first,
// up to the one that does the reverse. count() is 0 or negative when the
// structures are too short to overlap by min_overlap.
struct shift_range {
  int first = 0;
  int last = -1;
  int count() const { return last - first + 1; }
};

inline shift_range threading_shifts(int len1, int len2) {
  const int overlap = min_overlap(len1, len2);
  return {overlap - len2, len1 - overlap};
}

// Writes the gapless alignment of shift s at positions 1..len2 of `trial`
// (-1 where j + s lies outside 1..len1) and returns its number of pairs.
inline int gapless_alignment(int len1, int len2, int s, invmap_t& trial) {
  int n = 0;
  for (int j = 1; j <= len2; ++j) {
    const int i = j + s;
    if (i >= 1 && i <= len1) {
      trial[static_cast<std::size_t>(j)] = i;
      ++n;
    } else {
      trial[static_cast<std::size_t>(j)] = -1;
    }
  }
  return n;
}

}  // namespace tesk
