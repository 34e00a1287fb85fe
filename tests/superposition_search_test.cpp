/*
 * Tests the seed plan helpers and tmsearch, the superposition search over a fixed list of aligned
 * pairs. lengths_for and starts_for turn seed_lengths and next_seed_start into plain lists.
 * search_case copies two point lists into 1-based arrays p and q with the pairs (k, k), then runs
 * tmsearch, which moves p in place and writes score and rmsd. fit_all gives the least-squares fit
 * of all pairs through u3b, the reference the results are compared with. The last test reads
 * C-alpha atoms of a PDB file, applies a known motion, displaces 30% of the partners by 10
 * Angstrom and checks that the search recovers the motion.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "pair_kernel/contacts.hpp"
#include "pair_kernel/residue_tables.hpp"
#include "pair_kernel/seed_plan.hpp"
#include "pair_kernel/superposition.hpp"
#include "pair_kernel/u3b.hpp"
#include "rotation_fixture.hpp"
#include "structure_input/residue_types.hpp"

using namespace tesk;

namespace {

// seed_lengths writes up to six lengths into l and returns how many it wrote; only those are kept,
// so n = 100 gives {100, 50, 25, 12, 6, 4}.
std::vector<int> lengths_for(int n) {
  std::array<int, 6> l{};
  const int count = seed_lengths(n, l);
  return {l.begin(), l.begin() + count};
}

// Starts begin at 1 and follow next_seed_start until it returns 0; n - len + 1 is the number of
// windows of length len, so for n = 100, len = 50 the last possible start is 51.
std::vector<int> starts_for(int n, int len, int step) {
  std::vector<int> v;
  for (int s = 1; s != 0; s = next_seed_start(s, n - len + 1, step)) v.push_back(s);
  return v;
}

// Below 5 the list is just {n}; from 5 up each length halves with integer division and the list
// ends in 4, replacing a sixth halved value (200 gives 12 then 4, not 6).
TEST(SeedPlan, SeedLengths) {
  struct row {
    int n;
    std::vector<int> want;
  } rows[] = {
      {0, {0}},   {1, {1}},       {2, {2}},          {3, {3}},
      {4, {4}},   {5, {5, 4}},    {8, {8, 4}},       {9, {9, 4}},
      {17, {17, 8, 4}},           {100, {100, 50, 25, 12, 6, 4}},
      {200, {200, 100, 50, 25, 12, 4}},              {5000, {5000, 2500, 1250, 625, 312, 4}},
  };
  for (const row& r : rows) EXPECT_EQ(lengths_for(r.n), r.want) << "n = " << r.n;
}

TEST(SeedPlan, StartLists) {
  // In mode 1 the step depends on the shorter length, 30 when it is 80 and 40 when it is 81; every
  // other mode steps by 1.
  EXPECT_EQ(seed_start_step(1, 80, 200), 30);
  EXPECT_EQ(seed_start_step(1, 200, 80), 30);
  EXPECT_EQ(seed_start_step(1, 81, 81), 40);
  for (int mode : {0, 2, 3, -1}) EXPECT_EQ(seed_start_step(mode, 200, 200), 1);

  struct row {
    int n, len, step;
    std::vector<int> want;
  } rows[] = {
      {100, 100, 30, {1}},
      {100, 50, 30, {1, 31, 51}},
      {100, 25, 30, {1, 31, 61, 76}},
      {100, 12, 30, {1, 31, 61, 89}},
      {100, 4, 30, {1, 31, 61, 91, 97}},
      {100, 100, 40, {1}},
      {100, 50, 40, {1, 41, 51}},
      {100, 25, 40, {1, 41, 76}},
      {100, 12, 40, {1, 41, 81, 89}},
      {61, 30, 30, {1, 31, 32}},
      {60, 30, 30, {1, 31}},  // the last start lies on the step
      {100, 98, 1, {1, 2, 3}},
      {3, 3, 1, {1}},
      {0, 0, 1, {1}},
  };
  // A last start that falls short of the end is followed by the end start: for n = 61, len = 30
  // the range is 32, so 1 and 31 are followed by 32, while for n = 60 the range is 31 and 31
  // already ends it.
  for (const row& r : rows) EXPECT_EQ(starts_for(r.n, r.len, r.step), r.want) << r.n << " " << r.len << " " << r.step;
}

// A search over n pairs aligning position k with position k.
struct search_case {
  pair_data pd;
  kernel_workspace kw;
  option_rec opt;
  std::vector<vec3> p, q;
  std::vector<int> a, b;
  // Both start at -5 so a test can tell that tmsearch wrote them.
  double score = -5.0, rmsd = -5.0;

  // Index 0 of every list is a placeholder because the kernel arrays are 1-based; both cut-offs
  // are 8 and all C-beta directions point along z unless a test sets them.
  explicit search_case(const std::vector<vec3>& x, const std::vector<vec3>& y) {
    const int n = static_cast<int>(x.size());
    size_pair_data(pd, n, n);
    readaa8(pd.aa8);
    readblosum62(pd.blmat);
    pd.d8 = pd.contcf = 8.0;
    pd.contcf_sq = 64.0;
    kernel_workspace_size(kw, n, n);
    opt.metric = 0;
    p.assign(1, vec3{});
    q.assign(1, vec3{});
    a.assign(1, 0);
    b.assign(1, 0);
    for (int k = 1; k <= n; ++k) {
      p.push_back(x[static_cast<std::size_t>(k - 1)]);
      q.push_back(y[static_cast<std::size_t>(k - 1)]);
      a.push_back(k);
      b.push_back(k);
      pd.backbone1[static_cast<std::size_t>(k)] = p.back();
      pd.backbone2[static_cast<std::size_t>(k)] = q.back();
      pd.cbvec1[static_cast<std::size_t>(k)] = {0.0, 0.0, 1.0};
      pd.cbvec2[static_cast<std::size_t>(k)] = {0.0, 0.0, 1.0};
    }
  }
  int n() const { return static_cast<int>(p.size()) - 1; }
  // The identity lists a and b pair position k with k; tmsearch overwrites p with the moved
  // coordinates and leaves q as it was.
  void run(double d0, double ds, int mode) {
    tmsearch(pd, kw, d0, ds, n(), p.data(), a.data(), q.data(), b.data(), score, rmsd, mode, opt);
  }
};

// The least-squares fit of x[1..n] onto y[1..n].
struct fit_result {
  double residual;
  mat3 u;
  vec3 t;
};
// Unit weights for every point; the count passed is size - 1 because index 0 is skipped. The tests
// read residual as a sum of squares, so rmsd is sqrt(residual / n).
fit_result fit_all(const std::vector<vec3>& x, const std::vector<vec3>& y) {
  std::vector<double> w(x.size(), 1.0);
  fit_result r{};
  u3b(w.data(), x.data(), y.data(), static_cast<int>(x.size()) - 1, r.residual, r.u, r.t);
  return r;
}

TEST(Tmsearch, NoPairs) {
  search_case c({}, {});
  c.run(3.0, 3.0, 1);
  EXPECT_EQ(c.score, 0.0);
  EXPECT_EQ(c.rmsd, 0.0);  // no fit: 0, not a quotient 0 / 0
}

// With one pair the search only translates: p lands exactly on q, and the C-beta direction comes
// back unchanged because the rotation is the identity.
TEST(Tmsearch, OnePairIsCarriedOntoItsPartner) {
  for (int mode : {1, 2, 3}) {
    search_case c({{1.0, 2.0, 3.0}}, {{-4.0, 0.5, 9.0}});
    c.pd.cbvec1[1] = {0.6, 0.8, 0.0};
    c.run(3.0, 3.0, mode);
    EXPECT_EQ(c.score, 0.0);
    EXPECT_EQ(c.rmsd, 0.0);
    EXPECT_EQ(c.p[1], (vec3{-4.0, 0.5, 9.0}));
    EXPECT_EQ(c.q[1], (vec3{-4.0, 0.5, 9.0}));
    EXPECT_EQ(c.kw.cbeta[1], (vec3{0.6, 0.8, 0.0}));  // turned by the identity
  }
}

// EXPECT_EQ rather than a tolerance: with two pairs the result must be the same arithmetic as the
// least-squares fit, bit for bit.
TEST(Tmsearch, TwoPairsGiveTheirLeastSquaresFit) {
  const std::vector<vec3> x{{0, 0, 0}, {3.8, 0, 0}}, y{{1, 1, 1}, {1, 5, 1.5}};
  search_case c(x, y);
  const fit_result f = fit_all(c.p, c.q);
  c.run(3.0, 3.0, 2);
  EXPECT_EQ(c.score, 0.0);
  EXPECT_EQ(c.rmsd, std::sqrt(f.residual / 2));
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(c.p[static_cast<std::size_t>(k)], transform(f.u, f.t, x[static_cast<std::size_t>(k - 1)]));
  EXPECT_EQ(c.kw.cbeta[1], rotate(f.u, c.pd.cbvec1[1]));
}

// Noisy pairs with a few gross outliers: searching finds better than the fit
// of all pairs, unless every candidate scores the same.
std::vector<vec3> noisy_partners(const std::vector<vec3>& x, unsigned seed) {
  // Each partner is x turned a quarter turn about z, (x, y) to (y, -x), shifted by (2, 0, -1),
  // with noise up to 0.7 per axis, or up to 12 for every fourth point.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<vec3> y;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double big = k % 4 == 0 ? 12.0 : 0.7;
    y.push_back({x[k][1] + big * u(gen) + 2.0, -x[k][0] + big * u(gen), x[k][2] + big * u(gen) - 1.0});
  }
  return y;
}

TEST(Tmsearch, EqualScoresNeverReplaceTheFirstBest) {
  std::vector<vec3> x;
  for (int k = 0; k < 24; ++k) x.push_back({3.8 * k * 0.5, 4.0 * std::sin(0.9 * k), 4.0 * std::cos(0.9 * k)});
  const std::vector<vec3> y = noisy_partners(x, 11);

  // No pair lies within d8 under any trial: every candidate scores 0, so the
  // first one, the fit of all pairs, stays the best.
  search_case tie(x, y);
  // A negative d8 puts every pair beyond the cut-off under any superposition.
  tie.pd.d8 = tie.pd.contcf = -1.0;
  const fit_result all = fit_all(tie.p, tie.q);
  tie.run(3.0, 3.0, 2);
  EXPECT_EQ(tie.score, 0.0);
  for (int k = 1; k <= tie.n(); ++k)
    EXPECT_EQ(tie.p[static_cast<std::size_t>(k)], transform(all.u, all.t, x[static_cast<std::size_t>(k - 1)]));

  // Where scores differ the search moves away from that fit.
  search_case scored(x, y);
  scored.run(3.0, 3.0, 2);
  EXPECT_GT(scored.score, 0.0);
  double moved = 0.0;
  for (int k = 1; k <= scored.n(); ++k)
    moved += dist2(scored.p[static_cast<std::size_t>(k)], transform(all.u, all.t, x[static_cast<std::size_t>(k - 1)]));
  EXPECT_GT(moved, 1e-3);
  // rmsd is that of the fit of all pairs in both runs, not of the superposition the search kept.
  EXPECT_EQ(scored.rmsd, tie.rmsd);  // the fit of all pairs either way
}

// ---- A real structure against a moved copy with displaced partners ----

struct residue {
  std::string name;
  vec3 ca{};
  vec3 cb{};
  bool has_cb = false;
};

// C-alpha (and C-beta) atoms of the ATOM lines of a PDB file, in file order.
std::vector<residue> read_ca(const std::string& path) {
  // Reading stops at a PKT line; only alternate locations blank or A count, and coordinates come
  // from the fixed 8-wide PDB columns 31, 39 and 47. A CB line attaches to the most recent CA.
  std::ifstream in(path);
  std::vector<residue> res;
  std::string line;
  auto coord = [&line](int col) { return std::stod(line.substr(static_cast<std::size_t>(col - 1), 8)); };
  while (std::getline(in, line)) {
    if (line.compare(0, 3, "PKT") == 0) break;
    if (line.size() < 54 || line.compare(0, 4, "ATOM") != 0) continue;
    if (line[16] != ' ' && line[16] != 'A') continue;
    const std::string atom = line.substr(12, 4);
    if (atom == " CA ") {
      residue r;
      r.name = line.substr(17, 3);
      r.ca = {coord(31), coord(39), coord(47)};
      res.push_back(r);
    } else if (atom == " CB " && !res.empty()) {
      res.back().cb = {coord(31), coord(39), coord(47)};
      res.back().has_cb = true;
    }
  }
  return res;
}

using rotation_fixture::rotation_from;

// Three of each ten indices: over 1..76 that is 7 + 8 + 8 = 23 positions.
bool displaced(int k) { return k % 10 == 0 || k % 10 == 3 || k % 10 == 6; }

TEST(Tmsearch, RecoversTheMotionOfARealStructureDespiteDisplacedPartners) {
  const std::vector<residue> res = read_ca(std::string(TESK_TEST_DATA) + "/structures/1ubq.pdb");
  ASSERT_EQ(res.size(), 76u);
  const int n = 76;
  const mat3 rot = rotation_from(0.8, -0.3, 0.45, 0.25);
  const vec3 shift{-31.5, 12.25, 40.0};

  std::vector<vec3> x, y;
  std::mt19937 gen(2024);
  std::normal_distribution<double> g(0.0, 1.0);
  int inliers = 0;
  for (int k = 1; k <= n; ++k) {
    x.push_back(res[static_cast<std::size_t>(k - 1)].ca);
    vec3 moved = transform(rot, shift, x.back());
    if (displaced(k)) {
      vec3 dir{g(gen), g(gen), g(gen)};
      const double len = std::sqrt(dot(dir, dir));
      for (int i = 0; i < 3; ++i) moved[i] += 10.0 * dir[i] / len;
    } else {
      ++inliers;
    }
    y.push_back(moved);
  }
  ASSERT_EQ(n - inliers, 23);  // 30 % of the partners displaced

  const double d0 = 3.0;
  // The term a partner 10 Angstrom off adds with d0 = 3: 1 / (1 + 11.11) is about 0.0826. Modes 1
  // and 2 drop those pairs at d8 = 8, leaving 53 inliers each scoring 1 over 76; mode 3 also adds
  // 23 such terms.
  const double out_term = 1.0 / (1.0 + (10.0 / d0) * (10.0 / d0));
  struct run_row {
    int metric, mode;
    double want;
  } rows[] = {
      {0, 1, 53.0 / 76.0}, {0, 2, 53.0 / 76.0}, {0, 3, (53.0 + 23.0 * out_term) / 76.0},
      {2, 1, 53.0 / 76.0}, {2, 2, 53.0 / 76.0}, {1, 2, -1.0},
  };
  for (const run_row& r : rows) {
    search_case c(x, y);
    c.opt.metric = r.metric;
    for (int k = 1; k <= n; ++k) {
      const residue& rk = res[static_cast<std::size_t>(k - 1)];
      c.pd.restype1[static_cast<std::size_t>(k)] = c.pd.restype2[static_cast<std::size_t>(k)] = residue_type_code(rk.name);
      // Residues without a CB atom keep the direction (1, 0, 0); structure 2 gets the same
      // directions turned by rot, so a correct motion lines them up.
      vec3 dir{1.0, 0.0, 0.0};
      if (rk.has_cb) {
        dir = {rk.cb[0] - rk.ca[0], rk.cb[1] - rk.ca[1], rk.cb[2] - rk.ca[2]};
        const double len = std::sqrt(dot(dir, dir));
        for (double& v : dir) v /= len;
      }
      c.pd.cbvec1[static_cast<std::size_t>(k)] = dir;
      c.pd.cbvec2[static_cast<std::size_t>(k)] = rotate(rot, dir);
    }
    contact_workspace ws;
    calcacont(c.pd.backbone1, n, c.pd.contnum1, c.pd.contlst1, 15.0, c.pd.contdis1, ws);
    calcacont(c.pd.backbone2, n, c.pd.contnum2, c.pd.contlst2, 15.0, c.pd.contdis2, ws);

    // Taken before the run, since tmsearch moves p in place.
    const fit_result all = fit_all(c.p, c.q);
    const std::vector<vec3> q_before = c.q;
    c.run(d0, d0, r.mode);
    SCOPED_TRACE("metric " + std::to_string(r.metric) + " mode " + std::to_string(r.mode));

    EXPECT_EQ(c.rmsd, std::sqrt(all.residual / n));
    EXPECT_EQ(c.q, q_before);
    // Without the cut-off the displaced pairs still score, so among trials
    // that match the motion to rounding the one they favour wins: a few
    // microns off instead of a fraction of one.
    const double inlier_tol = r.mode == 3 ? 1e-5 : 1e-6;
    for (int k = 1; k <= n; ++k) {
      if (!displaced(k)) {
        EXPECT_LT(std::sqrt(dist2(c.p[static_cast<std::size_t>(k)], y[static_cast<std::size_t>(k - 1)])), inlier_tol) << k;
      }
    }
    // The motion the search applied, recovered from the points it moved.
    std::vector<vec3> before(1), after(1);
    for (int k = 1; k <= n; ++k) {
      before.push_back(x[static_cast<std::size_t>(k - 1)]);
      after.push_back(c.p[static_cast<std::size_t>(k)]);
    }
    // Fitting the original points onto the moved ones recovers the rotation and shift the search
    // applied.
    const fit_result applied = fit_all(before, after);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(applied.u[i][j], rot[i][j], 1e-6);
      EXPECT_NEAR(applied.t[i], shift[i], inlier_tol);
    }
    for (int k = 1; k <= n; ++k) {
      const vec3 want = rotate(rot, c.pd.cbvec1[static_cast<std::size_t>(k)]);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.kw.cbeta[static_cast<std::size_t>(k)][i], want[i], 1e-6);
    }
    if (r.want >= 0.0) {
      EXPECT_NEAR(c.score, r.want, 1e-9);
    } else {
      EXPECT_GT(c.score, 0.0);
      EXPECT_LT(c.score, 53.0 / 76.0);
    }
  }
}

}  // namespace
