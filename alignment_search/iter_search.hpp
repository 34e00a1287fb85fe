#pragma once
#include <span>

#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace;

// Storage of the iterated DP refinement: the current alignment and two score
// matrices, len1 x len2. One holds the matrix dp aligns on next, the other
// the matrix of the best-scoring alignment of the current pass (the start
// matrix of the next pass); which is which changes as the refinement runs.
struct refine_workspace {
  invmap_t current;
  invmap_t previous;  // the alignment dp started from, to tell whether it changed
  pos_matrix<double> matrix[2];
  int rounds = 0;  // dp rounds of the latest call, all passes together
};

void refine_workspace_size(refine_workspace& ws, int len1, int len2);

// Refines the working alignment `work` in sequence order: for each gap value
// of `gaps`, one pass of up to `niter` rounds of dp on the current score
// matrix and rescoring of its alignment, ended early when a score repeats one
// of the pass's five preceding ones. Every alignment scoring more than 1e-6
// above tm_best raises tm_best and is copied into `best` and `work`. The
// passes run only when the seed's own score s0 exceeds tm_ratio x tm_best by
// more than 1e-6, or when tm_ratio < 0.
void iter_search(const pair_data& pd, search_workspace& sw, double& tm_best, double tm_ratio, const option_rec& opt,
                 int q, int niter, std::span<const double> gaps, invmap_t& best, invmap_t& work);

}  // namespace tesk
