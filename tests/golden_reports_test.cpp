#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "comparison_fixture.hpp"
#include "tesk_run.hpp"

namespace {

const std::string golden_dir = std::string(TESK_TEST_DATA) + "/golden/";

// The report that follows a frame line, up to the empty line after its
// running time, with the time masked.
std::string report_after(const std::string& out, const std::string& frame) {
  const std::size_t at = out.find(frame + "\n");
  if (at == std::string::npos) return "<no " + frame + ">";
  const std::size_t begin = at + frame.size() + 1;
  const std::size_t time = out.find("Running time: ", begin);
  if (time == std::string::npos) return "<no running time>";
  const std::size_t end = out.find("\n\n", time);
  return comparison_fixture::mask_time(out.substr(begin, end + 2 - begin));
}

}  // namespace

// Two lactate dehydrogenases and their NAD pockets: the whole-structure
// alignment (sequence order, TM-score, concise alignment) and the pocket
// alignment (order-free, PS-score, seeded with the cut of the whole-structure
// alignment, match list). Every number of both reports was recomputed once,
// independently, from the PDB files and the printed rotation before the files
// were frozen; only the running time is masked.
TEST(GoldenReports, DehydrogenasesAndTheirNadPockets) {
  const tesk_test::run_result r =
      tesk_test::run_tesk({"-pt", "NAD_A352", "-pq", "NAD_A352", "structures/1a5z.pdb", "structures/1ldn.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string frame_global = std::string(25, '>') + "   Global alignment   " + std::string(26, '<');
  const std::string frame_pocket = std::string(25, '>') + "   Pocket alignment   " + std::string(26, '<');
  EXPECT_EQ(report_after(r.out, frame_global), tesk_test::read_file(golden_dir + "report_global_1a5z_1ldn.txt"));
  EXPECT_EQ(report_after(r.out, frame_pocket), tesk_test::read_file(golden_dir + "report_pocket_1a5z_1ldn_NAD.txt"));
}

namespace {

// One whole run of the built program: its arguments (run in the tests' data
// directory), the file holding its whole standard output with every running
// time masked, its exit status, and a text its standard error must hold
// (empty: standard error stays empty).
struct golden_run {
  const char* name;
  std::vector<std::string> args;
  const char* golden;
  int status;
  const char* err;
};

std::ostream& operator<<(std::ostream& os, const golden_run& c) { return os << c.name; }

const std::vector<golden_run> golden_runs = {
    // Two dehydrogenases with default options: the whole structures (sequence
    // order, TM-score, concise alignment), then every qualifying pocket of the
    // query against every one of the template (order-free, PS-score, match
    // list), each seeded with its cut of the whole-structure alignment.
    {"Default", {"structures/1a5z.pdb", "structures/1ldn.pdb"}, "run_default_1a5z_1ldn.txt", 0, ""},
    // No whole-structure alignment: the pockets start without a pre-alignment.
    {"NoGlobalAlignment", {"-fa", "0", "structures/1a5z.pdb", "structures/1ldn.pdb"}, "run_fa0_1a5z_1ldn.txt", 0, ""},
    // Sequence order for the pockets too; the whole-structure report is unchanged.
    {"SequenceOrder", {"-sod", "structures/1a5z.pdb", "structures/1ldn.pdb"}, "run_sod_1a5z_1ldn.txt", 0, ""},
    // The metric applies to the pockets; the whole structures keep the TM-score.
    {"MetricTm", {"-m", "tm", "structures/1lld.pdb", "structures/1hyh.pdb"}, "run_metric_tm_1lld_1hyh.txt", 0, ""},
    {"MetricIs", {"-m", "is", "structures/1lld.pdb", "structures/1hyh.pdb"}, "run_metric_is_1lld_1hyh.txt", 0, ""},
    // No aligned residues in any report.
    {"PrintoutNone", {"-v", "0", "structures/5mdh.pdb", "structures/1lld.pdb"}, "run_v0_5mdh_1lld.txt", 0, ""},
    // Match list for the whole structures; two structures without pockets.
    {"PrintoutDetailed",
     {"-v", "2", "structures/d1cih__.pdb", "structures/d1lfma_.pdb"},
     "run_v2_d1cih_d1lfma.txt",
     0,
     ""},
    // Pockets named on each side: a named pocket too short is left out, the
    // query's pockets come in the order of the names, not of the file.
    {"PocketNames",
     {"-pt", "NAD_A352,OXM_A351", "-pq", "NAD_A352,FBP_A353", "structures/1ldn.pdb", "structures/1a5z.pdb"},
     "run_pt_pq_1ldn_1a5z.txt",
     0,
     ""},
    // Of the twelve small pockets of 1g6c, those at the volume and length
    // limits exactly qualify; a fractional volume limit shows truncated in the
    // summary and still drops a pocket of its whole-number part.
    {"PocketFiltersAtTheLimits",
     {"-fa", "0", "-pvol", "171", "-plen", "15", "structures/1g6c.pdb", "structures/1hpv.pdb"},
     "run_pvol_plen_equal_1g6c_1hpv.txt",
     0,
     ""},
    {"PocketFiltersFractionalVolume",
     {"-fa", "0", "-v", "0", "-pvol", "150.9", "-plen", "14", "structures/1g6c.pdb", "structures/1hpv.pdb"},
     "run_pvol_fraction_1g6c_1hpv.txt",
     0,
     ""},
    // Order-free pocket searches without pre-alignment whose best alignment is
    // the fragment seed of automatic length (initial = 32), found only after
    // more than three rounds of that seed's assignment refinement: PS-score ...
    {"FragmentSeedLongRefinementPs",
     {"-fa", "0", "-v", "0", "-pt", "NAD_A352", "-pq", "IFP_F2002", "structures/1ldn.pdb", "structures/1g6c.pdb"},
     "run_fa0_v0_1ldn_1g6c_NAD_IFP.txt",
     0,
     ""},
    // ... TM-score ...
    {"FragmentSeedLongRefinementTm",
     {"-fa", "0", "-v", "0", "-m", "tm", "-pt", "NAD_A352", "-pq", "POP_E2003", "structures/1a5z.pdb",
      "structures/1g6c.pdb"},
     "run_fa0_v0_tm_1a5z_1g6c_NAD_POP.txt",
     0,
     ""},
    // ... and IS-score.
    {"FragmentSeedLongRefinementIs",
     {"-fa", "0", "-v", "0", "-m", "is", "-pt", "NAD_A352", "-pq", "POP_E2003", "structures/1a5z.pdb",
      "structures/1g6c.pdb"},
     "run_fa0_v0_is_1a5z_1g6c_NAD_POP.txt",
     0,
     ""},
    // IS-score pockets of 1ldn against 1g6c: the gapless-threading seed scores
    // under a fifth of the best so far, so its DP refinement is skipped and the
    // best alignment is credited to the later distance seed (initial = 4).
    {"ThreadingSeedBelowTheScoreGate",
     {"-fa", "0", "-v", "0", "-m", "is", "-pt", "NAD_A352", "-pq", "POP_E2003", "structures/1ldn.pdb",
      "structures/1g6c.pdb"},
     "run_fa0_v0_is_1ldn_1g6c_NAD_POP.txt",
     0,
     ""},
    // IS-score pockets where the closing assignment refinement of the best
    // alignment still raises the score after its third round: NAD of a malate
    // dehydrogenase against the HIV-1 protease inhibitor site ...
    {"ClosingRefinementMalateDehydrogenaseAndProtease",
     {"-fa", "0", "-v", "0", "-m", "is", "structures/5mdh.pdb", "structures/1hpv.pdb"},
     "run_fa0_v0_is_5mdh_1hpv.txt",
     0,
     ""},
    // ... and NAD of a lactate dehydrogenase against a pyrophosphate pocket of 1g6c.
    {"ClosingRefinementLactateDehydrogenaseAndSynthase",
     {"-fa", "0", "-v", "0", "-m", "is", "-pt", "NAD_A401", "-pq", "POP_F2003", "structures/2fm3.pdb",
      "structures/1g6c.pdb"},
     "run_fa0_v0_is_2fm3_1g6c_NAD_POP.txt",
     0,
     ""},
    // Three templates by two queries from list files, pairs 1 to 6 with the
    // queries outer; entries of a block file found by name (cytc named on both
    // sides is loaded once), a TAB before a pocket field, a third word ignored,
    // a pocket named twice compared twice.
    {"BlockFileAndListFiles",
     {"-block", "blocks/hivpr_cytc.pdb", "-lt", "lists/three_templates.lst", "-lq", "lists/two_queries.lst"},
     "run_block_and_lists.txt",
     0,
     ""},
    // A blank line of a list file names a file that cannot be found: the run
    // ends while loading, before the summary, naming the list file's line.
    {"BlankListLine",
     {"-lt", "lists/blank_line.lst", "structures/1ubq.pdb"},
     "run_list_blank_line.txt",
     29,
     "tesk: file not found: file 'lists/blank_line.lst', line 2: the line names no structure"},
    // A -pt name the second template does not bear: the first pair in full,
    // then the message and the help text.
    {"TemplatePocketMissing",
     {"-pt", "NAD_A352", "-pq", "NAD_A352", "-lt", "lists/nad_then_mdh.lst", "structures/1ldn.pdb"},
     "run_pt_missing_in_second_template.txt",
     1,
     ""},
    // A -pq name the query does not bear: the message alone, before any pair header.
    {"QueryPocketMissing",
     {"-pq", "NAD_A334", "structures/1a5z.pdb", "structures/1ldn.pdb"},
     "run_pq_missing.txt",
     1,
     ""},
};

class GoldenRuns : public ::testing::TestWithParam<golden_run> {};

TEST_P(GoldenRuns, WholeOutputAndStatus) {
  const golden_run& c = GetParam();
  const tesk_test::run_result r = tesk_test::run_tesk(c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (std::string(c.err).empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  const std::string golden = tesk_test::read_file(golden_dir + c.golden);
  ASSERT_FALSE(golden.empty()) << c.golden;
  EXPECT_EQ(comparison_fixture::mask_time(r.out), golden);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRuns, ::testing::ValuesIn(golden_runs),
                         [](const ::testing::TestParamInfo<golden_run>& info) { return std::string(info.param.name); });

// The first pair of a run that ends on a missing template pocket is the same
// as the pair compared alone: the two reports frozen above.
TEST(GoldenReports, PairBeforeAMissingPocketIsComparedInFull) {
  const std::string out = tesk_test::read_file(golden_dir + "run_pt_missing_in_second_template.txt");
  EXPECT_NE(out.find(tesk_test::read_file(golden_dir + "report_global_1a5z_1ldn.txt")), std::string::npos);
  EXPECT_NE(out.find(tesk_test::read_file(golden_dir + "report_pocket_1a5z_1ldn_NAD.txt")), std::string::npos);
  const std::string tail =
      "Error: pocket NAD_A352 not found in structures/5mdh.pdb\n" + tesk_test::read_file(golden_dir + "help.txt");
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), tail.size())), tail);
}

}  // namespace
