#include "alignment_search/lsap.hpp"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

#include "alignment_search/work_storage.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

constexpr double tol = 1e-10;
constexpr double infinite = 1e9;  // stands for infinity: free row dual, unreached column
constexpr double padding_cost = 2.0;

[[noreturn]] void lsapr_fatal() {
  write_fixed("(A)", {" "});
  write_fixed("(A)", {"LSAPR - Fatal error!"});
  write_fixed("(A)", {"  No unlabeled node with DMINUS < D."});
  end_run(exit_failure);
}

}  // namespace

void lsap_workspace_size(lsap_workspace& ws, int n) {
  if (n < 0) n = 0;
  ws.cost.shape(n, n);
  const std::size_t m = one_based(n);
  grow(ws.col, m);
  grow(ws.pred, m);
  grow(ws.u, m);
  grow(ws.dminus, m);
  grow(ws.labelled, m);
  grow(ws.row, m);
  grow(ws.v, m);
  grow(ws.dplus, m);
  grow(ws.reach, m);
}

double lsapr(lsap_workspace& ws, int n) {
  const pos_matrix<double>& c = ws.cost;
  int* col = ws.col.data();
  int* pred = ws.pred.data();
  double* u = ws.u.data();
  double* dminus = ws.dminus.data();
  unsigned char* labelled = ws.labelled.data();
  int* row = ws.row.data();
  double* v = ws.v.data();
  double* dplus = ws.dplus.data();

  for (int k = 1; k <= n; ++k) {
    col[k] = 0;
    row[k] = 0;
    pred[k] = 0;
  }

  // Column reduction: the last of (nearly) equal rows wins.
  for (int j = 1; j <= n; ++j) {
    const double* cj = c.cells.data() + c.column_start(j);  // cj[i - 1] = C(i, j)
    double minimum = cj[0];
    int imin = 1;
    for (int i = 2; i <= n; ++i) {
      if (cj[i - 1] - minimum < tol) {
        minimum = cj[i - 1];
        imin = i;
      }
    }
    v[j] = minimum;
    if (col[imin] == 0) {
      row[j] = imin;
      col[imin] = j;
    }
  }

  // Row duals, then reduction of the free rows: the first of (nearly) equal
  // columns wins.
  for (int i = 1; i <= n; ++i) u[i] = col[i] == 0 ? infinite : 0.0;
  for (int j = 1; j <= n; ++j) {
    const double* cj = c.cells.data() + c.column_start(j);  // cj[i - 1] = C(i, j)
    for (int i = 1; i <= n; ++i) {
      if (u[i] > tol && u[i] > (cj[i - 1] - v[j]) + tol) {
        u[i] = cj[i - 1] - v[j];
        pred[i] = j;
      }
    }
  }

  // Transfer: the first row that claims a free column gets it.
  for (int i = 1; i <= n; ++i) {
    if (pred[i] != 0 && row[pred[i]] == 0) {
      row[pred[i]] = i;
      col[i] = pred[i];
    }
  }

  // Greedy completion of the columns still free.
  for (int j = 1; j <= n; ++j) {
    if (row[j] != 0) continue;
    const double* cj = c.cells.data() + c.column_start(j);  // cj[i - 1] = C(i, j)
    for (int i = 1; i <= n; ++i) {
      if (col[i] == 0 && (cj[i - 1] - v[j]) - u[i] <= -tol) {
        col[i] = j;
        row[j] = i;
        break;
      }
    }
  }

  // Shortest augmenting path for every column still free. Each pass over
  // the rows also picks the next candidate: the first unlabelled row whose
  // tentative distance lies more than tol below the smallest one before it.
  // The columns reached are listed (in reach[]) for the dual update.
  int* reach = ws.reach.data();
  for (int j0 = 1; j0 <= n; ++j0) {
    if (row[j0] != 0) continue;
    const double* cj0 = c.cells.data() + c.column_start(j0);
    double d = infinite;
    int cand = 0;
    for (int i = 1; i <= n; ++i) {
      pred[i] = j0;
      labelled[i] = 0;
      dminus[i] = (cj0[i - 1] - v[j0]) - u[i];
      if (d > dminus[i] + tol) {
        cand = i;
        d = dminus[i];
      }
    }
    dplus[j0] = 0.0;
    reach[1] = j0;
    int nreach = 1;

    for (;;) {
      if (cand == 0) lsapr_fatal();

      if (col[cand] == 0) {
        // Augment along the predecessor chain back to j0.
        int i = cand;
        for (;;) {
          const int j = pred[i];
          const int i_prev = row[j];
          col[i] = j;
          row[j] = i;
          if (j == j0) break;
          i = i_prev;
        }
        for (int r = 1; r <= nreach; ++r) {
          const int k = reach[r];
          v[k] = (d + v[k]) - dplus[k];
        }
        for (int k = 1; k <= n; ++k)
          if (d > dminus[k] + tol) u[k] = (u[k] - d) + dminus[k];
        break;
      }

      // The candidate row is assigned: label it and relax through its column.
      labelled[cand] = 1;
      const int j = col[cand];
      dplus[j] = d;
      reach[++nreach] = j;
      const double* cj = c.cells.data() + c.column_start(j);  // cj[i - 1] = C(i, j)
      const double base = d - v[j];
      d = infinite;
      cand = 0;
      for (int k = 1; k <= n; ++k) {
        if (labelled[k]) continue;
        const double t = (base + cj[k - 1]) - u[k];
        if (dminus[k] > t + tol) {
          dminus[k] = t;
          pred[k] = j;
        }
        if (d > dminus[k] + tol) {
          cand = k;
          d = dminus[k];
        }
      }
    }
  }

  double total = 0.0;
  for (int j = 1; j <= n; ++j) total += c(row[j], j);
  return total;
}

