#pragma once
// Normalised scores and the significance of a PS-score.

namespace tesk {

// The PS correction c(L) = 0.23 - 12 x L^(-1.88) for a length L.
double ps_correction(double length);

// True when (S + c(L)) / (1 + c(L)) is defined: L > 0 and 1 + c(L) > 0.
bool ps_correction_defined(double length);

// A superposition score averaged over k pairs, rescaled to a length:
// avg x k / length, then for the PS-score (metric 2) (S + c) / (1 + c).
// 0.0 when the length is 0 or less, or the PS correction is undefined.
double normalised_score(double avg, int k, double length, int metric);

// P-value and Z-score of a PS-score s of two lists of len1 and len2 positions,
// from an extreme-value distribution whose location and scale depend on the
// two lengths (lengths of 5 or less count as 5).
struct significance {
  double pvalue;
  double zscore;
};
significance calcpvalue(double s, int len1, int len2);

}  // namespace tesk
