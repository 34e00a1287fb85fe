#pragma once
// The qualifying pockets of one structure, and the pre-alignment of a pocket
// pair cut out of the whole-structure alignment.
#include <string>
#include <string_view>
#include <vector>

#include "shared/option_rec.hpp"
#include "shared/result_records.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

enum class pair_side { templ, query };

// The first pocket of `s`, in order 1..npkt, whose name equals `name` (as
// 30-character texts, exactly); 0 when none does.
int find_pocket(const structure_rec& s, std::string_view name);

// Chooses the qualifying pockets of one structure into pk[1..npk] (element 0
// unused). The selected names are the entry's own list-file names when it has
// any (each of them must be borne by the structure), else the names given with
// -pt (template side) or -pq (query side), else the names of all its pockets
// in order. Each selected name gives the first pocket bearing it; that pocket
// qualifies when its volume is at least opt.pvol and its length at least
// opt.plen. A name the structure does not bear ends the run with an error
// message naming the pocket and `list_name`, followed by the help text when
// the name came from -pt.
void choose_pockets(const structure_rec& s, const std::string& list_name, const std::vector<std::string>& entry_names,
                    int entry_count, const option_rec& opt, pair_side side, std::vector<int>& pk, int& npk);

// Cuts the whole-structure alignment `fullaln` down to template pocket tp of
// s1 and query pocket qp of s2: the pairs whose template residue is a member
// of tp and whose query residue is a member of qp, in the alignment's order,
// renumbered to positions in the two pockets' residue lists.
void mkprealn(const aligned_pairs_rec& fullaln, const structure_rec& s1, int tp, const structure_rec& s2, int qp,
              aligned_pairs_rec& prealn);

}  // namespace tesk
