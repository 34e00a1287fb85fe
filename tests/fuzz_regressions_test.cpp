// Inputs that once broke the program or are built to break it, each run
// through the built program: it must end with the status and the message
// expected, and never crash, hang or print a number that is not one.
//
// tests/data/fuzz_regressions/ holds them by the reader they were fed to:
//   pdb/      structure files, given as template and query;
//   compare/  inputs of the whole-comparison fuzz target: a line of options,
//             then a block file whose first two entries (or its only one
//             twice) are compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tesk_run.hpp"

namespace {

namespace fs = std::filesystem;
using tesk_test::run_result;

const std::string fixture_dir = std::string(TESK_TEST_DATA) + "/fuzz_regressions";

struct regression_case {
  std::string file;               // relative to fixture_dir
  std::vector<std::string> args;  // pdb/: the whole command line; compare/: options in place of the file's
  int status;
  std::string out_has;  // a piece of standard output
  std::string err_has;  // a piece of standard error; empty: standard error stays empty
};

// A compare/ input as a command line: its options (or others in their
// place), then -block with the rest of the file and the names of its first
// two entries.
std::vector<std::string> compare_command(const std::string& path, const std::vector<std::string>& options,
                                         const std::string& scratch) {
  const std::string text = tesk_test::read_file(path);
  const std::size_t eol = text.find('\n');
  std::vector<std::string> args;
  std::istringstream words(text.substr(0, eol));
  for (std::string w; words >> w;) args.push_back(w);
  if (!options.empty()) args = options;
  const std::string block = text.substr(eol + 1);
  const std::string block_file = scratch + "/" + fs::path(path).filename().string() + ".blk";
  tesk_test::write_file(block_file, block);
  std::vector<std::string> names;
  std::istringstream lines(block);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("PDBSTA", 0) != 0) continue;
    const std::string rest = l.substr(6, 94);
    const std::size_t b = rest.find_first_not_of(' ');
    const std::size_t e = rest.find_last_not_of(' ');
    names.push_back(b == std::string::npos ? std::string() : rest.substr(b, e - b + 1));
  }
  args.insert(args.end(), {"-block", block_file, names.at(0), names.size() > 1 ? names[1] : names[0]});
  return args;
}

// "nan" or "inf", in any case, standing where a number would: after a blank,
// "=", "(" or "-" and not followed by a letter.
bool holds_non_number(const std::string& out) {
  std::string low = out;
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string word : {"nan", "inf"}) {
    for (std::size_t at = low.find(word); at != std::string::npos; at = low.find(word, at + 1)) {
      const bool starts = at == 0 || std::string_view(" =(-\n").find(low[at - 1]) != std::string_view::npos;
      const std::size_t end = at + word.size();
      const bool ends = end == low.size() || !std::isalpha(static_cast<unsigned char>(low[end]));
      if (starts && ends) return true;
    }
  }
  return false;
}

const std::vector<regression_case>& cases() {
  static const std::vector<regression_case> table = {
      // 30 residues scattered up to the ends of the coordinate fields: the
      // widening cut-offs of the search took billions of steps (16 seconds
      // for this one comparison, hours for larger ones).
      {"compare/far_coordinates", {}, 0, "Number of aligned residues", ""},
      // -d0 1e-200: 1/d0^2 is infinite, a pair at distance 0 scored 0/0 and
      // the assignment solver ended the run with its fatal error; such a
      // scale is now refused like a d0 of 0.
      {"compare/d0_square_zero", {}, 2, "Usage: tesk <options> pdbfile1 pdbfile2", ""},
      // The same structures with a scale the scores can use.
      {"compare/d0_square_zero", {"-d0", "1e-150", "-pvol", "0", "-plen", "0"}, 0, "Pocket alignment", ""},
      // Every residue at one point: degenerate fits, all distances 0.
      {"pdb/same_point.pdb", {"-pvol", "0", "-plen", "0", "-m", "is", "pdb/same_point.pdb", "pdb/same_point.pdb"}, 0,
       "IS-score = ", ""},
      // Coordinates 9999999., -999999. and 99999999, residue numbers 9999 and
      // -999, a line of 5000 columns, a carriage return, lower-case names.
      {"pdb/field_limits.pdb", {"-pvol", "0", "-plen", "0", "pdb/field_limits.pdb", "pdb/same_point.pdb"}, 0,
       "PS-score = ", ""},
      {"pdb/field_limits.pdb", {"-pvol", "0", "-plen", "0", "-sod", "-v", "2", "pdb/same_point.pdb", "pdb/field_limits.pdb"},
       0, "Pocket alignment", ""},
      // Binary bytes in the text fields of atom lines and lines of garbage between them.
      {"pdb/binary_garbage.pdb", {"-pvol", "0", "-plen", "0", "pdb/binary_garbage.pdb", "pdb/binary_garbage.pdb"}, 0,
       "PS-score = ", ""},
      // No line at all.
      {"pdb/empty.pdb", {"pdb/empty.pdb", "pdb/same_point.pdb"}, 1, "Error: no protein residue found in your structure!",
       ""},
  };
  return table;
}

TEST(FuzzRegressions, EveryInputEndsCleanly) {
  const std::string scratch = tesk_test::make_temp_dir();
  for (const regression_case& c : cases()) {
    const std::string path = fixture_dir + "/" + c.file;
    const std::vector<std::string> args =
        c.file.rfind("compare/", 0) == 0 ? compare_command(path, c.args, scratch) : c.args;
    const run_result r = tesk_test::run_tesk(args, fixture_dir);
    EXPECT_EQ(r.status, c.status) << c.file << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << c.file;
    if (c.err_has.empty()) {
      EXPECT_EQ(r.err, "") << c.file;
    } else {
      EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.file << "\n" << r.err;
    }
    EXPECT_FALSE(holds_non_number(r.out)) << c.file;
  }
}

// A fixture dropped into the directory without a case would never run.
TEST(FuzzRegressions, EveryFixtureHasItsCase) {
  std::set<std::string> named;
  for (const regression_case& c : cases()) named.insert(c.file);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(fixture_dir)) {
    if (!e.is_regular_file() || e.path().filename() == "README.md") continue;
    const std::string rel = fs::relative(e.path(), fixture_dir).generic_string();
    EXPECT_TRUE(named.count(rel) == 1) << rel << " has no case";
  }
}

}  // namespace
