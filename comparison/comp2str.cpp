/*
 * Runs one comparison in a fixed order. Set-up fills the pair data and the lists and returns the
 * scoring parameters. Then either the search or the identity alignment fills cl.invmap0, and the
 * final superpositions and the report both read that alignment.
 */
#include "comparison/comp2str.hpp"

#include <chrono>

#include "alignment_search/super_align.hpp"
#include "comparison/comparison_report.hpp"
#include "comparison/comparison_setup.hpp"
#include "comparison/comparison_workspace.hpp"
#include "comparison/final_scores.hpp"

namespace tesk {

void comp2str(comparison_workspace& cw, const structure_rec& s1, int p1, const structure_rec& s2, int p2,
              option_rec& opt, align_result& result, const aligned_pairs_rec& prealn) {
  // The clock starts before set-up, so the reported time covers the set-up, the search and the
  // report assembly.
  const auto start = std::chrono::steady_clock::now();
  pair_data& pd = cw.pd;
  comparison_lists& cl = cw.lists;

  const search_parameters sp = set_up_comparison(pd, cw.contacts, cl, s1, p1, s2, p2, opt);
  if (opt.skipaln == 0) {
    size_search_workspace(cw.search, pd.len1, pd.len2);
    super_align(pd, cw.search, cl.invmap0, opt, opt.sod, opt.q, cl.best_initial, cl.reverse_order, prealn);
  } else {
    identity_alignment(cl, pd.len1, pd.len2);
  }

  kernel_workspace_size(cw.kernel, pd.len1, pd.len2);
  final_superpositions(pd, cw.kernel, cl, opt, sp, result);
  print_report(pd, cw.kernel.cbeta, cl, opt, result, start);
}

}  // namespace tesk
