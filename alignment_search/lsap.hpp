#pragma once
// Order-free alignment: the linear sum assignment of rows (structure-1
// positions) to columns (structure-2 positions) of highest total score.
#include <vector>

#include "shared/pos_matrix.hpp"
#include "shared/search_state.hpp"

namespace tesk {

// Storage of the assignment solver, for problems up to the size it was last
// grown to. Reused by every call; a call on a larger problem grows it.
struct lsap_workspace {
  pos_matrix<double> cost;            // C(i, j), N x N
  std::vector<int> col;               // per row: assigned column, 0 free
  std::vector<int> pred;              // per row: column it was last reached from
  std::vector<double> u;              // per row: dual
  std::vector<double> dminus;         // per row: tentative distance
  std::vector<unsigned char> labelled;
  std::vector<int> row;               // per column: assigned row, 0 free
  std::vector<double> v;              // per column: dual
  std::vector<double> dplus;          // per column: distance reached at, for the columns in reach
  std::vector<int> reach;             // columns reached by the current augmenting path search
  std::vector<double> row_min;        // per row: smallest cost (assignment_cost_floor)
};

// Sizes the workspace for square problems of n rows and columns.
void lsap_workspace_size(lsap_workspace& ws, int n);

// The one-to-one alignment of maximal total score on score(1..m, 1..n): the
// problem is made square (n_square = max(m, n) is what every caller passes)
// with cost 2 - score(i, j) and padding cost 2.0. alignment(j), j = 1..n, is
// the row assigned to column j, or -1 when that row is padding; it is grown to
// n + 1 elements when shorter. cost is the total over all n_square columns.
// A problem the solver cannot complete (scores that are not numbers) ends the
// run with the solver's fatal error.
void solvlsap(lsap_workspace& ws, const pos_matrix<double>& score, invmap_t& alignment, int m, int n, int n_square,
              double& cost);

// A floor under the cost solvlsap computes for the same problem (a score
// matrix with no assignment cheaper than a given cost need not be solved):
// the larger of two.
// - By columns: the sum, in column order, of the smallest cost of every
//   column of the padded square matrix. The assignment's cost adds one cost
//   of every column in the same order, none below its column's smallest, and
//   a floating-point sum never decreases when a term increases, so this is
//   never above the computed cost.
// - By rows: the sum of the smallest cost of every row, less a margin for
//   the rounding of both sums (they add different terms in different
//   orders): 4 n eps (sum of the row minima' magnitudes + n x the largest
//   cost magnitude), eps = 2^-53, well above the rounding error bounds.
// Not a number when a score is not one.
double assignment_cost_floor(lsap_workspace& ws, const pos_matrix<double>& score, int m, int n, int n_square);

// The solver proper on ws.cost (n x n): fills ws.row(1..n) and returns the
// total cost of the assignment.
double lsapr(lsap_workspace& ws, int n);

}  // namespace tesk
