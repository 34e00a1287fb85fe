// The loading phase of the whole program, as the built binary runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tesk_run.hpp"

namespace {

// An empty name (a blank list-file line) never takes a loaded record, not
// even a block entry whose start line gives no name: it is a file that cannot
// be found, and the run ends while loading, before the summary.
TEST(LoadingPhase, EmptyNameNeverTakesAnUnnamedBlockEntry) {
  const std::string dir = tesk_test::make_temp_dir();
  const std::string ubq = tesk_test::read_file(std::string(TESK_TEST_DATA) + "/structures/1ubq.pdb");
  ASSERT_FALSE(ubq.empty());
  tesk_test::write_file(dir + "/unnamed.blk", "PDBSTA\n" + ubq + "PDBEND\n");
  tesk_test::write_file(dir + "/blank.lst", "\n");

  const tesk_test::run_result r = tesk_test::run_tesk(
      {"-block", "unnamed.blk", "-lt", "blank.lst", std::string(TESK_TEST_DATA) + "/structures/1ubq.pdb"}, dir);
  EXPECT_EQ(r.status, 29);
  EXPECT_EQ(r.err,
            "tesk: file not found: file 'blank.lst', line 1: the line names no structure, and a file with an empty "
            "name cannot be opened\n");
  const std::string loading = "Loading PDB files, this could take a while ...\n";
  ASSERT_GE(r.out.size(), loading.size());
  EXPECT_EQ(r.out.substr(r.out.size() - loading.size()), loading);
}

// A structure without residues ends the run while loading, and the line after
// the error names it: a structure file given by name, or a block entry.
TEST(LoadingPhase, StructureWithoutResiduesIsNamed) {
  const std::string dir = tesk_test::make_temp_dir();
  tesk_test::write_file(dir + "/hetero.pdb", "HETATM    1 ZN    ZN A 401      1.000   2.000   3.000  1.00 20.00          ZN\n");
  tesk_test::write_file(dir + "/entries.blk", "REMARK first\nPDBSTA  no atoms\nREMARK only\nPDBEND\n");
  const std::string ubq = std::string(TESK_TEST_DATA) + "/structures/1ubq.pdb";
  const std::string loading = "Loading PDB files, this could take a while ...\n";
  const std::string error = "Error: no protein residue found in your structure!\n";
  const struct {
    std::vector<std::string> args;
    std::string tail;
  } cases[] = {
      {{ubq, "hetero.pdb"}, loading + error + "Error: the structure file 'hetero.pdb' holds no C-alpha atom line\n"},
      {{"-block", "entries.blk", ubq, ubq},
       loading + error + "Error: the entry 'no atoms' of block file 'entries.blk' (line 2) holds no C-alpha atom line\n"},
  };
  for (const auto& c : cases) {
    const tesk_test::run_result r = tesk_test::run_tesk(c.args, dir);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.err, "") << c.args[1];
    ASSERT_GE(r.out.size(), c.tail.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - c.tail.size()), c.tail) << c.args[1];
  }
}

}  // namespace
