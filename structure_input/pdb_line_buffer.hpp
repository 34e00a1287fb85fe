#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tesk {

// The lines of one structure (a PDB file or one block-file entry) as the
// readers collect them for the parser, with the counts taken on the way.
// Slots are reused from one structure to the next: `nlines` is the number in
// use, text[0..nlines-1] and line_no[0..nlines-1].
struct pdb_line_buffer {
  std::string source;               // file the lines come from, for diagnostics
  std::string entry_name;           // a block-file entry's name,
  long entry_line = 0;              //   and the line of its "PDBSTA"; 0 for a PDB file
  std::vector<std::string> text;    // each exactly pdb_line_width characters
  std::vector<long> line_no;        // line number of each in its file
  int nlines = 0;
  int nca = 0;    // C-alpha atom lines before the first pocket line
  int npkt0 = 0;  // pocket lines
  bool pocket_seen = false;
};

// Forgets the lines and counts of the previous structure (keeps the storage).
void clear_lines(pdb_line_buffer& buf);
// Appends one line, cut or blank padded to pdb_line_width columns.
void store_line(pdb_line_buffer& buf, std::string_view line, long line_no);
// Counts a line read for the current structure: a C-alpha atom line before
// the first pocket line in nca, a pocket line in npkt0.
void count_line(pdb_line_buffer& buf, std::string_view line);

// Columns 1-4 "ATOM".
bool is_atom_line(std::string_view line);
// Columns 1-3 "PKT".
bool is_pocket_line(std::string_view line);
// Atom name (columns 13-16) "CA  ", " CA " or "  CA"; likewise for CB.
bool is_calpha_name(std::string_view atom_name);
bool is_cbeta_name(std::string_view atom_name);

}  // namespace tesk
