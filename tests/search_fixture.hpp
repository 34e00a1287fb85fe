#pragma once
// Pair data of real structures for the search tests, set up the way a
// comparison sets it up: compared residue lists of two loaded structures,
// contact lists, residue tables and the scoring parameters of the run's
// metric and search order.
#include <algorithm>
#include <string>
#include <vector>

#include "comparison/comparison_setup.hpp"
#include "pair_kernel/contacts.hpp"
#include "pair_kernel/residue_tables.hpp"
#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"
#include "shared/structure_rec.hpp"
#include "structure_input/pdb_readers.hpp"

namespace tesk::testing {

inline structure_rec load_structure(const std::string& file) {
  structure_rec rec;
  readpdbfilenew(std::string(TESK_TEST_DATA) + "/structures/" + file, rec);
  return rec;
}

// Record indices 1..nres.
inline std::vector<int> whole(const structure_rec& s) {
  std::vector<int> r;
  for (int k = 1; k <= s.nres; ++k) r.push_back(k);
  return r;
}

// The members of pocket p.
inline std::vector<int> pocket(const structure_rec& s, int p) {
  return std::vector<int>(s.pkres[p].begin() + 1, s.pkres[p].begin() + 1 + s.pklen[p]);
}

// The compared residues of one structure: record indices in list order, and
// a rigid motion x' = t + u x applied to their coordinates and directions.
struct compared_side {
  const structure_rec* rec;
  std::vector<int> residues;
  mat3 u = identity3;
  vec3 t{0.0, 0.0, 0.0};
};

inline void fill_side(const compared_side& s, std::vector<vec3>& backbone, std::vector<vec3>& cbvec,
                      std::vector<int>& restype, std::vector<int>& sec, std::vector<int>& resnum) {
  for (std::size_t k = 1; k <= s.residues.size(); ++k) {
    const int r = s.residues[k - 1];
    backbone[k] = transform(s.u, s.t, s.rec->ca[r]);
    cbvec[k] = rotate(s.u, s.rec->cbdir[r]);
    restype[k] = s.rec->restype[r];
    sec[k] = s.rec->secstr[r];
    resnum[k] = s.rec->resnum[r];
  }
}

// The scoring parameters a comparison sets for the given lengths and options.
inline void set_scoring_parameters(pair_data& pd, int metric, int sod, int seqd0 = 0) {
  option_rec opt;
  opt.metric = metric;
  opt.sod = sod;
  opt.seqd0 = seqd0;
  store_search_parameters(pd, make_search_parameters(pd.len1, pd.len2, opt));
}

inline void set_up_pair(pair_data& pd, const compared_side& s1, const compared_side& s2, int metric, int sod,
                        int seqd0 = 0) {
  size_pair_data(pd, static_cast<int>(s1.residues.size()), static_cast<int>(s2.residues.size()));
  fill_side(s1, pd.backbone1, pd.cbvec1, pd.restype1, pd.sec1, pd.resnum1);
  fill_side(s2, pd.backbone2, pd.cbvec2, pd.restype2, pd.sec2, pd.resnum2);
  contact_workspace cw;
  calcacont(pd.backbone1, pd.len1, pd.contnum1, pd.contlst1, contact_cutoff, pd.contdis1, cw);
  calcacont(pd.backbone2, pd.len2, pd.contnum2, pd.contlst2, contact_cutoff, pd.contdis2, cw);
  pd.mismatch_weight = 0.8;
  readaa8(pd.aa8);
  readblosum62(pd.blmat);
  set_scoring_parameters(pd, metric, sod, seqd0);
}

}  // namespace tesk::testing
