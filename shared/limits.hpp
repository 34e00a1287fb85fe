#pragma once
// Capacities of a run. Storage is sized to each structure and comparison;
// these are the limits the program enforces or that its file formats imply.

namespace tesk {

inline constexpr int max_residues = 5000;          // per structure, compared list and alignment
inline constexpr int max_structures = 10000;       // records in the structure table
inline constexpr int max_list_lines = 10000;       // lines of one list file
inline constexpr int max_pocket_names = 100;       // names in one pocket-name list
inline constexpr int max_qualifying_pockets = 100; // qualifying pockets of one structure
inline constexpr int max_contacts = 200;           // contact partners of one residue
inline constexpr int pdb_line_width = 100;         // characters kept of a structure-file line
inline constexpr int list_line_width = 2000;       // characters kept of a list-file line
inline constexpr int name_width = 500;             // structure and file names
inline constexpr int pocket_name_width = 30;       // pocket names
inline constexpr int residue_name_width = 3;
inline constexpr int residue_types = 20;           // type codes 0..19; -1 is unknown
inline constexpr double contact_cutoff = 15.0;     // Angstrom, contact lists

}  // namespace tesk
