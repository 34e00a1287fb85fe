#include "pair_kernel/superposition_score.hpp"

#include <cmath>

#include "shared/widened_cutoff.hpp"

namespace tesk {

void init_ali(int* ia, int* ib, int l1, int l2) {
  for (int i = 1; i <= l1; ++i) ia[i] = -1;
  for (int j = 1; j <= l2; ++j) ib[j] = -2;
}

namespace {

// The share of the contacts of a (structure 1) and of b (structure 2) that
// marked pairs align with each other, for a pair that is itself marked.
// A contact p of a counts when some contact q of b carries p's mark. Only the
// pair k that marks p can mark a q, and only its own position res_b[k], so
// the test is whether res_b[k] still carries mark k and is a contact of b:
// one look-up per contact of a instead of a scan of b's list.
double contact_overlap(const pair_data& pd, const int* marks_a, const int* marks_b, unsigned char* in_list_b,
                       const int* res_b, int a, int b) {
  const int na = pd.contnum1[static_cast<std::size_t>(a)];
  const int nb = pd.contnum2[static_cast<std::size_t>(b)];
  if (marks_a[a] != marks_b[b] || na < 1 || nb < 1) return 0.0;
  const int* list_a = pd.contlst1.cells.data() + pd.contlst1.column_start(a);
  const int* list_b = pd.contlst2.cells.data() + pd.contlst2.column_start(b);
  for (int i = 0; i < nb; ++i) in_list_b[list_b[i]] = 1;
  int aligned = 0;
  for (int j = 0; j < na; ++j) {
    const int mark = marks_a[list_a[j]];
    if (mark < 0) continue;  // no marked pair holds this contact
    const int q = res_b[mark];
    if (marks_b[q] == mark && in_list_b[q] != 0) ++aligned;
  }
  for (int i = 0; i < nb; ++i) in_list_b[list_b[i]] = 0;
  return (1.0 / na + 1.0 / nb) * aligned * 0.5;
}

}  // namespace

void cal_tmscore(const pair_data& pd, kernel_workspace& kw, double d, double d0, int n, bool cutoff, double& score,
                 int* selection, int& nsel, const option_rec& opt, const int* res_a, const int* res_b) {
  double* const dist = kw.dist.data();
  for (int k = 1; k <= n; ++k)
    dist[k] = std::sqrt(dist2(kw.xt[static_cast<std::size_t>(k)], kw.xb[static_cast<std::size_t>(k)]));
  score_pair_distances(pd, kw, d, d0, n, cutoff, score, selection, nsel, opt, res_a, res_b);
}

void score_pair_distances(const pair_data& pd, kernel_workspace& kw, double d, double d0, int n, bool cutoff,
                          double& score, int* selection, int& nsel, const option_rec& opt, const int* res_a,
                          const int* res_b) {
  int* const marks_a = kw.is_alia.data();
  int* const marks_b = kw.is_alib.data();
  const bool contact_metric = opt.metric == 1;  // the only score that reads the marks
  if (contact_metric) init_ali(marks_a, marks_b, pd.len1, pd.len2);
  nsel = 0;
  score = 0.0;
  if (n <= 0) return;

  const double* const dist = kw.dist.data();
  if (contact_metric) {
    for (int k = 1; k <= n; ++k) {
      if (!cutoff || dist[k] <= pd.contcf) {
        marks_a[res_a[k]] = k;
        marks_b[res_b[k]] = k;
      }
    }
  }

  // Selection distance: d, or, with at least 3 pairs, d widened in steps of
  // 0.5 until the third-closest pair lies below it.
  double dsel = d;
  if (n >= 3) {
    // Without three finite distances no widening can succeed: dsel stays d.
    dsel = widened_cutoff(dsel, 0.5, third_smallest(dist, n), true);
  }
  for (int k = 1; k <= n; ++k)
    if (dist[k] < dsel) selection[++nsel] = k;

  // The distance terms of every pair first, two pairs per step (the compiler
  // makes one vector operation of the two): 1 / denominator for the
  // TM-score, the denominator 1 + (d / d0)^2 for the weighted scores. The
  // sum then adds them in pair order.
  double* const term = kw.term.data();
  const bool weighted = opt.metric == 1 || opt.metric == 2;
  int k = 1;
  if (weighted) {
    for (; k + 1 <= n; k += 2) {
      const double r0 = dist[k] / d0, r1 = dist[k + 1] / d0;
      term[k] = 1.0 + r0 * r0;
      term[k + 1] = 1.0 + r1 * r1;
    }
  } else {
    for (; k + 1 <= n; k += 2) {
      const double r0 = dist[k] / d0, r1 = dist[k + 1] / d0;
      term[k] = 1.0 / (1.0 + r0 * r0);
      term[k + 1] = 1.0 / (1.0 + r1 * r1);
    }
  }
  if (k == n) {
    const double r = dist[k] / d0;
    term[k] = weighted ? 1.0 + r * r : 1.0 / (1.0 + r * r);
  }

  double sum = 0.0;
  for (k = 1; k <= n; ++k) {
    if (cutoff && !(dist[k] <= pd.d8)) continue;
    if (opt.metric == 1) {
      sum += contact_overlap(pd, marks_a, marks_b, kw.in_list_b.data(), res_b, res_a[k], res_b[k]) / term[k];
    } else if (opt.metric == 2) {
      const int a = res_a[k];
      sum += ps_pair_weight(pd, a, res_b[k], kw.cbeta[static_cast<std::size_t>(a)]) / term[k];
    } else {
      sum += term[k];
    }
  }
  score = n >= 3 ? sum / n : 0.0;
}

}  // namespace tesk
