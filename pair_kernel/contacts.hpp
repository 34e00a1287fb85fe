#pragma once
#include <array>
#include <vector>

#include "shared/geometry.hpp"
#include "shared/limits.hpp"
#include "shared/pos_matrix.hpp"

namespace tesk {

// Work storage of calcacont: one list at a time.
struct contact_workspace {
  std::array<double, max_contacts + 1> keys{};  // one list's distances, 1-based
  std::array<double, max_contacts + 1> partners{};  // one list's partner positions, 1-based
};

// The contact lists of one structure of L positions, coords[1..L] (element 0
// unused), and the C-alpha distances along them. (Only distances to contact
// partners are ever read, so no L x L distance matrix is kept.)
// - counts gets L + 1 elements, all 0 but counts[k] = the number of contact
//   partners of k; lists is shaped max_contacts x L, lists(m, k) = k's m-th
//   partner, nearest first, -1 in every slot above counts[k].
// - distances is shaped max_contacts x L: distances(m, k) = the distance of
//   k and lists(m, k), 0.0 in every slot above counts[k].
// Two positions are in contact when closer than cutoff (strictly). Pairs are
// offered in the order (1, 2), (1, 3), ..., (1, L), (2, 3), ...; a pair is
// dropped for both sides when either side already holds max_contacts
// partners, so the relation stays symmetric.
void calcacont(const std::vector<vec3>& coords, int L, std::vector<int>& counts, pos_matrix<int>& lists,
               double cutoff, pos_matrix<double>& distances, contact_workspace& ws);

}  // namespace tesk
