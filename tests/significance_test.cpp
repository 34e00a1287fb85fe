#include <gtest/gtest.h>

#include <cmath>

#include "comparison/sequence_sums.hpp"
#include "comparison/significance.hpp"

using namespace tesk;

TEST(Significance, PsCorrection) {
  struct row {
    double length, c;
  } rows[] = {{50, 0.222324}, {30, 0.209946}, {10, 0.071809}, {8, -0.010642}};
  for (const row& r : rows) EXPECT_NEAR(ps_correction(r.length), r.c, 5e-7) << r.length;
  // 1 + c(L) changes sign near L = 3.36: below it the corrected score is undefined.
  EXPECT_TRUE(ps_correction_defined(3.37));
  EXPECT_FALSE(ps_correction_defined(3.35));
  EXPECT_FALSE(ps_correction_defined(0.0));
  EXPECT_FALSE(ps_correction_defined(-4.0));
}

TEST(Significance, NormalisedScores) {
  // K = 1 or 2 score 0: the PS-score is c(Lf) / (1 + c(Lf)).
  EXPECT_NEAR(normalised_score(0.0, 1, 50.0, 2), 0.181887, 5e-7);
  EXPECT_EQ(normalised_score(0.0, 2, 50.0, 0), 0.0);
  EXPECT_EQ(normalised_score(0.0, 2, 50.0, 1), 0.0);
  // avg x K / L, in that order.
  EXPECT_EQ(normalised_score(0.6, 30, 45.0, 0), 0.6 * 30 / 45.0);
  const double c = ps_correction(45.0);
  EXPECT_EQ(normalised_score(0.6, 30, 45.0, 2), (0.6 * 30 / 45.0 + c) / (1.0 + c));
  // Undefined normalisations give a score of 0, never nan or inf.
  struct row {
    double length;
    int metric;
  } undefined[] = {{0.0, 0}, {0.0, 2}, {-5.0, 0}, {-5.0, 2}, {3.0, 2}, {2.0, 2}};
  for (const row& r : undefined) EXPECT_EQ(normalised_score(0.7, 3, r.length, r.metric), 0.0) << r.length;
  EXPECT_GT(normalised_score(0.7, 3, 3.0, 0), 0.0);  // the TM- and IS-scores need no correction
}

TEST(Significance, Calcpvalue) {
  const significance a = calcpvalue(0.5, 30, 100);
  EXPECT_NEAR(a.zscore, 8.154971, 5e-7);
  EXPECT_NEAR(a.pvalue, 2.8726e-4, 5e-9);
  const significance b = calcpvalue(0.3, 100, 30);  // symmetric in the lengths
  EXPECT_NEAR(b.zscore, -2.078942, 5e-7);
  EXPECT_NEAR(b.pvalue, 0.999663, 5e-7);
  // Sigma at its floor: Z >= 35 takes P = exp(-Z).
  const significance c = calcpvalue(0.5, 300, 300);
  EXPECT_NEAR(c.zscore, 39.142983, 5e-7);
  EXPECT_EQ(c.pvalue, std::exp(-c.zscore));
  EXPECT_NEAR(c.pvalue, 1.0010e-17, 5e-22);
  // Lengths of 5 or less count as 5.
  for (int l1 : {0, 1, 3, 5}) {
    for (int l2 : {0, 2, 5}) {
      const significance s = calcpvalue(0.4, l1, l2), f = calcpvalue(0.4, 5, 5);
      EXPECT_EQ(s.zscore, f.zscore);
      EXPECT_EQ(s.pvalue, f.pvalue);
    }
  }
  // A score of 0 (an undefined normalisation) gives P = 1 and a finite Z.
  for (int l : {0, 5, 50, 5000}) {
    const significance z = calcpvalue(0.0, l, 5000);
    EXPECT_EQ(z.pvalue, 1.0);
    EXPECT_TRUE(std::isfinite(z.zscore));
    EXPECT_LT(z.zscore, 0.0);
  }
}

TEST(SequenceSums, IdentityAndBlosum) {
  residue_table blmat{};
  const int trp = 19, ala = 1, ser = 2;
  blmat[trp][trp] = 11;
  blmat[ala][ser] = blmat[ser][ala] = 1;
  blmat[ala][trp] = blmat[trp][ala] = -3;
  const residue_name3 TRP{'T', 'R', 'P'}, ALA{'A', 'L', 'A'}, SER{'S', 'E', 'R'}, MSE{'M', 'S', 'E'},
      UNK{'U', 'N', 'K'};

  sequence_sums s;
  add_pair_sums(s, TRP, TRP, trp, trp, blmat);
  add_pair_sums(s, ALA, SER, ala, ser, blmat);
  add_pair_sums(s, ALA, TRP, ala, trp, blmat);
  EXPECT_EQ(s.blosum_sum, 9);
  EXPECT_EQ(s.blosum_pos, 12);
  EXPECT_EQ(s.identical, 1);

  // Equal non-standard names count as identical; their BLOSUM term is skipped.
  add_pair_sums(s, MSE, MSE, -1, -1, blmat);
  add_pair_sums(s, UNK, UNK, -1, -1, blmat);
  add_pair_sums(s, UNK, ALA, -1, ala, blmat);
  EXPECT_EQ(s.identical, 3);
  EXPECT_EQ(s.blosum_sum, 9);
  EXPECT_EQ(s.blosum_pos, 12);

  EXPECT_EQ(sequence_identity(4, 10), 0.4);
  EXPECT_EQ(sequence_identity(0, 0), 0.0);  // no kept pair: 0, not 0/0
}
