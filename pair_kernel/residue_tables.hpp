#pragma once
#include "shared/pair_data.hpp"

namespace tesk {

// Residue tables indexed by two type codes 0..19 in the order GLY ALA SER CYS
// VAL THR ILE PRO MET ASP ASN LEU LYS GLU GLN ARG HIS PHE TYR TRP. The
// unknown type (-1) has no entry. Both are written whole on every call.

// table[t1][t2] = 1 when the two types share one of the eight classes
// {GLY ALA} {SER THR} {CYS VAL ILE MET LEU} {PRO} {ASP ASN GLU GLN} {LYS ARG}
// {HIS} {PHE TYR TRP}, else 0.
void readaa8(residue_table& table);

// table[t1][t2] = the BLOSUM62 substitution score of the two types.
void readblosum62(residue_table& table);

}  // namespace tesk
