#pragma once
#include <vector>

#include "shared/geometry.hpp"

namespace tesk {

// Secondary-structure codes; only ever compared for equality.
inline constexpr int sec_coil = 1;
inline constexpr int sec_helix = 2;
inline constexpr int sec_turn = 3;
inline constexpr int sec_strand = 4;

// Codes of residues 1..n from the C-alpha trace ca[1..n] alone: raw codes from
// the five C-alpha atoms centred on each residue, then smoothing. secstr is
// resized to n + 1 (element 0 unused). Positions outside 1..n count as coil.
void calcsecstruct(int n, const std::vector<vec3>& ca, std::vector<int>& secstr);

// The two steps of calcsecstruct, on codes s[1..n] (s has at least n + 1 elements).
// Raw codes: helix, strand, turn or coil at 3..n-2 from the six distances
// among residues i-2..i+2; coil elsewhere.
void assign_raw_secstr(int n, const std::vector<vec3>& ca, std::vector<int>& s);
// Three in-place passes in increasing position order: lone helix/strand
// residues become coil, two-residue helices/strands become coil, one-residue
// gaps inside a helix/strand are filled.
void smooth_secstr(int n, std::vector<int>& s);

}  // namespace tesk
