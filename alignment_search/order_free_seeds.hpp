#pragma once
// Seed alignments for the order-free search, from residue pairs whose contact
// neighbourhoods look alike. Both generators make two alignments: the best
// assignment under the superposition of one tried seed (the first output) and
// an assignment on a combined matrix of BLOSUM62 similarity, seed scores and
// distances under the first output (the second output).
#include <array>
#include <vector>

#include "alignment_search/distance_columns.hpp"
#include "shared/geometry.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace;

// Slots of the seed tables.
inline constexpr int neighbourhood_seed_slots = 5000;  // seeds recorded, in scan order
inline constexpr int profile_seed_slots = 100;         // best seeds kept with their alignments
inline constexpr int tried_neighbourhood_seeds = 100;  // best recorded seeds that are tried
inline constexpr int profile_partners = 7;             // nearest contact partners in a profile

// A seed alignment of at most profile_partners pairs, k = 1..n, listed by
// increasing structure-2 position.
struct seed_pairs {
  int n = 0;
  std::array<int, profile_partners + 1> pos1{}, pos2{};
};

// Adds the pair (a, b) to the seed alignment in its place by structure-2
// position b, which no pair of it holds yet.
inline void add_seed_pair(seed_pairs& s, int a, int b) {
  int k = ++s.n;
  for (; k > 1 && s.pos2[static_cast<std::size_t>(k - 1)] > b; --k) {
    s.pos1[static_cast<std::size_t>(k)] = s.pos1[static_cast<std::size_t>(k - 1)];
    s.pos2[static_cast<std::size_t>(k)] = s.pos2[static_cast<std::size_t>(k - 1)];
  }
  s.pos1[static_cast<std::size_t>(k)] = a;
  s.pos2[static_cast<std::size_t>(k)] = b;
}

// Storage of both generators. Tables are indexed from 1 (element 0 unused).
// order_free_seeds_size() sizes the lists; each generator shapes its own
// combined matrix (and get_initial7 its seed table) when it runs.
struct order_free_seed_workspace {
  pos_matrix<double> neighbourhood_score1;  // combined matrix of the neighbourhood seeds, len1 x len2
  pos_matrix<double> profile_score1;        // combined matrix of the profile seeds, len1 x len2

  // Neighbourhood seeds: score, seed number (a real, carried through the
  // sort) and the residue pair of every recorded seed.
  std::vector<double> neighbourhood_g, neighbourhood_index;
  std::vector<int> top1, top2;

  // Profile seeds: score, slot number (a real, carried through the sort) and
  // the pruned seed alignment of every slot.
  std::vector<double> profile_g, profile_index;
  std::vector<seed_pairs> kept;

  seed_pairs seed;        // the seed alignment being scored
  invmap_t corner;        // the profile match: row of each column 1..7
  std::vector<vec3> fit1, fit2;  // fit of a seed alignment's pairs (at most 7)
  moved_points moved1;           // structure-1 positions under a tried seed's fit
  std::vector<vec3> cb1;         // their side-chain directions turned by its rotation

  int seeds = 0;  // seeds recorded by the latest call (table entries)
  int tried = 0;  // seeds tried by the latest call
};

void order_free_seeds_size(order_free_seed_workspace& ws, int len1);

// 0.05 x the BLOSUM62 value of two residue types; 0 when either is unknown.
double blosum_term(const pair_data& pd, int type1, int type2);

// Contact-neighbourhood seeds. A residue pair (i, j) with at least five
// contacts on both sides is a seed; its seed alignment pairs the five nearest
// partners of i with those of j, rank by rank, and its score is 0.2 x GLD.
// The 100 best of the first 5000 seeds are tried.
// first: written. second: read on entry (the alignment kept when no seed is
// tried), then written. Both are indexed 1..len2. Leaves the distance score
// matrix of the first output in the shared score matrix.
void get_initial6(const pair_data& pd, search_workspace& sw, const option_rec& opt, invmap_t& first,
                  invmap_t& second);

// Contact-profile seeds. A residue pair with at least four contacts on both
// sides is a seed; its up to seven nearest partners are matched by a small
// assignment on how alike their distances from i and from j are, the pruned
// match is the seed alignment, and the seed score comes from the match cost.
// The 100 best seeds are kept and tried. Arguments as for get_initial6.
// The contact-profile match matrix of residue pair (i, j) in score(1..p, 1..q):
// for the r-th nearest partner a of i and the s-th nearest partner b of j,
// 0.5 / (1 + ((d(a, i) - d(b, j)) / 3.5)^2) + 0.05 x BLOSUM62 of a and b.
void profile_match_matrix(const pair_data& pd, int i, int j, int p, int q, pos_matrix<double>& score);

// The profile-table slot a seed of score g takes: the next slot while fewer
// than profile_seed_slots are filled (nseed grows); else the lowest-numbered
// slot of the smallest score when g is strictly greater than it; else 0, the
// seed is not kept. g[1..profile_seed_slots] are the slots' scores.
int profile_seed_slot(const std::vector<double>& g, int& nseed, double new_g);

void get_initial7(const pair_data& pd, search_workspace& sw, const option_rec& opt, invmap_t& first,
                  invmap_t& second);

}  // namespace tesk
