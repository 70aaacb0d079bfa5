#pragma once
// Gauss-Jordan elimination in place on one augmented matrix, as the
// linear path of the balancer uses it. Tests against 0 and 1 are exact:
// the balancer's rows hold whole atom counts, and the order of the row
// operations decides which tiny residues appear, so it is kept as is.

#include <optional>
#include <vector>

namespace ionvestra::balance {

// n rows of n + 1 columns; column n is the right-hand side and, after a
// successful solution, the values of the variables.
struct LinSys {
  int n = 0;
  std::vector<double> cells;  // row-major, n * (n + 1)
  explicit LinSys(int size) : n(size), cells(static_cast<std::size_t>(size) * (size + 1), 0.0) {}
  double& at(int row, int col) { return cells[static_cast<std::size_t>(row) * (n + 1) + col]; }
  [[nodiscard]] double at(int row, int col) const {
    return cells[static_cast<std::size_t>(row) * (n + 1) + col];
  }
};

// Returns false for a singular system (a zero pivot with no non-zero
// entry below it); the matrix is then left as the forward pass made it.
[[nodiscard]] bool LinSysSolve(LinSys& m);

// Rank-revealing elimination for n variables: takes `rows` (n + 1 entries
// each, the last the right-hand side) in the order given and keeps each
// row that is independent of the rows kept before it, until n are kept;
// then solves the kept rows. Nothing when fewer than n rows are
// independent, that is when no single solution exists. Rows after the
// n-th kept one are not looked at: the caller checks them.
[[nodiscard]] std::optional<std::vector<double>> solveIndependentRows(
    int n, const std::vector<std::vector<double>>& rows);

}  // namespace ionvestra::balance
