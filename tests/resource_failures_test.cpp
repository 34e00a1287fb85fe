// Runs that lack a resource end with a diagnostic and a failure status: a
// comparison that cannot get its memory does not abort, and a report that
// cannot be written does not pass for a finished run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tesk_run.hpp"

namespace {

struct shell_result {
  int status = -1;  // -1: ended by a signal
  std::string err;
};

// Runs tesk in the data directory through the shell, with `setup` before it
// and `redirect` for its standard output.
shell_result run_shell(const std::string& setup, const std::string& args, const std::string& redirect) {
  static const std::string dir = tesk_test::make_temp_dir();
  const std::string cmd = "cd '" + std::string(TESK_TEST_DATA) + "' && " + setup + "exec '" + TESK_BINARY + "' " +
                          args + " " + redirect + " 2>'" + dir + "/err'";
  const int raw = std::system(cmd.c_str());
  shell_result r;
  if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  r.err = tesk_test::read_file(dir + "/err");
  return r;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;  // reserves far more address space than any limit here
#else
constexpr bool address_sanitizer = false;
#endif

TEST(MemoryExhausted, EndsWithTheDiagnosticAndStatus41) {
  if (address_sanitizer) GTEST_SKIP() << "an address-space limit and AddressSanitizer do not go together";
  // 60 MB of address space: enough to start and read a structure of 5000
  // residues, far too little for the 5000 x 5000 matrices of its comparison.
  const shell_result r = run_shell("ulimit -v 60000 && ",
                                   "-pvol 1000000 edge/2k39_ca_116_models.pdb edge/2k39_ca_116_models.pdb", ">/dev/null");
  EXPECT_EQ(r.status, 41) << "-1 is a signal";
  EXPECT_NE(r.err.find("tesk: insufficient virtual memory: "), std::string::npos) << r.err;
}

TEST(ReportNotWritten, FullDeviceOrClosedOutputIsAFailure) {
  struct write_case {
    const char* what;
    std::string args, redirect;
    int status;
    std::string err;
  };
  const std::vector<write_case> cases = {
      {"full device", "structures/1ubq.pdb structures/1ubq.pdb", ">/dev/full", 1,
       "tesk: error during write: standard output: No space left on device\n"},
      {"closed output", "-h", ">&-", 1, "tesk: error during write: standard output: Bad file descriptor\n"},
      // A failure of its own keeps its status.
      {"file not found", "structures/1ubq.pdb missing.pdb", ">/dev/full", 29,
       "tesk: file not found: file 'missing.pdb': no such file\n"},
  };
  for (const write_case& c : cases) {
    const shell_result r = run_shell("", c.args, c.redirect);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
