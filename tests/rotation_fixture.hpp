#pragma once
// Rotations for the tests of the least-squares fit and the superposition search.
#include <cmath>

#include "shared/geometry.hpp"

namespace rotation_fixture {

// The rotation of the unit quaternion (w, x, y, z) made of the four values.
inline tesk::mat3 rotation_from(double w, double x, double y, double z) {
  const double s = std::sqrt(w * w + x * x + y * y + z * z);
  w /= s, x /= s, y /= s, z /= s;
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

}  // namespace rotation_fixture
