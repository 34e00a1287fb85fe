#pragma once
// C-alpha k of an ideal alpha helix: radius 2.3 Angstrom, 100 degrees and
// 1.5 Angstrom rise per residue (about 3.8 Angstrom between consecutive
// atoms). Any two of its fragments of equal length superpose exactly.
#include <cmath>

#include "shared/geometry.hpp"

namespace tesk::testing {

inline constexpr double helix_turn = 1.745329251994;  // 100 degrees in radians

inline vec3 helix_point(int k) {
  const double a = helix_turn * k;
  return {2.3 * std::cos(a), 2.3 * std::sin(a), 1.5 * k};
}

}  // namespace tesk::testing
