#pragma once
// The banner at the start of a run and the summary after loading.
#include "shared/option_rec.hpp"

namespace tesk {

void print_banner();

// The line that opens the loading phase.
void print_loading_line();

// The run summary: the pocket filters and the lengths of the two lists
// (duplicates included).
void print_run_summary(const option_rec& opt, int ntempl, int nquery);

}  // namespace tesk
