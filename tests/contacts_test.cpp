#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "pair_kernel/contacts.hpp"

using namespace tesk;

namespace {

// One structure's contact data, as the pair data holds it.
struct contact_data {
  std::vector<int> counts;
  pos_matrix<int> lists;
  pos_matrix<double> distances;
  contact_workspace ws;
};

void derive(contact_data& c, const std::vector<vec3>& coords, double cutoff = contact_cutoff) {
  calcacont(coords, static_cast<int>(coords.size()) - 1, c.counts, c.lists, cutoff, c.distances, c.ws);
}

double distance(const std::vector<vec3>& coords, int i, int j) {
  return std::sqrt(dist2(coords[static_cast<std::size_t>(i)], coords[static_cast<std::size_t>(j)]));
}

std::vector<int> partners(const contact_data& c, int k) {
  std::vector<int> v;
  for (int m = 1; m <= c.counts[static_cast<std::size_t>(k)]; ++m) v.push_back(c.lists(m, k));
  return v;
}

// Everything that holds for every derivation over positions 1..L.
void expect_well_formed(const contact_data& c, const std::vector<vec3>& coords, double cutoff = contact_cutoff) {
  const int L = static_cast<int>(coords.size()) - 1;
  ASSERT_EQ(c.counts.size(), coords.size());
  EXPECT_EQ(c.counts[0], 0);
  ASSERT_EQ(c.lists.rows, max_contacts);
  ASSERT_EQ(c.lists.cols, L);
  ASSERT_EQ(c.distances.rows, max_contacts);
  ASSERT_EQ(c.distances.cols, L);
  for (int k = 1; k <= L; ++k) {
    const int nk = c.counts[static_cast<std::size_t>(k)];
    ASSERT_GE(nk, 0);
    ASSERT_LE(nk, max_contacts);
    for (int m = nk + 1; m <= max_contacts; ++m) {
      ASSERT_EQ(c.lists(m, k), -1) << "slot " << m << " of " << k;
      ASSERT_EQ(c.distances(m, k), 0.0) << "slot " << m << " of " << k;
    }
    std::set<int> seen;
    double previous = -1.0;
    for (int m = 1; m <= nk; ++m) {
      const int p = c.lists(m, k);
      ASSERT_GE(p, 1);
      ASSERT_LE(p, L);
      ASSERT_NE(p, k);
      ASSERT_TRUE(seen.insert(p).second) << "partner listed twice";
      const double d = c.distances(m, k);
      EXPECT_EQ(d, distance(coords, k, p)) << "the distance of k and its m-th partner, as computed either way round";
      EXPECT_EQ(d, distance(coords, p, k));
      EXPECT_LT(d, cutoff);
      EXPECT_GE(d, previous) << "nearest first";
      previous = d;
      const std::vector<int> back = partners(c, p);
      EXPECT_NE(std::find(back.begin(), back.end(), k), back.end()) << "symmetric";
    }
  }
}

// Points in a box, 1-based.
std::vector<vec3> random_points(int L, double box, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, box);
  std::vector<vec3> v(static_cast<std::size_t>(L) + 1);
  for (int k = 1; k <= L; ++k) v[static_cast<std::size_t>(k)] = {u(gen), u(gen), u(gen)};
  return v;
}

TEST(Calcacont, ListsAreSymmetricCompleteAndNearestFirst) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<vec3> pts = random_points(60, 30.0, seed);
    contact_data c;
    derive(c, pts);
    expect_well_formed(c, pts);
    // Below the partner cap every pair closer than the cut-off is listed.
    for (int i = 1; i <= 60; ++i) {
      int within = 0;
      for (int j = 1; j <= 60; ++j)
        if (j != i && distance(pts, i, j) < contact_cutoff) ++within;
      EXPECT_EQ(c.counts[static_cast<std::size_t>(i)], within);
    }
  }
}

TEST(Calcacont, CutoffIsStrictAndCoincidentPointsAreInContact) {
  const std::vector<vec3> pts{{}, {0, 0, 0}, {15.0, 0, 0}, {0, 14.999, 0}, {0, 14.999, 0}};
  contact_data c;
  derive(c, pts);
  expect_well_formed(c, pts);
  EXPECT_EQ(distance(pts, 1, 2), 15.0);
  EXPECT_EQ(partners(c, 1), (std::vector<int>{3, 4}));
  EXPECT_EQ(partners(c, 2), (std::vector<int>{}));  // 15.0 from 1, 21.2 from 3 and 4
  EXPECT_EQ(partners(c, 3)[0], 4);  // the point at the same place comes first
  EXPECT_EQ(c.distances(1, 3), 0.0);
  EXPECT_EQ(partners(c, 4)[0], 3);
}

