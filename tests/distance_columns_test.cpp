/*
 * Checks the distance-column helpers against the direct per-pair formula: points are moved once by
 * a fixed rotation and shift, then each cell must equal 1/(1 + d²·r) exactly, or w/(1 + d²·r)
 * after dividing in place.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "alignment_search/distance_columns.hpp"

namespace tesk {
namespace {

// Filled two rows at a time, every cell must still be bit for bit the plain
// per-pair formula: odd and even lengths, one row, none.
TEST(DistanceColumns, EveryCellIsThePlainFormula) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> coord(-40.0, 40.0);
  std::uniform_real_distribution<double> weight(0.1, 1.0);
  const mat3 u{{{0.36, 0.48, -0.8}, {-0.8, 0.6, 0.0}, {0.48, 0.64, 0.6}}};
  const vec3 t{1.5, -2.25, 3.0};
  // With r = 1/4.7², a moved point 4.7 from q scores 1/(1 + 1) = 0.5.
  const double r = 1.0 / (4.7 * 4.7);
  for (const int len : {0, 1, 2, 3, 8, 9}) {
    SCOPED_TRACE(len);
    std::vector<vec3> coords(static_cast<std::size_t>(len) + 1);
    for (vec3& p : coords) p = {coord(rng), coord(rng), coord(rng)};
    const vec3 q{coord(rng), coord(rng), coord(rng)};
    moved_points m;
    grow_moved_points(m, len);
    move_points(u, t, coords, len, m);

    // Every buffer starts at -7.0, which no cell can hold, so any write at index len shows up.
    std::vector<double> plain(static_cast<std::size_t>(len) + 1, -7.0), weighted = plain, w = plain;
    fill_distance_column(m, len, q, r, plain.data());
    // w keeps the weights because divide_by_distance_term overwrites weighted in place.
    for (int i = 0; i < len; ++i) w[static_cast<std::size_t>(i)] = weighted[static_cast<std::size_t>(i)] = weight(rng);
    divide_by_distance_term(m, len, q, r, weighted.data());
    for (int i = 1; i <= len; ++i) {
      // Column cell k belongs to 1-based position i = k + 1.
      const auto k = static_cast<std::size_t>(i - 1);
      const double d2 = dist2(transform(u, t, coords[static_cast<std::size_t>(i)]), q);
      EXPECT_EQ(moved_dist2(m, i, q), d2);
      EXPECT_EQ(plain[k], 1.0 / (1.0 + d2 * r));
      EXPECT_EQ(weighted[k], w[k] / (1.0 + d2 * r));
    }
    EXPECT_EQ(plain[static_cast<std::size_t>(len)], -7.0) << "nothing beyond len is written";
    EXPECT_EQ(weighted[static_cast<std::size_t>(len)], -7.0);
  }
}

}  // namespace
}  // namespace tesk
