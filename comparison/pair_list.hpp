#pragma once
// The pair list of a comparison's alignment.
#include "comparison/comparison_lists.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

// Lists the pairs of the alignment cl.invmap0 into cl.m1, cl.m2 and sets
// cl.npairs: by increasing structure-2 position, or, when cl.reverse_order is
// set, by increasing structure-1 position (a structure-1 position aligned to
// several structure-2 positions keeps the last). Entries outside 1..len1
// count as unaligned.
void list_aligned_pairs(comparison_lists& cl, int len1, int len2);

// Keeps the pairs 1..cl.npairs whose superposed structure-1 point (cl.xtm1)
// lies within pd.d8 (at most) of its structure-2 point (cl.xtm2): they move,
// in order, to the front of cl.m1 and cl.m2, and cl.xtm2 is refilled for
// them. Counts identity and BLOSUM62 sums over them into cl.sums; sets and
// returns cl.nkept.
int keep_close_pairs(const pair_data& pd, comparison_lists& cl);

// "TM", "IS" or "PS".
const char* measure_name(int metric);

}  // namespace tesk
