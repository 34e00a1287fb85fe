#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "comparison/comp2str.hpp"
#include "comparison/comparison_workspace.hpp"
#include "comparison/pair_list.hpp"
#include "comparison/significance.hpp"
#include "comparison_fixture.hpp"

using namespace tesk;
using namespace comparison_fixture;

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::vector<residue> mixed1 = {{"GLY", 'A', 10}, {"ALA", 'A', 11}, {"SER", 'A', 12, 'A'},
                                     {"LEU", 'A', 13}, {"TRP", 'A', 14}, {"UNK", 'A', 15}};
const std::vector<residue> mixed2 = {{"GLY", 'B', 1}, {"GLY", 'B', 2}, {"THR", 'B', 3},
                                     {"ILE", 'B', 4}, {"PHE", 'B', 5}, {"UNK", 'B', 6}};

std::vector<residue> same(const char* name, int n, char chain = 'A') {
  std::vector<residue> r;
  for (int k = 1; k <= n; ++k) r.push_back({name, chain, k});
  return r;
}

option_rec skipped(int metric = 2, int sod = 0, int v = 1) {
  option_rec o;
  o.skipaln = 1;
  o.metric = metric;
  o.sod = sod;
  o.v = v;
  return o;
}

}  // namespace

// Structure 2 is structure 1 moved by (10, 0, 0): every pair superposes
// exactly. The PS weights are 1 (G-G), 0.772 (A-G), 1 (S-T, L-I, W-F: same
// class, parallel side chains) and 0.8 (unknown): the score is
// (5.572/6 + c(6)) / (1 + c(6)) = 0.912657, Z = 23.177825, P = 8.5901e-11,
// d0 = 0.5 (pocket rule at 6), identity 2/6, BLOSUM 6 + 0 + 1 + 2 + 1 = 10.
TEST(ComparisonReport, OrderFreeReportWithMatchList) {
  const structure_rec s1 = helix_structure("data/t1.pdb", mixed1);
  const structure_rec s2 = helix_structure("q1.pdb", mixed2, identity3, {10.0, 0.0, 0.0});
  skipped_search w;
  option_rec opt = skipped();
  align_result res;
  const std::string out = mask_time(compare_without_search(w, s1, 0, s2, 0, opt, res));
  EXPECT_EQ(opt.v, 2);  // raised for the order-free comparison, and kept in the caller's record
  EXPECT_EQ(out,
            "Structure 1: t1.pdb" + blanks(24) + "  Length =   6 AAs, Full\n"
            "Structure 2: q1.pdb" + blanks(24) + "  Length =   6 AAs, Full\n"
            "\n"
            "PS-score = 0.91266, P-value = 0.8590E-010, Z-score = 23.178\n"
            "Number of aligned residues  = 6" + blanks(19) + "\n"
            "RMSD =  0.00, Seq identity  = 0.333\n"
            "\n"
            " -------- rotation matrix to rotate Chain-1 to Chain-2 ------\n"
            " i          t(i)         u(i,1)         u(i,2)         u(i,3)\n"
            " 1     10.0000000000   1.0000000000   0.0000000000   0.0000000000\n"
            " 2      0.0000000000   0.0000000000   1.0000000000   0.0000000000\n"
            " 3      0.0000000000   0.0000000000   0.0000000000   1.0000000000\n"
            "\n"
            " ****** Match List ******\n"
            " Index Ch1 Resid1  AA1 Ch2 Resid2  AA2 Distance Cos(theta)\n"
            "    1    A   10     G    B    1     G   0.000      1.000   *\n"
            "    2    A   11     A    B    2     G   0.000      0.272   :\n"
            "    3    A   12A    S    B    3     T   0.000      1.000   :\n"
            "    4    A   13     L    B    4     I   0.000      1.000   :\n"
            "    5    A   14     W    B    5     F   0.000      1.000   :\n"
            "    6    A   15     X    B    6     X   0.000      0.272    \n"
            "\n"
            "Scoring parameters: normalization length = 6,  d0 = 0.500\n"
            "Alignment search mode: non-sequential\n"
            "Best alignment search: initial = -1\n"
            "Sequence similarity (BLOSUM62): sum = 10, sum_pos = 10\n"
            "Running time: <time> seconds\n"
            "\n");
  EXPECT_NEAR(res.final_score, 0.912657, 5e-7);
  EXPECT_NEAR(res.zscore, 23.177825, 5e-6);
  EXPECT_NEAR(res.pvalue, 8.5901e-11, 5e-15);
  EXPECT_EQ(res.seqid, 2.0 / 6.0);
  EXPECT_EQ(res.final_d0, 0.5);
  EXPECT_EQ(res.blosum_sum, 10);
  EXPECT_EQ(res.blosum_pos, 10);
  EXPECT_EQ(res.best_initial, -1);
  EXPECT_EQ(res.measure, "PS");
  ASSERT_EQ(res.aln.nali, 6);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(res.aln.map1[static_cast<std::size_t>(k)], k);
    EXPECT_EQ(res.aln.map2[static_cast<std::size_t>(k)], k);
  }
}

