#pragma once
#include "pair_kernel/superposition.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

// ia[1..l1] = -1 and ib[1..l2] = -2: no position marked. The two unmarked
// values differ, so ia[p] == ib[q] only when one marked pair holds p and q.
void init_ali(int* ia, int* ib, int l1, int l2);

// Scores the trial superposition held in the workspace: pair k (1..n) aligns
// structure-1 position res_a[k], now at kw.xt[k], with structure-2 position
// res_b[k] at kw.xb[k]; for the PS-score kw.cbeta holds the structure-1
// side-chain vectors turned by the trial rotation.
// - score: the sum over the pairs of (weight) / (1 + (dist/d0)^2) divided by
//   n, 0 when n <= 2; the weight is 1 (TM), the contact overlap (opt.metric 1)
//   or the PS pair weight (opt.metric 2). With `cutoff` only pairs within
//   pd.d8 count. For the contact overlap, the pairs are first marked aligned
//   in kw.is_alia / kw.is_alib: with `cutoff` only pairs within pd.contcf,
//   without it every pair.
// - selection[1..nsel]: the pairs closer than d, in increasing order; when n >= 3
//   and fewer than 3 are that close, a copy of d is widened by 0.5 until 3 are.
// Allocates nothing once the workspace is sized.
void cal_tmscore(const pair_data& pd, kernel_workspace& kw, double d, double d0, int n, bool cutoff, double& score,
                 int* selection, int& nsel, const option_rec& opt, const int* res_a, const int* res_b);

// cal_tmscore from the pair distances already in kw.dist[1..n] (what
// cal_tmscore computes from kw.xt and kw.xb first).
void score_pair_distances(const pair_data& pd, kernel_workspace& kw, double d, double d0, int n, bool cutoff,
                          double& score, int* selection, int& nsel, const option_rec& opt, const int* res_a,
                          const int* res_b);

}  // namespace tesk
