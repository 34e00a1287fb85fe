/*
 * Runs the built tesk binary through the shell: run_tesk changes into the given directory,
 * single-quotes each argument, redirects standard output and error to numbered files in one
 * scratch directory, reads them back with read_file, decodes the exit status and deletes the
 * files.
 */
#include "tesk_run.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesk_test {

namespace {

std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    // A quote ends the quoting, is added escaped, and quoting resumes: it's becomes 'it'\''s'.
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string make_temp_dir() {
  std::string templ = (std::filesystem::temp_directory_path() / "tesk_test_XXXXXX").string();
  char* made = mkdtemp(templ.data());
  return made ? std::string(made) : std::string();
}

run_result run_tesk(const std::vector<std::string>& args, const std::string& dir) {
  // The scratch directory is made on the first call and reused; counter gives each call its own
  // run0, run1, ... files.
  static const std::string scratch = make_temp_dir();
  static int counter = 0;
  const std::string base = scratch + "/run" + std::to_string(counter++);
  std::string cmd = "cd " + shell_quote(dir.empty() ? std::string(TESK_TEST_DATA) : dir) + " && " +
                    shell_quote(TESK_BINARY);
  for (const std::string& a : args) cmd += " " + shell_quote(a);
  // Standard input from /dev/null keeps the binary from waiting for input.
  cmd += " >" + shell_quote(base + ".out") + " 2>" + shell_quote(base + ".err") + " </dev/null";
  const int raw = std::system(cmd.c_str());
  run_result r;
  r.out = read_file(base + ".out");
  r.err = read_file(base + ".err");
  // Gives -1 when the shell did not exit normally, for example when it was killed by a signal.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".err");
  return r;
}

}  // namespace tesk_test
