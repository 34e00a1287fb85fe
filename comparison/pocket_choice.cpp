/*
 * Selects which named pockets of a structure take part and builds pocket-pair pre-alignments.
 * Names are matched by pocket_key, which keeps the first 30 characters and drops trailing blanks.
 * choose_pockets takes its names from the list-file entry, else from -pt/-pq, else from all of the
 * structure's pockets. It keeps those whose volume and residue count reach opt.pvol and opt.plen.
 * An unknown name ends the run. mkprealn maps global alignment pairs into pocket residue-list
 * positions by linear search.
 */
#include "comparison/pocket_choice.hpp"

#include "comparison/help_text.hpp"
#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

// A pocket name as the 30-character text it is compared as, without trailing blanks.
std::string_view pocket_key(std::string_view name) {
  // Truncating before trimming makes "AB" and "AB   " match. It also makes two names longer than
  // 30 characters match whenever their first 30 agree.
  if (name.size() > static_cast<std::size_t>(pocket_name_width)) name = name.substr(0, pocket_name_width);
  return trim_right(name);
}

[[noreturn]] void pocket_not_found(std::string_view name, const std::string& list_name, bool with_help) {
  write_fixed("(4A)", {"Error: pocket ", trim_right(name), " not found in ", trim_right(list_name)});
  // The help text follows only when the caller asks for it; for list-file names it never does.
  if (with_help) printhelp();
  end_run(exit_failure);
}

// Position m (1..pklen) of residue `res` in pocket p's residue list; 0 when it is no member.
int position_in_pocket(const structure_rec& s, int p, int res) {
  // Residue lists are 1-based, so m runs 1..pklen, and a return of 0 means "not a member".
  const std::vector<int>& members = s.pkres[static_cast<std::size_t>(p)];
  const int len = s.pklen[static_cast<std::size_t>(p)];
  for (int m = 1; m <= len; ++m) {
    if (members[static_cast<std::size_t>(m)] == res) return m;
  }
  return 0;
}

}  // namespace

int find_pocket(const structure_rec& s, std::string_view name) {
  const std::string_view key = pocket_key(name);
  for (int p = 1; p <= s.npkt; ++p) {
    if (pocket_key(s.pkname[static_cast<std::size_t>(p)]) == key) return p;
  }
  return 0;
}

void choose_pockets(const structure_rec& s, const std::string& list_name, const std::vector<std::string>& entry_names,
                    int entry_count, const option_rec& opt, pair_side side, std::vector<int>& pk, int& npk) {
  // Element 0 is a placeholder so the chosen pockets sit at 1..npk.
  pk.assign(1, 0);
  npk = 0;

  // The selected names, 1-based.
  std::vector<std::string> selected(1);
  bool from_option = false;
  // An entry's own list-file names take precedence over -pt and -pq.
  if (entry_count > 0) {
    // The list-file names must all be there before anything is chosen.
    for (int k = 1; k <= entry_count; ++k) {
      const std::string& name = entry_names[static_cast<std::size_t>(k)];
      if (find_pocket(s, name) == 0) pocket_not_found(name, list_name, false);
    }
    selected.insert(selected.end(), entry_names.begin() + 1, entry_names.begin() + 1 + entry_count);
  } else {
    // The template side reads -pt, and the query side reads -pq.
    const int nopt = side == pair_side::templ ? opt.npt : opt.npq;
    const std::vector<std::string>& names = side == pair_side::templ ? opt.pt : opt.pq;
    if (nopt > 0) {
      from_option = true;
      selected.insert(selected.end(), names.begin() + 1, names.begin() + 1 + nopt);
    } else {
      // With duplicate pocket names, find_pocket below always returns the first pocket bearing the
      // name. That pocket can then be chosen once per duplicate, and the later pockets are never
      // chosen.
      for (int p = 1; p <= s.npkt; ++p) selected.push_back(s.pkname[static_cast<std::size_t>(p)]);
    }
  }

  for (std::size_t k = 1; k < selected.size(); ++k) {
    const int p = find_pocket(s, selected[k]);
    if (p == 0) pocket_not_found(selected[k], list_name, from_option && side == pair_side::templ);
    const auto ps = static_cast<std::size_t>(p);
    // Both limits must hold: with pvol 100 and plen 10, a pocket of volume 120 and 9 residues is
    // left out.
    if (static_cast<double>(s.pkvol[ps]) >= opt.pvol && s.pklen[ps] >= opt.plen) {
      pk.push_back(p);
      npk += 1;
    }
  }
}

void mkprealn(const aligned_pairs_rec& fullaln, const structure_rec& s1, int tp, const structure_rec& s2, int qp,
              aligned_pairs_rec& prealn) {
  int cnt = 0;
  for (int k = 1; k <= fullaln.nali; ++k) {
    const int i1 = position_in_pocket(s1, tp, fullaln.map1[static_cast<std::size_t>(k)]);
    // The query pocket is searched only when the template residue lies in pocket tp.
    if (i1 == 0) continue;
    const int i2 = position_in_pocket(s2, qp, fullaln.map2[static_cast<std::size_t>(k)]);
    if (i2 == 0) continue;
    cnt += 1;
    // The maps only grow, to cnt+1 so that index cnt is valid. Entries past nali may still hold
    // values from an earlier pocket pair.
    if (prealn.map1.size() <= static_cast<std::size_t>(cnt)) {
      prealn.map1.resize(static_cast<std::size_t>(cnt) + 1, 0);
      prealn.map2.resize(static_cast<std::size_t>(cnt) + 1, 0);
    }
    prealn.map1[static_cast<std::size_t>(cnt)] = i1;
    prealn.map2[static_cast<std::size_t>(cnt)] = i2;
  }
  prealn.nali = cnt;
}

}  // namespace tesk
