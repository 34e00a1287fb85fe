#pragma once
#include <string>
#include <vector>

namespace tesk {

// Every setting of a run. Texts are held without trailing blanks (a blank
// padded field of fixed width compares the same); where a message prints a
// whole field it pads it again.
struct option_rec {
  int metric = 2;       // 0 TM-score, 1 contact overlap (IS), 2 PS-score
  int sod = 0;          // 1: sequence order only
  int v = 1;            // printout: 0 none, 1 concise, 2 detailed
  int q = 1;            // superposition search: 1 fast, 0 full
  int seqd0 = 0;
  int ds = 0;           // search length: 0 the smaller, 1 structure 1, 2 structure 2
  int skipaln = 0;
  int fa = 1;           // 1: whole-structure alignment before the pockets
  int lt_given = 0;
  int lq_given = 0;
  int block_given = 0;
  double pvol = 100.0;  // minimal pocket volume, grid points
  int plen = 10;        // minimal pocket residues
  int npt = 0;
  int npq = 0;
  std::vector<std::string> pt;  // template pocket names (-pt): pt[1..npt], element 0 unused
  std::vector<std::string> pq;  // query pocket names (-pq): pq[1..npq], element 0 unused
  int l_given = -1;
  int norm = -1;        // 1 -a, 2 -b, 3 -c
  int dmin_given = -1;
  int d0_given = -1;
  int l_value = 0;
  std::string lt_file;
  std::string lq_file;
  std::string block_file;
  double dmin = 0.0;
  double d0_value = 0.0;
};

}  // namespace tesk
