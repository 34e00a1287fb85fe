// The sequence-order seed generators on two real lactate dehydrogenases, set
// up the way a whole-structure comparison sets up its pair data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment_search/fragment_seeds.hpp"
#include "alignment_search/gld_threading_seeds.hpp"
#include "alignment_search/secondary_structure_seeds.hpp"
#include "alignment_search/threading_seeds.hpp"
#include "alignment_search/threading_shifts.hpp"
#include "comparison/comparison_setup.hpp"
#include "pair_kernel/residue_tables.hpp"
#include "seq_seed_fixture.hpp"
#include "structure_input/pdb_readers.hpp"

namespace tesk {
namespace {

// The PDB reader prints to stdout; capturing it keeps the output out of the test log, and the
// captured text is discarded.
structure_rec load(const std::string& name) {
  structure_rec rec;
  ::testing::internal::CaptureStdout();
  readpdbfilenew(std::string(TESK_TEST_DATA) + "/structures/" + name, rec);
  ::testing::internal::GetCapturedStdout();
  return rec;
}

// Copies record indices 1..nres into the same 1-based slots; the destination vectors must already
// hold nres + 1 entries, which size_pair_data provides.
void copy_structure(const structure_rec& rec, std::vector<vec3>& backbone, std::vector<vec3>& cbvec,
                    std::vector<int>& restype, std::vector<int>& sec) {
  for (int k = 1; k <= rec.nres; ++k) {
    backbone[k] = rec.ca[k];
    cbvec[k] = rec.cbdir[k];
    restype[k] = rec.restype[k];
    sec[k] = rec.secstr[k];
  }
}

// Whole-structure parameters (TM rule on the shorter length, d0 floor 1.0),
// as a comparison sets them.
pair_data dehydrogenase_pair() {
  const structure_rec a = load("1a5z.pdb");
  const structure_rec b = load("1ldn.pdb");
  pair_data pd;
  // Sizing must come before the copies, since copy_structure writes by index without growing the
  // vectors.
  size_pair_data(pd, a.nres, b.nres);
  copy_structure(a, pd.backbone1, pd.cbvec1, pd.restype1, pd.sec1);
  copy_structure(b, pd.backbone2, pd.cbvec2, pd.restype2, pd.sec2);
  readaa8(pd.aa8);
  readblosum62(pd.blmat);
  pd.mismatch_weight = 0.8;
  option_rec whole;  // a whole-structure search: TM-score in sequence order
  whole.metric = 0;
  whole.sod = 1;
  store_search_parameters(pd, make_search_parameters(a.nres, b.nres, whole));
  return pd;
}

// The addresses of the storage the generators work in: none may move once
// the workspace is sized for the comparison.
std::vector<const void*> storage(const search_workspace& sw) {
  return {sw.state.score.cells.data(), sw.dp.val.data(),          sw.dp.dir.data(),     sw.gl.x.data(),
          sw.gl.pass2.data(),          sw.gld.x.data(),           sw.fit.moved1.x.data(), sw.seq_seeds.trial.data(),
          sw.seq_seeds.x1.data(),      sw.seq_seeds.moved1.x.data()};
}

TEST(SeqSeedsOnRealStructures, EveryGeneratorKeepsSequenceOrderWithinTheLengths) {
  const pair_data pd = dehydrogenase_pair();
  // The later counts and map sizes assume these two structures load with exactly these residue
  // counts.
  ASSERT_EQ(pd.len1, 312);
  ASSERT_EQ(pd.len2, 316);
  search_workspace sw;
  testing::size_for(sw, pd);
  const std::vector<const void*> sized = storage(sw);
  // Maps are indexed 1..len2 (map1, map2) or 1..len1 for the swapped run (map1r, map2r), so each
  // needs one extra slot.
  invmap_t map1(static_cast<std::size_t>(pd.len2) + 1), map2 = map1;
  invmap_t map1r(static_cast<std::size_t>(pd.len1) + 1), map2r = map1r;

  double gl1 = 0.0, gl2 = 0.0;
  // get_initial fills two maps with scores gl1 and gl2; each map must keep sequence order with
  // more than 100 pairs.
  get_initial(pd, sw, pd.len1, pd.len2, map1, map2, pd.backbone1, pd.backbone2, gl1, gl2);
  EXPECT_GT(testing::expect_sequence_order(map1, pd.len1, pd.len2), 100);
  EXPECT_GT(testing::expect_sequence_order(map2, pd.len1, pd.len2), 100);
  EXPECT_GT(gl1, 0.0);
  EXPECT_GE(gl2, gl1 * 0.5);
  EXPECT_EQ(sw.state.gap_open, 0.0);

  // The swapped call reuses the workspace, which keeps its original sizing: the score matrix still
  // has len1 rows afterwards.
  get_initial(pd, sw, pd.len2, pd.len1, map1r, map2r, pd.backbone2, pd.backbone1, gl1, gl2);
  EXPECT_GT(testing::expect_sequence_order(map1r, pd.len2, pd.len1), 100);
  EXPECT_GT(testing::expect_sequence_order(map2r, pd.len2, pd.len1), 100);
  EXPECT_EQ(sw.state.score.rows, pd.len1);

  get_initial2(pd, sw, map1);
  EXPECT_GT(testing::expect_sequence_order(map1, pd.len1, pd.len2), 0);
  EXPECT_EQ(sw.state.gap_open, -1.0);

  // A requested fragment length of -1 comes back as 15, while 20 is kept and written back through
  // frag_len.
  for (int requested : {-1, 20}) {
    SCOPED_TRACE(requested);
    int frag_len = requested;
    get_initial3(pd, sw, map1, pd.backbone1, pd.backbone2, pd.len1, pd.len2, frag_len);
    EXPECT_GT(testing::expect_sequence_order(map1, pd.len1, pd.len2), 100);
    EXPECT_EQ(frag_len, requested < 5 ? 15 : 20);
    EXPECT_EQ(sw.state.gap_open, 0.0);
  }

  get_initial4(pd, sw, map1);
  EXPECT_GT(testing::expect_sequence_order(map1, pd.len1, pd.len2), 0);
  EXPECT_EQ(sw.state.gap_open, -1.0);

  // Under metric 0 and 2 alike, get_initial5 must align at least min_overlap pairs and report a
  // positive gld.
  for (int metric : {0, 2}) {
    SCOPED_TRACE(metric);
    option_rec opt;
    opt.metric = metric;
    double gld = 0.0;
    get_initial5(pd, sw, opt, pd.len1, pd.len2, map1, gld);
    EXPECT_GE(testing::expect_sequence_order(map1, pd.len1, pd.len2), min_overlap(pd.len1, pd.len2));
    EXPECT_GT(gld, 0.0);
  }

  // Every generator ran on the initially sized workspace, so no buffer may have moved.
  EXPECT_EQ(storage(sw), sized);
}

}  // namespace
}  // namespace tesk
