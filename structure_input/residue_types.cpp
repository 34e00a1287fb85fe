#include "structure_input/residue_types.hpp"

#include <array>

namespace tesk {

namespace {
// Index k holds the name of type code k - 1; "UNK" comes first so that it
// maps to the unknown code like every name not listed.
constexpr std::array<std::string_view, 21> residue_names = {
    "UNK", "GLY", "ALA", "SER", "CYS", "VAL", "THR", "ILE", "PRO", "MET", "ASP",
    "ASN", "LEU", "LYS", "GLU", "GLN", "ARG", "HIS", "PHE", "TYR", "TRP"};
}  // namespace

int residue_type_code(std::string_view name3) {
  for (std::size_t k = 0; k < residue_names.size(); ++k) {
    if (name3 == residue_names[k]) return static_cast<int>(k) - 1;
  }
  return -1;
}

}  // namespace tesk
