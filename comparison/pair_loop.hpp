#pragma once
// The loop over structure pairs and pocket pairs.
#include <string>
#include <vector>

#include "comparison/run_lists.hpp"
#include "shared/option_rec.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

// The header printed before the comparisons of one structure pair.
void print_pair_header(int pair_no, int npk1, const std::string& templ_name, int npk2, const std::string& query_name);

// Runs every structure pair: queries in the outer loop, templates in the
// inner one. `table` holds the loaded structures 1..n (element 0 unused) and
// the lists' str_ind point into it. The query's pockets are chosen once per
// query, the template's for every pair; a pocket name a structure does not
// bear ends the run there.
void run_pair_loop(const std::vector<structure_rec>& table, const run_list& templ, const run_list& query,
                   const option_rec& opt);

}  // namespace tesk
