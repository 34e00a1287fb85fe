/*
 * Runs a callable in a forked child whose standard output and error go to fresh files in a scratch
 * directory, then waits, reads both files back, deletes them and reports the child's exit status.
 */
#include "child_capture.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace tesk_test {

run_result run_in_child(const std::function<void()>& body) {
  static const std::string scratch = make_temp_dir();
  static int counter = 0;
  // The counter keeps each call's file names distinct.
  const std::string base = scratch + "/child" + std::to_string(counter++);
  const std::string out_path = base + ".out";
  const std::string err_path = base + ".err";

  // Nothing buffered in the parent may be written twice.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    body();
    std::cout.flush();
    std::fflush(nullptr);
    // _exit does not flush stdio, hence the flushes above; it also skips the exit handlers
    // inherited from the parent.
    _exit(0);
  }
  run_result r;
  int raw = 0;
  if (pid < 0 || waitpid(pid, &raw, 0) != pid) return r;
  // A child ended by a signal reports -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read_file(out_path);
  r.err = read_file(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return r;
}

}  // namespace tesk_test
