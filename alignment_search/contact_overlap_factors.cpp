#include "alignment_search/contact_overlap_factors.hpp"

#include <algorithm>
#include <bit>

namespace tesk {

namespace {

std::uint64_t* set_of(std::vector<std::uint64_t>& sets, int words, int p) {
  return sets.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(words);
}

const std::uint64_t* set_of(const std::vector<std::uint64_t>& sets, int words, int p) {
  return sets.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(words);
}

void size_sets(std::vector<std::uint64_t>& sets, int words, int len) {
  const std::size_t n = static_cast<std::size_t>(words) * (static_cast<std::size_t>(len) + 1);
  if (sets.size() < n) sets.resize(n);
}

// For every position k of one structure (1..len): its contacts into
// `contacts`, and into `reach` the union of the close sets of its contacts.
void contact_sets(const std::vector<int>& contnum, const pos_matrix<int>& contlst, int len,
                  const std::vector<std::uint64_t>& close, int close_words, std::vector<std::uint64_t>& reach,
                  std::vector<std::uint64_t>& contacts, int own_words) {
  for (int k = 1; k <= len; ++k) {
    std::uint64_t* r = set_of(reach, close_words, k);
    std::uint64_t* c = set_of(contacts, own_words, k);
    std::fill_n(r, close_words, 0);
    std::fill_n(c, own_words, 0);
    const int* list = &contlst(1, k);
    for (int m = 0; m < contnum[static_cast<std::size_t>(k)]; ++m) {
      const int p = list[m];
      c[p >> 6] |= std::uint64_t{1} << (p & 63);
      const std::uint64_t* near = set_of(close, close_words, p);
      for (int w = 0; w < close_words; ++w) r[w] |= near[w];
    }
  }
}

int common(const std::uint64_t* a, const std::uint64_t* b, int words) {
  int n = 0;
  for (int w = 0; w < words; ++w) n += std::popcount(a[w] & b[w]);
  return n;
}

}  // namespace

void start_contact_overlap(contact_overlap_sets& cs, int len1, int len2) {
  cs.words1 = (std::max(len1, 0) >> 6) + 1;  // bits 0..len1
  cs.words2 = (std::max(len2, 0) >> 6) + 1;
  for (std::vector<std::uint64_t>* s : {&cs.close1, &cs.reach1}) size_sets(*s, cs.words1, len2);
  for (std::vector<std::uint64_t>* s : {&cs.close2, &cs.reach2}) size_sets(*s, cs.words2, len1);
  size_sets(cs.contacts1, cs.words1, len1);
  size_sets(cs.contacts2, cs.words2, len2);
  std::fill_n(cs.close1.begin(), static_cast<std::size_t>(cs.words1) * (static_cast<std::size_t>(len2) + 1), 0);
  std::fill_n(cs.close2.begin(), static_cast<std::size_t>(cs.words2) * (static_cast<std::size_t>(len1) + 1), 0);
}

void finish_contact_overlap(contact_overlap_sets& cs, const pair_data& pd) {
  // A contact of a structure-2 position is itself a structure-2 position q:
  // its close set is over structure 1, and the other way round.
  contact_sets(pd.contnum2, pd.contlst2, pd.len2, cs.close1, cs.words1, cs.reach1, cs.contacts2, cs.words2);
  contact_sets(pd.contnum1, pd.contlst1, pd.len1, cs.close2, cs.words2, cs.reach2, cs.contacts1, cs.words1);
}

double contact_overlap_factor(const contact_overlap_sets& cs, const pair_data& pd, int i, int j) {
  const int na = pd.contnum1[static_cast<std::size_t>(i)];
  const int nb = pd.contnum2[static_cast<std::size_t>(j)];
  const bool close = (set_of(cs.close1, cs.words1, j)[i >> 6] >> (i & 63)) & 1;
  if (!close || na < 1 || nb < 1) return 0.0;
  // Contacts of i close to some contact of j, and contacts of j close to some contact of i.
  const int a = common(set_of(cs.contacts1, cs.words1, i), set_of(cs.reach1, cs.words1, j), cs.words1);
  const int b = common(set_of(cs.contacts2, cs.words2, j), set_of(cs.reach2, cs.words2, i), cs.words2);
  return 0.5 * (static_cast<double>(a) / na + static_cast<double>(b) / nb);
}

}  // namespace tesk