TEST(ComparisonReport, SequentialReportWithConciseAlignment) {
  // Pocket 1 of structure 1 holds residues 2, 3, 5 (three kept pairs with
  // structure-2 residues 1..3); structure 2 has 4 residues, the 4th unaligned.
  structure_rec s1 = helix_structure("x/y/1abc_site.pdb", same("ALA", 6));
  add_pocket(s1, "P1", {2, 3, 5});
  structure_rec s2 = helix_structure("q.pdb", same("ALA", 4, 'B'), identity3, {0.0, 0.0, 3.0});
  skipped_search w;
  option_rec opt = skipped(0, 1, 1);
  align_result res;
  const std::string out = mask_time(compare_without_search(w, s1, 1, s2, 0, opt, res));
  EXPECT_EQ(opt.v, 1);
  const std::string head = "Structure 1: 1abc_site.pdb" + blanks(17) + "  Length =   3 AAs, Pocket:P1\n" +
                           "Structure 2: q.pdb" + blanks(25) + "  Length =   4 AAs, Full\n\n";
  ASSERT_EQ(out.substr(0, head.size()), head);
  // The concise alignment: every column a pair or a gap, ":" within 5.0 Angstrom.
  const std::size_t legend = out.find("(\":\" denotes the residue pairs of distance < 5.0 Angstrom)\n");
  ASSERT_NE(legend, std::string::npos);
  const std::size_t lines = out.find('\n', legend) + 1;
  const std::size_t t = out.find("\nScoring parameters:");
  ASSERT_NE(t, std::string::npos);
  const std::string block = out.substr(lines, t + 1 - lines);
  EXPECT_EQ(block.size(), 4 * 3 + 3 + 1);  // three lines of 4 columns, then the empty line
  EXPECT_NE(out.find("TM-score = "), std::string::npos);
  EXPECT_NE(out.find("Alignment search mode: sequential\n"), std::string::npos);
  EXPECT_EQ(out.find("P-value"), std::string::npos);
  EXPECT_EQ(res.pvalue, 1.0);
  EXPECT_EQ(res.zscore, -1.0);
  EXPECT_EQ(res.measure, "TM");
}

TEST(ComparisonReport, FewerThanThreePairsPrintNoRotation) {
  // Pocket of 2 residues against 50: K = 2 scores 0, so the PS-score is
  // c(50) / (1 + c(50)); the search length 2 leaves the PS correction
  // undefined, so P = 1 and Z is that of a score of 0.
  structure_rec s1 = helix_structure("t.pdb", same("LEU", 10));
  add_pocket(s1, "TWO", {4, 7});
  const structure_rec s2 = helix_structure("q.pdb", same("LEU", 50));
  skipped_search w;
  option_rec opt = skipped(2, 0, 0);
  align_result res;
  const std::string out = mask_time(compare_without_search(w, s1, 1, s2, 0, opt, res));
  EXPECT_EQ(opt.v, 0);  // -v 0 is never raised
  const significance zero = calcpvalue(0.0, 2, 50);
  EXPECT_EQ(res.zscore, zero.zscore);
  EXPECT_EQ(res.pvalue, 1.0);
  EXPECT_NEAR(res.final_score, 0.181887, 5e-7);
  EXPECT_EQ(out.find("rotation"), std::string::npos);
  // With -v 0 the scoring parameters follow the empty line after RMSD directly.
  EXPECT_NE(out.find("Seq identity  = 1.000\n\nScoring parameters: normalization length = 50,  d0 ="),
            std::string::npos);
  EXPECT_NE(out.find("Number of aligned residues  = 2" + blanks(19) + "\n"), std::string::npos);
}

