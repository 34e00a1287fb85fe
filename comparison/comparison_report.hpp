#pragma once
// The printed report of one comparison.
#include <chrono>
#include <string>
#include <vector>

#include "comparison/comparison_lists.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/result_records.hpp"

namespace tesk {

// Every line of the report up to the running time: the two structures, the
// score, count, RMSD and identity, the rotation (three kept pairs or more),
// the aligned residues by opt.v (0 none, 1 concise, 2 match list), the
// scoring parameters, the search mode, the seed code and the BLOSUM62 sums.
// cbeta: the side-chain vectors of the last superposition, by structure-1
// position. The concise alignment's lines are built into cl.aseq1..3.
std::string report_text(const pair_data& pd, const std::vector<vec3>& cbeta, comparison_lists& cl,
                        const option_rec& opt, const align_result& result);

// Writes the report to standard output, ending with the wall-clock time
// since `start`, the start of the comparison.
void print_report(const pair_data& pd, const std::vector<vec3>& cbeta, comparison_lists& cl, const option_rec& opt,
                  const align_result& result, std::chrono::steady_clock::time_point start);

}  // namespace tesk
