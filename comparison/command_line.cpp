/*
 * Walks the arguments once, left to right, and sends each flag to its field of the option record.
 * Options that take a value consume the next argument through the value lambda, which advances the
 * shared index. Numbers are read with the free-form reader and then range-checked, and any refusal
 * prints the help text and ends the run with the usage status. List files are read as soon as
 * their option is met. Every argument that does not start with a dash counts as a positional
 * structure name, and at most two are accepted.
 */
#include "comparison/command_line.hpp"

#include <limits>
#include <string>
#include <string_view>

#include "comparison/help_text.hpp"
#include "comparison/list_file.hpp"
#include "comparison/name_list.hpp"
#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

// Argument i (1-based) as a name field: its first 500 characters, without
// trailing blanks; an argument beyond the count is empty.
std::string argument(int argc, const char* const* argv, int i) {
  // Index 0 is the program name, so it yields empty, as does any index past the count; a value
  // option given last therefore receives an empty value.
  if (i < 1 || i >= argc || argv[i] == nullptr) return {};
  std::string_view a(argv[i]);
  // The cut comes before the trim, so an overlong argument keeps its first name_width characters,
  // and only the blanks at the end of that cut are removed.
  if (a.size() > static_cast<std::size_t>(name_width)) a = a.substr(0, name_width);
  return std::string(trim_right(a));
}

[[noreturn]] void help_and_end(int status) {
  printhelp();
  end_run(status);
}

// The reader is given a label that names the option, such as "the value of -L", for any message
// about this value.
int read_int_value(const std::string& value, std::string_view option) {
  const std::string what = "the value of " + std::string(option);
  free_form_reader r = free_form(value, {}, what);
  return static_cast<int>(read_free_int(r));
}

double read_real_value(const std::string& value, std::string_view option) {
  const std::string what = "the value of " + std::string(option);
  free_form_reader r = free_form(value, {}, what);
  return read_free_real(r);
}

void read_name_list_value(const std::string& value, std::string_view option, std::vector<std::string>& names,
                          int& count) {
  const std::string what = "the pocket names of " + std::string(option);
  // Resets the list to a single unused element 0 and the count to 0, so a repeated -pt or -pq
  // replaces the earlier list instead of extending it.
  names.assign(1, std::string());
  count = 0;
  parse_name_list(value, name_width, names, count, {}, what);
}

// Reads a list file for one side; a file that names no structure is a usage error.
void read_list_value(const std::string& file, run_list& list) {
  readlistfile(file, list);
  if (list.count == 0) {
    write_free({"Error: no structure defined in file: ", pad_right(file, name_width)});
    help_and_end(exit_usage);
  }
}

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A refused value: one line naming the option and the value as given, then
// the help text.
[[noreturn]] void refuse_value(std::string_view option, std::string_view requirement, std::string_view value) {
  // The value is echoed trimmed at both ends, so "  -3 " is shown as "-3".
  write_fixed("(A)", {"Error: " + std::string(option) + " must be " + std::string(requirement) + ", got " +
                          std::string(trim(value))});
  help_and_end(exit_usage);
}

// A length the scores can be normalised by.
void check_length(int length, std::string_view option, std::string_view value) {
  if (length <= 0) refuse_value(option, "a positive length", value);
}

// A distance scale the scores can be divided by: the scores take 1/d^2, and a
// d whose square is 0 (or subnormal, which the run's floating-point mode
// counts as 0) would turn 0/0 into a score that is not a number.
void check_distance_scale(double d, std::string_view option, std::string_view value) {
  if (d <= 0.0) refuse_value(option, "a positive distance", value);
  // A positive d can still be refused here: d = 1e-160 gives d*d = 1e-320, which is below the
  // smallest normal double (about 2.2e-308).
  if (d * d < std::numeric_limits<double>::min()) {
    refuse_value(option, "a distance whose square is not 0 in double precision", value);
  }
}

}  // namespace

