#pragma once
// The pair selections one superposition search has already refined from.
//
// A refinement round of the superposition search depends on nothing but the
// pairs it fits (its selection): the same selection gives the same fit, the
// same score and the same next selection. Seeds often lead to a selection an
// earlier seed has already refined from; the rounds that would follow are
// then repeats of rounds already scored, which cannot raise the best score
// (only a strictly higher score replaces it), so the search may stop there.
// A selection counts as refined when it was met at the same round number or
// earlier, so that the earlier refinement had at least as many rounds left.
//
// Selections are kept as bit sets over the pair numbers 1..n, found through
// an open-addressing hash table. Storage only grows and is bounded: when the
// table is full, further selections are simply not recorded (the search then
// refines them again, as it would without the table).
#include <cstdint>
#include <vector>

namespace tesk {

struct refined_selections {
  struct slot {
    std::uint64_t stamp = 0;  // the search the slot belongs to; slots of earlier searches are free
    std::uint64_t hash = 0;
    std::size_t key = 0;      // offset of the selection's bit set in `keys`
    int round = 0;            // the earliest round the selection was refined in
  };
  std::vector<slot> slots;           // power-of-two size
  std::vector<std::uint64_t> keys;   // bit sets, `words` words each
  std::vector<std::uint64_t> probe;  // bit set of the selection being looked up
  std::uint64_t stamp = 0;
  int words = 0;   // 64-bit words per bit set
  int count = 0;   // selections recorded by the current search
};

// Starts a search over pairs 1..n: forgets every recorded selection.
void start_refined_selections(refined_selections& rs, int n);

// The selection sel[1..nsel] (pair numbers, increasing) at refinement round
// `round`: true when it was refined before at this round or an earlier one;
// otherwise records it for this round and returns false.
bool refined_before(refined_selections& rs, const int* sel, int nsel, int round);

}  // namespace tesk
