#pragma once
// Every work matrix and list of the alignment search, owned by the
// comparison and reused by all its searches. size_search_workspace() shapes
// what every search uses for a comparison of len1 x len2 positions; storage
// only grows, so a later, smaller comparison allocates nothing, and no
// routine of the search allocates once the workspace is sized. The storage
// only an order-free search uses (the assignment solver's square matrix, the
// two combined matrices and the profile seed table of the order-free seeds)
// is shaped by the routine that uses it, on its first call for a comparison
// size: a sequence-order search never holds it.
//
// Each routine group keeps its storage in a sub-struct of its own, declared
// next to the routines; add a member here (and a line to the sizing) for a
// new group.
#include "alignment_search/dp.hpp"
#include "alignment_search/gl_score.hpp"
#include "alignment_search/gld_score.hpp"
#include "alignment_search/iter_search.hpp"
#include "alignment_search/lsap.hpp"
#include "alignment_search/order_free_seeds.hpp"
#include "alignment_search/pair_fit.hpp"
#include "alignment_search/score_matrix.hpp"
#include "alignment_search/seq_seed_workspace.hpp"
#include "alignment_search/super_align_workspace.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/search_state.hpp"

namespace tesk {

struct search_workspace {
  search_state state;        // tm_score, tm_best, the shared score matrix, gap_open
  kernel_workspace kernel;   // the superposition search
  dp_workspace dp;           // dynamic programming
  refine_workspace refine;   // iterated DP refinement
  lsap_workspace lsap;       // assignment solver, sized by each call
  score_workspace score;     // alignment score and its score matrix
  pair_fit_workspace fit;    // pruning of distant pairs, distance score matrix
  gl_workspace gl;           // GL score
  gld_workspace gld;         // GLD score
  seq_seed_workspace seq_seeds;  // sequence-order seed generators
  order_free_seed_workspace order_free;  // contact-neighbourhood and contact-profile seeds
  super_align_workspace driver;          // the search driver and its assignment refinement
};

void size_search_workspace(search_workspace& sw, int len1, int len2);

}  // namespace tesk
