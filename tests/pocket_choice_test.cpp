// Pocket choice of one structure, the pre-alignment cut, the pair loop's
// headers and messages, the banner and the run summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_capture.hpp"
#include "comparison/pair_loop.hpp"
#include "comparison/pocket_choice.hpp"
#include "comparison/run_banner.hpp"
#include "comparison/run_lists.hpp"
#include "shared/structure_rec.hpp"
#include "tesk_run.hpp"

namespace {

using tesk::option_rec;
using tesk::pair_side;
using tesk::run_list;
using tesk::structure_rec;

// One pocket to build: its name, its volume stored as pkvol and its members stored as pkres.
struct pocket_spec {
  std::string name;
  int vol;
  std::vector<int> members;  // residue positions in the pocket's order
};

// A structure that holds only what the pocket choice reads.
structure_rec make_structure(const std::string& name, const std::vector<pocket_spec>& pockets) {
  structure_rec s;
  s.name = name;
  s.npkt = static_cast<int>(pockets.size());
  // Slot 0 of every pocket array is padding, so pocket p sits at index p as in the reader's
  // records.
  s.pkname.assign(1, "");
  s.pkvol.assign(1, 0);
  s.pklen.assign(1, 0);
  s.pkres.assign(1, {});
  for (const pocket_spec& p : pockets) {
    s.pkname.push_back(p.name);
    s.pkvol.push_back(p.vol);
    s.pklen.push_back(static_cast<int>(p.members.size()));
    // Members also start after a padding 0, so member m is pkres[p][m].
    std::vector<int> m{0};
    m.insert(m.end(), p.members.begin(), p.members.end());
    s.pkres.push_back(m);
    // nres becomes the largest member, so every member lies within 1..nres.
    for (int r : p.members) s.nres = std::max(s.nres, r);
  }
  return s;
}

// The positions 1..n, used as a pocket of length n.
std::vector<int> residues(int n) {
  std::vector<int> r;
  for (int k = 1; k <= n; ++k) r.push_back(k);
  return r;
}

// Pocket 1 sits on both limits of the default filters; pocket 4 bears the
// name of pocket 1 and is never found by name.
structure_rec sample_structure() {
  return make_structure("s.pdb", {{"A", 100, residues(10)},
                                  {"B", 99, residues(20)},
                                  {"C", 500, residues(9)},
                                  {"A", 1000, residues(50)},
                                  {"D", 200, residues(12)}});
}

// Prepends the unused slot 0 to a name list, matching the 1-based pt, pq and list-file arrays.
std::vector<std::string> one_based(const std::vector<std::string>& names) {
  std::vector<std::string> v{""};
  v.insert(v.end(), names.begin(), names.end());
  return v;
}

// One row of the selection table: the side chosen for, the names from the list file, -pt and -pq,
// the volume and length limits, and the pocket numbers expected in pk[1..npk].
struct choice_case {
  const char* what;
  pair_side side;
  std::vector<std::string> entry_names;  // the list-file line's names
  std::vector<std::string> pt, pq;
  double pvol;
  int plen;
  std::vector<int> chosen;
};

TEST(PocketChoice, SelectionOrderAndFilters) {
  const structure_rec s = sample_structure();
  // Worked from sample_structure with pvol 100 and plen 10: pocket 1 (100, 10) passes on both
  // limits, pocket 2 fails on volume 99, pocket 3 fails on length 9, pocket 4 (1000, 50) passes
  // but is reported as 1, the first pocket named A, and pocket 5 (200, 12) passes, giving {1, 1,
  // 5}. Named pockets must still pass the limits: C fails on length, so list-file {C, D} gives {5}
  // and -pq {D, B} gives {5}. List-file names win over -pt and -pq, and each option counts only on
  // its own side.
  const choice_case cases[] = {
      {"all pockets, limits inclusive, first of equal names", pair_side::templ, {}, {}, {}, 100.0, 10, {1, 1, 5}},
      {"volume just above a pocket's", pair_side::templ, {}, {}, {}, 100.5, 10, {5}},
      {"length just above a pocket's", pair_side::templ, {}, {}, {}, 100.0, 11, {5}},
      {"loose filters", pair_side::query, {}, {}, {}, 99.0, 9, {1, 2, 3, 1, 5}},
      {"negative volume", pair_side::query, {}, {}, {}, -5.0, 0, {1, 2, 3, 1, 5}},
      {"-pt names in their order, twice when named twice", pair_side::templ, {}, {"D", "A", "D"}, {}, 100.0, 10,
       {5, 1, 5}},
      {"-pt names ignored on the query side", pair_side::query, {}, {"D"}, {}, 100.0, 10, {1, 1, 5}},
      {"-pq names on the query side", pair_side::query, {}, {}, {"D", "B"}, 100.0, 10, {5}},
      {"-pq names ignored on the template side", pair_side::templ, {}, {}, {"D"}, 100.0, 10, {1, 1, 5}},
      {"list-file names before -pt", pair_side::templ, {"C", "D"}, {"A"}, {}, 100.0, 10, {5}},
      {"list-file names before -pq", pair_side::query, {"D", "A"}, {}, {"C"}, 100.0, 10, {5, 1}},
      {"nothing qualifies", pair_side::templ, {}, {}, {}, 1e9, 10, {}},
  };
  for (const choice_case& c : cases) {
    option_rec opt;
    opt.pvol = c.pvol;
    opt.plen = c.plen;
    opt.pt = one_based(c.pt);
    opt.npt = static_cast<int>(c.pt.size());
    opt.pq = one_based(c.pq);
    opt.npq = static_cast<int>(c.pq.size());
    // pk and npk start with junk; the call replaces both, and pk ends with exactly npk entries
    // after slot 0, as the comparison below checks.
    std::vector<int> pk{0, 99, 99};  // stale content is replaced
    int npk = -1;
    tesk::choose_pockets(s, "s.pdb", one_based(c.entry_names), static_cast<int>(c.entry_names.size()), opt, c.side,
                         pk, npk);
    EXPECT_EQ(npk, static_cast<int>(c.chosen.size())) << c.what;
    EXPECT_EQ(std::vector<int>(pk.begin() + 1, pk.end()), c.chosen) << c.what;
  }
}

TEST(PocketChoice, StructureWithoutPockets) {
  const structure_rec s = make_structure("none.pdb", {});
  option_rec opt;
  std::vector<int> pk;
  int npk = -1;
  // A structure with no pockets yields npk 0, given an empty list-file row {""} and a count of 0.
  tesk::choose_pockets(s, "none.pdb", {""}, 0, opt, pair_side::templ, pk, npk);
  EXPECT_EQ(npk, 0);
}

// All 130 pockets pass the option_rec defaults, and all are kept in pocket order.
TEST(PocketChoice, MoreThan100QualifyingPockets) {
  std::vector<pocket_spec> pockets;
  for (int k = 1; k <= 130; ++k) pockets.push_back({"P" + std::to_string(k), 500, residues(12)});
  const structure_rec s = make_structure("many.pdb", pockets);
  option_rec opt;
  std::vector<int> pk;
  int npk = 0;
  tesk::choose_pockets(s, "many.pdb", {""}, 0, opt, pair_side::query, pk, npk);
  ASSERT_EQ(npk, 130);
  EXPECT_EQ(pk[130], 130);
}

TEST(PocketChoice, FindPocketComparesWholeNamesExactly) {
  const structure_rec s = make_structure("s.pdb", {{"pkt1", 100, residues(10)},
                                                   {std::string(30, 'L'), 100, residues(10)},
                                                   {"pkt1", 100, residues(10)}});
  // A duplicate name resolves to the first pocket, 1 rather than 3; neither case differences nor
  // prefixes match.
  EXPECT_EQ(tesk::find_pocket(s, "pkt1"), 1);
  EXPECT_EQ(tesk::find_pocket(s, "PKT1"), 0);
  EXPECT_EQ(tesk::find_pocket(s, "pkt"), 0);
  // Trailing blanks of the searched name are ignored.
  EXPECT_EQ(tesk::find_pocket(s, "pkt1   "), 1);
  // Only the first 30 characters of the searched name take part, so the 30 L's followed by "extra"
  // find pocket 2.
  EXPECT_EQ(tesk::find_pocket(s, std::string(30, 'L') + "extra"), 2);
}

// Reads the expected help output once and keeps it for every later call.
const std::string& help_text() {
  static const std::string golden = tesk_test::read_file(std::string(TESK_TEST_DATA) + "/golden/help.txt");
  return golden;
}

struct message_case {
  const char* what;
  pair_side side;
  std::vector<std::string> entry_names;
  std::vector<std::string> pt, pq;
  std::string out;
};

// A name the structure does not bear ends the run with status 1; only a -pt
// name of a template brings the help text after the message.
TEST(PocketChoice, MissingPocketMessage) {
  const structure_rec s = sample_structure();
  // The first missing name in list order is reported, so Z comes out after A is found and before
  // Y. List-file names bring no help text even on the template side, and a lower-case d does not
  // match pocket D.
  const message_case cases[] = {
      {"-pt name", pair_side::templ, {}, {"A", "Z"}, {}, "Error: pocket Z not found in t1.pdb\n" + help_text()},
      {"-pq name", pair_side::query, {}, {}, {"Z", "A"}, "Error: pocket Z not found in t1.pdb\n"},
      {"list-file name, template", pair_side::templ, {"A", "Z", "Y"}, {"A"}, {},
       "Error: pocket Z not found in t1.pdb\n"},
      {"list-file name, query", pair_side::query, {"z"}, {}, {"A"}, "Error: pocket z not found in t1.pdb\n"},
      {"case matters", pair_side::templ, {}, {"d"}, {}, "Error: pocket d not found in t1.pdb\n" + help_text()},
  };
  for (const message_case& c : cases) {
    option_rec opt;
    opt.pt = one_based(c.pt);
    opt.npt = static_cast<int>(c.pt.size());
    opt.pq = one_based(c.pq);
    opt.npq = static_cast<int>(c.pq.size());
    // choose_pockets ends the process here, so it runs through run_in_child, whose result gives
    // stdout, stderr and the exit status.
    const tesk_test::run_result r = tesk_test::run_in_child([&] {
      std::vector<int> pk;
      int npk = 0;
      tesk::choose_pockets(s, "t1.pdb", one_based(c.entry_names), static_cast<int>(c.entry_names.size()), opt,
                           c.side, pk, npk);
    });
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.status, 1) << c.what;
    // The message and help text go to stdout, and stderr stays empty.
    EXPECT_EQ(r.err, "") << c.what;
  }
}

