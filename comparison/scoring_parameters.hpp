#pragma once
// The scoring parameters of one comparison: the distance scale d0, the pair
// cut-off d8, the lengths by which scores are normalised.
#include "shared/option_rec.hpp"

namespace tesk {

// The parameters the alignment search runs with.
struct search_parameters {
  double floor = 1.0;  // lowest search d0 (d0min): -dmin, else 1.0
  double lmin = 0.0;   // min(L1, L2)
  double ls = 0.0;     // search length: L1 (-ds 1), L2 (-ds 2), else lmin
  double d8 = 0.0;     // pair distance cut-off
  double d0 = 0.0;     // search d0
  double d00 = 0.0;    // squared cut-off of the GL score
};

// The d0 floor: the -dmin value when given, else 1.0.
double d0_floor(const option_rec& opt);

// The search length of two compared lists of L1 and L2 positions.
double search_length(int len1, int len2, const option_rec& opt);

// 1.5 x lmin^0.3 + 3.5, at most 8.0 in an order-free comparison.
double pair_cutoff_d8(double lmin, const option_rec& opt);

// True when the pocket rule refines d0: the PS-score, or an order-free
// comparison without -seqd0.
bool uses_pocket_d0(const option_rec& opt);

// d0 for a length L above a floor: the TM rule (the floor up to L = 15), then,
// when uses_pocket_d0(), the pocket rule (from L > 5, never below 0.5); the
// result is at least the floor. A -d0 value replaces it unchanged.
double d0_for_length(double length, double floor, const option_rec& opt);

// (max(4.5, min(8.0, d0)))^2.
double gl_cutoff_d00(double d0);

// Every search parameter, in the order they depend on each other.
search_parameters make_search_parameters(int len1, int len2, const option_rec& opt);

// The final normalisation length Lf: -a (L1 + L2)/2, -b min, -c max, else L2;
// never below min(L1, L2); -L replaces it unchanged.
double final_length(int len1, int len2, const option_rec& opt);

// The final d0: d0_for_length on L1 (-ds 1), L2 (-ds 2) or Lf, with the floor
// 0.5 (the -dmin floor plays no part).
double final_d0(double lf, int len1, int len2, const option_rec& opt);

// max(1.0, min(8.0, d0)): the search distance the final superpositions use.
double final_search_distance(double d0);

}  // namespace tesk