TEST(ComparisonReport, NoKeptPairPrintsDefinedNumbers) {
  structure_rec s1 = helix_structure("t.pdb", same("GLY", 5));
  add_pocket(s1, "EMPTY", {});
  const structure_rec s2 = helix_structure("q.pdb", same("GLY", 4));
  for (int metric : {0, 1, 2}) {
    for (int v : {1, 2}) {
      skipped_search w;
      option_rec opt = skipped(metric, 1, v);
      align_result res;
      const std::string out = mask_time(compare_without_search(w, s1, 1, s2, 0, opt, res));
      EXPECT_EQ(out.find("nan"), std::string::npos) << out;
      EXPECT_EQ(out.find("inf"), std::string::npos) << out;
      EXPECT_EQ(res.aln.nali, 0);
      EXPECT_EQ(res.rmsd, 0.0);
      EXPECT_EQ(res.seqid, 0.0);
      EXPECT_NE(out.find("RMSD =  0.00, Seq identity  = 0.000\n"), std::string::npos);
      if (metric == 2) {
        // Lf = 4: the score is the correction alone; the search length 0 gives P = 1.
        EXPECT_EQ(res.final_score, normalised_score(0.0, 0, 4.0, 2));
        EXPECT_EQ(res.pvalue, 1.0);
        EXPECT_EQ(res.zscore, calcpvalue(0.0, 0, 4).zscore);
      } else {
        EXPECT_NE(out.find("-score = 0.00000\n"), std::string::npos);
      }
      if (v == 1) {
        // No residue of structure 1: every residue of structure 2 is a gap column.
        EXPECT_NE(out.find("Angstrom)\n----\n    \nGGGG\n\n"), std::string::npos) << out;
      }
      if (v == 2) {
        EXPECT_NE(out.find("Distance Cos(theta)\n\nScoring parameters"), std::string::npos) << out;
      }
    }
  }
}

TEST(ComparisonReport, DistantPairsAreDroppedEverywhere) {
  // Residue 6 of structure 2 is 20 Angstrom away from its partner: beyond d8.
  const structure_rec s1 = helix_structure("t.pdb", mixed1);
  structure_rec s2 = helix_structure("q.pdb", mixed1, identity3, {1.0, 2.0, 3.0});
  s2.ca[6][2] += 20.0;
  s2.resname[5] = "MSE";  // equal non-standard names still count as identical
  s2.restype[5] = -1;
  s2.resletter[5] = 'X';
  skipped_search w;
  option_rec opt = skipped(0, 1, 1);
  align_result res;
  const std::string out = mask_time(compare_without_search(w, s1, 0, s2, 0, opt, res));
  ASSERT_EQ(res.aln.nali, 5);
  EXPECT_EQ(res.seqid, 4.0 / 5.0);  // TRP against MSE differs; UNK-UNK is out
  // BLOSUM over the known pairs G-G, A-A, S-S, L-L: 6 + 4 + 4 + 4.
  EXPECT_EQ(res.blosum_sum, 18);
  // The 6th residue of each structure shows as a gap column.
  EXPECT_NE(out.find("GASLWX-\n:::::  \nGASLX-X\n"), std::string::npos) << out;
}

TEST(ComparisonReport, NegativeBlosumSum) {
  const structure_rec s1 = helix_structure("t.pdb", same("TRP", 4));
  const structure_rec s2 = helix_structure("q.pdb", same("GLY", 4));
  skipped_search w;
  option_rec opt = skipped(2, 1, 0);
  align_result res;
  const std::string out = compare_without_search(w, s1, 0, s2, 0, opt, res);
  EXPECT_NE(out.find("Sequence similarity (BLOSUM62): sum = -8, sum_pos = 0\n"), std::string::npos);
  EXPECT_EQ(res.blosum_sum, -8);
  EXPECT_EQ(res.blosum_pos, 0);
}

