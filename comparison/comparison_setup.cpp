#include "comparison/comparison_setup.hpp"

#include <algorithm>

#include "shared/limits.hpp"

namespace tesk {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The record index of compared position k.
int record_index(const structure_rec& s, int p, int k) { return p > 0 ? s.pkres[at(p)][at(k)] : k; }

}  // namespace

int compared_length(const structure_rec& s, int p) { return p > 0 ? s.pklen[at(p)] : s.nres; }

std::string compared_length_error(const structure_rec& s, int p, int length) {
  if (length <= max_residues) return {};
  std::string what = p > 0 ? "pocket " + s.pkname[at(p)] + " of " + s.name : "structure " + s.name;
  return "Error: " + what + " has " + std::to_string(length) + " residues; a comparison holds at most " +
         std::to_string(max_residues) + ".";
}

void copy_compared_residues(const structure_rec& rec, int p, int s, pair_data& pd, comparison_lists& cl) {
  const int len = s == 1 ? pd.len1 : pd.len2;
  std::vector<vec3>& backbone = s == 1 ? pd.backbone1 : pd.backbone2;
  std::vector<vec3>& cbvec = s == 1 ? pd.cbvec1 : pd.cbvec2;
  std::vector<int>& restype = s == 1 ? pd.restype1 : pd.restype2;
  std::vector<int>& sec = s == 1 ? pd.sec1 : pd.sec2;
  std::vector<int>& resnum = s == 1 ? pd.resnum1 : pd.resnum2;
  std::vector<char>& seq = s == 1 ? cl.seq1 : cl.seq2;
  std::vector<residue_name3>& ss = s == 1 ? cl.ss1 : cl.ss2;
  std::vector<char>& chain = s == 1 ? cl.chain1 : cl.chain2;
  std::vector<char>& icode = s == 1 ? cl.icode1 : cl.icode2;
  for (int k = 1; k <= len; ++k) {
    const std::size_t r = at(record_index(rec, p, k));
    const std::size_t kk = at(k);
    chain[kk] = rec.chain[r];
    icode[kk] = rec.icode[r];
    restype[kk] = rec.restype[r];
    sec[kk] = rec.secstr[r];
    seq[kk] = rec.resletter[r];
    resnum[kk] = rec.resnum[r];
    residue_name3 name{' ', ' ', ' '};
    const std::string& rn = rec.resname[r];
    std::copy_n(rn.begin(), std::min<std::size_t>(rn.size(), name.size()), name.begin());
    ss[kk] = name;
    backbone[kk] = rec.ca[r];
    cbvec[kk] = rec.cbdir[r];
  }
}

void identity_alignment(comparison_lists& cl, int len1, int len2) {
  const int common = std::min(len1, len2);
  for (int j = 1; j <= len2; ++j) cl.invmap0[at(j)] = j <= common ? j : -1;
  cl.best_initial = -1;
  cl.reverse_order = 0;
}

}  // namespace tesk
