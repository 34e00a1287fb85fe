#pragma once
// Sequence identity and BLOSUM62 sums over the kept pairs of a comparison.
#include <array>
#include <vector>

#include "shared/pair_data.hpp"

namespace tesk {

using residue_name3 = std::array<char, 3>;  // a three-letter residue name, blank padded

struct sequence_sums {
  int identical = 0;   // pairs with equal three-letter names (any name, "UNK" included)
  int blosum_sum = 0;  // BLOSUM62 over the pairs whose two types are known
  int blosum_pos = 0;  // its positive terms
};

// Adds pair (i, j): names from ss1[i], ss2[j], types from the pair data.
void add_pair_sums(sequence_sums& sums, const residue_name3& name1, const residue_name3& name2, int type1, int type2,
                   const residue_table& blmat);

// identical / k, 0.0 when no pair is kept.
double sequence_identity(int identical, int k);

}  // namespace tesk
