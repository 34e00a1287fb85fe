#pragma once
#include <string>
#include <vector>

#include "shared/geometry.hpp"

namespace tesk {

// One loaded structure. Per-residue vectors are indexed 1..nres (element 0
// unused); per-pocket vectors 1..npkt; pkres[p][m], m = 1..pklen[p], is the
// position of the m-th member residue of pocket p. Texts are held without
// trailing blanks, except resname, which keeps its three columns as written.
struct structure_rec {
  std::string name;                  // file name or block entry name
  std::vector<std::string> resname;  // three characters
  std::vector<char> resletter;       // one-letter code
  std::vector<char> icode;           // insertion code
  std::vector<char> chain;
  std::vector<int> resnum;
  std::vector<int> secstr;           // 1 coil, 2 helix, 3 turn, 4 strand
  std::vector<int> restype;          // -1 unknown, 0..19
  std::vector<vec3> ca;
  std::vector<vec3> cb;
  std::vector<vec3> cbdir;           // unit vector C-alpha -> C-beta, or (1, 0, 0)
  int nres = 0;
  int npkt = 0;
  std::vector<std::vector<int>> pkres;
  std::vector<int> pklen;
  std::vector<int> pkvol;
  std::vector<std::string> pkname;
};

}  // namespace tesk
