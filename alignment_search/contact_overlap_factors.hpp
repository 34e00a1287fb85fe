#pragma once
// Contact-overlap factors of every residue pair under one superposition, for
// the contact-overlap score matrix. Pair (i, j) is close when its squared
// distance is within the contact cut-off. The factor of a close pair is the
// share of i's contacts that lie close to some contact of j, and of j's
// contacts close to some contact of i, averaged; 0 for any other pair.
//
// Counting goes through bit sets over positions (bit p for position p): for
// each j the structure-1 positions close to some contact of j, for each i
// the structure-2 positions close to some contact of i; a pair's counts are
// then the sizes of their intersections with the two contact lists. The
// counts are those of checking every contact of i against every contact of
// j, so the factors are too.
#include <cstdint>
#include <vector>

#include "shared/pair_data.hpp"

namespace tesk {

struct contact_overlap_sets {
  int words1 = 0, words2 = 0;          // 64-bit words of a set over structure 1, structure 2
  std::vector<std::uint64_t> close1;   // per structure-2 position j: the structure-1 positions close to j
  std::vector<std::uint64_t> close2;   // per structure-1 position i: the structure-2 positions close to i
  std::vector<std::uint64_t> reach1;   // per j: the structure-1 positions close to some contact of j
  std::vector<std::uint64_t> reach2;   // per i: the structure-2 positions close to some contact of i
  std::vector<std::uint64_t> contacts1;  // per i: its contacts
  std::vector<std::uint64_t> contacts2;  // per j: its contacts
};

// Sizes the sets for len1 x len2 positions and clears the close pairs.
void start_contact_overlap(contact_overlap_sets& cs, int len1, int len2);

// Marks pair (i, j) close.
inline void mark_close(contact_overlap_sets& cs, int i, int j) {
  cs.close1[static_cast<std::size_t>(j) * static_cast<std::size_t>(cs.words1) + static_cast<std::size_t>(i >> 6)] |=
      std::uint64_t{1} << (i & 63);
  cs.close2[static_cast<std::size_t>(i) * static_cast<std::size_t>(cs.words2) + static_cast<std::size_t>(j >> 6)] |=
      std::uint64_t{1} << (j & 63);
}

// Once every close pair is marked: the reach and contact sets.
void finish_contact_overlap(contact_overlap_sets& cs, const pair_data& pd);

// The factor of pair (i, j).
double contact_overlap_factor(const contact_overlap_sets& cs, const pair_data& pd, int i, int j);

}  // namespace tesk