TEST(PreAlignment, CutToThePocketsAndRenumbered) {
  // Template pocket 1 holds residues 7, 3, 5 (positions 1, 2, 3); query
  // pocket 2 holds 2, 8, 4 and 8 again (positions 1, 2, 3, 4).
  const structure_rec s1 = make_structure("t", {{"T", 100, {7, 3, 5}}});
  const structure_rec s2 = make_structure("q", {{"X", 100, {1}}, {"Q", 100, {2, 8, 4, 8}}});
  tesk::aligned_pairs_rec full;
  // Whole-structure pairs of template residue and query residue, entered from index 1 of map1 and
  // map2.
  const std::vector<std::pair<int, int>> pairs = {{3, 2}, {4, 8}, {5, 4}, {7, 9}, {7, 8}, {1, 2}};
  full.nali = static_cast<int>(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    full.map1[k + 1] = pairs[k].first;
    full.map2[k + 1] = pairs[k].second;
  }
  tesk::aligned_pairs_rec pre;
  pre.nali = 7;
  // Keeps only pairs whose template residue is in template pocket 1 and whose query residue is in
  // query pocket 2, renumbered to positions within those pockets. (3,2) becomes (2,1), (5,4)
  // becomes (3,3), and (7,8) becomes (1,2) because residue 8 maps to its first position, 2. (4,8),
  // (7,9) and (1,2) are dropped. Pairs keep the order of the full alignment, and the stale nali of
  // 7 is replaced.
  tesk::mkprealn(full, s1, 1, s2, 2, pre);
  ASSERT_EQ(pre.nali, 3);
  EXPECT_EQ(std::vector<int>(pre.map1.begin() + 1, pre.map1.begin() + 4), std::vector<int>({2, 3, 1}));
  EXPECT_EQ(std::vector<int>(pre.map2.begin() + 1, pre.map2.begin() + 4), std::vector<int>({1, 3, 2}));

  // Without a whole-structure alignment the pre-alignment is empty.
  tesk::mkprealn(tesk::aligned_pairs_rec{}, s1, 1, s2, 2, pre);
  EXPECT_EQ(pre.nali, 0);
}

