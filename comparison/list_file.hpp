#pragma once
// List files: one structure a line, each with an optional choice of its pockets.
#include <string_view>

#include "comparison/run_lists.hpp"

namespace tesk {

// Reads the list file of the given name completely into `list`, which it
// replaces. Each line is one entry, a blank line too (an entry with an empty
// name). Words are separated by blanks and TABs; the first word is the
// structure name (its first 500 characters), the second, when present, a
// comma-separated list of pocket names; anything after it is ignored.
// A file that cannot be opened or read, a pocket name list with an empty
// name, and a name or pocket field holding a NUL byte end the run with their
// diagnostics, which name the file and the line.
void readlistfile(std::string_view file_name, run_list& list);

}  // namespace tesk
