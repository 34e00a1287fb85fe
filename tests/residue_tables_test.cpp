/*
 * Checks the two 20 x 20 tables filled by readaa8 and readblosum62 against references built
 * independently here, indexed by the type codes 0..19 in the order of type_names. Both tests first
 * fill every entry with a marker value, so any entry a reader leaves untouched fails the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "pair_kernel/residue_tables.hpp"

using namespace tesk;

namespace {

// Type codes of the residues, 0..19.
const char* const type_names[residue_types] = {"GLY", "ALA", "SER", "CYS", "VAL", "THR", "ILE",
                                               "PRO", "MET", "ASP", "ASN", "LEU", "LYS", "GLU",
                                               "GLN", "ARG", "HIS", "PHE", "TYR", "TRP"};
// Gives the one-letter code at the same index as type_names, which lets the tests map a type code
// into the class strings and the published order.
const std::string type_letters = "GASCVTIPMDNLKEQRHFYW";

// Finds a name's type code by linear search and returns -1 for an unknown name; the lookups below
// pass only listed names.
int code(const std::string& name) {
  for (int t = 0; t < residue_types; ++t)
    if (name == type_names[t]) return t;
  return -1;
}

TEST(ResidueTables, ClassTable) {
  residue_table aa8;
  for (auto& row : aa8) row.fill(7);  // every entry must be rewritten
  readaa8(aa8);
  // Each of the 20 letters appears in exactly one of these eight class strings, so class_of never
  // yields -1 for them.
  const std::string classes[8] = {"GA", "ST", "CVIML", "P", "DNEQ", "KR", "H", "FYW"};
  auto class_of = [&](char letter) {
    for (int c = 0; c < 8; ++c)
      if (classes[c].find(letter) != std::string::npos) return c;
    return -1;
  };
  // An entry must be 1 exactly when both residues share a class, so the diagonal is all 1 and the
  // table is symmetric.
  for (int t1 = 0; t1 < residue_types; ++t1)
    for (int t2 = 0; t2 < residue_types; ++t2)
      EXPECT_EQ(aa8[t1][t2], class_of(type_letters[t1]) == class_of(type_letters[t2]) ? 1 : 0)
          << type_names[t1] << " " << type_names[t2];
  // Spot checks by name catch the table and the reference being shifted the same way, which the
  // loop alone would not.
  EXPECT_EQ(aa8[code("GLY")][code("ALA")], 1);
  EXPECT_EQ(aa8[code("GLY")][code("SER")], 0);
  EXPECT_EQ(aa8[code("HIS")][code("HIS")], 1);
  EXPECT_EQ(aa8[code("PHE")][code("TRP")], 1);
  EXPECT_EQ(aa8[code("LYS")][code("ARG")], 1);
  EXPECT_EQ(aa8[code("PRO")][code("ALA")], 0);
}

TEST(ResidueTables, Blosum62InTypeCodeOrder) {
  // The published matrix, rows and columns in the usual order.
  const std::string std_order = "ARNDCQEGHILKMFPSTWYV";
  // Each type code maps through its letter to its index in std_order. For example, GLY (code 0,
  // letter G) is index 7, so blmat[0][0] must equal published[7][7] = 6.
  const int published[20][20] = {
      { 4, -1, -2, -2,  0, -1, -1,  0, -2, -1, -1, -1, -1, -2, -1,  1,  0, -3, -2,  0},  // A
      {-1,  5,  0, -2, -3,  1,  0, -2,  0, -3, -2,  2, -1, -3, -2, -1, -1, -3, -2, -3},  // R
      {-2,  0,  6,  1, -3,  0,  0,  0,  1, -3, -3,  0, -2, -3, -2,  1,  0, -4, -2, -3},  // N
      {-2, -2,  1,  6, -3,  0,  2, -1, -1, -3, -4, -1, -3, -3, -1,  0, -1, -4, -3, -3},  // D
      { 0, -3, -3, -3,  9, -3, -4, -3, -3, -1, -1, -3, -1, -2, -3, -1, -1, -2, -2, -1},  // C
      {-1,  1,  0,  0, -3,  5,  2, -2,  0, -3, -2,  1,  0, -3, -1,  0, -1, -2, -1, -2},  // Q
      {-1,  0,  0,  2, -4,  2,  5, -2,  0, -3, -3,  1, -2, -3, -1,  0, -1, -3, -2, -2},  // E
      { 0, -2,  0, -1, -3, -2, -2,  6, -2, -4, -4, -2, -3, -3, -2,  0, -2, -2, -3, -3},  // G
      {-2,  0,  1, -1, -3,  0,  0, -2,  8, -3, -3, -1, -2, -1, -2, -1, -2, -2,  2, -3},  // H
      {-1, -3, -3, -3, -1, -3, -3, -4, -3,  4,  2, -3,  1,  0, -3, -2, -1, -3, -1,  3},  // I
      {-1, -2, -3, -4, -1, -2, -3, -4, -3,  2,  4, -2,  2,  0, -3, -2, -1, -2, -1,  1},  // L
      {-1,  2,  0, -1, -3,  1,  1, -2, -1, -3, -2,  5, -1, -3, -1,  0, -1, -3, -2, -2},  // K
      {-1, -1, -2, -3, -1,  0, -2, -3, -2,  1,  2, -1,  5,  0, -2, -1, -1, -1, -1,  1},  // M
      {-2, -3, -3, -3, -2, -3, -3, -3, -1,  0,  0, -3,  0,  6, -4, -2, -2,  1,  3, -1},  // F
      {-1, -2, -2, -1, -3, -1, -1, -2, -2, -3, -3, -1, -2, -4,  7, -1, -1, -4, -3, -2},  // P
      { 1, -1,  1,  0, -1,  0,  0,  0, -1, -2, -2,  0, -1, -2, -1,  4,  1, -3, -2, -2},  // S
      { 0, -1,  0, -1, -1, -1, -1, -2, -2, -1, -1, -1, -1, -2, -1,  1,  5, -2, -2,  0},  // T
      {-3, -3, -4, -4, -2, -2, -3, -2, -2, -3, -2, -3, -1,  1, -4, -3, -2, 11,  2, -3},  // W
      {-2, -2, -2, -3, -2, -1, -2, -3,  2, -1, -1, -2, -1,  3, -3, -2, -2,  2,  7, -1},  // Y
      { 0, -3, -3, -3, -1, -2, -2, -3, -3,  3,  1, -2,  1, -1, -2, -2,  0, -3, -1,  4},  // V
  };
  residue_table blmat;
  // 99 is not a value in the matrix, so any entry readblosum62 skips fails the comparison.
  for (auto& row : blmat) row.fill(99);
  readblosum62(blmat);
  for (int t1 = 0; t1 < residue_types; ++t1)
    for (int t2 = 0; t2 < residue_types; ++t2) {
      const auto i = std_order.find(type_letters[t1]);
      const auto j = std_order.find(type_letters[t2]);
      EXPECT_EQ(blmat[t1][t2], published[i][j]) << type_names[t1] << " " << type_names[t2];
      // The published matrix is symmetric, so the filled table must be as well.
      EXPECT_EQ(blmat[t1][t2], blmat[t2][t1]);
    }
  // TRP/TRP reads published[17][17] = 11, and GLY/TRP reads published[7][17] = -2.
  EXPECT_EQ(blmat[code("GLY")][code("GLY")], 6);
  EXPECT_EQ(blmat[code("CYS")][code("CYS")], 9);
  EXPECT_EQ(blmat[code("TRP")][code("TRP")], 11);
  EXPECT_EQ(blmat[code("GLY")][code("TRP")], -2);
  EXPECT_EQ(blmat[code("LEU")][code("ILE")], 2);
}

}  // namespace
