// Command line: every input is a list of arguments, one a line, run through
// the command line, the banner, the run lists and the loading of the named
// structures (everything before the pair loop). The target works in the
// sandbox directory, which holds a few small structure, list and block files
// the arguments can name; an argument with a '/' is not tried, so that no file
// outside the sandbox is read.
#include <unistd.h>

#include <string>
#include <vector>

#include "comparison/main_program.hpp"
#include "fuzz_support.hpp"
#include "shared/float_mode.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tesk::set_flush_to_zero();
  tesk_fuzz::silence_stdout();
  if (chdir(TESK_FUZZ_SANDBOX) != 0) tesk_fuzz::fault("cannot enter the sandbox directory");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t max_args = 40;
  if (size > 0 && data[size - 1] == '\n') --size;  // a last line may end with a newline
  std::vector<std::string> args{"tesk"};
  std::string arg;
  for (std::size_t k = 0; k <= size; ++k) {
    const char c = k < size ? static_cast<char>(data[k]) : '\n';
    if (c == '/' || c == '\0') return 0;
    if (c == '\n') {
      args.push_back(arg);
      arg.clear();
      if (args.size() > max_args) return 0;
    } else {
      arg += c;
    }
  }
  if (size == 0) args.pop_back();  // an empty input is no argument at all

  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  tesk::option_rec opt;
  tesk::run_list templ, query;
  std::vector<tesk::structure_rec> table;
  const int status = tesk_fuzz::guarded(
      [&] { tesk::prepare_run(static_cast<int>(args.size()), argv.data(), opt, templ, query, table); });
  if (status >= 0) return 0;

  // A run that goes on has a record for every entry of both lists (one list
  // may be empty: a list file and no positional name).
  for (const tesk::run_list* l : {&templ, &query}) {
    for (int k = 1; k <= l->count; ++k) {
      const int r = l->str_ind[static_cast<std::size_t>(k)];
      if (r < 1 || static_cast<std::size_t>(r) >= table.size()) tesk_fuzz::fault("list entry without its record");
    }
  }
  for (std::size_t r = 1; r < table.size(); ++r) tesk_fuzz::check_record(table[r]);
  return 0;
}
