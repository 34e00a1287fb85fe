#pragma once
// Helpers shared by the fuzz targets: scratch files, the guard that turns a
// run ending itself into the end of one input, captured standard output, and
// the invariants of a loaded structure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shared/run_failure.hpp"
#include "shared/structure_rec.hpp"

namespace tesk_fuzz {

// Writes the input into a file of this process's scratch directory and
// returns its path (the same path for the same tag).
std::string scratch_file(std::string_view tag, const std::uint8_t* data, std::size_t size);

// Runs `body`; a run that ends itself (run_ended) only ends the call.
// Returns the run's status, or -1 when the body returned normally.
template <class Body>
int guarded(Body&& body) {
  try {
    body();
  } catch (const tesk::run_ended& e) {
    return e.status;
  }
  return -1;
}

// Sends standard output to /dev/null (the reports are not looked at).
void silence_stdout();

// Standard output caught in memory while it is in place.
struct captured_stdout {
  captured_stdout();
  ~captured_stdout();
  // Everything written so far.
  std::string text();

 private:
  std::FILE* saved_ = nullptr;
  std::FILE* mem_ = nullptr;
  char* buf_ = nullptr;
  std::size_t len_ = 0;
};

// Stops the process with a message when a loaded record breaks the record's
// invariants (sizes, member positions, finite coordinates, unit directions).
void check_record(const tesk::structure_rec& rec);

// Ends the process with a message on standard error; libFuzzer keeps the input.
[[noreturn]] void fault(std::string_view what);

}  // namespace tesk_fuzz
