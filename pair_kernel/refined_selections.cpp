#include "pair_kernel/refined_selections.hpp"

#include <algorithm>

namespace tesk {

namespace {

constexpr std::size_t first_slots = 256;
constexpr std::size_t max_slots = std::size_t{1} << 17;    // at most half of them used
constexpr std::size_t max_key_words = std::size_t{1} << 21;  // 16 MB of bit sets

std::uint64_t hash_words(const std::uint64_t* w, int words) {
  std::uint64_t h = 0x243f6a8885a308d3ULL;
  for (int k = 0; k < words; ++k) {
    h ^= w[k];
    h *= 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
  }
  return h;
}

// The slot holding `key` (words long, hash h) in the current search, or the
// free slot where it belongs.
refined_selections::slot& find_slot(refined_selections& rs, const std::uint64_t* key, std::uint64_t h) {
  const std::size_t mask = rs.slots.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
    refined_selections::slot& s = rs.slots[i];
    if (s.stamp != rs.stamp) return s;
    if (s.hash == h && std::equal(key, key + rs.words, rs.keys.data() + s.key)) return s;
  }
}

// Doubles the table, moving the current search's selections over.
void grow_slots(refined_selections& rs) {
  std::vector<refined_selections::slot> old(rs.slots.size() * 2);
  old.swap(rs.slots);
  for (const refined_selections::slot& s : old) {
    if (s.stamp != rs.stamp) continue;
    find_slot(rs, rs.keys.data() + s.key, s.hash) = s;
  }
}

}  // namespace

void start_refined_selections(refined_selections& rs, int n) {
  if (rs.slots.empty()) rs.slots.resize(first_slots);
  ++rs.stamp;  // every slot is now free
  rs.count = 0;
  rs.words = (std::max(n, 0) >> 6) + 1;  // bits 0..n
  if (rs.probe.size() < static_cast<std::size_t>(rs.words)) rs.probe.resize(static_cast<std::size_t>(rs.words));
}

bool refined_before(refined_selections& rs, const int* sel, int nsel, int round) {
  std::uint64_t* probe = rs.probe.data();
  std::fill_n(probe, rs.words, 0);
  for (int m = 1; m <= nsel; ++m) probe[sel[m] >> 6] |= std::uint64_t{1} << (sel[m] & 63);
  const std::uint64_t h = hash_words(probe, rs.words);

  refined_selections::slot* s = &find_slot(rs, probe, h);
  if (s->stamp == rs.stamp) {
    if (s->round <= round) return true;
    s->round = round;  // met earlier in the rounds this time: more rounds left to refine
    return false;
  }

  // A new selection: record it while the bounds allow.
  const auto words = static_cast<std::size_t>(rs.words);
  const std::size_t used = static_cast<std::size_t>(rs.count) * words;
  if (used + words > max_key_words) return false;
  if (2 * static_cast<std::size_t>(rs.count + 1) > rs.slots.size()) {
    if (rs.slots.size() >= max_slots) return false;
    grow_slots(rs);
    s = &find_slot(rs, probe, h);
  }
  if (rs.keys.size() < used + words) rs.keys.resize(std::min(max_key_words, std::max(used + words, 2 * rs.keys.size())));
  std::copy_n(probe, words, rs.keys.data() + used);
  *s = refined_selections::slot{rs.stamp, h, used, round};
  ++rs.count;
  return false;
}

}  // namespace tesk
