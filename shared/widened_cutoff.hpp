#pragma once

namespace tesk {

// The cut-off at which the widening loop
//     while (!(target <= c)) c = c + step;     (strict: while (!(target < c)) ...)
// stops, computed without taking the steps one by one. The result is the
// loop's own, bit for bit, rounding of every step included: within one
// binade [2^e, 2^(e+1)) whose spacing is at most `step`, adding a power of
// two `step` is exact as long as the sum stays in the binade, so the run of
// exact steps is jumped over in one go and only the step that leaves a binade
// is taken as a real addition. A cut-off of distances in Angstrom thus takes
// a few dozen operations however far the target lies (a squared distance of
// 1e9 would take two billion steps of 0.5).
//
// `step` must be a power of two (0.5 and 1.0 are used) and `start` positive
// (the callers start from distances of at least 1 Angstrom). Where the loop
// would never end the widening stops instead: a target that is not finite
// (no cut-off reaches it) leaves the start as it is, and a cut-off that a
// step no longer changes (from 2^52 on for a step of 0.5; no distance between
// finite input coordinates comes near) is the result.
double widened_cutoff(double start, double step, double target, bool strict);

// The third smallest of values[1..n] (infinity when fewer than three are
// below infinity; a value that is not a number never counts): the target a
// cut-off must reach to hold at least three of them.
double third_smallest(const double* values, int n);

}  // namespace tesk
