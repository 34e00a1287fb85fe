#pragma once
// The superposition search and its score. (Declarations fixed so that the
// alignment search and the comparison can be written against them; the
// workspace's members belong to this module.)
#include <vector>

#include "pair_kernel/ps_weight.hpp"
#include "pair_kernel/refined_selections.hpp"
#include "shared/geometry.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

// Storage of the superposition search and its score routine, owned by the
// comparison and reused by every call (nothing is allocated per call once
// kernel_workspace_size() has sized it for the comparison).
struct kernel_workspace {
  // The C-alpha-to-C-beta vectors of the structure-1 residues of the latest
  // tmsearch pairs, indexed by structure-1 position, turned by the best
  // superposition of that call. Entries at other positions keep older values.
  std::vector<vec3> cbeta;
  // Private storage of tmsearch and cal_tmscore (superposition.cpp,
  // superposition_score.cpp). Pair lists are indexed by pair 1..n.
  std::vector<vec3> xa, xt, xb;      // structure-1 points as given, under a trial (cal_tmscore), structure-2 points
  std::vector<vec3> fit1, fit2;      // fit input lists
  std::vector<int> k_ali;            // pairs of the current fit, increasing
  std::vector<int> k_ali0;           // pairs of the best fit so far
  std::vector<int> i_ali;            // selection of the latest score
  std::vector<double> dist;          // pair distances under the trial
  std::vector<double> term;          // their distance terms
  std::vector<double> ax, ay, az;    // the structure-1 points as given, coordinate by coordinate
  std::vector<double> bx, by, bz;    // the structure-2 points, coordinate by coordinate
  std::vector<int> is_alia, is_alib; // pair marks by structure-1 / structure-2 position
  std::vector<unsigned char> in_list_b;  // by structure-2 position: in the contact list at hand (0 between uses)
  refined_selections refined;            // selections the current tmsearch call has refined from
};

// Sizes the workspace for a comparison of len1 and len2 positions: lists of
// up to max(len1, len2) pairs. (A longer pair list grows the storage once.)
void kernel_workspace_size(kernel_workspace& kw, int len1, int len2);

// The superposition of n aligned pairs maximising the run's score.
// p[1..n]: structure-1 points, replaced by the points under the best
// superposition; a[1..n]: their positions; q[1..n], b[1..n]: the structure-2
// points and positions. score: the best score averaged over the n pairs
// (0 when n <= 2); rmsd: of the least-squares fit of all n pairs (0 when n = 0).
// search_mode 1: fast seeds; 2: all seeds; other: all seeds without the d8 cut-off.
void tmsearch(const pair_data& pd, kernel_workspace& kw, double d0, double ds, int n, vec3* p, const int* a,
              const vec3* q, const int* b, double& score, double& rmsd, int search_mode, const option_rec& opt);

}  // namespace tesk