// Rebuilds the expected pair header; the first count and name are the template's, the second pair
// are the query's.
std::string header(int n, int npk1, const std::string& t, int npk2, const std::string& q) {
  // Right-justifies a count in three columns, so 3 prints as "  3" and 105 as "105".
  auto i3 = [](int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), ' ') + s;
  };
  return "============== Structure Pair " + std::to_string(n) + " ==============\n\nFound " + i3(npk1) +
         " qualifying pockets in " + t + "\nFound " + i3(npk2) + " qualifying pockets in " + q + "\n\n";
}

TEST(PairLoop, HeaderLayout) {
  const tesk_test::run_result r = tesk_test::run_in_child([] {
    tesk::print_pair_header(12, 3, "dir/t1.pdb", 105, "q.pdb");
  });
  EXPECT_EQ(r.out, header(12, 3, "dir/t1.pdb", 105, "q.pdb"));
}

// The pair loop over a table of structures without qualifying pockets and
// without whole-structure alignments: headers only.
struct loop_fixture {
  // Slot 0 of the structure table is a blank record, so list entries can index from 1.
  std::vector<structure_rec> table{structure_rec{}};
  run_list templ, query;
  option_rec opt;

  loop_fixture() {
    opt.fa = 0;
    // A volume limit of 1e9 leaves every structure without qualifying pockets, so each pair prints
    // only its header.
    opt.pvol = 1e9;
  }
  // Appends the structure to the table and a same-named entry to the list, then points the entry's
  // str_ind at the new table slot.
  void add(run_list& list, const std::string& name, const std::vector<pocket_spec>& pockets) {
    table.push_back(make_structure(name, pockets));
    const int k = tesk::add_run_list_entry(list, name);
    list.str_ind[static_cast<std::size_t>(k)] = static_cast<int>(table.size()) - 1;
  }
  tesk_test::run_result run() {
    return tesk_test::run_in_child([this] { tesk::run_pair_loop(table, templ, query, opt); });
  }
};

