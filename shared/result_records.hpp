#pragma once
#include <string>
#include <vector>

#include "shared/limits.hpp"

namespace tesk {

// An alignment as a list of pairs: pair k (1..nali) aligns position map1[k]
// of structure 1 with position map2[k] of structure 2. Element 0 unused.
struct aligned_pairs_rec {
  int nali = 0;
  std::vector<int> map1 = std::vector<int>(max_residues + 1, 0);
  std::vector<int> map2 = std::vector<int>(max_residues + 1, 0);
};

// The outcome of one comparison.
struct align_result {
  double final_score = 0.0;
  double rmsd = 0.0;
  double seqid = 0.0;
  double final_d0 = 0.0;
  double pvalue = 1.0;
  double zscore = -1.0;
  int blosum_sum = 0;
  int blosum_pos = 0;
  int best_initial = -1;
  std::string measure;  // "TM", "IS" or "PS"
  aligned_pairs_rec aln;
};

}  // namespace tesk
