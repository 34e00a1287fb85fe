#pragma once
// Small structures built in memory for the comparison tests, and a
// comparison run without the alignment search (the -skipaln path).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "comparison/comparison_report.hpp"
#include "helix_fixture.hpp"
#include "comparison/comparison_setup.hpp"
#include "comparison/final_scores.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/geometry.hpp"
#include "shared/structure_rec.hpp"
#include "structure_input/residue_types.hpp"

namespace comparison_fixture {

struct residue {
  std::string name;  // three letters
  char chain = 'A';
  int resnum = 1;
  char icode = ' ';
};

// A side-chain direction that turns with helix_point(k).
inline tesk::vec3 helix_direction(int k) {
  const double a = tesk::testing::helix_turn * k;
  const double n = std::sqrt(1.0 + 0.09);
  return {std::cos(a) / n, std::sin(a) / n, 0.3 / n};
}

// A structure of the given residues on a helix, carried by x' = t + u x
// (directions turned by u). Pocket sections are added by the caller.
inline tesk::structure_rec helix_structure(const std::string& name, const std::vector<residue>& residues,
                                           const tesk::mat3& u = tesk::identity3, const tesk::vec3& t = {}) {
  tesk::structure_rec s;
  s.name = name;
  s.nres = static_cast<int>(residues.size());
  const auto n = residues.size() + 1;
  s.resname.assign(n, "   ");
  s.resletter.assign(n, ' ');
  s.icode.assign(n, ' ');
  s.chain.assign(n, ' ');
  s.resnum.assign(n, 0);
  s.secstr.assign(n, 1);
  s.restype.assign(n, -1);
  s.ca.assign(n, tesk::vec3{});
  s.cb.assign(n, tesk::vec3{});
  s.cbdir.assign(n, tesk::vec3{});
  for (std::size_t k = 1; k < n; ++k) {
    const residue& r = residues[k - 1];
    s.resname[k] = r.name;
    s.restype[k] = tesk::residue_type_code(r.name);
    s.resletter[k] = tesk::residue_letter(s.restype[k]);
    s.chain[k] = r.chain;
    s.icode[k] = r.icode;
    s.resnum[k] = r.resnum;
    s.ca[k] = tesk::transform(u, t, tesk::testing::helix_point(static_cast<int>(k)));
    s.cbdir[k] = tesk::rotate(u, helix_direction(static_cast<int>(k)));
    s.cb[k] = s.ca[k];
  }
  s.pkres.assign(1, {});
  s.pklen.assign(1, 0);
  s.pkvol.assign(1, 0);
  s.pkname.assign(1, {});
  return s;
}

inline void add_pocket(tesk::structure_rec& s, const std::string& name, const std::vector<int>& members) {
  std::vector<int> row(1, 0);
  row.insert(row.end(), members.begin(), members.end());
  s.pkres.push_back(row);
  s.pklen.push_back(static_cast<int>(members.size()));
  s.pkvol.push_back(100);
  s.pkname.push_back(name);
  s.npkt += 1;
}

// The storage of a comparison without the search.
struct skipped_search {
  tesk::pair_data pd;
  tesk::contact_workspace contacts;
  tesk::kernel_workspace kernel;
  tesk::comparison_lists cl;
};

// One comparison as comp2str runs it with -skipaln; returns what it printed.
inline std::string compare_without_search(skipped_search& w, const tesk::structure_rec& s1, int p1,
                                          const tesk::structure_rec& s2, int p2, tesk::option_rec& opt,
                                          tesk::align_result& result) {
  testing::internal::CaptureStdout();
  const auto start = std::chrono::steady_clock::now();
  const tesk::search_parameters sp = tesk::set_up_comparison(w.pd, w.contacts, w.cl, s1, p1, s2, p2, opt);
  tesk::identity_alignment(w.cl, w.pd.len1, w.pd.len2);
  tesk::kernel_workspace_size(w.kernel, w.pd.len1, w.pd.len2);
  tesk::final_superpositions(w.pd, w.kernel, w.cl, opt, sp, result);
  tesk::print_report(w.pd, w.kernel.cbeta, w.cl, opt, result, start);
  return testing::internal::GetCapturedStdout();
}

// The report with its running time replaced by "<time>".
inline std::string mask_time(std::string report) {
  const std::string head = "Running time: ", tail = " seconds";
  for (std::size_t at = report.find(head); at != std::string::npos; at = report.find(head, at + 1)) {
    const std::size_t from = at + head.size();
    const std::size_t to = report.find(tail, from);
    if (to == std::string::npos) break;
    report.replace(from, to - from, "<time>");
  }
  return report;
}

}  // namespace comparison_fixture
