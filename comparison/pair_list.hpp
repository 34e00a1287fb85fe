#pragma once
// The pair list of a comparison's alignment.
#include "comparison/comparison_lists.hpp"

namespace tesk {

// Lists the pairs of the alignment cl.invmap0 into cl.m1, cl.m2 and sets
// cl.npairs: by increasing structure-2 position, or, when cl.reverse_order is
// set, by increasing structure-1 position (a structure-1 position aligned to
// several structure-2 positions keeps the last). Entries outside 1..len1
// count as unaligned.
void list_aligned_pairs(comparison_lists& cl, int len1, int len2);

// "TM", "IS" or "PS".
const char* measure_name(int metric);

}  // namespace tesk
