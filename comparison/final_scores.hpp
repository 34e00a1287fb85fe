#pragma once
// The end of a comparison: the aligned pairs are superposed, the close ones
// kept and superposed again, and the scores, the significance and the
// printed rotation computed into the result record.
#include "comparison/comparison_lists.hpp"
#include "comparison/scoring_parameters.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/result_records.hpp"

namespace tesk {

// The three final superpositions of the pairs listed in cl (Pd holds the
// search's d0 and lnorm on entry, the final ones on return): keeps the pairs
// within d8 after the first, computes identity and BLOSUM sums, the P-value
// and Z-score (PS-score) from the second, score and RMSD from the third, and
// the rotation that reproduces it; fills the result record. kw.cbeta and
// cl.xtm1 are left as the third superposition put them; cl.pair_dist holds
// the kept pairs' distances under it.
void final_superpositions(pair_data& pd, kernel_workspace& kw, comparison_lists& cl, const option_rec& opt,
                          const search_parameters& sp, align_result& result);

}  // namespace tesk
