/*
 * Exercises the single-file and block-file PDB readers on small texts written to a scratch
 * directory. readpdbfilenew fills one structure_rec from a path. readpdbblock appends one record
 * per PDBSTA entry to a table and advances the count it is given. The texts are built from the
 * fixture's ca and cb line builders plus literal HEADER, TER, PKT, END, PDBSTA and PDBEND lines.
 * Death tests pin the exit status and message for missing files, blank names and a full structure
 * table.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdb_fixture.hpp"
#include "shared/limits.hpp"

using namespace tesk;
using namespace pdb_fixture;

namespace {

// Two C-alpha residues and one C-beta, then a PKT line naming pocket "site" whose one member is
// the C-alpha line after it; shift moves the x coordinates so entries read from one block can be
// told apart by ca[1][0].
std::string small_structure(double shift) {
  return "HEADER    a header line\n" + ca("GLY", 'A', 1, {shift, 0, 0}) + ca("ALA", 'A', 2, {shift + 3.8, 0, 0}) +
         cb("ALA", 'A', 2, {shift + 3.8, 1.5, 0}) + "TER\nPKT 1 150 site\n" + ca("ALA", 'A', 2, {}) + "END\n";
}

TEST(PdbFileReader, NameAndLinesKept) {
  scratch_dir dir;
  const std::string path = dir.file("one.pdb", small_structure(0.0));
  structure_rec rec;
  readpdbfilenew(path + "   ", rec);  // trailing blanks of a name field
  // The stored name is the path without its trailing blanks.
  EXPECT_EQ(rec.name, path);
  // The C-alpha line after the PKT line is a pocket member, not a third residue, so nres stays 2.
  EXPECT_EQ(rec.nres, 2);
  ASSERT_EQ(rec.npkt, 1);
  EXPECT_EQ(rec.pkname[1], "site");
  EXPECT_EQ(rec.pklen[1], 1);
}

TEST(PdbFileReader, WithoutPocketLinesEveryCAlphaLineIsAResidue) {
  scratch_dir dir;
  std::string text;
  for (int r = 1; r <= 30; ++r) text += ca("ALA", 'A', r, {3.8 * r, 0, 0});
  const structure_rec rec = load_text(dir, text);
  EXPECT_EQ(rec.nres, 30);
  EXPECT_EQ(rec.npkt, 0);
  // With no pockets, pkres keeps only its unused slot 0.
  EXPECT_EQ(rec.pkres.size(), 1u);
}

TEST(PdbFileReader, LongLinesAreCutAtColumn100) {
  scratch_dir dir;
  std::string line = ca("ALA", 'A', 1, {1, 2, 3});
  // Drop the newline so the extra text lands on the same line, past column 100.
  line.pop_back();
  line += std::string(40, ' ') + "!!! not a number, beyond column 100\n";
  const structure_rec rec = load_text(dir, line + "PKT 1 100 " + std::string(120, 'n') + "\n");
  EXPECT_EQ(rec.nres, 1);
  ASSERT_EQ(rec.npkt, 1);
  // Of the 120-character pocket name only 30 characters are stored.
  EXPECT_EQ(rec.pkname[1], std::string(30, 'n'));
}

// Each failure exits with status 29 and prints "file not found" followed by the path or by "empty
// name"; a name made of blanks counts as empty.
TEST(PdbFileReaderDeathTest, MissingOrEmptyNamesEndTheRun) {
  scratch_dir dir;
  structure_rec rec;
  EXPECT_EXIT(readpdbfilenew(dir.path + "/absent.pdb", rec), testing::ExitedWithCode(29),
              "file not found.*absent\\.pdb");
  EXPECT_EXIT(readpdbfilenew("", rec), testing::ExitedWithCode(29), "file not found.*empty name");
  EXPECT_EXIT(readpdbfilenew("     ", rec), testing::ExitedWithCode(29), "file not found.*empty name");
  int count = 0;
  std::vector<structure_rec> table;
  EXPECT_EXIT(readpdbblock(dir.path + "/absent.blk", count, table), testing::ExitedWithCode(29),
              "file not found.*absent\\.blk");
  EXPECT_EXIT(readpdbblock("  ", count, table), testing::ExitedWithCode(29), "file not found.*empty name");
}

TEST(PdbBlockReader, EntriesStrayLinesAndUnterminatedEntries) {
  scratch_dir dir;
  std::string text;
  text += "a header line\nPDBEND\n";                                   // before the first entry
  text += "PDBSTA   entry7\n" + small_structure(0.0) + "PDBEND\n";     // record 1
  text += "stray\n" + ca("ALA", 'Z', 1, {}) + "PDBEND\n";             // between entries
  text += "PDBSTA twin\n" + small_structure(10.0) + "PDBEND\n";        // record 2
  text += "PDBSTAtwin\n" + small_structure(20.0) + "PDBEND junk\n";    // record 3, same name
  text += "PDBSTA  never closed\n" + ca("ALA", 'A', 1, {});          // record 4: empty
  text += "PDBSTA " + std::string(100, 'x') + "\n" + small_structure(30.0) + "PDBEND\n";  // record 5
  text += "PDBSTA\n" + small_structure(40.0);                         // record 6: unterminated at the end
  const std::string path = dir.file("entries.blk", text);

  // Slots 1 and 2 already hold loaded records; new entries are appended from slot 3 on, and the
  // earlier records are left untouched.
  std::vector<structure_rec> table(3);
  table[1].name = "loaded before";
  table[2].name = "also before";
  int count = 2;
  readpdbblock(path, count, table);
  // Six PDBSTA lines give six records, so 2 + 6 = 8; the text before the first PDBSTA, the stray
  // lines and the chain Z line between entries add none.
  ASSERT_EQ(count, 8);
  ASSERT_GE(table.size(), 9u);
  EXPECT_EQ(table[1].name, "loaded before");
  // Expected names and residue counts of records 1-6, found at slots 3-8; nullptr skips the name
  // of the 100-character entry, which is checked below. An entry closed by the next PDBSTA or by
  // the end of file keeps its name but gets no residues, "PDBEND junk" still closes record 3, and
  // "PDBSTAtwin" with no blank still yields the name twin.
  const char* names[] = {"entry7", "twin", "twin", "never closed", nullptr, ""};
  const int nres[] = {2, 2, 2, 0, 2, 0};
  for (int e = 0; e < 6; ++e) {
    const structure_rec& rec = table[static_cast<std::size_t>(3 + e)];
    if (names[e] != nullptr) {
      EXPECT_EQ(rec.name, names[e]) << "entry " << e;
    }
    EXPECT_EQ(rec.nres, nres[e]) << "entry " << e;
    EXPECT_EQ(rec.npkt, nres[e] == 0 ? 0 : 1) << "entry " << e;
  }
  // The name is what lies in columns 7-100, leading blanks removed.
  EXPECT_EQ(table[7].name, std::string(93, 'x'));
  // Records 2 and 3 share a name but hold the structures shifted by 10 and 20, so duplicate names
  // stay separate records.
  EXPECT_DOUBLE_EQ(table[4].ca[1][0], 10.0);
  EXPECT_DOUBLE_EQ(table[5].ca[1][0], 20.0);
  // Entries never parsed hold no arrays.
  EXPECT_TRUE(table[6].ca.empty());
  EXPECT_TRUE(table[8].pkres.empty());
}

// A PDBSTA that arrives while "first" is still open starts "second"; first keeps its name but no
// residues, and second holds only its own structure.
TEST(PdbBlockReader, ANewEntryBeforeThePreviousEndsLeavesItEmpty) {
  scratch_dir dir;
  const std::string text = "PDBSTA first\n" + small_structure(0.0) + "PDBSTA second\n" + small_structure(5.0) +
                           "PDBEND\n";
  std::vector<structure_rec> table;
  int count = 0;
  readpdbblock(dir.file("restart.blk", text), count, table);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(table[1].name, "first");
  EXPECT_EQ(table[1].nres, 0);
  EXPECT_EQ(table[2].name, "second");
  EXPECT_EQ(table[2].nres, 2);
  EXPECT_DOUBLE_EQ(table[2].ca[1][0], 5.0);
}

// Builds n entries named e1..en with no PDBEND, so each one becomes an empty record.
std::string unterminated_entries(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += "PDBSTA e" + std::to_string(k) + "\n";
  return text;
}

TEST(PdbBlockReader, StructureTableLimit) {
  scratch_dir dir;
  std::vector<structure_rec> table;
  int count = 0;
  // Exactly max_structures entries fit; the last name ties the limit to 10000.
  readpdbblock(dir.file("full.blk", unterminated_entries(max_structures)), count, table);
  EXPECT_EQ(count, max_structures);
  EXPECT_EQ(table[max_structures].name, "e10000");
}

TEST(PdbBlockReaderDeathTest, MoreEntriesThanTheTableHoldsEndTheRun) {
  scratch_dir dir;
  const std::string over = dir.file("over.blk", unterminated_entries(max_structures + 1));
  const std::string one = dir.file("one.blk", unterminated_entries(1));
  // EXPECT_EXIT matches stderr, so stdout is flushed and pointed at stderr to let the limit
  // message be matched; a read that does not exit ends the child with status 0.
  auto read_to_stderr = [](const std::string& path, int count) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::vector<structure_rec> table;
    readpdbblock(path, count, table);
    std::exit(0);
  };
  const char* message = "^ Error: exceed the maximum of structures allowed        10000\n$";
  EXPECT_EXIT(read_to_stderr(over, 0), testing::ExitedWithCode(1), message);
  // The limit counts the records already loaded: a table at max_structures cannot take one more
  // entry, while a table one below takes the last entry silently.
  EXPECT_EXIT(read_to_stderr(one, max_structures), testing::ExitedWithCode(1), message);
  EXPECT_EXIT(read_to_stderr(one, max_structures - 1), testing::ExitedWithCode(0), "^$");
}

}  // namespace
