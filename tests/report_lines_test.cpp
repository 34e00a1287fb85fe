/*
 * Checks the text builders of the comparison report by exact string comparison, so every column
 * width, pad and rounding rule is fixed by these expectations. The builders cover the structure
 * lines, score lines, fixed-width and trimmed number texts, the aligned-count block, the rotation
 * table, the three-line concise alignment, match list rows and the parameter, seed, sum and time
 * lines. Each builder is called directly and returns its text; only match_row writes anything
 * else, to standard error.
 */
#include <gtest/gtest.h>

#include <string>

#include "comparison/report_lines.hpp"

using namespace tesk;

namespace {

// Spells out the blank padding that the fixed-width fields of the expected strings need.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// The name field is exactly 30 columns: a shorter base name is padded with blanks and a longer one
// is cut to its first 30 characters. A name ending in a slash has an empty base, which leaves 30
// blanks. Trailing blanks are dropped from the base, while an inner blank stays.
TEST(ReportLines, BaseNamesInTheStructureLine) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  struct row {
    const char* what;
    std::string name;
    std::string base;
    std::string field;  // the 30 columns of the structure line
  } rows[] = {
      {"a path", "pockets/site/1abc_site.pdb", "1abc_site.pdb", "1abc_site.pdb" + blanks(17)},
      {"no slash", "1abc.pdb", "1abc.pdb", "1abc.pdb" + blanks(22)},
      {"40 characters", "dir/" + forty, forty, forty.substr(0, 30)},
      {"ends in a slash", "some/dir/", "", blanks(30)},
      {"trailing blanks", "a/b c.pdb   ", "b c.pdb", "b c.pdb" + blanks(23)},
  };
  for (const row& r : rows) {
    EXPECT_EQ(base_name(r.name), r.base) << r.what;
    // The length goes right-aligned into three columns after "Length = ", and a fourth argument of
    // 0 ends the line with "Full".
    EXPECT_EQ(structure_line(2, r.name, 57, 0, ""), "Structure 2: " + r.field + "  Length =  57 AAs, Full\n") << r.what;
  }
}

// A nonzero fourth argument (1, 2 or 3 here) gives "Pocket:" and the label with its trailing
// blanks removed, so an all-blank label leaves "Pocket:" bare. A length of 312 fills all three
// columns.
TEST(ReportLines, PocketAndFullEndings) {
  const std::string file = "1abc_site.pdb" + blanks(17);
  EXPECT_EQ(structure_line(1, "x/y/1abc_site.pdb", 30, 1, "P1"),
            "Structure 1: " + file + "  Length =  30 AAs, Pocket:P1\n");
  EXPECT_EQ(structure_line(1, "x/y/1abc_site.pdb", 30, 2, "P1      "),
            "Structure 1: " + file + "  Length =  30 AAs, Pocket:P1\n");
  EXPECT_EQ(structure_line(1, "x/y/1abc_site.pdb", 30, 3, "   "),
            "Structure 1: " + file + "  Length =  30 AAs, Pocket:\n");
  EXPECT_EQ(structure_line(2, "1abc_site.pdb", 312, 0, "P1"),
            "Structure 2: " + file + "  Length = 312 AAs, Full\n");
}

// Scores print with five decimals. With a third argument of 0 or 1 the P and Z values are ignored.
// With 2, the P-value is printed as 0.dddd with a signed three-digit exponent (2.8726e-4 gives
// 0.2873E-003, 1.0 gives 0.1000E+001). The Z-score follows in a seven-column field with three
// decimals, so -18.25 leaves no blank after the "=".
TEST(ReportLines, ScoreLines) {
  EXPECT_EQ(score_line("TM", 0.54321, 0, 1.0, -1.0), "TM-score = 0.54321\n");
  EXPECT_EQ(score_line("IS", 0.0, 1, 1.0, -1.0), "IS-score = 0.00000\n");
  EXPECT_EQ(score_line("PS", 0.5, 2, 2.8726e-4, 8.154971),
            "PS-score = 0.50000, P-value = 0.2873E-003, Z-score =  8.155\n");
  EXPECT_EQ(score_line("PS", 0.5, 2, 1.0010e-17, 39.142983),
            "PS-score = 0.50000, P-value = 0.1001E-016, Z-score = 39.143\n");
  EXPECT_EQ(score_line("PS", 0.0, 2, 1.0, -18.25), "PS-score = 0.00000, P-value = 0.1000E+001, Z-score =-18.250\n");
}

