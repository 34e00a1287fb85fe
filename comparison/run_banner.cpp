#include "comparison/run_banner.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "shared/text_layout.hpp"

namespace tesk {

namespace {

// The whole-number part of the minimal volume for its I7 field. A value too
// large for any whole number prints as the field's asterisks.
long long whole_part(double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e18) return std::numeric_limits<long long>::max();
  return static_cast<long long>(std::trunc(v));
}

}  // namespace

void print_banner() {
  const std::string stars53(53, '*');
  const std::string stars21(21, '*');
  write_free();
  write_free({stars53, stars21});
  write_free({std::string(32, ' ') + "TEsk" + std::string(17, ' ')});
  write_free({"             Structural alignment of protein pockets ", std::string(17, ' ')});
  write_free({stars53, stars21});
  write_free();
}

void print_loading_line() { write_fixed("(A)", {"Loading PDB files, this could take a while ..."}); }

void print_run_summary(const option_rec& opt, int ntempl, int nquery) {
  write_fixed("(A,/)", {"PDB files loaded"});
  write_fixed("(A,I7,A)", {"Minimal volume of pocket: ", whole_part(opt.pvol), " grid pts"});
  write_fixed("(A,I7,A)", {"Minimal length of pocket: ", opt.plen, " residues"});
  write_fixed("(A,I5,A)", {"Total number of template:   ", ntempl, " structure(s)"});
  write_fixed("(A,I5,A)", {"Total number of query:      ", nquery, " structure(s)"});
  write_free();
}

}  // namespace tesk
