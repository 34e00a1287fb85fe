/*
 * Adds one kept pair's identity and BLOSUM62 terms to running sums, and turns the identity count
 * into a fraction.
 */
#include "comparison/sequence_sums.hpp"

namespace tesk {

void add_pair_sums(sequence_sums& sums, const residue_name3& name1, const residue_name3& name2, int type1, int type2,
                   const residue_table& blmat) {
  if (name1 == name2) sums.identical += 1;
  // A negative type skips the BLOSUM terms; identity still counts.
  if (type1 >= 0 && type2 >= 0) {
    const int b = blmat[static_cast<std::size_t>(type1)][static_cast<std::size_t>(type2)];
    sums.blosum_sum += b;
    if (b > 0) sums.blosum_pos += b;
  }
}

double sequence_identity(int identical, int k) { return k > 0 ? static_cast<double>(identical) / k : 0.0; }

}  // namespace tesk