// The left forms pad to 20 columns, counting a minus sign, and the trimmed forms drop the padding.
// Reals keep five decimals: 12.345678 rounds to 12.34568.
TEST(ReportLines, NumberTexts) {
  EXPECT_EQ(left_int_text(27), "27" + blanks(18));
  EXPECT_EQ(left_int_text(-3), "-3" + blanks(18));
  EXPECT_EQ(left_int_text(0), "0" + blanks(19));
  EXPECT_EQ(trimmed_int_text(-3), "-3");
  EXPECT_EQ(trimmed_real_text(0.0123), "0.01230");
  EXPECT_EQ(left_real_text(0.0123), "0.01230" + blanks(13));
  EXPECT_EQ(trimmed_real_text(12.345678), "12.34568");
}

// RMSD takes two decimals in a five-column field and identity takes three, and the block ends with
// a blank line.
TEST(ReportLines, AlignedCountRmsdIdentity) {
  // The count keeps all 20 characters of its text: 27 and 18 blanks.
  EXPECT_EQ(aligned_count_lines(27, 1.23, 0.407),
            "Number of aligned residues  = 27" + blanks(18) + "\nRMSD =  1.23, Seq identity  = 0.407\n\n");
  EXPECT_EQ(aligned_count_lines(0, 0.0, 0.0),
            "Number of aligned residues  = 0" + blanks(19) + "\nRMSD =  0.00, Seq identity  = 0.000\n\n");
}

// Row i prints i, then t(i) in an 18-column field, then row i of u in three 15-column fields, all
// with ten decimals.
TEST(ReportLines, Rotation) {
  const mat3 u{{{1.0, 0.0, 0.0}, {0.0, -0.5, 0.25}, {0.125, 0.0, -1.0}}};
  const vec3 t{12.5, -3.0, 0.0625};
  EXPECT_EQ(rotation_lines(u, t),
            " -------- rotation matrix to rotate Chain-1 to Chain-2 ------\n"
            " i          t(i)         u(i,1)         u(i,2)         u(i,3)\n"
            " 1     12.5000000000   1.0000000000   0.0000000000   0.0000000000\n"
            " 2     -3.0000000000   0.0000000000  -0.5000000000   0.2500000000\n"
            " 3      0.0625000000   0.1250000000   0.0000000000  -1.0000000000\n"
            "\n");
}

TEST(ReportLines, ConciseAlignmentColumns) {
  const char seq1[] = " GASCV";  // position 0 unused
  const char seq2[] = " TIPM";
  std::string a1, a2, a3;
  {
    const int m1[] = {0, 2, 4}, m2[] = {0, 1, 3};
    const double dist[] = {0.0, 1.2, 4.9};
    build_concise_alignment(seq1, 5, seq2, 4, m1, m2, dist, 2, a1, a2, a3);
    EXPECT_EQ(a1, "GAS-CV-");
    EXPECT_EQ(a3, " :  :  ");
    EXPECT_EQ(a2, "-T-IP-M");
    EXPECT_EQ(concise_alignment_text(a1, a3, a2),
              "(\":\" denotes the residue pairs of distance < 5.0 Angstrom)\n"
              "GAS-CV-\n"
              " :  :  \n"
              "-T-IP-M\n"
              "\n");
  }
  {  // exactly 5.0 is ":", just beyond is "."
    // A distance of exactly 5.0 still marks ':' despite the header's "<"; anything above marks
    // '.'.
    const int m1[] = {0, 1, 2}, m2[] = {0, 1, 2};
    const double dist[] = {0.0, 5.0, 5.0000001};
    build_concise_alignment(seq1, 5, seq2, 4, m1, m2, dist, 2, a1, a2, a3);
    EXPECT_EQ(a1, "GASCV--");
    EXPECT_EQ(a3, ":.     ");
    EXPECT_EQ(a2, "TI---PM");
  }
  {  // no kept pair: structure 1 as gaps, then structure 2
    // With a count of 0 the null lists are not read, and all of structure 1 then all of structure
    // 2 go against gaps.
    build_concise_alignment(seq1, 5, seq2, 4, nullptr, nullptr, nullptr, 0, a1, a2, a3);
    EXPECT_EQ(a1, "GASCV----");
    EXPECT_EQ(a3, blanks(9));
    EXPECT_EQ(a2, "-----TIPM");
  }
  {  // order-free pairs: a range ending below its start adds no column, and
     // residues after an earlier pair show again
    const int m1[] = {0, 4, 2}, m2[] = {0, 1, 3};
    const double dist[] = {0.0, 1.0, 9.0};
    build_concise_alignment(seq1, 5, seq2, 4, m1, m2, dist, 2, a1, a2, a3);
    EXPECT_EQ(a1, "GASC-ASCV-");
    EXPECT_EQ(a3, "   : .    ");
    EXPECT_EQ(a2, "---TIP---M");
  }
  // Empty lists: three empty lines.
  build_concise_alignment(seq1, 0, seq2, 0, nullptr, nullptr, nullptr, 0, a1, a2, a3);
  // Three empty alignment lines plus the closing blank give five newlines after the header.
  EXPECT_EQ(concise_alignment_text(a1, a3, a2),
            "(\":\" denotes the residue pairs of distance < 5.0 Angstrom)\n\n\n\n\n");
}

