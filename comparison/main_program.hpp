#pragma once
#include <vector>

#include "comparison/run_lists.hpp"
#include "shared/option_rec.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

// The whole run, from the command line to the exit status.
int main_program(int argc, char** argv);

// The run up to its pair loop: the command line into `opt` (list files read
// as their options are met), the banner, the template and query lists, and
// the loading of every structure they name into `table` (records 1.., each
// distinct name once), with each list entry pointed at its record.
void prepare_run(int argc, const char* const* argv, option_rec& opt, run_list& templ, run_list& query,
                 std::vector<structure_rec>& table);

}  // namespace tesk
