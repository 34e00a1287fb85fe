#include "structure_input/pdb_parser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"
#include "structure_input/residue_types.hpp"
#include "structure_input/secondary_structure.hpp"

namespace tesk {

namespace {

// Alternate locations that make an atom count: blank, "A" and "1"; an atom
// with any other location is skipped entirely.
bool accepted_altloc(char c) { return c == ' ' || c == 'A' || c == '1'; }

// The residue key of an atom line: chain (column 22), residue number as
// written (columns 23-26) and insertion code (column 27). Compared exactly,
// so the six characters are packed into one integer.
using residue_key = std::uint64_t;
residue_key key_of(std::string_view line) {
  residue_key k = 0;
  for (std::size_t c = 21; c < 27; ++c) k = (k << 8) | static_cast<unsigned char>(line[c]);
  return k;
}

// One atom line, split into the fields the parser uses. Every numeric field
// is converted, so a bad character anywhere in them ends the run even where
// the value is not needed.
struct atom_fields {
  std::string_view name;  // columns 13-16
  char altloc;            // column 17
  vec3 xyz;               // columns 31-54
  residue_key key;
};

atom_fields split_atom_line(std::string_view line, const input_place& where) {
  atom_fields a;
  (void)read_int_field(line, 7, 5, where);  // serial number
  a.name = line.substr(12, 4);
  a.altloc = line[16];
  a.key = key_of(line);
  a.xyz[0] = read_real_field(line, 31, 8, 3, where);
  a.xyz[1] = read_real_field(line, 39, 8, 3, where);
  a.xyz[2] = read_real_field(line, 47, 8, 3, where);
  (void)read_real_field(line, 55, 6, 2, where);  // occupancy
  (void)read_real_field(line, 61, 6, 2, where);  // temperature factor
  return a;
}

// Opens pocket number npkt + 1 from its pocket line: a word, a number not
// used, the volume in grid points and the name; the rest of the line is not read.
void open_pocket(structure_rec& rec, std::string_view line, const input_place& where) {
  free_form_reader r{line, 0, where, "pocket line"};
  (void)read_free_text(r, 6);
  (void)read_free_int(r);
  const long long volume = read_free_int(r);  // within the range of int
  std::string name = read_free_text(r, pocket_name_width);
  ++rec.npkt;
  rec.pkvol.push_back(static_cast<int>(volume));
  rec.pkname.push_back(std::move(name));
  rec.pklen.push_back(0);
  rec.pkres.emplace_back(1, 0);  // element 0 unused
}

void start_record(structure_rec& rec, int residue_capacity, int npkt0) {
  const auto n = static_cast<std::size_t>(residue_capacity + 1);
  rec.resname.assign(n, "   ");
  rec.resletter.assign(n, ' ');
  rec.icode.assign(n, ' ');
  rec.chain.assign(n, ' ');
  rec.resnum.assign(n, 0);
  rec.secstr.assign(n, sec_coil);
  rec.restype.assign(n, -1);
  rec.ca.assign(n, vec3{});
  rec.cb.assign(n, vec3{});
  rec.cbdir.assign(n, vec3{});
  rec.nres = 0;
  rec.npkt = 0;
  const auto np = static_cast<std::size_t>(npkt0 + 1);
  rec.pkres.assign(1, {});
  rec.pkres.reserve(np);
  rec.pklen.assign(1, 0);
  rec.pklen.reserve(np);
  rec.pkvol.assign(1, 0);
  rec.pkvol.reserve(np);
  rec.pkname.assign(1, {});
  rec.pkname.reserve(np);
}

// Shrinks the per-residue vectors to the residues actually stored, so that
// no position beyond nres exists to be read.
void finish_record(structure_rec& rec) {
  const auto n = static_cast<std::size_t>(rec.nres + 1);
  rec.resname.resize(n);
  rec.resletter.resize(n);
  rec.icode.resize(n);
  rec.chain.resize(n);
  rec.resnum.resize(n);
  rec.restype.resize(n);
  rec.ca.resize(n);
  rec.cb.resize(n);
  rec.cbdir.resize(n);
}

// Unit vector from C-alpha to C-beta, or (1, 0, 0) when the two lie at most
// 0.1 Angstrom apart (a residue without C-beta has cb = ca).
vec3 side_chain_direction(const vec3& ca, const vec3& cb) {
  const double dx = cb[0] - ca[0], dy = cb[1] - ca[1], dz = cb[2] - ca[2];
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len > 0.1) {
    const double inv = 1.0 / len;
    return {dx * inv, dy * inv, dz * inv};
  }
  return {1.0, 0.0, 0.0};
}

// The error of a structure without residues, and a line that says which
// structure it is.
[[noreturn]] void stop_without_residues(const pdb_line_buffer& buf) {
  write_fixed("(A)", {"Error: no protein residue found in your structure!"});
  std::string which = buf.entry_line > 0 ? "Error: the entry '" + buf.entry_name + "' of block file '" + buf.source +
                                            "' (line " + std::to_string(buf.entry_line) + ")"
                                      : "Error: the structure file '" + buf.source + "'";
  which += " holds no C-alpha atom line";
  if (buf.npkt0 > 0) which += " before its first pocket line";
  write_fixed("(A)", {which});
  end_run(exit_failure);
}

}  // namespace