void parse_command_line(int argc, const char* const* argv, option_rec& opt, positional_args& pos, run_list& templ,
                        run_list& query) {
  // The number of real arguments; a zero argc is treated like no arguments.
  const int n = argc > 0 ? argc - 1 : 0;
  int i = 0;
  // The body runs at least once. With no arguments, i = 1 reads an empty argument, and the help
  // path ends the run with status 0.
  do {
    ++i;
    const std::string fnam = argument(argc, argv, i);
    // Calling value() moves i past the consumed argument, so the loop's next step does not see it
    // again as an option.
    const auto value = [&]() {
      ++i;
      return argument(argc, argv, i);
    };

    if (fnam.empty()) {
      // No argument at all asks for the help text; an empty argument is a mistake.
      if (n > 0) write_fixed("(A)", {"Error: argument " + std::to_string(i) + " is empty"});
      help_and_end(n == 0 ? 0 : exit_usage);
    } else if (fnam == "?" || fnam == "-h") {
      help_and_end(0);
    } else if (fnam == "-L") {
      const std::string v = value();
      opt.l_given = 1;
      opt.l_value = read_int_value(v, fnam);
      check_length(opt.l_value, fnam, v);
    } else if (fnam == "-dmin") {
      const std::string v = value();
      opt.dmin_given = 1;
      opt.dmin = read_real_value(v, fnam);
      check_distance_scale(opt.dmin, fnam, v);  // it may become d0
    } else if (fnam == "-d0") {
      const std::string v = value();
      opt.d0_given = 1;
      opt.d0_value = read_real_value(v, fnam);
      check_distance_scale(opt.d0_value, fnam, v);
    } else if (fnam == "-a") {
      // Each of -a, -b and -c overwrites opt.norm, so the last one given wins.
      opt.norm = 1;
    } else if (fnam == "-b") {
      opt.norm = 2;
    } else if (fnam == "-c") {
      opt.norm = 3;
    } else if (fnam == "-m") {
      const std::string v = value();
      // The comparison is exact after trailing blanks are trimmed, so "tm " is accepted but "TM"
      // is refused.
      if (v == "tm") {
        opt.metric = 0;
      } else if (v == "is") {
        opt.metric = 1;
      } else if (v == "ps") {
        opt.metric = 2;
      } else {
        write_fixed("(3A)", {"Error: ", pad_right(v, name_width), " is not a valid option"});
        help_and_end(exit_usage);
      }
    } else if (fnam == "-sod") {
      opt.sod = 1;
    } else if (fnam == "-skipaln") {
      opt.skipaln = 1;
    } else if (fnam == "-seqd0") {
      opt.seqd0 = 1;
    } else if (fnam == "-v") {
      opt.v = read_int_value(value(), fnam);
      // Unlike the length and distance checks, an out-of-range level ends the run with the help
      // text only, without a line naming the option.
      if (!in_range(opt.v, 0, 2)) help_and_end(exit_usage);
    } else if (fnam == "-q") {
      opt.q = read_int_value(value(), fnam);
      if (!in_range(opt.q, 0, 1)) help_and_end(exit_usage);
    } else if (fnam == "-ds") {
      opt.ds = read_int_value(value(), fnam);
      if (!in_range(opt.ds, 0, 2)) help_and_end(exit_usage);
    } else if (fnam == "-fa") {
      opt.fa = read_int_value(value(), fnam);
      if (!in_range(opt.fa, 0, 1)) help_and_end(exit_usage);
    } else if (fnam == "-pvol") {
      opt.pvol = read_real_value(value(), fnam);
    } else if (fnam == "-plen") {
      opt.plen = read_int_value(value(), fnam);
    } else if (fnam == "-pt") {
      read_name_list_value(value(), fnam, opt.pt, opt.npt);
    } else if (fnam == "-pq") {
      read_name_list_value(value(), fnam, opt.pq, opt.npq);
    } else if (fnam == "-lt") {
      // The list is read at once, so an empty list ends the run even if a later argument would
      // have asked for help.
      opt.lt_file = value();
      opt.lt_given = 1;
      read_list_value(opt.lt_file, templ);
    } else if (fnam == "-lq") {
      opt.lq_file = value();
      opt.lq_given = 1;
      read_list_value(opt.lq_file, query);
    } else if (fnam == "-block") {
      // Only the file name is recorded here; the block file is not opened.
      opt.block_file = value();
      opt.block_given = 1;
    } else if (fnam.front() == '-') {
      write_free({"Error: Invalid option ", trim(fnam)});
      help_and_end(exit_usage);
    } else {
      // Names are kept 1-based in pos.pdb, so the first is at index 1 and the second at index 2; a
      // third name is refused.
      pos.npos += 1;
      if (pos.npos > 2) {
        write_free({"Error: unknown parameter ", pad_right(fnam, name_width)});
        help_and_end(exit_usage);
      }
      pos.pdb.resize(static_cast<std::size_t>(pos.npos) + 1);
      pos.pdb[static_cast<std::size_t>(pos.npos)] = fnam;
    }
  } while (i < n);

  // One list file is enough to pass, even with no positional name; without a list file, both the
  // template and the query must be named.
  if (opt.lt_given == 0 && opt.lq_given == 0 && pos.npos < 2) {
    write_fixed("(A)", {"Error: a template and a query structure are required"});
    help_and_end(exit_usage);
  }
}

}  // namespace tesk
