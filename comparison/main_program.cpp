#include "comparison/main_program.hpp"

#include <new>
#include <string>
#include <vector>

#include "comparison/command_line.hpp"
#include "comparison/pair_loop.hpp"
#include "comparison/run_banner.hpp"
#include "comparison/run_lists.hpp"
#include "shared/float_mode.hpp"
#include "shared/limits.hpp"
#include "shared/option_rec.hpp"
#include "shared/run_failure.hpp"
#include "shared/structure_rec.hpp"
#include "structure_input/pdb_readers.hpp"

namespace tesk {

namespace {

// An entry without a name (a blank line of a list file) names nothing, not
// even a block entry whose start line gives no name: the run ends with the
// diagnostic of a file that cannot be found, naming the list file's line.
[[noreturn]] void stop_at_empty_name(const run_list& list, int k) {
  const input_place where{list.source, list.line_no[static_cast<std::size_t>(k)]};
  fail_io(io_failure::file_not_found, "the line names no structure, and a file with an empty name cannot be opened",
          where);
}

// The record of a structure name: an already loaded record of that exact
// name, or a new record read from the file of that name.
int record_of(const run_list& list, int k, std::vector<structure_rec>& table, int& nstruct) {
  const std::string& name = list.name[static_cast<std::size_t>(k)];
  if (name.empty()) stop_at_empty_name(list, k);
  for (int r = 1; r <= nstruct; ++r) {
    if (table[static_cast<std::size_t>(r)].name == name) return r;
  }
  if (nstruct >= max_structures) stop_at_structure_limit();
  ++nstruct;
  if (table.size() <= static_cast<std::size_t>(nstruct)) table.resize(static_cast<std::size_t>(nstruct) + 1);
  readpdbfilenew(name, table[static_cast<std::size_t>(nstruct)]);
  return nstruct;
}

// Reads every structure the lists name into the table (the block file's
// entries first, then the templates, then the queries, each distinct name
// once) and points the lists' entries at their records.
void load_structures(const option_rec& opt, run_list& templ, run_list& query, std::vector<structure_rec>& table) {
  int nstruct = 0;
  if (opt.block_given == 1) readpdbblock(opt.block_file, nstruct, table);
  for (int k = 1; k <= templ.count; ++k) templ.str_ind[static_cast<std::size_t>(k)] = record_of(templ, k, table, nstruct);
  for (int k = 1; k <= query.count; ++k) query.str_ind[static_cast<std::size_t>(k)] = record_of(query, k, table, nstruct);
}

}  // namespace

void prepare_run(int argc, const char* const* argv, option_rec& opt, run_list& templ, run_list& query,
                 std::vector<structure_rec>& table) {
  positional_args pos;
  parse_command_line(argc, argv, opt, pos, templ, query);

  print_banner();
  form_run_lists(opt, pos, templ, query);

  print_loading_line();
  table.assign(1, structure_rec{});  // records 1..nstruct
  load_structures(opt, templ, query, table);
}

int main_program(int argc, char** argv) {
  set_flush_to_zero();
  install_signal_handlers();

  try {
    option_rec opt;
    run_list templ, query;
    std::vector<structure_rec> table;
    prepare_run(argc, argv, opt, templ, query, table);

    print_run_summary(opt, templ.count, query.count);
    run_pair_loop(table, templ, query, opt);
  } catch (const std::bad_alloc&) {
    // The storage of a comparison is sized to its two structures; a machine
    // that cannot give it ends the run with the diagnostic of memory exhausted.
    fail_io(io_failure::out_of_memory, "no memory left for the comparison's storage");
  }
  end_run(0);
}

}  // namespace tesk
