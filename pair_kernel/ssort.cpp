#include "pair_kernel/ssort.hpp"

#include "shared/text_layout.hpp"

namespace tesk {

void ssort(double* x, double* y, int n, int k) {
  if (n <= 0) {
    write_free({"The number of values to be sorted is not positive."});
    return;
  }
  if (k != 2 && k != 1 && k != -1 && k != -2) {
    write_free({"The sort control parameter, K, is not 2, 1, -1, or -2."});
    return;
  }
  const bool carry = k == 2 || k == -2;
  if (k < 0)
    for (int i = 1; i <= n; ++i) x[i] = 0.0 - x[i];

  auto swap_at = [x, y, carry](int p, int q) {
    const double tx = x[p];
    x[p] = x[q];
    x[q] = tx;
    if (carry) {
      const double ty = y[p];
      y[p] = y[q];
      y[q] = ty;
    }
  };

  // Waiting segments. The larger part of every partition waits and the
  // smaller is worked on, so at most log2(n) segments wait at once.
  int lower[32];
  int upper[32];
  int waiting = 0;

  int i = 1;
  int j = n;
  double r = 0.375;
  if (i != j) {
    // The split fraction is adjusted once, before the first partition.
    if (r <= 0.5898437)
      r = r + 0.0390625;
    else
      r = r - 0.21875;
    for (;;) {
      if (j - i >= 1) {
        // Median of the first, the last and the split-fraction value.
        const int ij = i + static_cast<int>(static_cast<double>(j - i) * r);
        double t = x[ij];
        if (x[i] > t) {
          swap_at(i, ij);
          t = x[ij];
        }
        if (x[j] < t) {
          swap_at(j, ij);
          t = x[ij];
          if (x[i] > t) {
            swap_at(i, ij);
            t = x[ij];
          }
        }
        int l = j;
        int kk = i;
        for (;;) {
          do --l;
          while (x[l] > t);
          do ++kk;
          while (x[kk] < t);
          if (kk > l) break;
          swap_at(kk, l);
        }
        if (l - i > j - kk) {
          lower[waiting] = i;
          upper[waiting] = l;
          ++waiting;
          i = kk;
        } else {
          lower[waiting] = kk;
          upper[waiting] = j;
          ++waiting;
          j = l;
        }
        continue;
      }
      if (waiting == 0) break;
      --waiting;
      i = lower[waiting];
      j = upper[waiting];
    }
  }

  if (k < 0)
    for (int m = 1; m <= n; ++m) x[m] = 0.0 - x[m];
}

}  // namespace tesk
