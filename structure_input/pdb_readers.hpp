#pragma once
#include <string_view>
#include <vector>

#include "shared/structure_rec.hpp"

namespace tesk {

// Reads one PDB file into `record`: its name becomes the file name (without
// trailing blanks), its atom, hetero-atom, chain-end and pocket lines are
// collected and parsed. A file that cannot be found, opened or read ends the
// run, as does a file of an empty name (reported as not found).
void readpdbfilenew(std::string_view name, structure_rec& record);

// Reads a block file: every entry, from a "PDBSTA <name>" line to the next
// "PDBEND" line, becomes record number count + 1 of `table` (index 0 unused;
// the table grows as needed) and raises `count`. Lines outside an entry are
// ignored. An entry still open at the next "PDBSTA" or at the end of the file
// is never parsed and stays an empty record with its name. An entry beyond
// the table's max_structures records ends the run with the structure-limit
// message and status 1.
void readpdbblock(std::string_view block_file, int& count, std::vector<structure_rec>& table);

// Prints the structure-limit message and ends the run with status 1: the
// table holds max_structures records.
[[noreturn]] void stop_at_structure_limit();

}  // namespace tesk
