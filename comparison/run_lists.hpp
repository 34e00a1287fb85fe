#pragma once
// The template list and the query list of a run.
#include <string>
#include <vector>

#include "shared/option_rec.hpp"

namespace tesk {

// One side of the run: the structure names in list order, each entry's own
// pocket selection from its list-file line, and the index of its record in
// the structure table. Every vector is indexed by the entry number 1..count
// (element 0 unused); pksel[k] holds the names 1..npksel[k] (element 0 unused).
// Names are held without trailing blanks. A list read from a list file
// keeps the file's name and each entry's line, for diagnostics; a list formed
// from the command line has no source and line 0 for every entry.
struct run_list {
  int count = 0;
  std::vector<std::string> name{std::string()};
  std::vector<int> npksel{0};
  std::vector<std::vector<std::string>> pksel{std::vector<std::string>{}};
  std::vector<int> str_ind{0};
  std::string source;
  std::vector<long> line_no{0};
};

// Empties the list (count 0, no source).
void clear_run_list(run_list& list);

// Appends an entry with the given name and no pocket names; returns its number.
int add_run_list_entry(run_list& list, const std::string& name, long line_no = 0);

// The positional structure names of the command line: pdb[1..npos]
// (element 0 unused), each cut to the width of a name, without trailing blanks.
struct positional_args {
  int npos = 0;
  std::vector<std::string> pdb{std::string()};
};

// Forms the template and the query lists once the command line is read.
// Without list files the template is the first and the query the second
// positional name. A list file read for one side leaves the other side to the
// positional names, in order; with both list files the positional names are
// not used. Entries made from positional names have no pocket names.
void form_run_lists(const option_rec& opt, const positional_args& pos, run_list& templ, run_list& query);

}  // namespace tesk
