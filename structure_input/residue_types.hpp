#pragma once
#include <string_view>

namespace tesk {

// Residue type codes used by the whole program: -1 for an unknown residue,
// then 0..19 for GLY ALA SER CYS VAL THR ILE PRO MET ASP ASN LEU LYS GLU GLN
// ARG HIS PHE TYR TRP. The one-letter codes follow the same order, with the
// unknown residue first, so the letter of type t is residue_letters[t + 1].
inline constexpr std::string_view residue_letters = "XGASCVTIPMDNLKEQRHFYW";

// Type code of a three-letter residue name, compared exactly (case-sensitive,
// blanks count). A name outside the table, and "UNK", is -1.
int residue_type_code(std::string_view name3);

// One-letter code of a type code -1..19.
inline char residue_letter(int type_code) { return residue_letters[static_cast<std::size_t>(type_code + 1)]; }

}  // namespace tesk
