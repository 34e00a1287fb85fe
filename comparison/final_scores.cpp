#include "comparison/final_scores.hpp"

#include <cmath>

#include "comparison/pair_list.hpp"
#include "comparison/significance.hpp"
#include "pair_kernel/u3b.hpp"

namespace tesk {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The structure-1 points of the first k pairs back at their unmoved positions.
void reset_points1(const pair_data& pd, comparison_lists& cl, int k) {
  for (int p = 1; p <= k; ++p) cl.xtm1[at(p)] = pd.backbone1[at(cl.m1[at(p)])];
}

}  // namespace

void final_superpositions(pair_data& pd, kernel_workspace& kw, comparison_lists& cl, const option_rec& opt,
                          const search_parameters& sp, align_result& result) {
  const int len1 = pd.len1, len2 = pd.len2;
  list_aligned_pairs(cl, len1, len2);
  const int n = cl.npairs;
  for (int k = 1; k <= n; ++k) {
    cl.xtm1[at(k)] = pd.backbone1[at(cl.m1[at(k)])];
    cl.xtm2[at(k)] = pd.backbone2[at(cl.m2[at(k)])];
  }

  // First superposition: all aligned pairs, only to find the close ones.
  const double d0_search = pd.d0;
  double score = 0.0, rmsd = 0.0;
  tmsearch(pd, kw, d0_search, final_search_distance(d0_search), n, cl.xtm1.data(), cl.m1.data(), cl.xtm2.data(),
           cl.m2.data(), score, rmsd, 2, opt);

  // Kept pairs: within d8 after the first superposition.
  const int kept = keep_close_pairs(pd, cl);
  reset_points1(pd, cl, kept);

  // Second superposition: the kept pairs with the search's parameters, for
  // the significance of the PS-score.
  tmsearch(pd, kw, d0_search, final_search_distance(d0_search), kept, cl.xtm1.data(), cl.m1.data(), cl.xtm2.data(),
           cl.m2.data(), score, rmsd, 3, opt);
  double pvalue = 1.0, zscore = -1.0;
  if (opt.metric == 2) {
    const significance sig = calcpvalue(normalised_score(score, kept, sp.ls, 2), len1, len2);
    pvalue = sig.pvalue;
    zscore = sig.zscore;
  }

  // Third superposition: the kept pairs with the final parameters.
  cl.lf = final_length(len1, len2, opt);
  pd.lnorm = cl.lf;
  pd.d0 = final_d0(cl.lf, len1, len2, opt);
  reset_points1(pd, cl, kept);
  tmsearch(pd, kw, pd.d0, final_search_distance(pd.d0), kept, cl.xtm1.data(), cl.m1.data(), cl.xtm2.data(),
           cl.m2.data(), score, rmsd, 3, opt);
  const double final_score = normalised_score(score, kept, cl.lf, opt.metric);
  for (int k = 1; k <= kept; ++k) cl.pair_dist[at(k)] = std::sqrt(dist2(cl.xtm1[at(k)], cl.xtm2[at(k)]));

  // The printed rotation: the unmoved points fitted onto their superposed positions.
  cl.u = identity3;
  cl.t = vec3{};
  if (kept >= 3) {
    for (int k = 1; k <= kept; ++k) cl.fit1[at(k)] = pd.backbone1[at(cl.m1[at(k)])];
    double residual = 0.0;
    u3b_unit(cl.fit1.data(), cl.xtm1.data(), kept, residual, cl.u, cl.t);
  }

  result.final_score = final_score;
  result.rmsd = rmsd;
  result.seqid = sequence_identity(cl.sums.identical, kept);
  result.final_d0 = pd.d0;
  result.pvalue = pvalue;
  result.zscore = zscore;
  result.blosum_sum = cl.sums.blosum_sum;
  result.blosum_pos = cl.sums.blosum_pos;
  result.best_initial = cl.best_initial;
  result.measure = measure_name(opt.metric);
  result.aln.nali = kept;
  for (int k = 1; k <= kept; ++k) {
    result.aln.map1[at(k)] = cl.m1[at(k)];
    result.aln.map2[at(k)] = cl.m2[at(k)];
  }
}

}  // namespace tesk