void readpdbfromlines(structure_rec& rec, const pdb_line_buffer& buf) {
  if (buf.nca == 0) stop_without_residues(buf);
  if (buf.nca > max_residues) {
    write_fixed("(A,I)", {"Warning: total number of protein residues is more than the maximum", max_residues});
  }

  start_record(rec, std::min(buf.nca, max_residues), buf.npkt0);
  std::vector<residue_key> resca(static_cast<std::size_t>(rec.resname.size()));  // key of each residue
  // C-beta atoms met before the first pocket line, in file order. Their number
  // is not bounded by nca (alternate conformations, C-beta without C-alpha).
  std::vector<residue_key> rescb;
  std::vector<vec3> cb_xyz;

  bool pocket_mode = false;
  for (int l = 0; l < buf.nlines; ++l) {
    std::string padded;
    std::string_view line = buf.text[static_cast<std::size_t>(l)];
    if (line.size() < static_cast<std::size_t>(pdb_line_width)) {
      padded.assign(line);
      padded.resize(pdb_line_width, ' ');
      line = padded;
    }
    const input_place where{buf.source, buf.line_no[static_cast<std::size_t>(l)]};

    if (is_pocket_line(line)) {
      pocket_mode = true;
      open_pocket(rec, line, where);
      continue;
    }
    if (!is_atom_line(line)) continue;

    const atom_fields atom = split_atom_line(line, where);
    if (!accepted_altloc(atom.altloc)) continue;

    if (!pocket_mode) {
      if (is_calpha_name(atom.name)) {
        if (rec.nres == max_residues) {
          write_free({"Warning: total number of residues exceeds ", max_residues});
          break;
        }
        const int i = ++rec.nres;
        rec.ca[i] = atom.xyz;
        rec.resname[i] = read_text_field(line, 18, residue_name_width);
        rec.resnum[i] = static_cast<int>(read_int_field(line, 23, 4, where));
        rec.icode[i] = line[26];
        rec.chain[i] = line[21];
        resca[i] = atom.key;
        rec.restype[i] = residue_type_code(rec.resname[i]);
        rec.resletter[i] = residue_letter(rec.restype[i]);
      } else if (is_cbeta_name(atom.name)) {
        rescb.push_back(atom.key);
        cb_xyz.push_back(atom.xyz);
      }
    } else if (is_calpha_name(atom.name)) {
      // A member line names the last stored residue with its key; a key that
      // matches no residue adds no member.
      for (int r = rec.nres; r >= 1; --r) {
        if (resca[r] == atom.key) {
          rec.pkres[rec.npkt].push_back(r);
          ++rec.pklen[rec.npkt];
          break;
        }
      }
    }
  }

  finish_record(rec);
  calcsecstruct(rec.nres, rec.ca, rec.secstr);

  // C-beta matching with a running start: the search for residue i begins at
  // the entry matched for residue i-1 (not after it), so consecutive residues
  // with one key share the first matching C-beta.
  std::size_t k = 0;
  for (int i = 1; i <= rec.nres; ++i) {
    rec.cb[i] = rec.ca[i];
    for (std::size_t j = k; j < rescb.size(); ++j) {
      if (rescb[j] == resca[i]) {
        rec.cb[i] = cb_xyz[j];
        k = j;
        break;
      }
    }
    rec.cbdir[i] = side_chain_direction(rec.ca[i], rec.cb[i]);
  }
}

}  // namespace tesk
