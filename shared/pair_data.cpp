/*
 * Gives each per-position vector len + 1 elements, all reset to a default (unknown type -1, coil
 * 1, zero counts and vectors), and shapes the contact tables as max_contacts by len.
 */
#include "shared/pair_data.hpp"

namespace tesk {

void size_pair_data(pair_data& pd, int len1, int len2) {
  pd.len1 = len1;
  pd.len2 = len2;
  const auto n1 = static_cast<std::size_t>(len1) + 1;
  const auto n2 = static_cast<std::size_t>(len2) + 1;
  pd.backbone1.assign(n1, vec3{});
  pd.backbone2.assign(n2, vec3{});
  pd.cbvec1.assign(n1, vec3{});
  pd.cbvec2.assign(n2, vec3{});
  pd.restype1.assign(n1, -1);
  pd.restype2.assign(n2, -1);
  pd.sec1.assign(n1, 1);
  pd.sec2.assign(n2, 1);
  pd.resnum1.assign(n1, 0);
  pd.resnum2.assign(n2, 0);
  pd.contnum1.assign(n1, 0);
  pd.contnum2.assign(n2, 0);
  // shape() keeps old cells, so these tables hold stale values until rewritten.
  pd.contlst1.shape(max_contacts, len1);
  pd.contlst2.shape(max_contacts, len2);
  pd.contdis1.shape(max_contacts, len1);
  pd.contdis2.shape(max_contacts, len2);
}

}  // namespace tesk
