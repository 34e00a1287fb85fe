#include "comparison/main_program.hpp"

#include <cstdio>
#include <vector>

#include "comparison/command_line.hpp"
#include "comparison/pair_loop.hpp"
#include "comparison/run_banner.hpp"
#include "comparison/run_lists.hpp"
#include "shared/float_mode.hpp"
#include "shared/option_rec.hpp"
#include "shared/run_failure.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

namespace {

// Reads every structure the lists name into the table (the block file's
// entries first, then the templates, then the queries, each distinct name
// once) and points the lists' entries at their records.
void load_structures(const option_rec& opt, run_list& templ, run_list& query, std::vector<structure_rec>& table) {
  (void)opt;
  (void)templ;
  (void)query;
  (void)table;
  // The structure readers are wired in here once they are part of the build.
  std::fputs("tesk: reading structures is not part of this build yet\n", stderr);
  end_run(exit_failure);
}

}  // namespace

int main_program(int argc, char** argv) {
  set_flush_to_zero();
  install_signal_handlers();

  option_rec opt;
  positional_args pos;
  run_list templ, query;
  parse_command_line(argc, argv, opt, pos, templ, query);

  print_banner();
  form_run_lists(opt, pos, templ, query);

  print_loading_line();
  std::vector<structure_rec> table(1);  // records 1..nstruct
  load_structures(opt, templ, query, table);

  print_run_summary(opt, templ.count, query.count);
  run_pair_loop(table, templ, query, opt);
  end_run(0);
}

}  // namespace tesk