TEST(PairLoop, QueriesOuterTemplatesInner) {
  loop_fixture f;
  for (const char* q : {"q1", "q2"}) f.add(f.query, q, {{"P", 10, residues(3)}});
  for (const char* t : {"t1", "t2", "t3"}) f.add(f.templ, t, {});
  const tesk_test::run_result r = f.run();
  std::string expected;
  int n = 0;
  // Pair numbers run 1..6, with queries in the outer loop and templates in the inner one.
  for (const char* q : {"q1", "q2"})
    for (const char* t : {"t1", "t2", "t3"}) expected += header(++n, 0, t, 0, q);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0);
}

TEST(PairLoop, QueryMessageComesBeforeItsFirstHeader) {
  loop_fixture f;
  // q1 bears pocket Q and q2 does not.
  f.opt.pq = {"", "Q"};
  f.opt.npq = 1;
  f.add(f.query, "q1", {{"Q", 10, residues(3)}});
  f.add(f.query, "q2", {{"R", 10, residues(3)}});
  f.add(f.templ, "t1", {});
  f.add(f.templ, "t2", {});
  const tesk_test::run_result r = f.run();
  // q1's two pairs print before the message for q2, and no header for q2 appears.
  EXPECT_EQ(r.out, header(1, 0, "t1", 0, "q1") + header(2, 0, "t2", 0, "q1") + "Error: pocket Q not found in q2\n");
  EXPECT_EQ(r.status, 1);
}

