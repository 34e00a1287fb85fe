#pragma once
// What one comparison keeps of its own, beside the pair data, from the set-up
// to the report: copies of the compared residues' names and codes, the
// alignment found, the pair lists of the final superpositions and the
// rotation. Everything is sized per comparison and reused by the next one.
#include <string>
#include <vector>

#include "comparison/sequence_sums.hpp"
#include "shared/geometry.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct comparison_lists {
  // Set-up: the structure names, pocket indices and names (empty for a whole
  // structure), and per compared position 1..len (element 0 unused) the
  // one-letter code, three-letter name, chain and insertion code.
  std::string pdbfile1, pdbfile2;
  int p1 = 0, p2 = 0;
  std::string pkname1, pkname2;
  std::vector<char> seq1, seq2;
  std::vector<residue_name3> ss1, ss2;
  std::vector<char> chain1, chain2;
  std::vector<char> icode1, icode2;

  // The search: the alignment over structure-2 positions 1..len2, the seed
  // code and the pair-order flag (1: list the pairs by structure-1 position).
  invmap_t invmap0;
  invmap_t invmap0_r;  // the alignment over structure-1 positions, for that order
  int best_initial = -1;
  int reverse_order = 0;

  // Final superpositions: pair k = 1..npairs aligns m1[k] with m2[k]; after
  // the cut the first nkept pairs are the kept ones. xtm1 holds the
  // structure-1 points (moved by the latest superposition), xtm2 the
  // structure-2 points; pair_dist[k] the kept pair's distance after the last
  // superposition.
  int npairs = 0;
  int nkept = 0;
  std::vector<int> m1, m2;
  std::vector<vec3> xtm1, xtm2;
  std::vector<double> pair_dist;
  std::vector<vec3> fit1;            // unmoved structure-1 points of the kept pairs, for the rotation
  sequence_sums sums;
  mat3 u = identity3;  // the printed rotation and translation (nkept >= 3)
  vec3 t{};
  double lf = 0.0;     // final normalisation length

  // The concise alignment's three lines.
  std::string aseq1, aseq2, aseq3;
};

// Sizes every per-position and per-pair list for lists of len1 and len2 positions.
void size_comparison_lists(comparison_lists& cl, int len1, int len2);

}  // namespace tesk
