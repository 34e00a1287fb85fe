#pragma once
#include <array>
#include <vector>

#include "shared/geometry.hpp"
#include "shared/limits.hpp"
#include "shared/pos_matrix.hpp"

namespace tesk {

using residue_table = std::array<std::array<int, residue_types>, residue_types>;

// Everything one comparison of two structures (or of one pocket of each)
// computes on. Structure 1 is the template, structure 2 the query; members
// ending in 1 or 2 belong to that structure.
//
// Per-position vectors are indexed by position 1..len (element 0 unused) and
// hold exactly len + 1 elements after size_pair_data(); nothing beyond len
// exists, so nothing stale can be read.
struct pair_data {
  int len1 = 0;
  int len2 = 0;

  std::vector<vec3> backbone1, backbone2;  // C-alpha coordinates
  std::vector<vec3> cbvec1, cbvec2;        // unit vectors C-alpha -> C-beta
  std::vector<int> restype1, restype2;     // -1 unknown, 0..19
  residue_table aa8{};                     // 1 when two types share a class
  double mismatch_weight = 0.8;
  residue_table blmat{};                   // BLOSUM62
  std::vector<int> sec1, sec2;             // 1 coil, 2 helix, 3 turn, 4 strand
  std::vector<int> resnum1, resnum2;       // residue numbers as written (report only)

  std::vector<int> contnum1, contnum2;     // contact counts, 0..200
  pos_matrix<int> contlst1, contlst2;      // contlst(m, k): m-th partner of k, nearest first; -1 above contnum(k)
  pos_matrix<double> contdis1, contdis2;   // contdis(m, k): C-alpha distance of k and contlst(m, k); 0.0 above contnum(k)

  double d0min = 0.0;   // floor of the search d0
  double d0 = 0.0;      // distance scale of the TM-like terms
  double lnorm = 0.0;   // normalisation length
  double d00 = 0.0;     // squared pair-selection cut-off of the GL score
  double d8 = 0.0;      // pair distance cut-off
  double contcf = 0.0;  // equal to d8
  double contcf_sq = 0.0;
};

// Sets len1 and len2 and sizes every per-position vector and both contact
// tables and distance matrices for them. Contents are rewritten by the
// comparison set-up and calcacont.
void size_pair_data(pair_data& pd, int len1, int len2);

inline const std::vector<vec3>& backbone(const pair_data& pd, int s) { return s == 1 ? pd.backbone1 : pd.backbone2; }

}  // namespace tesk
