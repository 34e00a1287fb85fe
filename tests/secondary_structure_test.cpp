#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "helix_fixture.hpp"
#include "structure_input/secondary_structure.hpp"

using namespace tesk;

namespace {

// C-alpha trace of an ideal alpha helix of n residues. Index 0 unused.
std::vector<vec3> ideal_helix(int n) {
  std::vector<vec3> ca(static_cast<std::size_t>(n + 1));
  for (int i = 1; i <= n; ++i) ca[i] = tesk::testing::helix_point(i);
  return ca;
}

// Codes as a digit string, position 1 first.
std::string as_text(const std::vector<int>& s, int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += static_cast<char>('0' + s[i]);
  return t;
}

std::string smoothed(const std::string& raw) {
  const int n = static_cast<int>(raw.size());
  std::vector<int> s(static_cast<std::size_t>(n + 1), 0);
  for (int i = 1; i <= n; ++i) s[i] = raw[static_cast<std::size_t>(i - 1)] - '0';
  smooth_secstr(n, s);
  return as_text(s, n);
}

// Raw code of residue 3 of five C-alpha atoms.
int raw_code_of_middle(const std::vector<vec3>& five) {
  std::vector<int> s(6, 0);
  assign_raw_secstr(5, five, s);
  EXPECT_EQ(s[1], sec_coil);
  EXPECT_EQ(s[2], sec_coil);
  EXPECT_EQ(s[4], sec_coil);
  EXPECT_EQ(s[5], sec_coil);
  return s[3];
}

TEST(SecondaryStructure, IdealHelixIsHelixInsideCoilAtBothEnds) {
  for (const int n : {7, 8, 12, 40}) {
    std::vector<int> sec;
    calcsecstruct(n, ideal_helix(n), sec);
    ASSERT_EQ(sec.size(), static_cast<std::size_t>(n + 1));
    std::string want = "11" + std::string(static_cast<std::size_t>(n - 4), '2') + "11";
    EXPECT_EQ(as_text(sec, n), want) << "n = " << n;
  }
}

TEST(SecondaryStructure, HelixOfOneOrTwoResiduesIsSmoothedAway) {
  // Five or six helix atoms give a helix of one or two residues in the middle.
  for (const int n : {5, 6}) {
    std::vector<int> sec;
    calcsecstruct(n, ideal_helix(n), sec);
    EXPECT_EQ(as_text(sec, n), std::string(static_cast<std::size_t>(n), '1')) << "n = " << n;
  }
}

TEST(SecondaryStructure, FewerThanFiveResiduesAreCoil) {
  for (const int n : {0, 1, 2, 3, 4}) {
    std::vector<int> sec{7, 7, 7};  // stale contents must not survive
    calcsecstruct(n, ideal_helix(n), sec);
    ASSERT_EQ(sec.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(as_text(sec, n), std::string(static_cast<std::size_t>(n), '1')) << "n = " << n;
  }
}

TEST(SecondaryStructure, ExtendedStrandAndTurn) {
  // Zigzag strand: 3.8 A steps, about 6.5 A between i and i+2.
  std::vector<vec3> strand(9);
  for (int i = 1; i <= 8; ++i) strand[i] = {3.3 * i, (i % 2) * 1.6, 0.0};
  std::vector<int> sec;
  calcsecstruct(8, strand, sec);
  EXPECT_EQ(as_text(sec, 8), "11444411");
}

TEST(SecondaryStructure, DistancesExactlyAtABoundFailTheirTest) {
  // d15 = 8.0 exactly: no turn; just below: a turn. The middle atom lies far
  // away so that neither helix nor strand applies.
  const vec3 p1{0, 0, 0}, p2{0, 50, 0}, p3{4, 50, 0}, p4{8, 50, 0};
  EXPECT_EQ(raw_code_of_middle({{}, p1, p2, p3, p4, {8.0, 0, 0}}), sec_coil);
  EXPECT_EQ(raw_code_of_middle({{}, p1, p2, p3, p4, {std::nextafter(8.0, 0.0), 0, 0}}), sec_turn);

  // Five atoms on a line whose six distances all lie inside the helix windows,
  // except d13 = 3.35, for which |d13 - 5.45| is exactly 2.1 in double
  // arithmetic: no helix (a turn, since d15 = 7 < 8); one ulp further in: helix.
  const double bound = 3.35;
  ASSERT_EQ(std::fabs(bound - 5.45), 2.1);
  auto line = [](double x3) {
    return std::vector<vec3>{{}, {0, 0, 0}, {0.5, 0, 0}, {x3, 0, 0}, {5.0, 0, 0}, {7.0, 0, 0}};
  };
  EXPECT_EQ(raw_code_of_middle(line(bound)), sec_turn);
  EXPECT_EQ(raw_code_of_middle(line(std::nextafter(bound, 4.0))), sec_helix);
}

TEST(SecondaryStructure, SmoothingPasses) {
  struct row {
    const char* raw;
    const char* want;
    const char* why;
  } rows[] = {
      {"11211", "11111", "lone helix residue"},
      {"11411", "11111", "lone strand residue"},
      {"11112", "11111", "lone helix at the last position"},
      {"2111111", "1111111", "lone helix at the first position"},
      {"112411", "111111", "lone helix and strand side by side"},
      {"11221111", "11111111", "two-residue helix from position 3"},
      {"11441111", "11111111", "two-residue strand"},
      {"12211111", "12211111", "two-residue helix from position 2 stays"},
      {"1111122", "1111111", "two-residue helix at the end"},
      {"11222111", "11222111", "three-residue helix stays"},
      {"2221222", "2222222", "one-residue gap between helices is filled"},
      {"4434411", "4444411", "one-residue gap in a strand is filled"},
      {"2223444", "2223444", "a helix next to a strand is no gap"},
      {"22212", "22222", "a helix residue two beyond a helix is not lone; the gap is filled"},
      {"3333333", "3333333", "turns are never smoothed"},
  };
  for (const row& r : rows) EXPECT_EQ(smoothed(r.raw), r.want) << r.why << ": " << r.raw;
}

}  // namespace
