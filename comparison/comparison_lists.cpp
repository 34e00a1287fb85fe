/*
 * Resizes and blanks every per-comparison list, so nothing from the previous comparison survives.
 * Per-position lists get len + 1 entries, and pair lists get max(len1, len2) + 1.
 */
#include "comparison/comparison_lists.hpp"

#include <algorithm>

namespace tesk {

void size_comparison_lists(comparison_lists& cl, int len1, int len2) {
  const auto n1 = static_cast<std::size_t>(len1) + 1;
  const auto n2 = static_cast<std::size_t>(len2) + 1;
  const auto np = static_cast<std::size_t>(std::max(len1, len2)) + 1;  // pairs listed from either side
  cl.seq1.assign(n1, ' ');
  cl.seq2.assign(n2, ' ');
  cl.ss1.assign(n1, residue_name3{' ', ' ', ' '});
  cl.ss2.assign(n2, residue_name3{' ', ' ', ' '});
  cl.chain1.assign(n1, ' ');
  cl.chain2.assign(n2, ' ');
  cl.icode1.assign(n1, ' ');
  cl.icode2.assign(n2, ' ');
  // Both alignment lists start fully unaligned (-1), and the search or the identity alignment
  // fills them in afterwards.
  cl.invmap0.assign(n2, -1);
  cl.invmap0_r.assign(n1, -1);
  cl.m1.assign(np, 0);
  cl.m2.assign(np, 0);
  cl.xtm1.assign(np, vec3{});
  cl.xtm2.assign(np, vec3{});
  cl.pair_dist.assign(np, 0.0);
  cl.fit1.assign(np, vec3{});
  cl.npairs = 0;
  cl.nkept = 0;
}

}  // namespace tesk
