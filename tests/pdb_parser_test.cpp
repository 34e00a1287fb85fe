/*
 * Tests the PDB reader by writing fixture text into a scratch directory and reading it back,
 * mostly through readpdbfilenew, and also through readpdbblock or readpdbfromlines. The checks
 * cover the structure_rec it fills: names, type codes, chains, residue numbers and insertion
 * codes, C-alpha and C-beta coordinates, side-chain directions, pockets from PKT sections and the
 * 5000-residue limit. Once a PKT line appears, the C-alpha lines after it name pocket members by
 * their key instead of making residues. Input that ends the run is read in a child process or
 * under EXPECT_EXIT, so the test binary itself keeps running.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "child_capture.hpp"
#include "pdb_fixture.hpp"
#include "structure_input/pdb_line_buffer.hpp"
#include "structure_input/pdb_parser.hpp"
#include "structure_input/residue_types.hpp"

using namespace tesk;
using namespace pdb_fixture;

namespace {

// Compares each component with EXPECT_DOUBLE_EQ and names the component in the failure message, so
// coordinates copied from F8.3 columns must match to within a few ULPs.
void expect_xyz(const vec3& got, const vec3& want, const std::string& what) {
  for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(got[c], want[c]) << what << " component " << c;
}

// The pocket arrays are 1-based, so this skips element 0 and copies pklen[p] entries; with pklen 3
// it returns elements 1, 2 and 3.
std::vector<int> members(const structure_rec& rec, int p) {
  return std::vector<int>(rec.pkres[p].begin() + 1, rec.pkres[p].begin() + 1 + rec.pklen[p]);
}

// A position well apart from the others for residue i, inside the F8.3 range.
vec3 grid(int i) { return {(i % 20) * 3.8, (i / 20 % 20) * 3.8, (i / 400) * 3.8}; }

// Type codes follow the order of the names array, and the letter string follows the same order.
// Matching is exact and case-sensitive, so modified, lower-case, blank and water names all give -1
// and the letter X.
TEST(ResidueTypes, TableAndUnknownNames) {
  const char* names[] = {"GLY", "ALA", "SER", "CYS", "VAL", "THR", "ILE", "PRO", "MET", "ASP",
                         "ASN", "LEU", "LYS", "GLU", "GLN", "ARG", "HIS", "PHE", "TYR", "TRP"};
  for (int t = 0; t < 20; ++t) {
    EXPECT_EQ(residue_type_code(names[t]), t) << names[t];
    EXPECT_EQ(residue_letter(t), "GASCVTIPMDNLKEQRHFYW"[t]) << names[t];
  }
  for (const char* other : {"UNK", "MSE", "gly", "Gly", " GL", "GL ", "   ", "HOH"}) {
    EXPECT_EQ(residue_type_code(other), -1) << other;
  }
  EXPECT_EQ(residue_letter(-1), 'X');
}

TEST(PdbParser, ResidueFieldsFromTheColumns) {
  scratch_dir dir;
  // The N line makes no residue, so three residues are stored. Names are kept as written even
  // where their type is unknown, and the extreme coordinates fill the whole F8.3 width.
  const std::string text = "REMARK   a remark line\n" + ca("MSE", 'B', -12, {1.5, -2.25, 3.125}, ' ', 'C') +
                           ca("gly", 'B', 9999, {-999.999, 9999.999, 0.0}) + ca("TRP", ' ', 7, {4, 5, 6}) +
                           atom_line({" N  ", "TRP", ' ', 7, {9, 9, 9}});
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 3);
  EXPECT_EQ(rec.npkt, 0);
  EXPECT_EQ(rec.resname[1], "MSE");
  EXPECT_EQ(rec.restype[1], -1);
  EXPECT_EQ(rec.resletter[1], 'X');
  EXPECT_EQ(rec.chain[1], 'B');
  EXPECT_EQ(rec.resnum[1], -12);
  EXPECT_EQ(rec.icode[1], 'C');
  expect_xyz(rec.ca[1], {1.5, -2.25, 3.125}, "ca 1");
  EXPECT_EQ(rec.resname[2], "gly");
  EXPECT_EQ(rec.restype[2], -1);
  EXPECT_EQ(rec.resletter[2], 'X');
  EXPECT_EQ(rec.resnum[2], 9999);
  expect_xyz(rec.ca[2], {-999.999, 9999.999, 0.0}, "ca 2");
  EXPECT_EQ(rec.restype[3], 19);
  EXPECT_EQ(rec.resletter[3], 'W');
  EXPECT_EQ(rec.chain[3], ' ');
  EXPECT_EQ(rec.icode[3], ' ');
  // Sized to the residues stored, element 0 unused.
  EXPECT_EQ(rec.ca.size(), 4u);
  EXPECT_EQ(rec.secstr.size(), 4u);
  EXPECT_EQ(rec.pklen.size(), 1u);
}

// Blank, 'A' and '1' locations are accepted and 'B', 'C' and '2' are skipped, and the same rule
// picks the C-beta. The atom name matches with its spaces moved, but not with an extra letter or
// in lower case. The HETATM calcium makes no residue.
TEST(PdbParser, AlternateLocationsAndAtomNames) {
  scratch_dir dir;
  std::string text;
  text += ca("ALA", 'A', 1, {1, 0, 0});                   // blank: residue 1
  text += cb("ALA", 'A', 1, {1, 5, 0}, 'B');              // ignored C-beta
  text += cb("ALA", 'A', 1, {1, 0, 2}, 'A');              // matched C-beta
  text += ca("SER", 'A', 2, {2, 0, 0}, 'A');              // "A": residue 2
  text += ca("SER", 'A', 2, {2, 9, 9}, 'B');              // ignored
  text += ca("CYS", 'A', 3, {3, 9, 9}, 'B');              // B and C: no residue
  text += ca("CYS", 'A', 3, {3, 8, 8}, 'C');
  text += ca("VAL", 'A', 4, {4, 0, 0}, '1');              // "1": residue 3
  text += ca("THR", 'A', 5, {5, 0, 0}, '2');              // ignored
  text += atom_line({"CA  ", "ILE", 'A', 6, {6, 0, 0}});  // left-adjusted: residue 4
  text += atom_line({"  CA", "PRO", 'A', 7, {7, 0, 0}});  // residue 5
  text += atom_line({" CAX", "MET", 'A', 8, {8, 0, 0}});  // not a C-alpha
  text += atom_line({" ca ", "MET", 'A', 9, {9, 0, 0}});
  text += atom_line({" CA ", " CA", 'A', 10, {10, 0, 0}}, "HETATM");  // calcium ion: no residue
  text += "TER\n";
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 5);
  // Element 0 is a placeholder, so the array lines up with the 1-based residue indices.
  const int resnums[] = {0, 1, 2, 4, 6, 7};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(rec.resnum[i], resnums[i]) << i;
    expect_xyz(rec.ca[i], {static_cast<double>(resnums[i]), 0, 0}, "ca");
  }
  // The direction is the unit vector from C-alpha to C-beta: (1,0,2) - (1,0,0) = (0,0,2), which
  // normalises to (0,0,1).
  expect_xyz(rec.cb[1], {1, 0, 2}, "cb of the accepted location");
  expect_xyz(rec.cbdir[1], {0, 0, 1}, "cbdir 1");
}

// Without a C-beta, cb copies the C-alpha and cbdir falls back to (1,0,0). The same fallback holds
// at a distance of exactly 0.1, while 0.101 already gives a normalised direction. The chain B
// C-beta has no residue and adds none.
TEST(PdbParser, SideChainDirections) {
  scratch_dir dir;
  std::string text;
  text += ca("GLY", 'A', 1, {0, 0, 0});  // no C-beta
  text += ca("ALA", 'A', 2, {0, 0, 5});
  text += cb("ALA", 'A', 2, {0.1, 0, 5});  // exactly 0.1 A: no direction
  text += ca("ALA", 'A', 3, {10, 0, 0});
  text += cb("ALA", 'A', 3, {10, 0, -1.5});
  text += ca("ALA", 'A', 4, {20, 0, 0});
  text += cb("ALA", 'A', 4, {21, 1, 1});
  text += ca("ALA", 'A', 5, {0, 0, 9});
  text += cb("ALA", 'A', 5, {0, 0.101, 9});  // just beyond 0.1 A
  text += cb("ALA", 'B', 6, {0, 0, 0});  // C-beta without a residue
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 5);
  expect_xyz(rec.cb[1], rec.ca[1], "missing C-beta takes the C-alpha");
  expect_xyz(rec.cbdir[1], {1, 0, 0}, "cbdir 1");
  // This confirms the parsed coordinates really lie 0.1 apart in doubles, so cbdir 2 tests the
  // boundary itself.
  ASSERT_EQ(std::sqrt(dist2(rec.ca[2], rec.cb[2])), 0.1);
  expect_xyz(rec.cbdir[2], {1, 0, 0}, "cbdir 2");
  expect_xyz(rec.cbdir[3], {0, 0, -1}, "cbdir 3");
  const double s = 1.0 / std::sqrt(3.0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(rec.cbdir[4][c], s, 1e-15);
  expect_xyz(rec.cbdir[5], {0, 1, 0}, "cbdir 5");
}

// Two consecutive lines with the same chain, number and insertion code each make a residue, but
// the C-beta search stops at the first, so residue 2 gets (0,1,0) rather than (3,0,1).
TEST(PdbParser, ConsecutiveEqualKeysShareTheFirstCBeta) {
  scratch_dir dir;
  std::string text;
  text += ca("ALA", 'A', 5, {0, 0, 0});
  text += cb("ALA", 'A', 5, {0, 1, 0});
  text += ca("ALA", 'A', 5, {3, 0, 0});
  text += cb("ALA", 'A', 5, {3, 0, 1});
  text += ca("ALA", 'A', 6, {6, 0, 0});
  text += cb("ALA", 'A', 6, {6, -1, 0});
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 3);
  expect_xyz(rec.cb[1], {0, 1, 0}, "cb 1");
  expect_xyz(rec.cb[2], {0, 1, 0}, "cb 2 takes the C-beta of the first");
  expect_xyz(rec.cb[3], {6, -1, 0}, "cb 3");
}

TEST(PdbParser, KeysCompareTheColumnsAsWritten) {
  // " 7" in columns 23-26 shifted one column left is another key, although
  // the residue number reads the same.
  scratch_dir dir;
  std::string shifted = cb("ALA", 'A', 7, {0, 0, 1});
  // Index 22 is column 23: the number moves from "   7" to "7   ", so neither the C-beta line nor
  // the pocket member matches the residue's key.
  shifted.replace(22, 4, "7   ");
  std::string text = ca("ALA", 'A', 7, {0, 0, 0}) + shifted + "PKT 1 100 p\n" + shifted;
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 1);
  expect_xyz(rec.cbdir[1], {1, 0, 0}, "no C-beta matched");
  EXPECT_EQ(rec.pklen[1], 0);
}

// Residue keys repeat across models, yet all six C-alpha lines become residues, and each takes the
// C-beta of its own model (z equals the model number). A pocket member with a repeated key
// resolves to the later residue, here 5.
TEST(PdbParser, SeveralModelsMakeResiduesOfAll) {
  scratch_dir dir;
  std::string text;
  for (int model = 1; model <= 2; ++model) {
    text += "MODEL        " + std::to_string(model) + "\n";
    for (int r = 1; r <= 3; ++r) {
      const double x = 10.0 * model + r;
      text += ca("LEU", 'A', r, {x, 0, 0});
      text += cb("LEU", 'A', r, {x, 0, static_cast<double>(model)});
    }
    text += "ENDMDL\n";
  }
  text += "PKT 1 300 site\n" + ca("LEU", 'A', 2, {0, 0, 0}) + cb("LEU", 'A', 2, {0, 0, 0});
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 6);
  for (int i = 1; i <= 6; ++i) {
    const int model = i <= 3 ? 1 : 2;
    EXPECT_DOUBLE_EQ(rec.cb[i][2], model) << "residue " << i << " takes the C-beta of its own model";
  }
  ASSERT_EQ(rec.npkt, 1);
  EXPECT_EQ(members(rec, 1), std::vector<int>{5});  // the last residue with the key
}

// After the first PKT line, C-alpha lines only name members, so A 8 adds no residue and nres is 6
// + 1. Members keep the order they are given: A4, A2 and B1 become 4, 2 and 7. Non-C-alpha lines,
// unknown keys and ignored locations add nothing. Fields may be split by spaces, commas or tabs.
TEST(PdbParser, PocketSections) {
  scratch_dir dir;
  std::string text;
  for (int r = 1; r <= 6; ++r) text += ca("ALA", 'A', r, grid(r));
  text += ca("ALA", 'B', 1, grid(7));
  text += "HETATM    1  C1  LIG A 900       1.000   1.000   1.000  1.00 20.00\n";
  text += "PKT 3 250 pocket7 more values 42\n";  // values after the name are not read
  text += ca("ALA", 'A', 4, {}) + cb("ALA", 'A', 4, {}) + atom_line({" N  ", "ALA", 'A', 2, {}});
  text += ca("ALA", 'A', 2, {});
  text += ca("ALA", 'C', 9, {});        // matches nothing
  text += ca("ALA", 'B', 1, {});
  text += ca("ALA", 'A', 3, {}, 'B');   // ignored location
  text += ca("ALA", 'A', 8, {});        // after the first pocket line: no residue
  text += "PKT,2,  17 ,empty\n";        // followed at once by the next pocket line
  text += "PKT\t1\t5000\tname_longer_than_thirty_characters_x\n";
  text += ca("ALA", 'A', 4, {}) + ca("ALA", 'A', 4, {});  // one residue named twice
  text += "PKT 4 0 last\n";             // at the end of the lines
  const structure_rec rec = load_text(dir, text);
  ASSERT_EQ(rec.nres, 7);
  ASSERT_EQ(rec.npkt, 4);
  ASSERT_EQ(rec.pkres.size(), 5u);
  EXPECT_EQ(rec.pkvol[1], 250);
  EXPECT_EQ(rec.pkname[1], "pocket7");
  EXPECT_EQ(members(rec, 1), (std::vector<int>{4, 2, 7}));
  EXPECT_EQ(rec.pkvol[2], 17);
  EXPECT_EQ(rec.pkname[2], "empty");
  EXPECT_EQ(rec.pklen[2], 0);
  EXPECT_EQ(rec.pkvol[3], 5000);
  // Names are cut to 30 characters: "name_longer_than_thirty_charac" is exactly 30.
  EXPECT_EQ(rec.pkname[3], "name_longer_than_thirty_charac");
  EXPECT_EQ(members(rec, 3), (std::vector<int>{4, 4}));
  EXPECT_EQ(rec.pkname[4], "last");
  EXPECT_EQ(rec.pklen[4], 0);
}

TEST(PdbParser, CBetaAfterThePocketLineIsNotMatched) {
  scratch_dir dir;
  const std::string text = ca("ALA", 'A', 1, {0, 0, 0}) + "PKT 1 100 p\n" + cb("ALA", 'A', 1, {0, 0, 2});
  const structure_rec rec = load_text(dir, text);
  expect_xyz(rec.cb[1], {0, 0, 0}, "cb");
  expect_xyz(rec.cbdir[1], {1, 0, 0}, "cbdir");
}

// A C-alpha line at an ignored location still counts as a C-alpha line, so the run goes on with
// zero residues and the pocket is kept with no members.
TEST(PdbParser, OnlyIgnoredLocationsGiveAnEmptyStructure) {
  scratch_dir dir;
  const std::string text = ca("ALA", 'A', 1, {0, 0, 0}, 'B') + "PKT 1 100 p\n" + ca("ALA", 'A', 1, {}, 'B');
  const structure_rec rec = load_text(dir, text);
  EXPECT_EQ(rec.nres, 0);
  EXPECT_EQ(rec.npkt, 1);
  EXPECT_EQ(rec.pklen[1], 0);
  EXPECT_EQ(rec.ca.size(), 1u);
  EXPECT_EQ(rec.secstr.size(), 1u);
}

// The chain letter advances every 1000 residues, so every key is unique; residue 5000 is chain E,
// number 1000. The C-beta sits 1.5 above its C-alpha, giving cbdir (0,0,1). The reserve allows
// about two atom lines per residue.
std::string residues_with_pocket(int n) {
  std::string text;
  text.reserve(static_cast<std::size_t>(n) * 170);
  for (int r = 1; r <= n; ++r) {
    const char chain = static_cast<char>('A' + (r - 1) / 1000);
    const int num = (r - 1) % 1000 + 1;
    text += ca("GLU", chain, num, grid(r));
    vec3 b = grid(r);
    b[2] += 1.5;
    text += cb("GLU", chain, num, b);
  }
  text += "PKT 1 120 site\n" + ca("GLU", 'A', 1, {}) + ca("GLU", 'E', 1000, {});
  return text;
}

// 5000 residues read without output. At 5001 the reader prints two warnings, keeps the first 5000
// residues and their C-beta atoms, and records no pocket, so pkres holds only element 0.
TEST(PdbParser, ResidueLimit) {
  scratch_dir dir;
  {
    testing::internal::CaptureStdout();
    const structure_rec rec = load_text(dir, residues_with_pocket(5000), "r5000.pdb");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rec.nres, 5000);
    ASSERT_EQ(rec.npkt, 1);
    EXPECT_EQ(members(rec, 1), (std::vector<int>{1, 5000}));
    expect_xyz(rec.cbdir[5000], {0, 0, 1}, "last C-beta");
  }
  {
    testing::internal::CaptureStdout();
    const structure_rec rec = load_text(dir, residues_with_pocket(5001), "r5001.pdb");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: total number of protein residues is more than the maximum        5000\n"
              " Warning: total number of residues exceeds         5000\n");
    EXPECT_EQ(rec.nres, 5000);
    EXPECT_EQ(rec.npkt, 0);
    EXPECT_EQ(rec.ca.size(), 5001u);
    EXPECT_EQ(rec.pkres.size(), 1u);
    expect_xyz(rec.cbdir[5000], {0, 0, 1}, "C-beta stored before the stop");
  }
}

// The matching C-beta comes after 50 C-beta lines that match no residue, and the pocket lists one
// residue 50 times; all of them are kept.
TEST(PdbParser, MoreCBetaAndMembersThanCAlphaLines) {
  // Storage for C-beta atoms and pocket members is not bounded by the number
  // of C-alpha lines.
  scratch_dir dir;
  std::string text = ca("ALA", 'A', 1, {0, 0, 0});
  for (int k = 0; k < 50; ++k) text += cb("ALA", 'B', k, {1, 1, 1});
  text += cb("ALA", 'A', 1, {0, 2, 0});
  text += "PKT 1 100 p\n";
  for (int k = 0; k < 50; ++k) text += ca("ALA", 'A', 1, {});
  const structure_rec rec = load_text(dir, text);
  expect_xyz(rec.cbdir[1], {0, 1, 0}, "cbdir");
  EXPECT_EQ(rec.pklen[1], 50);
  EXPECT_EQ(members(rec, 1), std::vector<int>(50, 1));
}

// The error is followed by a line naming the file, or the block entry with
// its file and the line that opens it.
TEST(PdbParser, NoCAlphaLineEndsTheRunNamingTheStructure) {
  scratch_dir dir;
  // A C-beta line followed by a member line after PKT: no C-alpha line comes before the pocket, so
  // the message names the pocket.
  const std::string no_ca = dir.file("no_ca.pdb", cb("ALA", 'A', 1, {}) + "PKT 1 100 p\n" + ca("ALA", 'A', 1, {}));
  const std::string hetero_only = dir.file("hetero.pdb", atom_line({" CA ", "CA"}, "HETATM"));
  const std::string block =
      dir.file("entries.blk", "PDBSTA good\n" + ca("ALA", 'A', 1, {}) + "PDBEND\n\nPDBSTA   empty one\nREMARK\nPDBEND\n");
  const std::string head = "Error: no protein residue found in your structure!\n";
  const struct {
    const char* what;
    std::function<void()> read;
    std::string out;
  } cases[] = {
      {"file with a pocket",
       [&] {
         structure_rec rec;
         readpdbfilenew(no_ca, rec);
       },
       head + "Error: the structure file '" + no_ca + "' holds no C-alpha atom line before its first pocket line\n"},
      {"file without a pocket",
       [&] {
         structure_rec rec;
         readpdbfilenew(hetero_only, rec);
       },
       head + "Error: the structure file '" + hetero_only + "' holds no C-alpha atom line\n"},
      {"block entry",
       [&] {
         std::vector<structure_rec> table;
         int count = 0;
         readpdbblock(block, count, table);
       },
       head + "Error: the entry 'empty one' of block file '" + block + "' (line 5) holds no C-alpha atom line\n"},
  };
  for (const auto& c : cases) {
    const tesk_test::run_result r = tesk_test::run_in_child(c.read);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

// A file whose bad field ends the run: the status and where the message says it is.
struct bad_field_case {
  const char* what;
  std::string text;
  // Expected exit code: 64 for a bad numeric column, and 24 or 59 for the malformed pocket lines
  // listed.
  int status;
  const char* where;  // regular expression on standard error
};

// Every case rewrites bad.pdb and expects standard error to name the file, then the 1-based line
// and columns. Coordinates are converted even on lines at an ignored location and on pocket member
// lines.
TEST(PdbParserDeathTest, BadFieldsEndTheRunNamingFileLineAndColumns) {
  scratch_dir dir;
  const std::string good = ca("ALA", 'A', 1, {1, 2, 3}) + cb("ALA", 'A', 1, {1, 2, 4});
  // Overwrites the line starting at 1-based column col, so 35 falls inside the x field, columns
  // 31-38.
  auto with = [](std::string line, std::size_t col, const std::string& chars) {
    line.replace(col - 1, chars.size(), chars);
    return line;
  };
  const std::string la = ca("ALA", 'A', 2, {1, 2, 3});
  const std::string ln = atom_line({" N  ", "ALA", 'A', 2, {1, 2, 3}});
  const std::vector<bad_field_case> cases = {
      {"letter in x", "REMARK\n" + good + with(la, 35, "x"), 64, "line 4: columns 31-38"},
      {"two points in z", good + with(la, 50, "."), 64, "line 3: columns 47-54"},
      {"letter in y of a nitrogen", good + with(ln, 40, "O"), 64, "line 3: columns 39-46"},
      {"letter in the serial", good + with(ln, 8, "A"), 64, "line 3: columns 7-11"},
      {"letter in the occupancy", good + with(ln, 57, "?"), 64, "line 3: columns 55-60"},
      {"letter in the temperature factor", good + with(ln, 66, "z"), 64, "line 3: columns 61-66"},
      {"ignored location still converted", good + with(with(la, 17, "B"), 33, "#"), 64, "line 3: columns 31-38"},
      {"atom inside a pocket", good + "PKT 1 100 p\n" + with(ln, 31, "--"), 64, "line 4: columns 31-38"},
      {"letter in the number of a residue", good + with(la, 25, "A"), 64, "line 3: columns 23-26"},
      {"pocket line without a name", good + "PKT 1 100\n", 24, "line 3: .*pocket line"},
      {"pocket volume not a number", good + "PKT 1 big name\n", 59, "line 3: .*pocket line"},
  };
  for (const bad_field_case& c : cases) {
    const std::string path = dir.file("bad.pdb", c.text);
    EXPECT_EXIT(
        {
          structure_rec rec;
          readpdbfilenew(path, rec);
        },
        testing::ExitedWithCode(c.status), std::string("bad\\.pdb', ") + c.where)
        << c.what;
  }
}

// This N line's residue number would fail to convert, but it makes no residue, so its columns are
// only compared as text and the read succeeds.
TEST(PdbParser, ResidueNumberIsOnlyReadForResidues) {
  // Columns 23-26 of a line that makes no residue are compared as text only.
  scratch_dir dir;
  std::string n_atom = atom_line({" N  ", "ALA", 'A', 1, {}});
  n_atom.replace(22, 4, "  1x");
  const structure_rec rec = load_text(dir, n_atom + ca("ALA", 'A', 1, {}));
  EXPECT_EQ(rec.nres, 1);
}

// Lines go straight into a pdb_line_buffer: newline stripped, then store_line with a line number
// from 1, then count_line. text[1] holds 100 characters although neither written line is that
// long, so stored lines are padded and the short second line reads its blank columns as 0.
TEST(PdbParser, ParsesLinesGivenDirectly) {
  pdb_line_buffer buf;
  buf.source = "direct";
  const std::string lines[] = {ca("ALA", 'A', 1, {0, 0, 0}), "ATOM      2  CA  GLY A   2       3.800"};
  long no = 1;
  for (std::string l : lines) {
    if (!l.empty() && l.back() == '\n') l.pop_back();
    store_line(buf, l, no++);
    count_line(buf, l);
  }
  EXPECT_EQ(buf.nca, 2);
  EXPECT_EQ(buf.text[1].size(), 100u);
  structure_rec rec;
  readpdbfromlines(rec, buf);
  ASSERT_EQ(rec.nres, 2);
  expect_xyz(rec.ca[2], {3.8, 0, 0}, "short line, blank columns read as 0");
  EXPECT_EQ(rec.restype[2], 0);
}

}  // namespace

namespace {

TEST(PdbParser, CountsOfTheFirstPassAndResiduesStored) {
  // 120 C-alpha lines, 10 of them at location B: 120 counted, 110 residues.
  pdb_line_buffer buf;
  // Empties the buffer before the first line is stored.
  clear_lines(buf);
  long no = 0;
  // r % 12 == 0 puts residues 12, 24, ..., 120 at location B: 10 lines in all.
  for (int r = 1; r <= 120; ++r) {
    std::string l = ca("ALA", 'A', r, grid(r), r % 12 == 0 ? 'B' : ' ');
    l.pop_back();
    store_line(buf, l, ++no);
    count_line(buf, l);
  }
  for (const std::string& l : {std::string("PKT 1 100 p"), ca("ALA", 'A', 1, {})}) {
    store_line(buf, l, ++no);
    count_line(buf, l);
  }
  // count_line counts every C-alpha line, including those at location B and the member line after
  // PKT, while only 110 residues are stored. Residue 110 is number 119 because 120 is skipped.
  EXPECT_EQ(buf.nca, 120);
  EXPECT_EQ(buf.npkt0, 1);
  structure_rec rec;
  readpdbfromlines(rec, buf);
  EXPECT_EQ(rec.nres, 110);
  EXPECT_EQ(rec.ca.size(), 111u);
  EXPECT_EQ(rec.resnum[110], 119);
  EXPECT_EQ(rec.pklen[1], 1);
}

}  // namespace
