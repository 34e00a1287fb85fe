#pragma once
#include <vector>

#include "shared/geometry.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Storage of the GLD score: the pair list of one alignment and its fit.
struct gld_workspace {
  std::vector<int> imap1, imap2;  // positions of pair k in structure 1 and structure 2
  std::vector<vec3> x, y;         // points of pair k
};

void gld_workspace_size(gld_workspace& ws, int len1, int len2);

// 1 / 3.5^2: the fixed distance scale of GLD and of the seed matrices built
// on it, whatever the comparison's d0.
inline constexpr double gld_scale = 0.08163265306122448;

// GLD: one least-squares fit of the alignment's pairs (listed by structure-2
// position), then the sum over the pairs of w / (1 + d^2 / 3.5^2), w being the
// PS pair weight under that fit for the PS metric and 1 otherwise. The
// alignment is not changed; no pair gives 0.
double get_gld(const pair_data& pd, gld_workspace& ws, const option_rec& opt, const invmap_t& invmap);

// GLD of pairs already listed in ws: imap1, imap2, x and y at 1..n, by
// increasing structure-2 position (the order get_gld lists them in).
double gld_of_listed_pairs(const pair_data& pd, gld_workspace& ws, const option_rec& opt, int n);

}  // namespace tesk
