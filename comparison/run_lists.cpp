/*
 * Builds the template and query lists. clear_run_list resets a list to its unused element 0.
 * add_run_list_entry grows every per-entry vector together, so each stays count + 1 long.
 * form_run_lists fills from the positional names only the sides that no list file filled.
 */
#include "comparison/run_lists.hpp"

namespace tesk {

void clear_run_list(run_list& list) {
  list.count = 0;
  // Element 0 stays, so entries are numbered from 1.
  list.name.assign(1, std::string());
  list.npksel.assign(1, 0);
  list.pksel.assign(1, std::vector<std::string>{});
  list.str_ind.assign(1, 0);
  list.source.clear();
  list.line_no.assign(1, 0);
}

int add_run_list_entry(run_list& list, const std::string& name, long line_no) {
  list.count += 1;
  list.name.push_back(name);
  list.npksel.push_back(0);
  list.pksel.push_back(std::vector<std::string>(1));
  list.str_ind.push_back(0);
  list.line_no.push_back(line_no);
  return list.count;
}

namespace {

void fill_from_positional(const positional_args& pos, run_list& list) {
  clear_run_list(list);
  for (int k = 1; k <= pos.npos; ++k) add_run_list_entry(list, pos.pdb[k]);
}

}  // namespace

void form_run_lists(const option_rec& opt, const positional_args& pos, run_list& templ, run_list& query) {
  const bool lt = opt.lt_given != 0;
  const bool lq = opt.lq_given != 0;
  if (!lt && !lq) {
    // The command line has made sure that both names are there.
    clear_run_list(templ);
    clear_run_list(query);
    // An absent positional name still gives an entry, with an empty name, so each list has count
    // 1.
    add_run_list_entry(templ, pos.npos >= 1 ? pos.pdb[1] : std::string());
    add_run_list_entry(query, pos.npos >= 2 ? pos.pdb[2] : std::string());
  } else if (lt && !lq) {
    fill_from_positional(pos, query);
  } else if (!lt && lq) {
    fill_from_positional(pos, templ);
  }
  // Both list files: both lists are the files' lists as read.
}

}  // namespace tesk
