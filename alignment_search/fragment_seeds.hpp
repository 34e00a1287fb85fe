#pragma once
#include <vector>

#include "alignment_search/search_workspace.hpp"
#include "shared/geometry.hpp"
#include "shared/pair_data.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// The fragment pairs that get_initial3 visits and the thresholds it applies.
// A requested length of 5 or more is used as given, capped at the shorter
// structure; a smaller one selects the automatic length, which grows with the
// structures and comes with sparser starts and stricter filters.
struct fragment_plan {
  int frag_len = 0;              // fragment length
  bool written_back = false;     // whether the caller's length argument receives frag_len
  int step1 = 0, step2 = 0;      // distance between fragment starts in each structure
  int starts1 = 0, starts2 = 0;  // number of fragment starts: 1, 1 + step, ... while a fragment fits
  int nsec_min = 0;              // a fragment pair needs more equal secondary-structure codes than this
  double gl_cut = 0.0;           // ... and a GL above this
  double gl_stop = 0.0;          // an alignment whose GL exceeds this ends the search
};

fragment_plan plan_fragments(int requested_len, int len1, int len2);

// The three filters, all strict.
inline bool passes_code_filter(const fragment_plan& p, int nsec) { return nsec > p.nsec_min; }
inline bool passes_gl_filter(const fragment_plan& p, double g) { return g > p.gl_cut; }
inline bool ends_fragment_search(const fragment_plan& p, double g2) { return g2 > p.gl_stop; }

// Fragment seeds: for fragment starts i (outer) and j (inner) of the plan,
// aligns i..i+frag_len-1 with j..j+frag_len-1 gaplessly; a pair that passes
// the code filter and the GL filter (GL by get_gl, which may prune it) is
// superposed on its (possibly pruned) pairs, turned into a distance matrix
// and aligned by dp with gap 0. map receives the DP alignment of highest GL
// (earlier fragment pairs win ties) at 1..len2, -1 everywhere when no pair
// gets through; the first alignment above gl_stop ends the call.
// frag_len: the requested length, rewritten as the plan says. Leaves
// gap_open at 0.0; the shared score matrix holds the last pair's matrix.
void get_initial3(const pair_data& pd, search_workspace& sw, invmap_t& map, const std::vector<vec3>& coords1,
                  const std::vector<vec3>& coords2, int len1, int len2, int& frag_len);

}  // namespace tesk
