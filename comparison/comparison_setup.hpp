#pragma once
// The set-up of one comparison: the compared residue lists of the two
// structures copied into the pair data and the comparison's lists.
#include <string>

#include "comparison/comparison_lists.hpp"
#include "comparison/scoring_parameters.hpp"
#include "pair_kernel/contacts.hpp"
#include "shared/option_rec.hpp"
#include "shared/pair_data.hpp"
#include "shared/structure_rec.hpp"

namespace tesk {

// The number of compared residues: pocket p's members, or every residue for p = 0.
int compared_length(const structure_rec& s, int p);

// The message that ends the run when a compared list is longer than a
// comparison can hold; empty when it fits.
std::string compared_length_error(const structure_rec& s, int p, int length);

// Copies the compared residues of structure s (1 or 2) into the pair data
// (coordinates, side-chain directions, types, secondary structure, residue
// numbers) and into the lists (names, one-letter codes, chains, insertion
// codes). The pair data and the lists must be sized for the lengths.
void copy_compared_residues(const structure_rec& rec, int p, int s, pair_data& pd, comparison_lists& cl);

// The search parameters into the pair data: d0min, lnorm, d8 (and contcf,
// contcf_sq), d0, d00.
void store_search_parameters(pair_data& pd, const search_parameters& sp);

// Everything before the search: checks the two lengths (a list longer than a
// comparison holds ends the run with an error message and status 1), sizes
// the pair data and the lists, copies the compared residues, derives the
// contact lists, raises opt.v from 1 to 2 in an order-free comparison, loads
// the residue tables and stores the search parameters, which it returns.
search_parameters set_up_comparison(pair_data& pd, contact_workspace& contacts, comparison_lists& cl,
                                    const structure_rec& s1, int p1, const structure_rec& s2, int p2,
                                    option_rec& opt);

// The alignment used when the search is skipped: position j of structure 2
// with position j of structure 1 for j up to min(len1, len2); no seed; pairs
// listed by structure-2 position.
void identity_alignment(comparison_lists& cl, int len1, int len2);

}  // namespace tesk
