/*
 * Builds the whole report as one string and writes it with a single fwrite. report_text assembles
 * the lines in a fixed order and picks the aligned-residue section by opt.v; print_report then
 * adds the elapsed time. The match list walks the kept pairs, looks up each pair's residues
 * through m1 and m2, and takes the side-chain vector by structure-1 position.
 */
#include "comparison/comparison_report.hpp"

#include <cstdio>

#include "comparison/report_lines.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

std::string match_list(const pair_data& pd, const std::vector<vec3>& cbeta, const comparison_lists& cl) {
  std::string out = match_list_header();
  // Only the first nkept pairs, the ones kept after the cut, are listed. pair_dist is indexed by
  // pair k, while the residue fields are indexed by position i or j.
  for (int k = 1; k <= cl.nkept; ++k) {
    const int i = cl.m1[at(k)], j = cl.m2[at(k)];
    const match_residue r1{cl.chain1[at(i)], pd.resnum1[at(i)], cl.icode1[at(i)], cl.seq1[at(i)]};
    const match_residue r2{cl.chain2[at(j)], pd.resnum2[at(j)], cl.icode2[at(j)], cl.seq2[at(j)]};
    const double cosine = ps_direction_cosine(pd, i, j, cbeta[at(i)]);
    const std::string_view note = match_note(r1.letter, r2.letter, pd.restype1[at(i)], pd.restype2[at(j)], pd.aa8);
    out += match_row(k, r1, r2, cl.pair_dist[at(k)], cosine, note);
  }
  out += format_free();
  return out;
}

}  // namespace

std::string report_text(const pair_data& pd, const std::vector<vec3>& cbeta, comparison_lists& cl,
                        const option_rec& opt, const align_result& result) {
  std::string out = structure_line(1, cl.pdbfile1, pd.len1, cl.p1, cl.pkname1);
  out += structure_line(2, cl.pdbfile2, pd.len2, cl.p2, cl.pkname2);
  out += format_free();
  out += score_line(result.measure, result.final_score, opt.metric, result.pvalue, result.zscore);
  out += aligned_count_lines(cl.nkept, result.rmsd, result.seqid);
  if (cl.nkept >= 3) out += rotation_lines(cl.u, cl.t);
  if (opt.v == 1) {
    // The concise lines are written into cl's strings, which is why cl is taken non-const; opt.v =
    // 0 prints neither section.
    build_concise_alignment(cl.seq1.data(), pd.len1, cl.seq2.data(), pd.len2, cl.m1.data(), cl.m2.data(),
                            cl.pair_dist.data(), cl.nkept, cl.aseq1, cl.aseq2, cl.aseq3);
    out += concise_alignment_text(cl.aseq1, cl.aseq3, cl.aseq2);
  } else if (opt.v == 2) {
    out += match_list(pd, cbeta, cl);
  }
  out += scoring_parameters_line(cl.lf, pd.d0);
  out += search_mode_line(opt.sod);
  out += best_seed_line(result.best_initial);
  out += blosum_line(result.blosum_sum, result.blosum_pos);
  return out;
}

void print_report(const pair_data& pd, const std::vector<vec3>& cbeta, comparison_lists& cl, const option_rec& opt,
                  const align_result& result, std::chrono::steady_clock::time_point start) {
  std::string report = report_text(pd, cbeta, cl, opt, result);
  // Elapsed time is measured after the report text is built, so the text's own assembly is
  // included in it.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  report += running_time_lines(elapsed.count());
  std::fwrite(report.data(), 1, report.size(), stdout);
}

}  // namespace tesk
