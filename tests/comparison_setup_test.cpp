/*
 * Tests of the step that sets up one comparison. Pockets are found by name, and compared_length
 * gives a pocket's or a whole structure's length. copy_compared_residues then fills pair_data and
 * comparison_lists position by position. Further tests cover the 5000-residue limit and its
 * message, identity_alignment for a skipped search, the two pair orders of list_aligned_pairs, and
 * set_up_comparison ending the run with status 1.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "comparison/comparison_setup.hpp"
#include "comparison/pair_list.hpp"
#include "structure_input/pdb_readers.hpp"

using namespace tesk;

namespace {

// Directory of the test data, supplied by the build as TESK_TEST_DATA.
const std::string data_dir = TESK_TEST_DATA;

// Returns the 1-based index of the first pocket with this name, or 0 when none matches.
int pocket_named(const structure_rec& s, const std::string& name) {
  for (int p = 1; p <= s.npkt; ++p) {
    if (s.pkname[static_cast<std::size_t>(p)] == name) return p;
  }
  return 0;
}

}  // namespace

TEST(ComparisonSetup, CopiesThePocketsResiduesInPocketOrder) {
  structure_rec s1, s2;
  readpdbfilenew(data_dir + "/structures/1a5z.pdb", s1);
  readpdbfilenew(data_dir + "/structures/1ldn.pdb", s2);
  const int p1 = pocket_named(s1, "NAD_A352");
  ASSERT_GT(p1, 0);
  // A pocket index gives that pocket's length; 0 gives the whole structure's residue count.
  const int len1 = compared_length(s1, p1);
  const int len2 = compared_length(s2, 0);
  EXPECT_EQ(len1, 26);
  EXPECT_EQ(len2, s2.nres);

  pair_data pd;
  comparison_lists cl;
  // Both containers are sized for the two lengths before any positions are copied into them.
  size_pair_data(pd, len1, len2);
  size_comparison_lists(cl, len1, len2);
  // The third argument picks which side, 1 or 2, is filled.
  copy_compared_residues(s1, p1, 1, pd, cl);
  copy_compared_residues(s2, 0, 2, pd, cl);

  for (int k = 1; k <= len1; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // Position k of a pocket is structure residue pkres[p1][k], so the copy follows pocket order,
    // not residue order.
    const auto r = static_cast<std::size_t>(s1.pkres[static_cast<std::size_t>(p1)][kk]);
    EXPECT_EQ(pd.backbone1[kk], s1.ca[r]);
    EXPECT_EQ(pd.cbvec1[kk], s1.cbdir[r]);  // the direction, not the C-beta atom
    EXPECT_EQ(pd.restype1[kk], s1.restype[r]);
    EXPECT_EQ(pd.sec1[kk], s1.secstr[r]);
    EXPECT_EQ(pd.resnum1[kk], s1.resnum[r]);
    EXPECT_EQ(cl.seq1[kk], s1.resletter[r]);
    EXPECT_EQ(std::string(cl.ss1[kk].begin(), cl.ss1[kk].end()), s1.resname[r]);
    EXPECT_EQ(cl.chain1[kk], s1.chain[r]);
    EXPECT_EQ(cl.icode1[kk], s1.icode[r]);
  }
  for (int k : {1, len2 / 2, len2}) {
    const auto kk = static_cast<std::size_t>(k);
    // For a whole structure (pocket 0), position k is residue k.
    EXPECT_EQ(pd.backbone2[kk], s2.ca[kk]);
    EXPECT_EQ(cl.seq2[kk], s2.resletter[kk]);
    EXPECT_EQ(pd.resnum2[kk], s2.resnum[kk]);
  }
}

TEST(ComparisonSetup, ListsLongerThanAComparisonHolds) {
  structure_rec s;
  s.name = "dir/big.pdb";
  s.nres = 5000;
  s.npkt = 1;
  s.pkname = {"", "HUGE"};
  s.pklen = {0, 5001};
  // compared_length reports 5001 as it stands; only compared_length_error applies the limit, and
  // an empty message means the count is accepted.
  EXPECT_EQ(compared_length(s, 1), 5001);
  EXPECT_EQ(compared_length(s, 0), 5000);
  EXPECT_EQ(compared_length_error(s, 0, 5000), "");
  EXPECT_EQ(compared_length_error(s, 1, 5001),
            "Error: pocket HUGE of dir/big.pdb has 5001 residues; a comparison holds at most 5000.");
  // The count comes from the argument, not from nres, and pocket 0 uses the structure wording.
  EXPECT_EQ(compared_length_error(s, 0, 6000),
            "Error: structure dir/big.pdb has 6000 residues; a comparison holds at most 5000.");
}

TEST(ComparisonSetup, SkippedSearchAlignsTheFirstPositions) {
  comparison_lists cl;
  size_comparison_lists(cl, 3, 5);
  // Stale values are set first to show that identity_alignment resets them.
  cl.best_initial = 12;
  cl.reverse_order = 1;
  identity_alignment(cl, 3, 5);
  // Indexed by structure-2 position: positions 1..min(3,5) = 3 align to themselves, the rest are
  // -1.
  EXPECT_EQ(cl.invmap0, (invmap_t{-1, 1, 2, 3, -1, -1}));
  EXPECT_EQ(cl.best_initial, -1);
  EXPECT_EQ(cl.reverse_order, 0);

  size_comparison_lists(cl, 5, 3);
  identity_alignment(cl, 5, 3);
  // With the lengths swapped, the map has len2 + 1 = 4 entries.
  EXPECT_EQ(cl.invmap0, (invmap_t{-1, 1, 2, 3}));
}

TEST(PairList, OrderOfThePairs) {
  comparison_lists cl;
  size_comparison_lists(cl, 6, 5);
  // Structure-2 positions 1..5 aligned to 4, none, 2, 6, 1 (order-free).
  cl.invmap0 = {-1, 4, -1, 2, 6, 1};
  cl.reverse_order = 0;
  // With reverse_order 0 the pairs follow structure-2 order: m2 is 1, 3, 4, 5 and m1 holds their
  // mapped positions.
  list_aligned_pairs(cl, 6, 5);
  ASSERT_EQ(cl.npairs, 4);
  EXPECT_EQ((std::vector<int>(cl.m1.begin() + 1, cl.m1.begin() + 5)), (std::vector<int>{4, 2, 6, 1}));
  EXPECT_EQ((std::vector<int>(cl.m2.begin() + 1, cl.m2.begin() + 5)), (std::vector<int>{1, 3, 4, 5}));

  cl.reverse_order = 1;
  // With reverse_order 1 the pairs follow structure-1 order: 1 from 5, 2 from 3, 4 from 1, 6 from
  // 4.
  list_aligned_pairs(cl, 6, 5);
  ASSERT_EQ(cl.npairs, 4);
  EXPECT_EQ((std::vector<int>(cl.m1.begin() + 1, cl.m1.begin() + 5)), (std::vector<int>{1, 2, 4, 6}));
  EXPECT_EQ((std::vector<int>(cl.m2.begin() + 1, cl.m2.begin() + 5)), (std::vector<int>{5, 3, 1, 4}));

  // By structure-1 position a later structure-2 position overwrites an
  // earlier one; 0 and positions outside structure 1 are unaligned.
  cl.invmap0 = {-1, 3, 3, 0, 7, 2};
  // Still in structure-1 order: positions 1 and 2 both map to 3 and the later one, 2, wins; 0 and
  // 7 are dropped, leaving (2,5) and (3,2).
  list_aligned_pairs(cl, 6, 5);
  ASSERT_EQ(cl.npairs, 2);
  EXPECT_EQ(cl.m1[1], 2);
  EXPECT_EQ(cl.m2[1], 5);
  EXPECT_EQ(cl.m1[2], 3);
  EXPECT_EQ(cl.m2[2], 2);
  cl.reverse_order = 0;
  // In structure-2 order nothing is overwritten, so the two pairs on 3 both stay: 3 pairs.
  list_aligned_pairs(cl, 6, 5);
  EXPECT_EQ(cl.npairs, 3);

  EXPECT_STREQ(measure_name(0), "TM");
  EXPECT_STREQ(measure_name(1), "IS");
  EXPECT_STREQ(measure_name(2), "PS");
}

TEST(ComparisonSetupDeathTest, TooLongAListEndsTheRunWithStatus1) {
  structure_rec s;
  s.name = "big.pdb";
  s.nres = 3;
  s.npkt = 1;
  s.pkname = {"", "HUGE"};
  s.pklen = {0, 5001};
  // 5002 entries: slot 0 plus the 5001 members claimed by pklen.
  s.pkres = {{}, std::vector<int>(5002, 1)};
  const std::string out_file = testing::TempDir() + "/too_long_list.out";
  pair_data pd;
  contact_workspace cws;
  comparison_lists cl;
  option_rec opt;
  // Threadsafe style runs the child in a fresh process instead of a fork of the current one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child sends stdout to a file so the parent can read the message printed before exit(1);
  // std::abort makes a failed redirect end with a different status.
  EXPECT_EXIT(
      {
        if (std::freopen(out_file.c_str(), "w", stdout) == nullptr) std::abort();
        set_up_comparison(pd, cws, cl, s, 0, s, 1, opt);
      },
      testing::ExitedWithCode(1), "");
  std::FILE* f = std::fopen(out_file.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  // Reads at most 255 bytes, enough for the one error line.
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "Error: pocket HUGE of big.pdb has 5001 residues; a comparison holds at most 5000.\n");
}
