// The loading phase of the whole program, as the built binary runs it.
#include <gtest/gtest.h>

#include <string>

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
  EXPECT_NE(r.err.find("file not found"), std::string::npos) << r.err;
  const std::string loading = "Loading PDB files, this could take a while ...\n";
  ASSERT_GE(r.out.size(), loading.size());
  EXPECT_EQ(r.out.substr(r.out.size() - loading.size()), loading);
}

}  // namespace
