#pragma once
#include <string>
#include <string_view>

namespace tesk {

// Failures that end the run at once with a diagnostic on standard error.
// The value of each is the run's exit status.
enum class io_failure : int {
  file_not_found = 29,
  open_failure = 30,
  permission_denied = 9,
  end_of_file = 24,        // end-of-file during read
  read_error = 39,         // error during read
  input_conversion = 64,   // a character that cannot belong to a number in a fixed-column field
  list_syntax = 59,        // a malformed free-form value
  out_of_memory = 41,      // insufficient virtual memory
};

// Exit statuses of the failures the program reports itself on standard output.
inline constexpr int exit_usage = 2;    // a bad command line
inline constexpr int exit_failure = 1;  // any other failure the program detects
inline constexpr int exit_interrupted = 1;

// The name of a failure, as the diagnostic prints it ("file not found", ...).
std::string_view io_failure_name(io_failure f);

// Where a value was read, for diagnostics. Empty file and line 0 when unknown.
struct input_place {
  std::string_view file;
  long line = 0;
};

// Writes "tesk: <failure name>: <detail>" (with the file and line when known)
// to standard error, flushes standard output and exits with the failure's status.
[[noreturn]] void fail_io(io_failure f, std::string_view detail, const input_place& where = {});

// Flushes standard output and exits with the given status. When standard
// output could not be written in full, it says so on standard error, and a
// status 0 becomes exit_failure.
[[noreturn]] void end_run(int status);

// Makes an interrupt or a termination request end the run with status 1.
void install_signal_handlers();

#ifdef TESK_FUZZING
// In the fuzzing build a run that ends itself must not end the fuzzer's
// process: fail_io and end_run throw this instead of exiting, after writing
// the same diagnostic, and the fuzz target catches it. The normal build never
// throws it.
struct run_ended {
  int status;
};
#endif

}  // namespace tesk
