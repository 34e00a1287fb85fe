/*
 * Builds every position's contact list in two passes. The first pass offers each pair i < j in
 * order and appends pairs closer than the cutoff to both positions' lists. The second pass sorts
 * each list of two or more partners by distance with ssort, copying it through the 1-based
 * workspace arrays.
 */
#include "pair_kernel/contacts.hpp"

#include <algorithm>
#include <cmath>

#include "pair_kernel/ssort.hpp"

namespace tesk {

void calcacont(const std::vector<vec3>& coords, int L, std::vector<int>& counts, pos_matrix<int>& lists,
               double cutoff, pos_matrix<double>& distances, contact_workspace& ws) {
  counts.assign(static_cast<std::size_t>(L) + 1, 0);
  // L < 0 counts as zero positions, so nothing is filled and the loops below do not run.
  const std::size_t slots = static_cast<std::size_t>(max_contacts) * static_cast<std::size_t>(L < 0 ? 0 : L);
  lists.shape(max_contacts, L);
  std::fill_n(lists.cells.begin(), slots, -1);
  distances.shape(max_contacts, L);
  std::fill_n(distances.cells.begin(), slots, 0.0);

  for (int i = 1; i <= L; ++i) {
    const vec3& xi = coords[static_cast<std::size_t>(i)];
    for (int j = i + 1; j <= L; ++j) {
      const double dist = std::sqrt(dist2(xi, coords[static_cast<std::size_t>(j)]));
      // Both counts are checked before either is raised, so a full list on one side drops the pair
      // for both sides.
      if (dist < cutoff && counts[i] < max_contacts && counts[j] < max_contacts) {
        const int ci = ++counts[i];
        const int cj = ++counts[j];
        lists(ci, i) = j;
        lists(cj, j) = i;
        distances(ci, i) = dist;
        distances(cj, j) = dist;
      }
    }
  }

  // Partners stand in increasing position order; order them by distance.
  for (int i = 1; i <= L; ++i) {
    const int c = counts[i];
    if (c < 2) continue;
    for (int m = 1; m <= c; ++m) {
      ws.keys[m] = distances(m, i);
      ws.partners[m] = lists(m, i);
    }
    // k = 2 sorts the distances increasingly and carries the partner positions along with them.
    ssort(ws.keys.data(), ws.partners.data(), c, 2);
    for (int m = 1; m <= c; ++m) {
      distances(m, i) = ws.keys[m];
      lists(m, i) = static_cast<int>(ws.partners[m]);
    }
  }
}

}  // namespace tesk
