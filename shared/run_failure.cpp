/*
 * Ends the run when something fails. fail_io builds a one-line diagnostic from the failure name,
 * the file and line when known, and the detail, writes it to standard error, and passes the
 * failure's value to end_run as the exit status. end_run checks that standard output was written
 * in full, then exits, or throws run_ended in the fuzzing build. Stop signals bypass all of this
 * and end the process at once.
 */
#include "shared/run_failure.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace tesk {

std::string_view io_failure_name(io_failure f) {
  switch (f) {
    case io_failure::file_not_found: return "file not found";
    case io_failure::open_failure: return "open failure";
    case io_failure::permission_denied: return "permission to access file denied";
    case io_failure::end_of_file: return "end-of-file during read";
    case io_failure::read_error: return "error during read";
    case io_failure::input_conversion: return "input conversion error";
    case io_failure::list_syntax: return "list-directed I/O syntax error";
    case io_failure::out_of_memory: return "insufficient virtual memory";
  }
  // Reached only for a value that matches no enumerator, such as one cast from an int.
  return "error";
}

void fail_io(io_failure f, std::string_view detail, const input_place& where) {
  // Flushed first so the report printed so far comes out before the diagnostic.
  std::fflush(stdout);
  std::string msg = "tesk: ";
  msg += io_failure_name(f);
  msg += ": ";
  if (!where.file.empty()) {
    msg += "file '";
    msg += where.file;
    msg += "'";
    if (where.line > 0) msg += ", line " + std::to_string(where.line);
    msg += ": ";
  } else if (where.line > 0) {
    msg += "line " + std::to_string(where.line) + ": ";
  }
  msg += detail;
  msg += '\n';
  std::fputs(msg.c_str(), stderr);
  std::fflush(stderr);
  end_run(static_cast<int>(f));
}

void end_run(int status) {
  // A report that could not be written in full (a full disk, a closed
  // output) must not pass for a finished run.
  errno = 0;
  const bool flush_failed = std::fflush(stdout) != 0;
  // errno is saved at once because the later calls may change it.
  const int err = errno;
  if (flush_failed || std::ferror(stdout)) {
    std::string msg = "tesk: error during write: standard output";
    if (err != 0) msg += std::string(": ") + std::strerror(err);
    msg += '\n';
    std::fputs(msg.c_str(), stderr);
    std::fflush(stderr);
    if (status == 0) status = exit_failure;
  }
#ifdef TESK_FUZZING
  throw run_ended{status};
#else
  std::exit(status);
#endif
}

namespace {
// _exit skips exit handlers and stream flushing, so the handler does nothing but end the process.
extern "C" void on_stop_signal(int) { _exit(exit_interrupted); }
}  // namespace

void install_signal_handlers() {
  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
}

}  // namespace tesk
