#pragma once
#include <array>

namespace tesk {

// How the superposition search picks its seed fragments (runs of consecutive
// pairs of its list).

// Seed lengths for n pairs, longest first: n, n/2, n/4, n/8, n/16 (integer
// division) while above min(4, n), then min(4, n). Returns how many (1..6).
inline int seed_lengths(int n, std::array<int, 6>& lengths) {
  const int lmin = n < 4 ? n : 4;
  int count = 0;
  for (int i = 0; i < 5; ++i) {
    const int len = n >> i;
    if (len <= lmin) break;
    lengths[count++] = len;
  }
  lengths[count++] = lmin;
  return count;
}

// Distance between consecutive seed starts: in the fast mode (1) 40 when both
// structures have more than 80 positions, else 30; every start otherwise.
inline int seed_start_step(int search_mode, int len1, int len2) {
  if (search_mode != 1) return 1;
  const int shorter = len1 < len2 ? len1 : len2;
  return shorter > 80 ? 40 : 30;
}

// The seed start after s, starts running 1, 1 + step, ... and always ending
// with `last` itself; 0 when s is the last.
inline int next_seed_start(int s, int last, int step) {
  if (s >= last) return 0;
  const int next = s + step;
  return next <= last ? next : last;
}

}  // namespace tesk
