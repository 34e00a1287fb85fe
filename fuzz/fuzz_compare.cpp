// Whole comparisons of hostile structures under any options. The input's
// first line holds command-line options, separated by blanks; the rest is a
// block file. The options go through the command line as the program reads
// them, and a run they end ends the input. The block file's first entry is the
// template, its second (or the first again) the query; the two structures and
// all their qualifying pockets are compared as the pair loop does. Structures
// are kept small so that one input takes a fraction of a second. The report
// must never hold a number that is not one, and the assignment solver's fatal
// error must not be reachable.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/command_line.hpp"
#include "comparison/pair_loop.hpp"
#include "fuzz_support.hpp"
#include "shared/float_mode.hpp"
#include "structure_input/pdb_readers.hpp"

namespace {

constexpr int max_residues = 40;
constexpr int max_pockets = 2;
constexpr std::size_t max_options = 24;

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The options of the first line, or false when the line names files (a list
// or block file option, or a '/') or holds too many words.
bool option_words(std::string_view line, std::vector<std::string>& words) {
  if (line.find('/') != std::string_view::npos || line.find('\0') != std::string_view::npos) return false;
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && line[k] == ' ') ++k;
    const std::size_t b = k;
    while (k < line.size() && line[k] != ' ') ++k;
    if (k > b) words.emplace_back(line.substr(b, k - b));
  }
  for (const std::string& w : words)
    if (w == "-lt" || w == "-lq" || w == "-block") return false;
  return words.size() <= max_options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tesk::set_flush_to_zero();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t eol = input.find('\n');
  if (eol == std::string_view::npos) return 0;
  std::vector<std::string> words{"tesk"};
  if (!option_words(input.substr(0, eol), words)) return 0;
  words.emplace_back("template");  // positional names: the structures come from the block file
  words.emplace_back("query");
  const std::string_view block = input.substr(eol + 1);
  const std::string file =
      tesk_fuzz::scratch_file("input.blk", reinterpret_cast<const std::uint8_t*>(block.data()), block.size());

  tesk::option_rec opt;
  std::vector<std::string> names;
  {
    tesk_fuzz::captured_stdout quiet;  // the help text of a bad option
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    tesk::positional_args pos;
    tesk::run_list lt, lq;
    if (tesk_fuzz::guarded([&] {
          tesk::parse_command_line(static_cast<int>(words.size()), argv.data(), opt, pos, lt, lq);
        }) >= 0)
      return 0;
  }

  std::vector<tesk::structure_rec> table(1);
  int count = 0;
  {
    tesk_fuzz::captured_stdout quiet;
    if (tesk_fuzz::guarded([&] { tesk::readpdbblock(file, count, table); }) >= 0) return 0;
  }
  if (count < 1) return 0;
  for (int k = 1; k <= std::min(count, 2); ++k) {
    const tesk::structure_rec& s = table[static_cast<std::size_t>(k)];
    if (s.nres > max_residues || s.npkt > max_pockets) return 0;
    for (int p = 1; p <= s.npkt; ++p)
      if (s.pklen[static_cast<std::size_t>(p)] > max_residues) return 0;
  }

  tesk::run_list templ, query;
  const int q = count >= 2 ? 2 : 1;
  tesk::add_run_list_entry(templ, table[1].name);
  tesk::add_run_list_entry(query, table[static_cast<std::size_t>(q)].name);
  templ.str_ind[1] = 1;
  query.str_ind[1] = q;

  std::string out;
  {
    tesk_fuzz::captured_stdout report;
    tesk_fuzz::guarded([&] { tesk::run_pair_loop(table, templ, query, opt); });
    out = report.text();
  }
  // Names come from the input: only look for words the input does not hold.
  if (input.find("LSAPR") == std::string_view::npos && out.find("LSAPR - Fatal error!") != std::string::npos)
    tesk_fuzz::fault("the assignment solver's fatal error was reached");
  const std::string in = lower(input);
  if (in.find("nan") == std::string::npos && in.find("inf") == std::string::npos) {
    const std::string low = lower(out);
    if (low.find("nan") != std::string::npos || low.find("inf") != std::string::npos)
      tesk_fuzz::fault("the report holds a number that is not one");
  }
  return 0;
}
