#pragma once

namespace tesk {

// In-place quicksort of n real keys x[1..n] (element 0 unused), optionally
// carrying companions y[1..n] along. Control value k: 2 increasing with
// companions, 1 increasing keys only, -1 decreasing keys only, -2 decreasing
// with companions. Not stable: the order of equal keys is the one this
// partitioning scheme produces, and callers rely on it.
// n <= 0 or another k prints a message line and leaves both arrays unchanged.
// y is not read when |k| = 1 and may then be null. Allocates nothing.
void ssort(double* x, double* y, int n, int k);

}  // namespace tesk