double assignment_cost_floor(lsap_workspace& ws, const pos_matrix<double>& score, int m, int n, int n_square) {
  assert(n_square >= m && n_square >= n && m >= 0 && n >= 0);
  grow(ws.row_min, one_based(n_square));
  double* row_min = ws.row_min.data();
  // Padding rows and padding columns cost padding_cost throughout.
  const double no_cost = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= n_square; ++i) row_min[i] = i > m || n < n_square ? padding_cost : no_cost;
  bool numbers = true;
  double largest = padding_cost;  // largest cost magnitude
  double by_columns = 0.0;
  for (int j = 1; j <= n_square; ++j) {
    double smallest = padding_cost;
    if (j <= n) {
      const double* sj = score.cells.data() + score.column_start(j);
      double real = m > 0 ? padding_cost - sj[0] : padding_cost;
      for (int i = 0; i < m; ++i) {
        const double c = padding_cost - sj[i];
        numbers = numbers && c == c;
        real = c < real ? c : real;
        const double magnitude = std::fabs(c);
        largest = magnitude > largest ? magnitude : largest;
        if (c < row_min[i + 1]) row_min[i + 1] = c;
      }
      if (m == n_square || real < smallest) smallest = real;
    }
    by_columns += smallest;
  }
  if (!numbers) return std::numeric_limits<double>::quiet_NaN();

  double by_rows = 0.0;
  double magnitudes = 0.0;
  for (int i = 1; i <= n_square; ++i) {
    by_rows += row_min[i];
    magnitudes += std::fabs(row_min[i]);
  }
  const double eps = std::numeric_limits<double>::epsilon() / 2.0;
  const double size = n_square;
  by_rows = by_rows - 4.0 * size * eps * (magnitudes + size * largest);
  return by_rows > by_columns ? by_rows : by_columns;
}

void solvlsap(lsap_workspace& ws, const pos_matrix<double>& score, invmap_t& alignment, int m, int n, int n_square,
              double& cost) {
  assert(n_square >= m && n_square >= n && m >= 0 && n >= 0);
  assert(m == 0 || n == 0 || (score.rows >= m && score.cols >= n));
  lsap_workspace_size(ws, n_square);
  grow(alignment, one_based(n));

  pos_matrix<double>& c = ws.cost;
  for (int j = 1; j <= n_square; ++j) {
    double* cj = c.cells.data() + c.column_start(j);
    if (j <= n) {
      const double* sj = score.cells.data() + score.column_start(j);
      for (int i = 0; i < m; ++i) cj[i] = padding_cost - sj[i];
      for (int i = m; i < n_square; ++i) cj[i] = padding_cost;
    } else {
      for (int i = 0; i < n_square; ++i) cj[i] = padding_cost;
    }
  }

  cost = lsapr(ws, n_square);

  for (int j = 1; j <= n; ++j) alignment[j] = ws.row[j] <= m ? ws.row[j] : -1;
}

}  // namespace tesk
