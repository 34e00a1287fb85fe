#pragma once
// One comparison: set-up, search, final superpositions, result and report.
#include "shared/option_rec.hpp"
#include "shared/result_records.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

struct comparison_workspace;  // pair data and every workspace, reused across comparisons

// Compares pocket p1 of structure 1 (0: the whole structure) with pocket p2
// of structure 2, prints the report and fills the result. May raise opt.v
// from 1 to 2 (order-free comparisons print the detailed match list).
void comp2str(comparison_workspace& cw, const structure_rec& s1, int p1, const structure_rec& s2, int p2,
              option_rec& opt, align_result& result, const aligned_pairs_rec& prealn);

}  // namespace tesk
