// A run that cannot get the memory a comparison needs ends with the
// diagnostic of memory exhausted and its status, not with an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tesk_run.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;  // reserves far more address space than any limit here
#else
constexpr bool address_sanitizer = false;
#endif

TEST(MemoryExhausted, EndsWithTheDiagnosticAndStatus41) {
  if (address_sanitizer) GTEST_SKIP() << "an address-space limit and AddressSanitizer do not go together";
  const std::string dir = tesk_test::make_temp_dir();
  // 60 MB of address space: enough to start and read two 900-residue
  // structures, too little for the matrices of their comparison.
  const std::string cmd = "cd '" + std::string(TESK_TEST_DATA) + "' && ulimit -v 60000 && exec '" + TESK_BINARY +
                          "' -pvol 1000000 structures/1g6c.pdb structures/1g6c.pdb >'" + dir + "/out' 2>'" + dir +
                          "/err'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 41);
  EXPECT_NE(tesk_test::read_file(dir + "/err").find("tesk: insufficient virtual memory: "), std::string::npos)
      << tesk_test::read_file(dir + "/err");
}

}  // namespace