TEST(PairLoop, TemplateMessageComesBeforeThePairHeaderWithHelp) {
  loop_fixture f;
  f.opt.pt = {"", "T"};
  f.opt.npt = 1;
  f.add(f.query, "q1", {});
  f.add(f.templ, "t1", {{"T", 10, residues(3)}});
  f.add(f.templ, "t2", {{"U", 10, residues(3)}});
  const tesk_test::run_result r = f.run();
  // t2's missing pocket is reported before pair 2's header, followed by the help text.
  EXPECT_EQ(r.out, header(1, 0, "t1", 0, "q1") + "Error: pocket T not found in t2\n" + help_text());
  EXPECT_EQ(r.status, 1);
}

TEST(PairLoop, ListFileNamesPerEntryThenOptionNames) {
  loop_fixture f;
  // With both limits at zero, every pocket qualifies.
  f.opt.pvol = 0.0;
  f.opt.plen = 0;
  f.opt.pt = {"", "B"};
  f.opt.npt = 1;
  f.opt.fa = 0;
  f.add(f.query, "q1", {});
  f.add(f.templ, "t1", {{"A", 10, residues(3)}, {"B", 10, residues(3)}, {"C", 10, residues(3)}});
  f.add(f.templ, "t2", {{"B", 10, residues(3)}});
  // Entry 1, t1, carries list-file names C and A, which replace the -pt name for it; t2 has none
  // and falls back to B.
  f.templ.npksel[1] = 2;
  f.templ.pksel[1] = {"", "C", "A"};
  const tesk_test::run_result r = f.run();
  // t1 uses its own two names, t2 the -pt name; the query has no pocket, so nothing is compared.
  EXPECT_EQ(r.out, header(1, 2, "t1", 0, "q1") + header(2, 1, "t2", 0, "q1"));
}

TEST(RunBanner, BannerLines) {
  const tesk_test::run_result r = tesk_test::run_in_child([] { tesk::print_banner(); });
  // The banner is a blank line, a row of 74 stars after one blank, the title line, the subtitle
  // line, the stars again and a blank line.
  const std::string stars = " " + std::string(74, '*') + "\n";
  EXPECT_EQ(r.out, "\n" + stars + " " + std::string(32, ' ') + "TEsk" + std::string(17, ' ') + "\n" +
                       "              Structural alignment of protein pockets " + std::string(17, ' ') + "\n" + stars +
                       "\n");
}

struct summary_case {
  double pvol;
  int plen, ntempl, nquery;
  std::string out;
  bool warns;
};

TEST(RunBanner, RunSummary) {
  // The volume prints as an integer cut toward zero in eight columns, so 150.9 gives 150 and -0.5
  // gives 0. A value too large for the field prints as asterisks and writes to stderr. Length and
  // counts print in eight columns as given, -3 and 10005 included.
  const summary_case cases[] = {
      {100.0, 10, 1, 1,
       "PDB files loaded\n\nMinimal volume of pocket:     100 grid pts\nMinimal length of pocket:      10 residues\n"
       "Total number of template:       1 structure(s)\nTotal number of query:          1 structure(s)\n\n",
       false},
      {150.9, -3, 3, 0,
       "PDB files loaded\n\nMinimal volume of pocket:     150 grid pts\nMinimal length of pocket:      -3 residues\n"
       "Total number of template:       3 structure(s)\nTotal number of query:          0 structure(s)\n\n",
       false},
      {-0.5, 10, 10005, 2,
       "PDB files loaded\n\nMinimal volume of pocket:       0 grid pts\nMinimal length of pocket:      10 residues\n"
       "Total number of template:   10005 structure(s)\nTotal number of query:          2 structure(s)\n\n",
       false},
      {1e30, 10, 1, 1,
       "PDB files loaded\n\nMinimal volume of pocket: ******* grid pts\nMinimal length of pocket:      10 residues\n"
       "Total number of template:       1 structure(s)\nTotal number of query:          1 structure(s)\n\n",
       true},
  };
  for (const summary_case& c : cases) {
    option_rec opt;
    opt.pvol = c.pvol;
    opt.plen = c.plen;
    const tesk_test::run_result r =
        tesk_test::run_in_child([&] { tesk::print_run_summary(opt, c.ntempl, c.nquery); });
    EXPECT_EQ(r.out, c.out) << c.pvol;
    // Of these cases, only 1e30 writes anything to stderr.
    EXPECT_EQ(!r.err.empty(), c.warns) << c.pvol;
  }
}

}  // namespace
