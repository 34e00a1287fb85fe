#pragma once
// Runs the built tesk binary and captures its standard output, standard error
// and exit status, for whole-run tests.
#include <string>
#include <vector>

namespace tesk_test {

struct run_result {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs tesk with the given arguments in the given directory (the tests' data
// directory when empty).
run_result run_tesk(const std::vector<std::string>& args, const std::string& dir = "");

// The contents of a file, or an empty string when it cannot be read.
std::string read_file(const std::string& path);

// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir();

// Writes text into a file, replacing it.
void write_file(const std::string& path, const std::string& text);

}  // namespace tesk_test
