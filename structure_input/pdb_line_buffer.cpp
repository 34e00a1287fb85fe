/*
 * Collects the lines of one structure in a pdb_line_buffer whose slots are reused. clear_lines
 * resets only the counts. store_line overwrites slot nlines and grows both vectors only when every
 * slot is in use. count_line updates nca and npkt0 as each line is read. The predicates test fixed
 * columns of a PDB line.
 */
#include "structure_input/pdb_line_buffer.hpp"

#include "shared/limits.hpp"

namespace tesk {

namespace {
// The atom name, columns 13-16, blank padded when the line is shorter.
std::string atom_name(std::string_view line) {
  // A line shorter than 13 columns gives four blanks.
  std::string name(4, ' ');
  for (std::size_t c = 12; c < 16 && c < line.size(); ++c) name[c - 12] = line[c];
  return name;
}
}  // namespace

void clear_lines(pdb_line_buffer& buf) {
  buf.nlines = 0;
  buf.nca = 0;
  buf.npkt0 = 0;
  buf.pocket_seen = false;
}

void store_line(pdb_line_buffer& buf, std::string_view line, long line_no) {
  const std::size_t width = pdb_line_width;
  const std::size_t slot = static_cast<std::size_t>(buf.nlines);
  if (slot == buf.text.size()) {
    buf.text.emplace_back();
    buf.line_no.push_back(0);
  }
  std::string& t = buf.text[slot];
  // Cut or blank padded to pdb_line_width.
  t.assign(line.substr(0, width));
  t.resize(width, ' ');
  buf.line_no[slot] = line_no;
  ++buf.nlines;
}

void count_line(pdb_line_buffer& buf, std::string_view line) {
  if (is_pocket_line(line)) {
    ++buf.npkt0;
    buf.pocket_seen = true;
  } else if (!buf.pocket_seen && is_atom_line(line) && is_calpha_name(atom_name(line))) {
    ++buf.nca;
  }
}

bool is_atom_line(std::string_view line) { return line.starts_with("ATOM"); }
bool is_pocket_line(std::string_view line) { return line.starts_with("PKT"); }

bool is_calpha_name(std::string_view n) { return n == "CA  " || n == " CA " || n == "  CA"; }
bool is_cbeta_name(std::string_view n) { return n == "CB  " || n == " CB " || n == "  CB"; }

}  // namespace tesk
