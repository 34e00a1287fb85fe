#pragma once
// The lines of a comparison report, each built as text (one or more lines,
// each ended by '\n') in the program's fixed and free layouts.
#include <string>
#include <string_view>

#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

// The part of a structure name after its last '/' (all of it when it holds
// none), without trailing blanks; blanks inside are kept. Empty for a name
// ending in '/'.
std::string base_name(std::string_view name);

// "Structure s: <base name in 30 columns>  Length = L AAs," then " Full" for a
// whole structure (pocket 0) or " Pocket:" and the pocket name without
// trailing blanks.
std::string structure_line(int s, std::string_view name, int length, int pocket, std::string_view pocket_name);

// "TM-score = ..." (or IS); the PS-score adds the P-value and the Z-score.
std::string score_line(std::string_view measure, double score, int metric, double pvalue, double zscore);

// A number written with (I), resp. (F12.5), into a 20-character text, its
// leading blanks moved to the end: the number left-adjusted, blank padded to 20.
std::string left_int_text(long long v);
std::string left_real_text(double v);
// The same without the trailing blanks.
std::string trimmed_int_text(long long v);
std::string trimmed_real_text(double v);

// "Number of aligned residues  = ", RMSD and sequence identity, empty line.
std::string aligned_count_lines(int k, double rmsd, double seqid);

// The rotation block: two heading lines, the rows of x' = t + u x, an empty line.
std::string rotation_lines(const mat3& u, const vec3& t);

// The columns of the concise alignment of the k kept pairs (m1[1..k],
// m2[1..k] in pair-list order, dist[1..k] their distances): seq1[1..len1] and
// seq2[1..len2] are the one-letter codes. Gaps are '-', the marker ':' for a
// pair within 5.0 Angstrom, '.' beyond, blank for a gap column. The three
// texts are cleared and refilled (their storage is reused).
void build_concise_alignment(const char* seq1, int len1, const char* seq2, int len2, const int* m1, const int* m2,
                             const double* dist, int k, std::string& aseq1, std::string& aseq2, std::string& aseq3);

// The legend, the three lines (structure 1, markers, structure 2) and an empty line.
std::string concise_alignment_text(std::string_view aseq1, std::string_view aseq3, std::string_view aseq2);

// The two heading lines of the detailed match list.
std::string match_list_header();

// The marker of a match-list row: "  *" for equal letters other than "X",
// "  :" for two known types of one class, else three blanks.
std::string_view match_note(char letter1, char letter2, int type1, int type2, const residue_table& aa8);

// One residue of a match-list row.
struct match_residue {
  char chain;
  int resnum;
  char icode;
  char letter;
};
std::string match_row(int k, const match_residue& r1, const match_residue& r2, double dist, double cosine,
                      std::string_view note);

// "Scoring parameters: normalization length = <Lf rounded>,  d0 = <d0>".
std::string scoring_parameters_line(double lf, double d0);
std::string search_mode_line(int sod);
std::string best_seed_line(int best_initial);
std::string blosum_line(int sum, int sum_pos);
// "Running time: <seconds> seconds" and an empty line.
std::string running_time_lines(double seconds);

}  // namespace tesk
