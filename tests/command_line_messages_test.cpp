// Messages, help text and exit statuses of the command line, as the built
// program prints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tesk_run.hpp"

namespace {

using tesk_test::run_result;
using tesk_test::run_tesk;

const std::string& help_text() {
  static const std::string golden = tesk_test::read_file(std::string(TESK_TEST_DATA) + "/golden/help.txt");
  return golden;
}

std::string padded(const std::string& s, std::size_t width) {
  std::string f = s.substr(0, width);
  f.resize(width, ' ');
  return f;
}

// A free-layout line whose second value is a 500-character field: the first
// value on a line of its own, then the field in pieces of 79 characters.
std::string free_line_with_field(const std::string& head, const std::string& field) {
  std::string s = " " + head + "\n";
  const std::string f = padded(field, 500);
  for (std::size_t k = 0; k < f.size(); k += 79) s += " " + f.substr(k, 79) + "\n";
  return s;
}

// A directory with the list files the cases name.
const std::string& list_dir() {
  static const std::string dir = [] {
    const std::string d = tesk_test::make_temp_dir();
    tesk_test::write_file(d + "/empty.lst", "");
    tesk_test::write_file(d + "/two.lst", "a.pdb\nb.pdb P1,P2\n");
    return d;
  }();
  return dir;
}

struct message_case {
  const char* what;
  std::vector<std::string> args;
  std::string out;  // the whole standard output
  int status;
};

TEST(CommandLineMessages, MessageHelpTextAndStatus) {
  const std::string long_value(600, 'v');
  const std::vector<message_case> cases = {
      // Bad -m value: one fixed line of 529 characters holding the whole 500-character field.
      {"-m TM", {"-m", "TM", "a", "b"}, "Error: " + padded("TM", 500) + " is not a valid option\n" + help_text(), 2},
      {"-m last", {"a", "b", "-m"}, "Error: " + padded("", 500) + " is not a valid option\n" + help_text(), 2},
      {"-m long value", {"-m", long_value}, "Error: " + padded(long_value, 500) + " is not a valid option\n" + help_text(), 2},
      // A list file that names no structure, for either side.
      {"-lt empty", {"-lt", "empty.lst", "a"},
       free_line_with_field("Error: no structure defined in file: ", "empty.lst") + help_text(), 2},
      {"-lq empty", {"-lt", "two.lst", "-lq", "empty.lst"},
       free_line_with_field("Error: no structure defined in file: ", "empty.lst") + help_text(), 2},
      // Invalid options.
      {"unknown option", {"a", "-x", "b"}, " Error: Invalid option -x\n" + help_text(), 2},
      {"dash alone", {"-"}, " Error: Invalid option -\n" + help_text(), 2},
      {"value joined to option", {"-v2", "a", "b"}, " Error: Invalid option -v2\n" + help_text(), 2},
      {"option words are case-sensitive", {"-SOD", "a", "b"}, " Error: Invalid option -SOD\n" + help_text(), 2},
      // A third positional name, also when list files are given.
      {"third name", {"a", "b", "c"}, free_line_with_field("Error: unknown parameter ", "c") + help_text(), 2},
      {"third name with lists", {"-lt", "two.lst", "-lq", "two.lst", "x", "y", "z"},
       free_line_with_field("Error: unknown parameter ", "z") + help_text(), 2},
      // Values out of range: the help text alone.
      {"-v 3", {"-v", "3", "a", "b"}, help_text(), 2},
      {"-v -1", {"-v", "-1", "a", "b"}, help_text(), 2},
      {"-q -1", {"-q", "-1", "a", "b"}, help_text(), 2},
      {"-q 2", {"-q", "2", "a", "b"}, help_text(), 2},
      {"-ds 3", {"-ds", "3", "a", "b"}, help_text(), 2},
      {"-fa 2", {"-fa", "2", "a", "b"}, help_text(), 2},
      // A length or a distance scale the scores cannot use: a line naming the
      // option and the value as given, then the help text.
      {"-L 0", {"-L", "0", "a", "b"}, "Error: -L must be a positive length, got 0\n" + help_text(), 2},
      {"-L -5", {"-L", "-5", "a", "b"}, "Error: -L must be a positive length, got -5\n" + help_text(), 2},
      {"-L +000", {"-L", "+000", "a", "b"}, "Error: -L must be a positive length, got +000\n" + help_text(), 2},
      {"-d0 0", {"-d0", "0", "a", "b"}, "Error: -d0 must be a positive distance, got 0\n" + help_text(), 2},
      {"-d0 -1.5", {"-d0", "-1.5", "a", "b"}, "Error: -d0 must be a positive distance, got -1.5\n" + help_text(), 2},
      {"-dmin 0", {"-dmin", "0.0", "a", "b"}, "Error: -dmin must be a positive distance, got 0.0\n" + help_text(), 2},
      // A distance scale whose square is 0 in double precision (1/d^2 would be
      // infinite, and 0/0 a score that is not a number), or subnormal.
      {"-d0 1e-200", {"-d0", "1e-200", "a", "b"},
       "Error: -d0 must be a distance whose square is not 0 in double precision, got 1e-200\n" + help_text(), 2},
      {"-d0 1e-160", {"-d0", "1e-160", "a", "b"},
       "Error: -d0 must be a distance whose square is not 0 in double precision, got 1e-160\n" + help_text(), 2},
      {"-dmin 1e-300", {"-dmin", "1e-300", "a", "b"},
       "Error: -dmin must be a distance whose square is not 0 in double precision, got 1e-300\n" + help_text(), 2},
      // The first refused value ends the run.
      {"-dmin 0 before -L 0", {"-dmin", "0", "-L", "0", "a", "b"},
       "Error: -dmin must be a positive distance, got 0\n" + help_text(), 2},
      // Too few structures without list files.
      {"one name", {"a"}, "Error: a template and a query structure are required\n" + help_text(), 2},
      {"options only", {"-sod", "-pt", "P1"}, "Error: a template and a query structure are required\n" + help_text(), 2},
      // The help text asked for, anywhere on the line.
      {"-h after names", {"a", "b", "-h"}, help_text(), 0},
      {"? first", {"?", "a", "b"}, help_text(), 0},
      {"-h before a bad option", {"-h", "-x"}, help_text(), 0},
      // An empty argument is a mistake, not a request for help.
      {"empty argument", {"a", "", "b"}, "Error: argument 2 is empty\n" + help_text(), 2},
      {"empty first argument", {"", "a", "b"}, "Error: argument 1 is empty\n" + help_text(), 2},
      {"blank argument after a value", {"-v", "1", "a", "b", "   "}, "Error: argument 5 is empty\n" + help_text(), 2},
      // The first problem met ends the run.
      {"bad option before bad -m", {"-x", "-m", "TM"}, " Error: Invalid option -x\n" + help_text(), 2},
  };
  for (const message_case& c : cases) {
    const run_result r = run_tesk(c.args, list_dir());
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

TEST(CommandLineMessages, BadMValueLineIs529Characters) {
  const run_result r = run_tesk({"-m", "TM", "a", "b"});
  EXPECT_EQ(r.out.find('\n'), 529u);
}

struct read_error_case {
  const char* what;
  std::vector<std::string> args;
  int status;
  std::string diagnostic;  // part of the standard-error text
};

// A value that cannot be read ends the run at once: no help text, nothing on
// standard output, the read error's own status.
TEST(CommandLineMessages, UnreadableValuesEndWithReadError) {
  const std::vector<read_error_case> cases = {
      {"-v last", {"a", "b", "-v"}, 24, "end-of-file during read"},
      {"-L last", {"a", "b", "-L"}, 24, "end-of-file during read"},
      {"-plen last", {"a", "b", "-plen"}, 24, "end-of-file during read"},
      {"-pvol last", {"a", "b", "-pvol"}, 24, "end-of-file during read"},
      {"-v letter", {"-v", "x", "a", "b"}, 59, "list-directed I/O syntax error"},
      {"-L real", {"-L", "1.5", "a", "b"}, 59, "list-directed I/O syntax error"},
      {"-pvol word", {"-pvol", "abc", "a", "b"}, 59, "list-directed I/O syntax error"},
      {"-d0 infinite", {"-d0", "1e999", "a", "b"}, 59, "list-directed I/O syntax error"},
      {"-dmin word", {"-dmin", "x1", "a", "b"}, 59, "list-directed I/O syntax error"},
      {"-pt A,,B", {"-pt", "A,,B", "a", "b"}, 24, "end-of-file during read"},
      {"-pt trailing comma", {"-pt", "A,", "a", "b"}, 24, "end-of-file during read"},
      {"-pt leading comma", {"-pt", ",A", "a", "b"}, 24, "end-of-file during read"},
      {"-pq last", {"a", "b", "-pq"}, 24, "end-of-file during read"},
      {"-pt leading blank", {"-pt", " A", "a", "b"}, 24, "end-of-file during read"},
      {"-lt last", {"a", "-lt"}, 29, "file not found"},
      {"-lt missing file", {"-lt", "no_such.lst", "a"}, 29, "file not found"},
      {"-lq missing file", {"-lq", "no_such.lst"}, 29, "file not found"},
  };
  for (const read_error_case& c : cases) {
    const run_result r = run_tesk(c.args, list_dir());
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find(c.diagnostic), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
