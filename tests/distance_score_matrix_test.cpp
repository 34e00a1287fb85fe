#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "alignment_search/distance_score_matrix.hpp"
#include "alignment_fixture.hpp"

namespace tesk {
namespace {

using testing::make_pair_data;

// Without pairs the raw coordinates are compared, on the scale
// max(d0min, d0 + 1.5): a pair as far apart as the scale scores 0.5.
TEST(GetScore1, ScaleAndEmptyAlignment) {
  struct row {
    double d0, d0min, scale;
  };
  for (const row r : {row{3.0, 1.0, 4.5}, row{0.5, 2.5, 2.5}, row{2.0, 3.5, 3.5}}) {
    SCOPED_TRACE(r.scale);
    const std::vector<vec3> ca1 = {{0, 0, 0}, {1, 2, 3}};
    const std::vector<vec3> ca2 = {{r.scale, 0, 0}, {0, 0, 0}, {-2, 5, 1}};
    pair_data pd = make_pair_data(ca1, ca2);
    pd.d0 = r.d0;
    pd.d0min = r.d0min;
    EXPECT_DOUBLE_EQ(d0_matrix(pd), r.scale);
    pair_fit_workspace ws;
    pos_matrix<double> score;
    for (const invmap_t& empty : {invmap_t{0, 0, 0, 0}, invmap_t{0, -1, -1, -1}}) {
      get_score1(pd, ws, empty, score);
      ASSERT_EQ(score.rows, 2);
      ASSERT_EQ(score.cols, 3);
      EXPECT_NEAR(score(1, 1), 0.5, 1e-15);
      EXPECT_EQ(score(1, 2), 1.0);
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
          EXPECT_EQ(score(i, j), 1.0 / (1.0 + dist2(ca1[i - 1], ca2[j - 1]) * (1.0 / (r.scale * r.scale))));
    }
  }
}

// Two copies of one structure, moved apart, aligned position by position:
// every aligned pair scores 1.0 up to rounding, others less. Storage past
// the len1 x len2 block is left alone.
TEST(GetScore1, IdenticalStructuresScoreOneOnTheDiagonal) {
  std::mt19937 rng(3);
  const std::vector<vec3> ca1 = testing::random_chain(12, rng);
  const std::vector<vec3> ca2 = testing::moved(ca1, testing::axis_rotation(2, 0.7), {5.0, -3.0, 20.0});
  pair_data pd = make_pair_data(ca1, ca2);
  invmap_t identity(13);
  for (int j = 1; j <= 12; ++j) identity[j] = j;
  pos_matrix<double> score;
  score.shape(20, 20);
  for (double& c : score.cells) c = -7.0;
  pair_fit_workspace ws;
  get_score1(pd, ws, identity, score);
  for (int j = 1; j <= 12; ++j) {
    for (int i = 1; i <= 12; ++i) {
      if (i == j)
        EXPECT_NEAR(score(i, j), 1.0, 1e-12);
      else
        EXPECT_LT(score(i, j), 0.9);
    }
  }
  for (std::size_t k = 12 * 12; k < score.cells.size(); ++k) ASSERT_EQ(score.cells[k], -7.0);
}

}  // namespace
}  // namespace tesk