TEST(ReportLines, MatchList) {
  EXPECT_EQ(match_list_header(),
            " ****** Match List ******\n"
            " Index Ch1 Resid1  AA1 Ch2 Resid2  AA2 Distance Cos(theta)\n");

  // Only G and A share a class in this table. A '*' needs equal letters and a known type, so a
  // type of -1 gives blanks even for equal letters.
  residue_table aa8{};
  aa8[0][0] = aa8[0][1] = aa8[1][0] = aa8[1][1] = 1;  // {G, A}
  const int gly = 0, ala = 1, ser = 2;
  EXPECT_EQ(match_note('A', 'A', ala, ala, aa8), "  *");
  EXPECT_EQ(match_note('A', 'G', ala, gly, aa8), "  :");
  EXPECT_EQ(match_note('A', 'S', ala, ser, aa8), "   ");
  EXPECT_EQ(match_note('X', 'X', -1, -1, aa8), "   ");
  EXPECT_EQ(match_note('X', 'A', -1, ala, aa8), "   ");

  const std::string row = match_row(1, {'A', 12, ' ', 'G'}, {'B', 15, ' ', 'G'}, 0.523, 1.0, "  *");
  EXPECT_EQ(row, "    1    A   12     G    B   15     G   0.523      1.000   *\n");
  // Spells out the row field by field: index, chain, residue number with insertion code, residue
  // letter, for each structure, then distance, cosine and the note.
  EXPECT_EQ(row, blanks(4) + "1" + blanks(2) + "  A" + " " + "  12" + " " + "  " + "  G" + "  " + "  B" + " " +
                     "  15" + " " + "  " + "  G" + "  " + " 0.523" + "      1.000" + "   *\n");
  // The insertion code 'B' follows the number with no blank, and -7 sits right-aligned in the four
  // columns.
  EXPECT_EQ(match_row(27, {'A', 1234, 'B', 'A'}, {'C', -7, ' ', 'S'}, 12.0, -0.8, "   "),
            "   27    A 1234B    A    C   -7     S  12.000     -0.800    \n");
  // A residue number wider than four columns prints as four asterisks and reports an output
  // conversion error on standard error; the row is still returned.
  testing::internal::CaptureStderr();  // a residue number wider than four columns
  EXPECT_EQ(match_row(1, {'A', 12345, ' ', 'G'}, {'B', 15, ' ', 'G'}, 0.5, 1.0, "  *"),
            "    1    A ****     G    B   15     G   0.500      1.000   *\n");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("output conversion error"), std::string::npos);
}

TEST(ReportLines, ParametersSeedSumsAndTime) {
  // The normalization length is rounded half away from zero (10.5 gives 11, 12.5 gives 13), and d0
  // gets three decimals.
  EXPECT_EQ(scoring_parameters_line(50.0, 1.613), "Scoring parameters: normalization length = 50,  d0 = 1.613\n");
  EXPECT_EQ(scoring_parameters_line(10.5, 0.9), "Scoring parameters: normalization length = 11,  d0 = 0.900\n");
  EXPECT_EQ(scoring_parameters_line(12.5, 0.9), "Scoring parameters: normalization length = 13,  d0 = 0.900\n");
  EXPECT_EQ(scoring_parameters_line(-3.0, 0.5), "Scoring parameters: normalization length = -3,  d0 = 0.500\n");
  EXPECT_EQ(search_mode_line(0), "Alignment search mode: non-sequential\n");
  EXPECT_EQ(search_mode_line(1), "Alignment search mode: sequential\n");
  EXPECT_EQ(best_seed_line(61), "Best alignment search: initial = 61\n");
  EXPECT_EQ(best_seed_line(-1), "Best alignment search: initial = -1\n");
  EXPECT_EQ(blosum_line(9, 12), "Sequence similarity (BLOSUM62): sum = 9, sum_pos = 12\n");
  EXPECT_EQ(blosum_line(-14, 0), "Sequence similarity (BLOSUM62): sum = -14, sum_pos = 0\n");
  EXPECT_EQ(running_time_lines(0.0123), "Running time: 0.01230 seconds\n\n");
  EXPECT_EQ(running_time_lines(0.0), "Running time: 0.00000 seconds\n\n");
}
