/*
 * Drives the run: queries in the outer loop, templates in the inner one. For each pair it prints a
 * header and, with -fa 1, runs the whole-structure comparison into fullout. It then compares every
 * qualifying query pocket with every qualifying template pocket. Each pocket comparison receives a
 * pre-alignment that mkprealn cuts out of fullout.aln. One comparison_workspace and one option
 * copy are shared by all these comparisons.
 */
#include "comparison/pair_loop.hpp"

#include "comparison/comp2str.hpp"
#include "comparison/comparison_workspace.hpp"
#include "comparison/pocket_choice.hpp"
#include "shared/result_records.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

// Frame lines of 25 + 22 + 26 = 73 characters, printed above each global or pocket comparison.
const std::string global_frame = std::string(25, '>') + "   Global alignment   " + std::string(26, '<');
const std::string pocket_frame = std::string(25, '>') + "   Pocket alignment   " + std::string(26, '<');

}  // namespace

void print_pair_header(int pair_no, int npk1, const std::string& templ_name, int npk2, const std::string& query_name) {
  // The pair number goes through the "(I)" format and is trimmed, so the banner carries no padding
  // blanks.
  const std::string numstr(trim(format_into_text("(I)", {pair_no})));
  write_fixed("(3A)", {"============== Structure Pair ", numstr, " =============="});
  write_free();
  write_fixed("(A,I3,2A)", {"Found ", npk1, " qualifying pockets in ", trim_right(templ_name)});
  write_fixed("(A,I3,2A)", {"Found ", npk2, " qualifying pockets in ", trim_right(query_name)});
  write_free();
}

void run_pair_loop(const std::vector<structure_rec>& table, const run_list& templ, const run_list& query,
                   const option_rec& opt) {
  int pair_no = 0;
  std::vector<int> pk1, pk2;
  int npk1 = 0, npk2 = 0;
  align_result fullout;  // the whole-structure result of the current pair; 0 pairs with -fa 0
  align_result pkout;
  aligned_pairs_rec prealn;
  option_rec opt_tmp;
  comparison_workspace cw;  // reused by every comparison of the run

  for (int k = 1; k <= query.count; ++k) {
    const auto qk = static_cast<std::size_t>(k);
    const structure_rec& struct2 = table[static_cast<std::size_t>(query.str_ind[qk])];
    // The query's pockets are chosen here, once per query, before the template loop begins.
    choose_pockets(struct2, query.name[qk], query.pksel[qk], query.npksel[qk], opt, pair_side::query, pk2, npk2);

    for (int j = 1; j <= templ.count; ++j) {
      const auto tj = static_cast<std::size_t>(j);
      const structure_rec& struct1 = table[static_cast<std::size_t>(templ.str_ind[tj])];
      choose_pockets(struct1, templ.name[tj], templ.pksel[tj], templ.npksel[tj], opt, pair_side::templ, pk1, npk1);

      pair_no += 1;
      print_pair_header(pair_no, npk1, templ.name[tj], npk2, query.name[qk]);

      if (opt.fa == 1) {
        // The whole structures are always aligned in sequence order with the TM-score.
        opt_tmp = opt;
        opt_tmp.sod = 1;
        opt_tmp.metric = 0;
        // The whole-structure comparison is given an empty pre-alignment.
        prealn.nali = 0;
        write_fixed("(A)", {global_frame});
        comp2str(cw, struct1, 0, struct2, 0, opt_tmp, fullout, prealn);
        write_free();
      }

      // Resets the copy so the pocket comparisons use the user's sod and metric rather than the
      // global overrides.
      opt_tmp = opt;
      for (int qi = 1; qi <= npk2; ++qi) {
        const int qp = pk2[static_cast<std::size_t>(qi)];
        for (int ti = 1; ti <= npk1; ++ti) {
          const int tp = pk1[static_cast<std::size_t>(ti)];
          write_fixed("(A)", {pocket_frame});
          // Cuts the current pair's whole-structure alignment down to this template pocket and
          // query pocket, renumbered to positions within the two pockets.
          mkprealn(fullout.aln, struct1, tp, struct2, qp, prealn);
          comp2str(cw, struct1, tp, struct2, qp, opt_tmp, pkout, prealn);
          write_free();
        }
      }
    }
  }
}

}  // namespace tesk
