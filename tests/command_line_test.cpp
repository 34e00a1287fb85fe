// Options, name lists and positional names read from a command line that the
// program accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comparison/command_line.hpp"
#include "comparison/name_list.hpp"
#include "tesk_run.hpp"

namespace {

using tesk::option_rec;
using tesk::positional_args;
using tesk::run_list;

// Everything parse_command_line fills: the option record, the positional names, and the template
// and query run lists.
struct parsed {
  option_rec opt;
  positional_args pos;
  run_list templ, query;
};

// argv[0] is set to "tesk", so args holds only the arguments after the program name; the char
// pointers point into args, which outlives the parse call.
parsed parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"tesk"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  parsed p;
  tesk::parse_command_line(static_cast<int>(argv.size()), argv.data(), p.opt, p.pos, p.templ, p.query);
  return p;
}

// Lists are 1-based with slot 0 unused, so this copies names[1..count]; e.g. {"", "C"} with count
// 1 gives {"C"}.
std::vector<std::string> names_of(const std::vector<std::string>& names, int count) {
  return std::vector<std::string>(names.begin() + 1, names.begin() + 1 + count);
}

// With no options, the fields keep their defaults; l_given is compared with a default-constructed
// record rather than a literal.
TEST(CommandLine, DefaultsWithTwoNames) {
  const parsed p = parse({"t.pdb", "q.pdb"});
  const option_rec defaults;
  EXPECT_EQ(p.opt.metric, 2);
  EXPECT_EQ(p.opt.sod, 0);
  EXPECT_EQ(p.opt.q, 1);
  EXPECT_EQ(p.opt.fa, 1);
  EXPECT_EQ(p.opt.pvol, 100.0);
  EXPECT_EQ(p.opt.plen, 10);
  EXPECT_EQ(p.opt.npt, 0);
  EXPECT_EQ(p.opt.l_given, defaults.l_given);
  // Positional names are stored from index 1 in the order given.
  ASSERT_EQ(p.pos.npos, 2);
  EXPECT_EQ(p.pos.pdb[1], "t.pdb");
  EXPECT_EQ(p.pos.pdb[2], "q.pdb");
}

// Each option sets its fields; the value is the next argument whatever it holds.
TEST(CommandLine, OptionsSetTheirFields) {
  // Flags such as -b, -sod and -skipaln take no value, while "-pvol -5" shows that a value
  // starting with '-' is still read as the value.
  const parsed p = parse({"-L", "120", "-dmin", "0.5", "-d0", "3.25", "-b", "-m", "is", "-sod", "-skipaln",
                          "-seqd0", "-v", "0", "-q", "0", "-ds", "2", "-fa", "0", "-pvol", "-5", "-plen", "3",
                          "-block", "blk.pdb", "t.pdb", "q.pdb"});
  EXPECT_EQ(p.opt.l_given, 1);
  EXPECT_EQ(p.opt.l_value, 120);
  EXPECT_EQ(p.opt.dmin_given, 1);
  EXPECT_EQ(p.opt.dmin, 0.5);
  EXPECT_EQ(p.opt.d0_given, 1);
  EXPECT_EQ(p.opt.d0_value, 3.25);
  EXPECT_EQ(p.opt.norm, 2);
  EXPECT_EQ(p.opt.metric, 1);
  EXPECT_EQ(p.opt.sod, 1);
  EXPECT_EQ(p.opt.skipaln, 1);
  EXPECT_EQ(p.opt.seqd0, 1);
  EXPECT_EQ(p.opt.v, 0);
  EXPECT_EQ(p.opt.q, 0);
  EXPECT_EQ(p.opt.ds, 2);
  EXPECT_EQ(p.opt.fa, 0);
  EXPECT_EQ(p.opt.pvol, -5.0);
  EXPECT_EQ(p.opt.plen, 3);
  EXPECT_EQ(p.opt.block_given, 1);
  EXPECT_EQ(p.opt.block_file, "blk.pdb");
  EXPECT_EQ(p.pos.npos, 2);
}

// Leading zeros do not make a number too long: any value that fits is read.
TEST(CommandLine, WholeNumbersWithLeadingZeros) {
  // A sign and any number of leading zeros are accepted: "+0000000000000" reads as 0 and
  // "-00000000000000000007" as -7.
  const parsed p = parse({"-v", "00000000001", "-fa", "+0000000000000", "-L", "000000000000000120", "-plen",
                          "-00000000000000000007", "a", "b"});
  EXPECT_EQ(p.opt.v, 1);
  EXPECT_EQ(p.opt.fa, 0);
  EXPECT_EQ(p.opt.l_value, 120);
  EXPECT_EQ(p.opt.plen, -7);
}

// Of -a and -c, the later one leaves norm at 3; a repeated -v keeps the last value.
TEST(CommandLine, LaterOccurrenceWins) {
  const parsed p = parse({"-m", "tm", "-m", "ps", "-a", "-c", "-v", "2", "-v", "0", "-pt", "A,B", "-pt", "C",
                          "-pq", "X", "a", "b"});
  EXPECT_EQ(p.opt.metric, 2);
  EXPECT_EQ(p.opt.norm, 3);
  EXPECT_EQ(p.opt.v, 0);
  // A repeated -pt replaces the earlier list instead of adding to it: "A,B" is dropped and npt is
  // 1.
  ASSERT_EQ(p.opt.npt, 1);
  EXPECT_EQ(names_of(p.opt.pt, p.opt.npt), std::vector<std::string>({"C"}));
  EXPECT_EQ(names_of(p.opt.pq, p.opt.npq), std::vector<std::string>({"X"}));
}

