#pragma once
// The command line: options into the option record, list files read as soon
// as their option is met, and the positional structure names.
#include "comparison/run_lists.hpp"
#include "shared/option_rec.hpp"

namespace tesk {

// Reads arguments 1..argc-1 of argv in order. `opt` must hold the defaults;
// `templ` and `query` are filled by -lt and -lq. Ends the run after the help
// text on -h, ? or no argument (status 0), after a message and/or the help
// text on a bad argument (usage status), and with a read error on an option
// value that cannot be read. Two structures must be named when no list file
// is given.
void parse_command_line(int argc, const char* const* argv, option_rec& opt, positional_args& pos, run_list& templ,
                        run_list& query);

}  // namespace tesk
