#pragma once
// Everything one comparison works in: the pair data, the storage of the
// contact lists, of the alignment search and of the final superpositions,
// and the comparison's own lists. Owned by the pair loop for the whole run
// and reused by every comparison; storage grows to the largest comparison.
#include "alignment_search/search_workspace.hpp"
#include "comparison/comparison_lists.hpp"
#include "pair_kernel/contacts.hpp"
#include "pair_kernel/superposition.hpp"
#include "shared/pair_data.hpp"

namespace tesk {

struct comparison_workspace {
  pair_data pd;
  contact_workspace contacts;
  search_workspace search;
  kernel_workspace kernel;  // the final superpositions; its cbeta feeds the report
  comparison_lists lists;
};

}  // namespace tesk
