#pragma once
#include "shared/structure_rec.hpp"
#include "structure_input/pdb_line_buffer.hpp"

namespace tesk {

// Fills `rec` (all but its name) from the collected lines of one structure:
// one residue per accepted C-alpha atom line before the first pocket line
// (at most max_residues), C-beta atoms matched to residues by their key
// (chain, residue number as written, insertion code), side-chain directions,
// residue types, secondary structure, and the pockets with their members.
// Afterwards the per-residue vectors have nres + 1 elements and the
// per-pocket vectors npkt + 1 (element 0 unused).
//
// A structure without any C-alpha atom line prints an error and ends the run
// with status 1. A bad numeric field ends the run with the input conversion
// status, a bad pocket line with the status of its free-form value.
void readpdbfromlines(structure_rec& rec, const pdb_line_buffer& buf);

}  // namespace tesk
