#include "pair_kernel/superposition.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "pair_kernel/seed_plan.hpp"
#include "pair_kernel/superposition_score.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {

namespace {

// Gives every pair-indexed list `slots` entries (pairs 1..slots-1).
void resize_pair_lists(kernel_workspace& kw, std::size_t slots) {
  kw.xa.resize(slots);
  kw.xt.resize(slots);
  kw.xb.resize(slots);
  kw.fit1.resize(slots);
  kw.fit2.resize(slots);
  kw.k_ali.resize(slots);
  kw.k_ali0.resize(slots);
  kw.i_ali.resize(slots);
  kw.dist.resize(slots);
  kw.term.resize(slots);
  for (std::vector<double>* c : {&kw.ax, &kw.ay, &kw.az, &kw.bx, &kw.by, &kw.bz}) c->resize(slots);
}

// Grows the pair lists to n pairs and the position-indexed lists to the
// lengths of the pair data. Vectors keep their capacity, so once sized for a
// comparison nothing is allocated.
void fit_workspace(kernel_workspace& kw, int len1, int len2, int n) {
  const auto pairs = static_cast<std::size_t>(n) + 1;
  if (kw.xa.size() < pairs) resize_pair_lists(kw, pairs);
  const auto n1 = static_cast<std::size_t>(len1) + 1;
  const auto n2 = static_cast<std::size_t>(len2) + 1;
  if (kw.cbeta.size() < n1) kw.cbeta.resize(n1);
  if (kw.is_alia.size() < n1) kw.is_alia.resize(n1);
  if (kw.is_alib.size() < n2) kw.is_alib.resize(n2);
  if (kw.in_list_b.size() < n2) kw.in_list_b.resize(n2, 0);
}

// Distance of pair k under the trial superposition (u, t): the arithmetic of
// sqrt(dist2(transform(u, t, xa[k]), xb[k])) on the coordinate lists.
inline double trial_distance(const kernel_workspace& kw, const mat3& u, const vec3& t, std::size_t k) {
  const double x = kw.ax[k], y = kw.ay[k], z = kw.az[k];
  const double dx = (t[0] + u[0][0] * x + u[0][1] * y + u[0][2] * z) - kw.bx[k];
  const double dy = (t[1] + u[1][0] * x + u[1][1] * y + u[1][2] * z) - kw.by[k];
  const double dz = (t[2] + u[2][0] * x + u[2][1] * y + u[2][2] * z) - kw.bz[k];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The trial superposition (u, t) applied to every pair: the pair distances
// into kw.dist, two pairs per step (the compiler makes one vector operation
// of the two), and, when the score reads them (the PS-score), the side-chain
// vectors of their structure-1 positions into kw.cbeta.
void apply_trial(const pair_data& pd, kernel_workspace& kw, int n, const int* a, const mat3& u, const vec3& t,
                 bool side_chains) {
  double* const dist = kw.dist.data();
  std::size_t k = 1;
  for (; k + 1 <= static_cast<std::size_t>(n); k += 2) {
    const double d0 = trial_distance(kw, u, t, k);
    const double d1 = trial_distance(kw, u, t, k + 1);
    dist[k] = d0;
    dist[k + 1] = d1;
  }
  if (k == static_cast<std::size_t>(n)) dist[k] = trial_distance(kw, u, t, k);
  if (!side_chains) return;
  for (int k = 1; k <= n; ++k) {
    const auto pos = static_cast<std::size_t>(a[k]);
    kw.cbeta[pos] = rotate(u, pd.cbvec1[pos]);
  }
}

// Least-squares fit of the pairs k_list[1..count].
void fit_pairs(kernel_workspace& kw, const int* k_list, int count, mat3& u, vec3& t) {
  for (int m = 1; m <= count; ++m) {
    const auto k = static_cast<std::size_t>(k_list[m]);
    kw.fit1[static_cast<std::size_t>(m)] = kw.xa[k];
    kw.fit2[static_cast<std::size_t>(m)] = kw.xb[k];
  }
  double residual;
  u3b_unit(kw.fit1.data(), kw.fit2.data(), count, residual, u, t);
}

}  // namespace

void kernel_workspace_size(kernel_workspace& kw, int len1, int len2) {
  const int pairs = std::max(len1, len2);
  const auto np = static_cast<std::size_t>(pairs) + 1;
  kw.cbeta.resize(static_cast<std::size_t>(len1) + 1);
  resize_pair_lists(kw, np);
  kw.is_alia.resize(static_cast<std::size_t>(len1) + 1);
  kw.is_alib.resize(static_cast<std::size_t>(len2) + 1);
  kw.in_list_b.assign(static_cast<std::size_t>(len2) + 1, 0);
}

void tmsearch(const pair_data& pd, kernel_workspace& kw, double d0, double ds, int n, vec3* p, const int* a,
              const vec3* q, const int* b, double& score, double& rmsd, int search_mode, const option_rec& opt) {
  if (n < 0) n = 0;
  fit_workspace(kw, pd.len1, pd.len2, n);
  for (int k = 1; k <= n; ++k) {
    const auto m = static_cast<std::size_t>(k);
    kw.xa[m] = p[k];
    kw.xb[m] = q[k];
    kw.ax[m] = p[k][0];
    kw.ay[m] = p[k][1];
    kw.az[m] = p[k][2];
    kw.bx[m] = q[k][0];
    kw.by[m] = q[k][1];
    kw.bz[m] = q[k][2];
  }

  const double d0_score = std::max(0.5, d0);
  std::array<int, 6> lengths{};
  const int nlengths = seed_lengths(n, lengths);
  const int step = seed_start_step(search_mode, pd.len1, pd.len2);
  const bool cutoff = search_mode == 1 || search_mode == 2;
  const double d_seed = std::max(1.0, ds - 1.0);
  const double d_refine = ds + 1.0;

  int* const k_ali = kw.k_ali.data();
  int* const k_best = kw.k_ali0.data();
  int* const sel = kw.i_ali.data();
  double best = -1.0;
  int nbest = 0;
  rmsd = 0.0;
  mat3 u;
  vec3 t;
  const bool side_chains = opt.metric == 2;
  start_refined_selections(kw.refined, n);

  for (int li = 0; li < nlengths; ++li) {
    const int len = lengths[static_cast<std::size_t>(li)];
    const int last = n - len + 1;
    for (int s = 1; s != 0; s = next_seed_start(s, last, step)) {
      // Seed: the fragment s .. s + len - 1, fitted straight from the input lists.
      double residual;
      u3b_unit(kw.xa.data() + (s - 1), kw.xb.data() + (s - 1), len, residual, u, t);
      if (li == 0) rmsd = n > 0 ? std::sqrt(residual / n) : 0.0;  // the fit of all pairs
      apply_trial(pd, kw, n, a, u, t, side_chains);
      double sc;
      int nsel;
      score_pair_distances(pd, kw, d_seed, d0_score, n, cutoff, sc, sel, nsel, opt, a, b);
      if (sc > best) {
        best = sc;
        nbest = len;
        for (int m = 1; m <= len; ++m) k_best[m] = s + m - 1;
      }

      // Refinement: refit on the pairs the trial brought close, until the
      // selection repeats or joins a refinement already made.
      for (int iter = 1; iter <= 20; ++iter) {
        const int nk = nsel;
        if (refined_before(kw.refined, sel, nk, iter)) break;
        std::copy(sel + 1, sel + 1 + nk, k_ali + 1);
        fit_pairs(kw, k_ali, nk, u, t);
        apply_trial(pd, kw, n, a, u, t, side_chains);
        score_pair_distances(pd, kw, d_refine, d0_score, n, cutoff, sc, sel, nsel, opt, a, b);
        if (sc > best) {
          best = sc;
          nbest = nk;
          std::copy(k_ali + 1, k_ali + 1 + nk, k_best + 1);
        }
        if (nsel == nk && std::equal(sel + 1, sel + 1 + nk, k_ali + 1)) break;
      }
    }
  }

  // The best superposition, refitted on the same pairs in the same order.
  fit_pairs(kw, k_best, nbest, u, t);
  for (int k = 1; k <= n; ++k) {
    p[k] = transform(u, t, kw.xa[static_cast<std::size_t>(k)]);
    const auto pos = static_cast<std::size_t>(a[k]);
    kw.cbeta[pos] = rotate(u, pd.cbvec1[pos]);
  }
  score = best;
}

}  // namespace tesk
