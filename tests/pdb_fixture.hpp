#pragma once
// Small PDB fixtures written by the tests into a scratch directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/geometry.hpp"
#include "shared/structure_rec.hpp"
#include "structure_input/pdb_readers.hpp"
#include "tesk_run.hpp"

namespace pdb_fixture {

// One atom record in the columns of the PDB format: serial 7-11, atom name
// 13-16 (given as its four columns), alternate location 17, residue name
// 18-20, chain 22, residue number 23-26, insertion code 27, x y z 31-54,
// occupancy 55-60, temperature factor 61-66.
struct atom {
  std::string name = " CA ";
  std::string resname = "ALA";
  char chain = 'A';
  int resnum = 1;
  tesk::vec3 xyz{0.0, 0.0, 0.0};
  char altloc = ' ';
  char icode = ' ';
  int serial = 1;
};

inline std::string atom_line(const atom& a, std::string_view record = "ATOM  ") {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-6.6s%5d %-4.4s%c%3.3s %c%4d%c   %8.3f%8.3f%8.3f%6.2f%6.2f          %2s",
                std::string(record).c_str(), a.serial, a.name.c_str(), a.altloc, a.resname.c_str(), a.chain,
                a.resnum, a.icode, a.xyz[0], a.xyz[1], a.xyz[2], 1.0, 20.0, "C");
  return std::string(buf) + "\n";
}

inline std::string ca(std::string resname, char chain, int resnum, tesk::vec3 xyz, char altloc = ' ', char icode = ' ') {
  return atom_line({" CA ", resname, chain, resnum, xyz, altloc, icode});
}
inline std::string cb(std::string resname, char chain, int resnum, tesk::vec3 xyz, char altloc = ' ', char icode = ' ') {
  return atom_line({" CB ", resname, chain, resnum, xyz, altloc, icode});
}

// A scratch directory removed with everything in it at the end of its scope.
struct scratch_dir {
  std::string path = tesk_test::make_temp_dir();
  scratch_dir() = default;
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  ~scratch_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // Writes a file into the directory and returns its path.
  std::string file(const std::string& name, const std::string& text) const {
    const std::string p = path + "/" + name;
    tesk_test::write_file(p, text);
    return p;
  }
};

// Reads PDB text through a file, as the program does.
inline tesk::structure_rec load_text(const scratch_dir& dir, const std::string& text,
                                     const std::string& name = "fixture.pdb") {
  tesk::structure_rec rec;
  tesk::readpdbfilenew(dir.file(name, text), rec);
  return rec;
}

}  // namespace pdb_fixture
