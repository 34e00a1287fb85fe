#pragma once
// Small helpers for work storage that is sized once per comparison and
// reused by every call: storage only grows, so a call on a comparison that
// has been sized allocates nothing.
#include <cstddef>
#include <vector>

namespace tesk {

template <class T>
void grow(std::vector<T>& v, std::size_t n) {
  if (v.size() < n) v.resize(n);
}

// Elements of a list indexed 1..len (element 0 unused).
inline std::size_t one_based(int len) { return static_cast<std::size_t>(len < 0 ? 0 : len) + 1; }

}  // namespace tesk
