#include "structure_input/secondary_structure.hpp"

#include <cmath>

namespace tesk {

namespace {

double distance(const vec3& a, const vec3& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Codes with two coil positions on the left of 1 and five on the right of n,
// so that the smoothing rules read beyond the ends without extra tests.
// Those positions are never written: every rule that writes outside 1..n
// would need a helix or strand code there.
struct padded_codes {
  static constexpr int left = 2;
  static constexpr int right = 5;
  std::vector<int> v;
  explicit padded_codes(int n) : v(static_cast<std::size_t>(n + left + right + 1), sec_coil) {}
  int& operator()(int i) { return v[static_cast<std::size_t>(i + left)]; }
};

}  // namespace

void assign_raw_secstr(int n, const std::vector<vec3>& ca, std::vector<int>& s) {
  for (int i = 1; i <= n; ++i) s[i] = sec_coil;
  for (int i = 3; i <= n - 2; ++i) {
    const vec3& a1 = ca[i - 2];
    const vec3& a2 = ca[i - 1];
    const vec3& a3 = ca[i];
    const vec3& a4 = ca[i + 1];
    const vec3& a5 = ca[i + 2];
    const double d13 = distance(a1, a3), d14 = distance(a1, a4), d15 = distance(a1, a5);
    const double d24 = distance(a2, a4), d25 = distance(a2, a5), d35 = distance(a3, a5);
    constexpr double helix_tol = 2.1, strand_tol = 1.42;
    if (std::fabs(d15 - 6.37) < helix_tol && std::fabs(d14 - 5.18) < helix_tol &&
        std::fabs(d25 - 5.18) < helix_tol && std::fabs(d13 - 5.45) < helix_tol &&
        std::fabs(d24 - 5.45) < helix_tol && std::fabs(d35 - 5.45) < helix_tol) {
      s[i] = sec_helix;
    } else if (std::fabs(d15 - 13.0) < strand_tol && std::fabs(d14 - 10.4) < strand_tol &&
               std::fabs(d25 - 10.4) < strand_tol && std::fabs(d13 - 6.1) < strand_tol &&
               std::fabs(d24 - 6.1) < strand_tol && std::fabs(d35 - 6.1) < strand_tol) {
      s[i] = sec_strand;
    } else if (d15 < 8.0) {
      s[i] = sec_turn;
    }
  }
}

void smooth_secstr(int n, std::vector<int>& s_out) {
  padded_codes s(n);
  for (int i = 1; i <= n; ++i) s(i) = s_out[i];

  // Lone helix or strand residues.
  for (int i = 1; i <= n; ++i) {
    const int c = s(i);
    if ((c == sec_helix || c == sec_strand) && c != s(i - 2) && c != s(i - 1) && c != s(i + 1) &&
        c != s(i + 2)) {
      s(i) = sec_coil;
    }
  }
  // Helices and strands of exactly two residues.
  for (int i = 1; i <= n; ++i) {
    for (const int x : {sec_helix, sec_strand}) {
      if (s(i) != x && s(i + 1) != x && s(i + 2) == x && s(i + 3) == x && s(i + 4) != x && s(i + 5) != x) {
        s(i + 2) = sec_coil;
        s(i + 3) = sec_coil;
      }
    }
  }
  // One-residue gaps inside a helix or strand.
  for (int i = 1; i <= n; ++i) {
    const int c = s(i);
    if ((c == sec_helix || c == sec_strand) && s(i + 1) != c && s(i + 2) == c) s(i + 1) = c;
  }

  for (int i = 1; i <= n; ++i) s_out[i] = s(i);
}

void calcsecstruct(int n, const std::vector<vec3>& ca, std::vector<int>& secstr) {
  secstr.assign(static_cast<std::size_t>(n + 1), sec_coil);
  assign_raw_secstr(n, ca, secstr);
  smooth_secstr(n, secstr);
}

}  // namespace tesk
