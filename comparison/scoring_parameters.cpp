/*
 * Derives one comparison's distance scales from the two lengths and the options.
 * make_search_parameters chains floor, lengths, d8, d0 and d00, each feeding the next.
 * final_length, final_d0 and final_search_distance give the values for the final scoring.
 */
#include "comparison/scoring_parameters.hpp"

#include <algorithm>
#include <cmath>

namespace tesk {

double d0_floor(const option_rec& opt) { return opt.dmin_given == 1 ? opt.dmin : 1.0; }

double search_length(int len1, int len2, const option_rec& opt) {
  if (opt.ds == 1) return len1;
  if (opt.ds == 2) return len2;
  return std::min(len1, len2);
}

double pair_cutoff_d8(double lmin, const option_rec& opt) {
  const double d8 = 1.5 * std::pow(lmin, 0.3) + 3.5;
  // Example: lmin 100 gives 1.5 x 3.98 + 3.5 = 9.47, cut to 8.0 when sod is 0.
  return opt.sod == 0 ? std::min(d8, 8.0) : d8;
}

bool uses_pocket_d0(const option_rec& opt) { return opt.metric == 2 || (opt.sod == 0 && opt.seqd0 == 0); }

double d0_for_length(double length, double floor, const option_rec& opt) {
  if (opt.d0_given == 1) return opt.d0_value;
  double t = floor;
  // TM rule, example L = 40: 1.24 x cbrt(25) - 1.8 = 1.83; up to L = 15 the floor stands.
  if (length > 15.0) t = 1.24 * std::cbrt(length - 15.0) - 1.8;
  if (uses_pocket_d0(opt)) {
    // The pocket rule overwrites the TM value, e.g. L = 21: 0.7 x 16^0.25 - 0.2 = 1.2; the floor
    // is imposed again at the end.
    if (length > 5.0) t = 0.7 * std::pow(length - 5.0, 0.25) - 0.2;
    t = std::max(0.5, t);
  }
  return std::max(floor, t);
}

double gl_cutoff_d00(double d0) {
  const double c = std::max(4.5, std::min(8.0, d0));
  return c * c;
}

search_parameters make_search_parameters(int len1, int len2, const option_rec& opt) {
  search_parameters sp;
  sp.floor = d0_floor(opt);
  sp.lmin = std::min(len1, len2);
  sp.ls = search_length(len1, len2, opt);
  sp.d8 = pair_cutoff_d8(sp.lmin, opt);
  sp.d0 = d0_for_length(sp.ls, sp.floor, opt);
  sp.d00 = gl_cutoff_d00(sp.d0);
  return sp;
}

double final_length(int len1, int len2, const option_rec& opt) {
  if (opt.l_given == 1) return opt.l_value;
  const double lmin = std::min(len1, len2);
  double lf = len2;
  if (opt.norm == 1) lf = (len1 + len2) * 0.5;
  else if (opt.norm == 2) lf = lmin;
  else if (opt.norm == 3) lf = std::max(len1, len2);
  return std::max(lmin, lf);
}

double final_d0(double lf, int len1, int len2, const option_rec& opt) {
  double ld = lf;
  if (opt.ds == 1) ld = len1;
  else if (opt.ds == 2) ld = len2;
  return d0_for_length(ld, 0.5, opt);
}

double final_search_distance(double d0) { return std::max(1.0, std::min(8.0, d0)); }

}  // namespace tesk
