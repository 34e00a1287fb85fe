/*
 * Builds the report's text pieces, such as structure, score, rotation, alignment and match-list
 * lines, as strings through text_layout's Fortran-style formats. Callers assemble and print them.
 * Numbers shown inside sentences are formatted into 20-character texts. Those texts then have
 * their leading blanks moved to the end, or are trimmed outright. build_concise_alignment produces
 * the three alignment rows that concise_alignment_text later prints.
 */
#include "comparison/report_lines.hpp"

#include <cmath>

#include "shared/text_layout.hpp"

namespace tesk {

namespace {

// Width that file names are padded to for the A30 field of structure_line.
constexpr int file_field_width = 30;
// Width of the text that left_int_text and left_real_text format numbers into.
constexpr int number_text_width = 20;

std::string_view one_char(const char& c) { return std::string_view(&c, 1); }

// A number text with its leading blanks moved to the end.
std::string move_leading_blanks(const std::string& text) {
  // An example: "   42" becomes "42   ", so the length is kept and the number is left-aligned. An
  // all-blank text is returned unchanged.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return text;
  return text.substr(first) + std::string(first, ' ');
}

}  // namespace

std::string base_name(std::string_view name) {
  const std::string_view trimmed = trim_right(name);
  // Trailing blanks go first, then everything up to the last '/': "dir/a.pdb  " gives "a.pdb".
  const std::size_t slash = trimmed.rfind('/');
  return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string structure_line(int s, std::string_view name, int length, int pocket, std::string_view pocket_name) {
  const std::string file = pad_right(base_name(name), file_field_width);
  if (pocket == 0) {
    return format_fixed("('Structure ',I1,': ',A30,'  Length =',I4,' AAs,',' Full')", {s, file, length});
  }
  return format_fixed("('Structure ',I1,': ',A30,'  Length =',I4,' AAs,',' Pocket:',A)",
                      {s, file, length, trim_right(pocket_name)});
}

std::string score_line(std::string_view measure, double score, int metric, double pvalue, double zscore) {
  // The P-value and Z-score are added only for metric 2, the PS-score.
  if (metric != 2) return format_fixed("(A2,'-score =',F8.5)", {measure, score});
  return format_fixed("(A2,'-score =',F8.5,', P-value =',E12.4E3,', Z-score =',F7.3)",
                      {measure, score, pvalue, zscore});
}

std::string left_int_text(long long v) {
  return move_leading_blanks(format_into_text("(I)", {v}, number_text_width));
}
std::string left_real_text(double v) {
  return move_leading_blanks(format_into_text("(F12.5)", {v}, number_text_width));
}
// The trimmed forms drop the moved blanks so that a number can sit inside a sentence.
std::string trimmed_int_text(long long v) { return std::string(trim_right(left_int_text(v))); }
std::string trimmed_real_text(double v) { return std::string(trim_right(left_real_text(v))); }

std::string aligned_count_lines(int k, double rmsd, double seqid) {
  return format_fixed("('Number of aligned residues  = ',A,/,'RMSD =',F6.2,', Seq identity  =',F6.3,/)",
                      {left_int_text(k), rmsd, seqid});
}

std::string rotation_lines(const mat3& u, const vec3& t) {
  std::string out = format_free({"-------- rotation matrix to rotate Chain-1 to ", "Chain-2 ------"});
  out += format_free({"i          t(i)         u(i,1)         u(i,2) ", "        u(i,3)"});
  // Row m is printed with the 1-based label m and holds t(m) followed by row m of u, read through
  // the zero-based index r.
  for (int m = 1; m <= 3; ++m) {
    const auto r = static_cast<std::size_t>(m - 1);
    out += format_fixed("(I2,F18.10,F15.10,F15.10,F15.10)", {m, t[r], u[r][0], u[r][1], u[r][2]});
  }
  out += format_free();
  return out;
}

// seq1, seq2, m1, m2 and dist are read 1-based. A pair whose positions do not advance past the
// previous one adds no gap columns. A worked case: pairs (2,1),(3,3) with len1=3 and len2=4 give
// five columns: seq1[1]/-, seq1[2]/seq2[1], -/seq2[2], seq1[3]/seq2[3], -/seq2[4].
void build_concise_alignment(const char* seq1, int len1, const char* seq2, int len2, const int* m1, const int* m2,
                             const double* dist, int k, std::string& aseq1, std::string& aseq2, std::string& aseq3) {
  aseq1.clear();
  aseq2.clear();
  aseq3.clear();
  auto column = [&](char a, char b, char mark) {
    aseq1 += a;
    aseq2 += b;
    aseq3 += mark;
  };
  int i1 = 1, j1 = 1;
  for (int p = 1; p <= k; ++p) {
    const int i = m1[p], j = m2[p];
    for (int t = i1; t <= i - 1; ++t) column(seq1[t], '-', ' ');
    for (int t = j1; t <= j - 1; ++t) column('-', seq2[t], ' ');
    // Pairs at a distance of 5.0 or less are marked ':'; pairs farther apart are marked '.'.
    column(seq1[i], seq2[j], dist[p] <= 5.0 ? ':' : '.');
    i1 = i + 1;
    j1 = j + 1;
  }
  for (int t = i1; t <= len1; ++t) column(seq1[t], '-', ' ');
  for (int t = j1; t <= len2; ++t) column('-', seq2[t], ' ');
}

std::string concise_alignment_text(std::string_view aseq1, std::string_view aseq3, std::string_view aseq2) {
  std::string out = format_fixed("('(\":\" denotes the residue pairs of distance < 5.0 ','Angstrom)')");
  // The mark row is printed between the two sequence rows, which is why this function takes aseq3
  // before aseq2.
  for (std::string_view line : {aseq1, aseq3, aseq2}) {
    out += line;
    out += '\n';
  }
  out += format_free();
  return out;
}

std::string match_list_header() {
  return format_free({"****** Match List ******"}) +
         format_free({"Index Ch1 Resid1  AA1 Ch2 Resid2  AA2 ", "Distance Cos(theta)"});
}

std::string_view match_note(char letter1, char letter2, int type1, int type2, const residue_table& aa8) {
  // Identical letters other than 'X' get '*'. Otherwise a value of 1 in aa8 for the two residue
  // types gives ':'. A negative type skips the table lookup.
  if (letter1 == letter2 && letter1 != 'X') return "  *";
  if (type1 >= 0 && type2 >= 0 && aa8[static_cast<std::size_t>(type1)][static_cast<std::size_t>(type2)] == 1) {
    return "  :";
  }
  return "   ";
}

std::string match_row(int k, const match_residue& r1, const match_residue& r2, double dist, double cosine,
                      std::string_view note) {
  return format_fixed("(I5,2X,2(A3,1X,I4,A1,2X,A3,2X),F6.3,F11.3,A4)",
                      {k, one_char(r1.chain), r1.resnum, one_char(r1.icode), one_char(r1.letter), one_char(r2.chain),
                       r2.resnum, one_char(r2.icode), one_char(r2.letter), dist, cosine, note});
}

std::string scoring_parameters_line(double lf, double d0) {
  // The normalization length is rounded half away from zero by lround: 57.5 prints as 58.
  return format_fixed("('Scoring parameters: normalization length = ',A,',  d0 =',F6.3)",
                      {trimmed_int_text(std::lround(lf)), d0});
}

std::string search_mode_line(int sod) {
  // Only sod 0 counts as non-sequential; any other value is printed as sequential.
  return format_fixed("(A)", {sod == 0 ? "Alignment search mode: non-sequential" : "Alignment search mode: sequential"});
}

std::string best_seed_line(int best_initial) {
  return format_fixed("('Best alignment search: initial =',I3)", {best_initial});
}

std::string blosum_line(int sum, int sum_pos) {
  return format_fixed("('Sequence similarity (BLOSUM62): sum = ',A,', sum_pos = ',A)",
                      {trimmed_int_text(sum), trimmed_int_text(sum_pos)});
}

std::string running_time_lines(double seconds) {
  // The "/" in the format ends the output with a line break after the timing sentence.
  return format_fixed("(3A,/)", {"Running time: ", trimmed_real_text(seconds), " seconds"});
}

}  // namespace tesk
