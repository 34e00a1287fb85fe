/*
 * Loads the real and edge-case PDB files under the test data directory and checks the records in
 * four ways. They are compared with known residue and pocket counts, with the per-pocket rows of
 * pockets.tsv, with hand-read coordinates of one residue, and with themselves when the same files
 * are read as one block. Stdout of each read is captured, so the residue-limit warnings can be
 * matched and stay out of the test output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pdb_fixture.hpp"
#include "structure_input/pdb_readers.hpp"
#include "structure_input/residue_types.hpp"

using namespace tesk;

namespace {

const std::string data_dir = TESK_TEST_DATA;

// A data file together with the residue and pocket counts its record must show.
struct real_file {
  const char* path;  // under tests/data
  int nres;          // C-alpha lines before the first pocket line with location blank, A or 1 (at most 5000)
  int npkt;
};

// Residue counts taken from the files with a plain column count.
const real_file real_files[] = {
    {"structures/1BBR.pdb", 259, 0},
    {"structures/1FIW.pdb", 260, 0},
    {"structures/1a0q.pdb", 416, 1},
    {"structures/1a5z.pdb", 312, 4},
    {"structures/1g6c.pdb", 904, 12},
    {"structures/1hpv.pdb", 198, 1},
    {"structures/1hyh.pdb", 297, 1},
    {"structures/1ldn.pdb", 316, 3},
    {"structures/1lld.pdb", 313, 1},
    {"structures/1ubq.pdb", 76, 0},
    {"structures/2fm3.pdb", 317, 2},
    {"structures/3mht.pdb", 327, 1},
    {"structures/5mdh.pdb", 333, 2},
    {"structures/d1cih__.pdb", 108, 0},
    {"structures/d1lfma_.pdb", 103, 0},
    {"edge/1d3z_nmr_10_models.pdb", 760, 0},
    {"edge/1tii_seven_chains.pdb", 712, 0},
    {"edge/1ubi_ca_only.pdb", 76, 0},
    {"edge/2k39_ca_116_models.pdb", 5000, 0},  // 8816 C-alpha lines
    {"edge/3hsy_two_chains.pdb", 730, 0},      // 744 C-alpha lines, 14 at location B
    {"edge/disordered_altloc.pdb", 6, 0},
};

struct listed_pocket {
  std::string file, name;
  int volume, residues;
};

// Reads pockets.tsv past its header line; a row is kept only when all four whitespace-separated
// fields parse, and a missing file gives an empty list.
std::vector<listed_pocket> pocket_list() {
  std::ifstream in(data_dir + "/pockets.tsv");
  std::vector<listed_pocket> list;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    listed_pocket p;
    if (fields >> p.file >> p.name >> p.volume >> p.residues) list.push_back(p);
  }
  return list;
}

// Reads one data file with stdout captured, and hands the captured text back through out when out
// is given.
structure_rec load(const std::string& rel, std::string* out = nullptr) {
  structure_rec rec;
  testing::internal::CaptureStdout();
  readpdbfilenew(data_dir + "/" + rel, rec);
  const std::string printed = testing::internal::GetCapturedStdout();
  if (out != nullptr) *out = printed;
  return rec;
}

TEST(RealStructures, EveryFileLoadsWithConsistentRecords) {
  for (const real_file& f : real_files) {
    SCOPED_TRACE(f.path);
    std::string printed;
    const structure_rec rec = load(f.path, &printed);
    EXPECT_EQ(rec.nres, f.nres);
    EXPECT_EQ(rec.npkt, f.npkt);
    // Only the file capped at 5000 residues prints, and it prints both limit warnings.
    EXPECT_EQ(printed, f.nres == 5000 ? "Warning: total number of protein residues is more than the maximum"
                                        "        5000\n Warning: total number of residues exceeds         5000\n"
                                      : "");
    // Per-residue arrays are 1-based, so ca holds nres + 1 entries.
    ASSERT_EQ(rec.ca.size(), static_cast<std::size_t>(rec.nres + 1));
    int glycines_without_direction = 0;
    for (int i = 1; i <= rec.nres; ++i) {
      const vec3& d = rec.cbdir[i];
      // Every C-beta direction is a unit vector, including the (1,0,0) that the count below treats
      // as no direction of its own.
      EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1.0, 1e-12) << "residue " << i;
      EXPECT_EQ(rec.resletter[i], residue_letter(rec.restype[i]));
      EXPECT_EQ(rec.restype[i], residue_type_code(rec.resname[i]));
      EXPECT_GE(rec.secstr[i], 1);
      EXPECT_LE(rec.secstr[i], 4);
      // Counts residues of type code 0 that are left with the direction (1,0,0).
      if (rec.restype[i] == 0 && d == vec3{1, 0, 0}) ++glycines_without_direction;
    }
    // The two C-alpha-only files are skipped, since none of their residues has a C-beta.
    if (rec.nres > 0 && std::string(f.path) != "edge/1ubi_ca_only.pdb" &&
        std::string(f.path) != "edge/2k39_ca_116_models.pdb") {
      // Files with side chains: most residues have a C-beta of their own.
      int directions = 0;
      for (int i = 1; i <= rec.nres; ++i) directions += rec.cbdir[i] != vec3{1, 0, 0};
      // For example, 259 residues need more than 259 * 9 / 10 = 233 in integer division, so at
      // least 234 residues must have a direction or be of type code 0 without one.
      EXPECT_GT(directions + glycines_without_direction, rec.nres * 9 / 10);
    }
    for (int p = 1; p <= rec.npkt; ++p) {
      for (int m = 1; m <= rec.pklen[p]; ++m) {
        EXPECT_GE(rec.pkres[p][m], 1);
        EXPECT_LE(rec.pkres[p][m], rec.nres);
      }
    }
  }
}

TEST(RealStructures, PocketsAgreeWithThePocketList) {
  const std::vector<listed_pocket> list = pocket_list();
  ASSERT_EQ(list.size(), 28u);
  std::map<std::string, structure_rec> loaded;
  std::map<std::string, int> pockets_per_file;
  for (const listed_pocket& lp : list) {
    SCOPED_TRACE(lp.file + " " + lp.name);
    // Each file is loaded once and kept in the map.
    if (!loaded.count(lp.file)) loaded[lp.file] = load("structures/" + lp.file);
    const structure_rec& rec = loaded[lp.file];
    // The p-th row of a file is matched to that file's pocket p.
    const int p = ++pockets_per_file[lp.file];  // the list keeps the file's order
    ASSERT_LE(p, rec.npkt);
    EXPECT_EQ(rec.pkname[p], lp.name);
    EXPECT_EQ(rec.pkvol[p], lp.volume);
    EXPECT_EQ(rec.pklen[p], lp.residues);
  }
  // Every pocket of a listed file must also appear in the list.
  for (const auto& [file, n] : pockets_per_file) EXPECT_EQ(loaded[file].npkt, n) << file;
}

TEST(RealStructures, FirstResidueAndInsertionCodes) {
  const structure_rec a = load("structures/1a5z.pdb");
  EXPECT_EQ(a.name, data_dir + "/structures/1a5z.pdb");
  EXPECT_EQ(a.resname[1], "MET");
  EXPECT_EQ(a.chain[1], 'A');
  EXPECT_EQ(a.resnum[1], 22);
  const vec3 ca1{112.023, 35.084, 47.316}, cb1{111.813, 35.191, 48.822};
  EXPECT_EQ(a.ca[1], ca1);
  EXPECT_EQ(a.cb[1], cb1);
  const double dx = cb1[0] - ca1[0], dy = cb1[1] - ca1[1], dz = cb1[2] - ca1[2];
  const double inv = 1.0 / std::sqrt(dx * dx + dy * dy + dz * dz);
  // The comparison is exact, so it holds only when the reader reproduces this computation: the
  // difference scaled by the reciprocal of its length.
  EXPECT_EQ(a.cbdir[1], (vec3{dx * inv, dy * inv, dz * inv}));

  // The protease numbering carries insertion codes; residues with one
  // number and different codes are different residues.
  const structure_rec t = load("structures/1FIW.pdb");
  int with_icode = 0;
  // Counts the residues whose insertion code is not blank.
  for (int i = 1; i <= t.nres; ++i) with_icode += t.icode[i] != ' ';
  EXPECT_GT(with_icode, 0);
}

TEST(RealStructures, BlockFileGivesTheSameRecordsAsSingleFiles) {
  const std::vector<std::string> files = {"structures/1a5z.pdb", "structures/1hpv.pdb", "edge/disordered_altloc.pdb",
                                          "edge/1d3z_nmr_10_models.pdb", "structures/1g6c.pdb",
                                          "edge/2k39_ca_116_models.pdb", "structures/1FIW.pdb"};
  std::string block = "REMARK a block of entries\n";
  for (const std::string& f : files) {
    // Each file is wrapped in a PDBSTA line with leading blanks and a PDBEND line, with a stray
    // line after each entry, so the entry name becomes the relative path.
    block += "PDBSTA    " + f + "\n" + tesk_test::read_file(data_dir + "/" + f) + "PDBEND\nbetween entries\n";
  }
  pdb_fixture::scratch_dir dir;
  std::vector<structure_rec> table;
  int count = 0;
  testing::internal::CaptureStdout();
  readpdbblock(dir.file("all.blk", block), count, table);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Among the seven files only the 5000-capped one warns, and it warns only once.
  EXPECT_EQ(printed,
            "Warning: total number of protein residues is more than the maximum        5000\n"
            " Warning: total number of residues exceeds         5000\n");
  ASSERT_EQ(count, static_cast<int>(files.size()));
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k]);
    structure_rec single = load(files[k]);
    // Entry k + 1 of the table matches file k, and each field compared below must equal the
    // single-file read.
    const structure_rec& entry = table[k + 1];
    EXPECT_EQ(entry.name, files[k]);
    single.name = entry.name;
    EXPECT_EQ(entry.nres, single.nres);
    EXPECT_EQ(entry.resname, single.resname);
    EXPECT_EQ(entry.resletter, single.resletter);
    EXPECT_EQ(entry.icode, single.icode);
    EXPECT_EQ(entry.chain, single.chain);
    EXPECT_EQ(entry.resnum, single.resnum);
    EXPECT_EQ(entry.secstr, single.secstr);
    EXPECT_EQ(entry.restype, single.restype);
    EXPECT_EQ(entry.ca, single.ca);
    EXPECT_EQ(entry.cb, single.cb);
    EXPECT_EQ(entry.cbdir, single.cbdir);
    EXPECT_EQ(entry.npkt, single.npkt);
    EXPECT_EQ(entry.pkres, single.pkres);
    EXPECT_EQ(entry.pklen, single.pklen);
    EXPECT_EQ(entry.pkvol, single.pkvol);
    EXPECT_EQ(entry.pkname, single.pkname);
  }
}

}  // namespace
