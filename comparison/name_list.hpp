#pragma once
// Comma-separated lists of pocket names, as given with -pt and -pq and in the
// pocket field of a list-file line.
#include <string>
#include <string_view>
#include <vector>

#include "shared/limits.hpp"
#include "shared/run_failure.hpp"

namespace tesk {

// Reads the names of `value`, taken as a blank-padded field of `field_width`
// characters, into names[count + 1], names[count + 2], ... (element 0 of
// `names` unused; the vector grows as needed), raising `count` by one for each.
// The scan runs from the first position: a comma closes a name; the first
// blank closes the last name and ends the scan (what follows is ignored); when
// the field ends without a blank, the text after the last comma is dropped.
// Each name is read as one free-form text value and keeps its first 30
// characters. An empty name (a leading, doubled or trailing comma, or a value
// that starts with a blank) ends the run with the missing-value read error;
// `where` and `what` name the value in that diagnostic.
void parse_name_list(std::string_view value, std::size_t field_width, std::vector<std::string>& names, int& count,
                     const input_place& where, std::string_view what);

}  // namespace tesk