TEST(Calcacont, EqualDistancesKeepTheSortsOrder) {
  // Four partners of position 1 at exactly 5.0: their order is the sort's
  // order of four equal keys carrying 2, 3, 4, 5.
  const std::vector<vec3> pts{{}, {0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, {0, -5, 0}};
  contact_data c;
  derive(c, pts);
  EXPECT_EQ(partners(c, 1), (std::vector<int>{2, 4, 3, 5}));
}

TEST(Calcacont, CrowdedPositionKeepsTheFirstPartnersOfferedNotTheNearest) {
  // Position 1 at the origin; 2..201 spread over a sphere of radius 14 around
  // it; 202..251 in a small cluster 5 from it. Position 1 has 250 positions
  // within the cut-off, but the pairs (1, 2) .. (1, 201) are offered first.
  std::vector<vec3> pts(1);
  pts.push_back({0, 0, 0});
  const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
  for (int m = 0; m < 200; ++m) {
    const double z = 1.0 - 2.0 * (m + 0.5) / 200.0;
    const double r = std::sqrt(1.0 - z * z);
    pts.push_back({14.0 * r * std::cos(golden * m), 14.0 * r * std::sin(golden * m), 14.0 * z});
  }
  for (int m = 0; m < 50; ++m) pts.push_back({5.0 + 0.02 * m, 0.01 * (m % 7), 0.01 * (m % 5)});
  ASSERT_EQ(pts.size(), 252u);

  contact_data c;
  derive(c, pts);
  expect_well_formed(c, pts);
  EXPECT_EQ(c.counts[1], max_contacts);
  std::vector<int> kept = partners(c, 1);
  std::sort(kept.begin(), kept.end());
  for (int m = 0; m < 200; ++m) EXPECT_EQ(kept[static_cast<std::size_t>(m)], m + 2);
  for (int j = 202; j <= 251; ++j) {
    EXPECT_LT(distance(pts, 1, j), 15.0);  // closer than any kept partner...
    const std::vector<int> pj = partners(c, j);
    EXPECT_EQ(std::find(pj.begin(), pj.end(), 1), pj.end()) << j;  // ...yet dropped for both sides
  }
  // No other position reaches the cap: every other list is complete but for position 1.
  for (int i = 2; i <= 251; ++i) {
    int within = 0;
    for (int j = 2; j <= 251; ++j)
      if (j != i && distance(pts, i, j) < 15.0) ++within;
    if (i <= 201) ++within;  // its contact with position 1
    EXPECT_EQ(c.counts[static_cast<std::size_t>(i)], within) << i;
  }
}

TEST(Calcacont, NoOrOnePositionGivesNoContacts) {
  for (int L : {0, 1}) {
    const std::vector<vec3> pts = random_points(L, 5.0, 9);
    contact_data c;
    // Storage left by an earlier, longer structure.
    derive(c, random_points(40, 10.0, 4));
    derive(c, pts);
    expect_well_formed(c, pts);
    EXPECT_EQ(c.counts, std::vector<int>(static_cast<std::size_t>(L) + 1, 0));
  }
}

TEST(Calcacont, ShorterStructureAfterALongerOneLeavesNothingStale) {
  const std::vector<vec3> longer = random_points(90, 25.0, 5);
  const std::vector<vec3> shorter = random_points(35, 20.0, 6);
  contact_data reused;
  derive(reused, longer);
  derive(reused, shorter);
  expect_well_formed(reused, shorter);

  contact_data fresh;
  derive(fresh, shorter);
  EXPECT_EQ(reused.counts, fresh.counts);
  for (int k = 1; k <= 35; ++k) {
    EXPECT_EQ(partners(reused, k), partners(fresh, k));
    for (int m = 1; m <= max_contacts; ++m) EXPECT_EQ(reused.lists(m, k), fresh.lists(m, k));
    for (int m = 1; m <= max_contacts; ++m) EXPECT_EQ(reused.distances(m, k), fresh.distances(m, k));
  }
}

}  // namespace