TEST(ComparisonReport, RotationReproducesTheSuperposition) {
  // Structure 2 is structure 1 turned and moved: the printed rotation is the
  // turn, every side chain lines up (cosine 1) and the TM-score is 1.
  const double a = 0.7, b = -0.4;
  const mat3 rz{{{std::cos(a), -std::sin(a), 0.0}, {std::sin(a), std::cos(a), 0.0}, {0.0, 0.0, 1.0}}};
  const mat3 rx{{{1.0, 0.0, 0.0}, {0.0, std::cos(b), -std::sin(b)}, {0.0, std::sin(b), std::cos(b)}}};
  mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += rx[i][k] * rz[k][j];
  const vec3 t{4.0, -7.5, 12.25};
  const structure_rec s1 = helix_structure("t.pdb", same("LEU", 30));
  const structure_rec s2 = helix_structure("q.pdb", same("ILE", 30), r, t);
  skipped_search w;
  option_rec opt = skipped(0, 0, 1);
  opt.seqd0 = 1;
  align_result res;
  const std::string out = compare_without_search(w, s1, 0, s2, 0, opt, res);
  EXPECT_NEAR(res.final_score, 1.0, 1e-12);
  EXPECT_NEAR(res.rmsd, 0.0, 1e-4);  // the fit's residual carries rounding noise
  EXPECT_NE(out.find("RMSD =  0.00,"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(w.cl.t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(i)], 1e-7);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(w.cl.u[i][j], r[i][j], 1e-8);
  }
  int aligned_side_chains = 0;  // rows with cosine 1.000 and the class marker (L and I)
  for (std::size_t at = out.find("      1.000   :\n"); at != std::string::npos; at = out.find("      1.000   :\n", at + 1)) {
    ++aligned_side_chains;
  }
  EXPECT_EQ(aligned_side_chains, 30);
  EXPECT_EQ(res.seqid, 0.0);
}

TEST(PairList, PairsExactlyAtD8AreKept) {
  comparison_lists cl;
  pair_data pd;
  size_pair_data(pd, 3, 3);
  size_comparison_lists(cl, 3, 3);
  pd.d8 = 5.0;
  cl.npairs = 3;
  for (int k = 1; k <= 3; ++k) {
    cl.m1[static_cast<std::size_t>(k)] = k;
    cl.m2[static_cast<std::size_t>(k)] = 4 - k;
  }
  cl.xtm1[1] = {0.0, 0.0, 0.0};
  cl.xtm2[1] = {3.0, 4.0, 0.0};  // exactly 5.0
  cl.xtm1[2] = {0.0, 0.0, 0.0};
  cl.xtm2[2] = {5.000001, 0.0, 0.0};
  cl.xtm1[3] = {1.0, 1.0, 1.0};
  cl.xtm2[3] = {1.0, 1.0, -4.0};  // exactly 5.0
  pd.backbone2 = {{}, {7.0, 7.0, 7.0}, {8.0, 8.0, 8.0}, {9.0, 9.0, 9.0}};
  EXPECT_EQ(keep_close_pairs(pd, cl), 2);
  EXPECT_EQ(cl.nkept, 2);
  EXPECT_EQ(cl.m1[1], 1);
  EXPECT_EQ(cl.m2[1], 3);
  EXPECT_EQ(cl.m1[2], 3);
  EXPECT_EQ(cl.m2[2], 1);
  EXPECT_EQ(cl.xtm2[2], (vec3{7.0, 7.0, 7.0}));  // refilled from the structure-2 coordinates
}

TEST(Comp2str, SkippedSearchAndFullSearchOnOneWorkspace) {
  const structure_rec s1 = helix_structure("data/t1.pdb", mixed1);
  const structure_rec s2 = helix_structure("q1.pdb", mixed2, identity3, {10.0, 0.0, 0.0});
  comparison_workspace cw;
  aligned_pairs_rec none;
  option_rec opt = skipped();
  align_result res;
  ::testing::internal::CaptureStdout();
  comp2str(cw, s1, 0, s2, 0, opt, res, none);
  const std::string out = mask_time(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(opt.v, 2);

  skipped_search w;
  option_rec opt2 = skipped();
  align_result res2;
  EXPECT_EQ(out, mask_time(compare_without_search(w, s1, 0, s2, 0, opt2, res2)));

  // A searched comparison of a longer pair on the same workspace, then the
  // small one again: the workspace carries nothing from one to the next.
  const structure_rec l1 = helix_structure("l1.pdb", same("LEU", 40));
  const structure_rec l2 = helix_structure("l2.pdb", same("ILE", 45), identity3, {1.0, 2.0, 3.0});
  option_rec searched;
  ::testing::internal::CaptureStdout();
  comp2str(cw, l1, 0, l2, 0, searched, res, none);
  const std::string long_out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(res.aln.nali, 40);
  EXPECT_NE(long_out.find("Number of aligned residues  = 40"), std::string::npos);
  EXPECT_NE(res.best_initial, -1);

  opt = skipped();
  ::testing::internal::CaptureStdout();
  comp2str(cw, s1, 0, s2, 0, opt, res, none);
  EXPECT_EQ(mask_time(::testing::internal::GetCapturedStdout()), out);
}