TEST(CommandLine, ValueMayLookLikeAnOption) {
  // "-sod" right after -pt is consumed as the list value, so the -sod flag stays unset.
  const parsed p = parse({"-pt", "-sod", "-m", "tm", "a", "b"});
  EXPECT_EQ(p.opt.sod, 0);
  EXPECT_EQ(names_of(p.opt.pt, p.opt.npt), std::vector<std::string>({"-sod"}));

  // -lt followed by -sod reads the list file named "-sod".
  const std::string dir = tesk_test::make_temp_dir();
  // The list file is literally named "-sod" inside the temporary directory.
  tesk_test::write_file(dir + "/-sod", "x.pdb\n");
  const std::filesystem::path here = std::filesystem::current_path();
  // The relative name "-sod" is opened from the current directory, so the test moves into dir for
  // the parse and moves back right after.
  std::filesystem::current_path(dir);
  const parsed q = parse({"-lt", "-sod"});
  std::filesystem::current_path(here);
  EXPECT_EQ(q.opt.sod, 0);
  EXPECT_EQ(q.opt.lt_file, "-sod");
  // The single line of the list file becomes template 1.
  ASSERT_EQ(q.templ.count, 1);
  EXPECT_EQ(q.templ.name[1], "x.pdb");
}

TEST(CommandLine, ListFilesAndRepeatedListOption) {
  const std::string dir = tesk_test::make_temp_dir();
  tesk_test::write_file(dir + "/one.lst", "a.pdb\nb.pdb\n");
  tesk_test::write_file(dir + "/two.lst", "c.pdb P1\n");
  // -lt is given twice; -lq reads one.lst as well.
  const parsed p = parse({"-lt", dir + "/one.lst", "-lt", dir + "/two.lst", "-lq", dir + "/one.lst"});
  EXPECT_EQ(p.opt.lt_given, 1);
  EXPECT_EQ(p.opt.lq_given, 1);
  // Only the last -lt file is read: the templates hold c.pdb alone, not a.pdb and b.pdb.
  EXPECT_EQ(p.opt.lt_file, dir + "/two.lst");
  ASSERT_EQ(p.templ.count, 1);
  EXPECT_EQ(p.templ.name[1], "c.pdb");
  // Text after the name on a list line ("P1") becomes that entry's pocket selection.
  EXPECT_EQ(names_of(p.templ.pksel[1], p.templ.npksel[1]), std::vector<std::string>({"P1"}));
  ASSERT_EQ(p.query.count, 2);
  EXPECT_EQ(p.query.name[2], "b.pdb");
  // List files supply the names, so no positional names are counted.
  EXPECT_EQ(p.pos.npos, 0);
}

TEST(CommandLine, LongArgumentsKeepTheirFirst500Characters) {
  const std::string long_name(700, 'n');
  const parsed p = parse({long_name, "q.pdb"});
  EXPECT_EQ(p.pos.pdb[1], long_name.substr(0, 500));
  // A name list that reaches the end of its 500 characters without a blank
  // loses the text after its last comma.
  const std::string list = "A," + std::string(496, 'B') + ",CC";  // 501 characters: C is the 500th
  // After the cut at 500 characters the text ends "B,C" with no blank, so the trailing "C" is
  // lost, and the long run of B keeps only 30 characters.
  const parsed q = parse({"-pt", list, "a", "b"});
  EXPECT_EQ(names_of(q.opt.pt, q.opt.npt), std::vector<std::string>({"A", std::string(30, 'B')}));
}

// Label shown on failure, the input text, and the names expected from it.
struct name_list_case {
  const char* what;
  std::string value;
  std::vector<std::string> names;
};

TEST(NameList, SplitsAtCommasAndStopsAtTheFirstBlank) {
  const std::string name36 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::vector<name_list_case> cases = {
      {"one name", "P1", {"P1"}},
      {"two names", "P1,P2", {"P1", "P2"}},
      {"text after a blank ignored", "P1,P2 P3,P4", {"P1", "P2"}},
      {"36 characters keep 30", name36, {name36.substr(0, 30)}},
      {"names are kept as written", "pkt_1,PKT_1,-x", {"pkt_1", "PKT_1", "-x"}},
      {"names beyond 100 are all read", [] {
         std::string v;
         // Builds "1,2,...,150".
         for (int k = 1; k <= 150; ++k) v += (k > 1 ? "," : "") + std::to_string(k);
         return v;
       }(),
       [] {
         std::vector<std::string> n;
         for (int k = 1; k <= 150; ++k) n.push_back(std::to_string(k));
         return n;
       }()},
  };
  for (const name_list_case& c : cases) {
    // names starts with only the unused slot 0, and count starts at 0.
    std::vector<std::string> names(1);
    int count = 0;
    // 500 is the text limit; the last two arguments are passed as an empty value and a label.
    tesk::parse_name_list(c.value, 500, names, count, {}, "a test list");
    EXPECT_EQ(names_of(names, count), c.names) << c.what;
  }
}

TEST(NameList, AppendsBehindTheCallersCount) {
  // One entry is already at index 1 with count 1, so the new names land at 2 and 3.
  std::vector<std::string> names{"", "OLD"};
  int count = 1;
  tesk::parse_name_list("N1,N2", 500, names, count, {}, "a test list");
  EXPECT_EQ(names_of(names, count), std::vector<std::string>({"OLD", "N1", "N2"}));
}

}  // namespace
