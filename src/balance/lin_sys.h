#pragma once
// Gauss-Jordan elimination in place on one augmented matrix, as the
// linear path of the balancer uses it. Tests against 0 and 1 are exact:
// the balancer's rows hold whole atom counts, and the order of the row
// operations decides which tiny residues appear, so it is kept as is.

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

}  // namespace ionvestra::balance
