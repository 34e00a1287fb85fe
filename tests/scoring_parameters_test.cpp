/*
 * Tests the conversion of compared lengths and option_rec settings into scoring parameters.
 * make_search_parameters gives the search-stage values (floor, lmin, ls, d8, d0, d00).
 * d0_for_length and uses_pocket_d0 choose between the two d0 rules. final_length, final_d0 and
 * final_search_distance give the final-scoring values. The expected numbers follow a pocket rule,
 * 0.7 times the fourth root of (length minus 5) minus 0.2, and a TM rule, 1.24 times the cube root
 * of (length minus 15) minus 1.8. In both rules d0 is raised to a floor. A default option_rec
 * counts as pocket options.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "comparison/scoring_parameters.hpp"

using namespace tesk;

namespace {

constexpr double tol = 5e-7;  // the examples are given to six decimals

option_rec pocket_options() { return option_rec{}; }  // PS-score, order-free

// Metric 0 with sod set selects the TM rule, and the search d0 floor stays 1.0, as the rows below
// expect.
option_rec whole_structure_options() {
  option_rec o;
  o.sod = 1;
  o.metric = 0;
  return o;
}

}  // namespace

TEST(SearchParameters, PocketAndWholeStructureComparisons) {
  struct row {
    const char* what;
    option_rec opt;
    int len1, len2;
    double floor, ls, d8, d0, d00;
  };
  option_rec order_free_tm = whole_structure_options();  // -seqd0 keeps the TM rule
  order_free_tm.sod = 0;
  order_free_tm.seqd0 = 1;
  const double d0_200 = 1.24 * std::cbrt(185.0) - 1.8;
  // The empty-list rows give ls 0, d8 3.5 and d0 1.0 under either rule, so a zero length never
  // reaches a root of a negative number.
  const row rows[] = {
      {"pocket, default options", pocket_options(), 30, 50, 1.0, 30.0, 7.661287, 1.365248, 20.25},
      {"whole structures", whole_structure_options(), 200, 300, 1.0, 200.0, 10.851911, 5.265544, d0_200 * d0_200},
      {"order-free caps d8 at 8", order_free_tm, 200, 300, 1.0, 200.0, 8.0, 5.265544, d0_200 * d0_200},
      {"empty list, TM rule", whole_structure_options(), 0, 40, 1.0, 0.0, 3.5, 1.0, 20.25},
      {"empty list, pocket rule", pocket_options(), 12, 0, 1.0, 0.0, 3.5, 1.0, 20.25},
  };
  for (const row& r : rows) {
    const search_parameters sp = make_search_parameters(r.len1, r.len2, r.opt);
    EXPECT_EQ(sp.floor, r.floor) << r.what;
    // lmin is always the shorter of the two lengths, so the rows do not carry it.
    EXPECT_EQ(sp.lmin, std::min(r.len1, r.len2)) << r.what;
    EXPECT_EQ(sp.ls, r.ls) << r.what;
    EXPECT_NEAR(sp.d8, r.d8, tol) << r.what;
    EXPECT_NEAR(sp.d0, r.d0, tol) << r.what;
    // d00 is compared with the looser tolerance 1e-5, not tol, since the whole-structure rows
    // expect the square of a computed d0.
    EXPECT_NEAR(sp.d00, r.d00, 1e-5) << r.what;
  }
  EXPECT_NEAR(d0_200, 5.265544, tol);
}

TEST(SearchParameters, D0RulesAndTheirBoundaries) {
  option_rec dmin3 = pocket_options();
  dmin3.dmin_given = 1;
  dmin3.dmin = 3.0;
  option_rec dmin_low = pocket_options();
  dmin_low.dmin_given = 1;
  dmin_low.dmin = 0.3;
  option_rec tm_dmin = whole_structure_options();
  tm_dmin.dmin_given = 1;
  tm_dmin.dmin = 2.5;
  option_rec ps_sod_seqd0 = pocket_options();  // -m ps -sod -seqd0: the pocket rule still applies
  ps_sod_seqd0.sod = 1;
  ps_sod_seqd0.seqd0 = 1;
  option_rec tm_seqd0 = pocket_options();  // -m tm -seqd0, order-free: the TM rule
  tm_seqd0.metric = 0;
  tm_seqd0.seqd0 = 1;
  option_rec tm_order_free = pocket_options();  // -m tm, order-free, no -seqd0: the pocket rule
  tm_order_free.metric = 0;

  struct row {
    const char* what;
    option_rec opt;
    double length;
    double floor;
    double d0;
  };
  // The floor is passed directly. At length 10 and 13 the pocket value t stays below 1.0, so the
  // floor wins; at 14 t is 1.012436 and wins. At length 15 the TM rule's root term is 0 (giving
  // -1.8), and at 5 the pocket term is 0 (giving -0.2), so the result is the floor. With floor 0.3
  // the result is still 0.5, a lower bound applied on top of the floor.
  const row rows[] = {
      // The floor 0 exposes the pocket rule's own value t.
      {"pocket rule t at 10", pocket_options(), 10.0, 0.0, 0.846744},
      {"pocket rule t at 13", pocket_options(), 13.0, 0.0, 0.977255},
      {"pocket rule t at 14", pocket_options(), 14.0, 0.0, 1.012436},
      {"floor decides at 10", pocket_options(), 10.0, 1.0, 1.0},
      {"floor decides at 13", pocket_options(), 13.0, 1.0, 1.0},
      {"t decides at 14", pocket_options(), 14.0, 1.0, 1.012436},
      {"TM rule exactly at 15 gives the floor", whole_structure_options(), 15.0, 1.0, 1.0},
      {"TM rule exactly at 15, other floor", tm_dmin, 15.0, 2.5, 2.5},
      {"TM rule just above 15", whole_structure_options(), 15.001, 0.5, 0.5},
      {"pocket rule exactly at 5, floor 1", pocket_options(), 5.0, 1.0, 1.0},
      {"pocket rule exactly at 5, floor 0.3", dmin_low, 5.0, 0.3, 0.5},
      {"-dmin 3 above the pocket rule", dmin3, 30.0, 3.0, 3.0},
      {"-m ps -sod -seqd0", ps_sod_seqd0, 30.0, 1.0, 1.365248},
      {"-m tm -seqd0 order-free", tm_seqd0, 30.0, 1.0, 1.24 * std::cbrt(15.0) - 1.8},
      {"-m tm order-free", tm_order_free, 30.0, 1.0, 1.365248},
  };
  // Each row's label goes into the failure message, so a failing boundary case names itself.
  for (const row& r : rows) EXPECT_NEAR(d0_for_length(r.length, r.floor, r.opt), r.d0, tol) << r.what;
  // TM metric with seqd0 or with sod uses the TM rule, while metric PS keeps the pocket rule even
  // with both sod and seqd0 set.
  EXPECT_FALSE(uses_pocket_d0(tm_seqd0));
  EXPECT_FALSE(uses_pocket_d0(whole_structure_options()));
  EXPECT_TRUE(uses_pocket_d0(ps_sod_seqd0));
}

TEST(SearchParameters, OptionsThatSetTheParameters) {
  option_rec dmin3 = pocket_options();
  dmin3.dmin_given = 1;
  dmin3.dmin = 3.0;
  // -dmin 3 raises the floor itself to 3.0, and the pocket value at length 30 (1.365248) lies
  // below it, so d0 becomes 3.0.
  const search_parameters a = make_search_parameters(30, 50, dmin3);
  EXPECT_EQ(a.floor, 3.0);
  EXPECT_EQ(a.d0, 3.0);

  option_rec d0_low = pocket_options();  // below both 0.5 and the floor, taken unchanged
  d0_low.d0_given = 1;
  d0_low.d0_value = 0.3;
  // A given -d0 is used as is; d00 stays 20.25 for 0.3 but becomes 64.0 for 12.0, so d00 depends
  // on the given d0 too.
  const search_parameters b = make_search_parameters(30, 50, d0_low);
  EXPECT_EQ(b.d0, 0.3);
  EXPECT_EQ(b.d00, 20.25);

  option_rec d0_high = pocket_options();
  d0_high.d0_given = 1;
  d0_high.d0_value = 12.0;
  const search_parameters c = make_search_parameters(30, 50, d0_high);
  EXPECT_EQ(c.d0, 12.0);
  EXPECT_EQ(c.d00, 64.0);

  option_rec ds2 = pocket_options();  // -ds 2: the search length follows structure 2, d8 still Lmin
  ds2.ds = 2;
  // With -ds 2 the d0 length is 40: 40 minus 5 is 35, and 0.7 times 35 to the power 0.25 minus 0.2
  // is about 1.473; d8 still comes from lmin 10.
  const search_parameters d = make_search_parameters(10, 40, ds2);
  EXPECT_EQ(d.ls, 40.0);
  EXPECT_NEAR(d.d8, 6.492893, tol);
  EXPECT_DOUBLE_EQ(d.d0, 0.7 * std::pow(35.0, 0.25) - 0.2);

  option_rec ds1 = pocket_options();
  ds1.ds = 1;
  EXPECT_EQ(make_search_parameters(10, 40, ds1).ls, 10.0);

  // A flag left at 0 (not -1) still means "not given".
  option_rec zero_flags = pocket_options();
  zero_flags.dmin_given = 0;
  zero_flags.dmin = 3.0;
  zero_flags.d0_given = 0;
  zero_flags.d0_value = 7.0;
  // Only a positive flag counts, so 0 with values set must match plain defaults.
  EXPECT_EQ(make_search_parameters(30, 50, zero_flags).d0, make_search_parameters(30, 50, pocket_options()).d0);
}

TEST(FinalParameters, NormalisationLength) {
  struct row {
    const char* what;
    int norm, l_given, l_value;
    int len1, len2;
    double lf;
  };
  // norm 1 averages (10 + 11) / 2 = 10.5, 2 takes the shorter length, 3 the longer and -1 len2. A
  // given -L overrides norm and is not raised to Lmin.
  const row rows[] = {
      {"-a keeps the half", 1, -1, 0, 10, 11, 10.5},
      {"-b", 2, -1, 0, 30, 50, 30.0},
      {"-c", 3, -1, 0, 30, 50, 50.0},
      {"default: the query", -1, -1, 0, 50, 30, 30.0},
      {"default: the query, longer", -1, -1, 0, 30, 50, 50.0},
      {"-L below Lmin is kept", -1, 1, 40, 60, 70, 40.0},
      {"-L with -c: -L wins", 3, 1, 40, 60, 70, 40.0},
  };
  for (const row& r : rows) {
    option_rec o;
    o.norm = r.norm;
    o.l_given = r.l_given;
    o.l_value = r.l_value;
    EXPECT_EQ(final_length(r.len1, r.len2, o), r.lf) << r.what;
  }
}

TEST(FinalParameters, FinalD0) {
  // Default options, L1 = 10, L2 = 12: the search d0 is the floor, the final
  // d0 follows Lf = 12 with the floor 0.5.
  const option_rec def;
  EXPECT_EQ(make_search_parameters(10, 12, def).d0, 1.0);
  // Lf 12 under the pocket rule: 12 minus 5 is 7, and 0.7 times 7 to the power 0.25 minus 0.2 is
  // about 0.938604. That is below the search floor 1.0 but kept, since the final floor is 0.5.
  EXPECT_NEAR(final_d0(final_length(10, 12, def), 10, 12, def), 0.938604, tol);

  option_rec dmin3 = def;  // -dmin raises the search d0 only
  dmin3.dmin_given = 1;
  dmin3.dmin = 3.0;
  EXPECT_EQ(make_search_parameters(10, 12, dmin3).d0, 3.0);
  EXPECT_NEAR(final_d0(12.0, 10, 12, dmin3), 0.938604, tol);

  option_rec d0x = def;  // -d0 sets both
  d0x.d0_given = 1;
  d0x.d0_value = 2.25;
  EXPECT_EQ(make_search_parameters(10, 12, d0x).d0, 2.25);
  EXPECT_EQ(final_d0(12.0, 10, 12, d0x), 2.25);

  option_rec a = def;  // -a: Ld = 10.5
  a.norm = 1;
  EXPECT_DOUBLE_EQ(final_d0(final_length(10, 11, a), 10, 11, a), 0.7 * std::pow(5.5, 0.25) - 0.2);
  option_rec ads1 = a;  // -ds 1 takes L1 for the final d0
  ads1.ds = 1;
  // With -ds 1 the final d0 uses len1 = 40 instead of Lf 10.5, giving a root of 35.
  EXPECT_DOUBLE_EQ(final_d0(10.5, 40, 11, ads1), 0.7 * std::pow(35.0, 0.25) - 0.2);

  const option_rec tm = whole_structure_options();
  EXPECT_EQ(final_d0(15.0, 15, 15, tm), 0.5);  // floor 0.5, not 1.0
  EXPECT_DOUBLE_EQ(final_d0(300.0, 200, 300, tm), 1.24 * std::cbrt(285.0) - 1.8);
  EXPECT_EQ(final_d0(-5.0, 10, 12, def), 0.5);  // a negative -L length gives a defined d0

  // The final search distance is raised to 1.0 from below, capped at 8.0 from above, and passed
  // unchanged in between.
  EXPECT_EQ(final_search_distance(0.3), 1.0);
  EXPECT_EQ(final_search_distance(5.3), 5.3);
  EXPECT_EQ(final_search_distance(12.0), 8.0);
}
