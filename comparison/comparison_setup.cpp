/*
 * Prepares one comparison. It checks both compared lengths, sizes the pair data and the lists, and
 * copies each side's residues, either through a pocket's member list or straight from the
 * structure. It then derives contact lists from the copied coordinates, loads the residue tables
 * and stores the derived search parameters in the pair data. Copying must follow sizing, and the
 * contact lists must follow copying.
 */
#include "comparison/comparison_setup.hpp"

#include <algorithm>

#include "pair_kernel/residue_tables.hpp"
#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The record index of compared position k.
int record_index(const structure_rec& s, int p, int k) { return p > 0 ? s.pkres[at(p)][at(k)] : k; }

void check_compared_length(const structure_rec& s, int p, int length) {
  // An empty message means the list fits. Otherwise the run ends with the failure status before
  // anything is sized.
  const std::string msg = compared_length_error(s, p, length);
  if (msg.empty()) return;
  write_fixed("(A)", {msg});
  end_run(exit_failure);
}

}  // namespace

void store_search_parameters(pair_data& pd, const search_parameters& sp) {
  pd.d0min = sp.floor;
  pd.lnorm = sp.ls;
  pd.d8 = sp.d8;
  pd.contcf = sp.d8;
  // contcf takes the same value as d8, and its square is stored beside it; for example, d8 = 4
  // gives contcf_sq = 16.
  pd.contcf_sq = sp.d8 * sp.d8;
  pd.d0 = sp.d0;
  pd.d00 = sp.d00;
}

int compared_length(const structure_rec& s, int p) { return p > 0 ? s.pklen[at(p)] : s.nres; }

std::string compared_length_error(const structure_rec& s, int p, int length) {
  if (length <= max_residues) return {};
  // A pocket is named together with its structure, and p = 0 names the structure alone.
  std::string what = p > 0 ? "pocket " + s.pkname[at(p)] + " of " + s.name : "structure " + s.name;
  return "Error: " + what + " has " + std::to_string(length) + " residues; a comparison holds at most " +
         std::to_string(max_residues) + ".";
}

void copy_compared_residues(const structure_rec& rec, int p, int s, pair_data& pd, comparison_lists& cl) {
  // Any s other than 1 selects structure 2's storage.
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
    // A pocket maps compared position k to a record through pkres[p][k]. For example, if pkres[p]
    // holds 12, 40, 41 at 1..3, position 2 reads record 40; a whole structure maps k to itself.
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
    // Names longer than three characters are cut to three, and shorter ones keep blank padding, so
    // "HI" becomes "HI ".
    std::copy_n(rn.begin(), std::min<std::size_t>(rn.size(), name.size()), name.begin());
    ss[kk] = name;
    backbone[kk] = rec.ca[r];
    cbvec[kk] = rec.cbdir[r];
  }
}

search_parameters set_up_comparison(pair_data& pd, contact_workspace& contacts, comparison_lists& cl,
                                    const structure_rec& s1, int p1, const structure_rec& s2, int p2,
                                    option_rec& opt) {
  const int len1 = compared_length(s1, p1);
  const int len2 = compared_length(s2, p2);
  // Both checks run before any sizing, so an oversize list ends the run without growing storage.
  check_compared_length(s1, p1, len1);
  check_compared_length(s2, p2, len2);

  size_pair_data(pd, len1, len2);
  size_comparison_lists(cl, len1, len2);
  cl.pdbfile1 = s1.name;
  cl.pdbfile2 = s2.name;
  cl.p1 = p1;
  cl.p2 = p2;
  cl.pkname1 = p1 > 0 ? s1.pkname[at(p1)] : std::string();
  cl.pkname2 = p2 > 0 ? s2.pkname[at(p2)] : std::string();
  copy_compared_residues(s1, p1, 1, pd, cl);
  copy_compared_residues(s2, p2, 2, pd, cl);
  // The contact lists are built from the backbone points just copied, which is why they come after
  // both copies.
  calcacont(pd.backbone1, len1, pd.contnum1, pd.contlst1, contact_cutoff, pd.contdis1, contacts);
  calcacont(pd.backbone2, len2, pd.contnum2, pd.contlst2, contact_cutoff, pd.contdis2, contacts);

  // Order-free comparisons print the detailed match list.
  if (opt.sod == 0 && opt.v == 1) opt.v = 2;

  pd.mismatch_weight = 0.8;
  readaa8(pd.aa8);
  readblosum62(pd.blmat);
  // The parameters come from the two lengths and the options, after opt.v may have been raised.
  const search_parameters sp = make_search_parameters(len1, len2, opt);
  store_search_parameters(pd, sp);
  return sp;
}

void identity_alignment(comparison_lists& cl, int len1, int len2) {
  const int common = std::min(len1, len2);
  // For example, len1 = 5 and len2 = 7 align positions 1..5 with themselves and leave 6 and 7 at
  // -1.
  for (int j = 1; j <= len2; ++j) cl.invmap0[at(j)] = j <= common ? j : -1;
  cl.best_initial = -1;
  cl.reverse_order = 0;
}

}  // namespace tesk
