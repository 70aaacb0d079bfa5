#include "balance/lin_sys.h"

#include <utility>

namespace ionvestra::balance {

namespace {

// Replaces the zero pivot of row r by the nearest row below whose entry
// in column r is non-zero, whatever its size.
bool LinSysSwapRow(LinSys& m, int r) {
  const int n = m.n;
  int i = r;
  while (m.at(i, r) == 0 && i < n - 1) {
    if (m.at(i + 1, r) == 0) {
      ++i;
      if (i == n - 1) return false;
    } else {
      for (int j = 0; j <= n; ++j) std::swap(m.at(r, j), m.at(i + 1, j));
      break;
    }
  }
  return i != n - 1;
}

// Right to left, so that the diagonal entry is divided last and serves as
// the divisor throughout.
void LinSysNormalizeRow(LinSys& m, int r) {
  for (int j = m.n; j >= r; --j) m.at(r, j) = m.at(r, j) / m.at(r, r);
}

void LinSysEliminateBelow(LinSys& m, int r) {
  for (int i = r + 1; i < m.n; ++i) {
    const double factor = m.at(i, r);
    if (factor == 0) continue;
    for (int j = r; j <= m.n; ++j) m.at(i, j) = m.at(i, j) - m.at(r, j) * factor;
  }
}

void LinSysEliminateAbove(LinSys& m, int r) {
  const int p = r + 1;
  for (int i = r; i >= 0; --i) {
    const double factor = m.at(i, p);
    if (factor == 0) continue;
    for (int j = p; j <= m.n; ++j) m.at(i, j) = m.at(i, j) - m.at(p, j) * factor;
  }
}

}  // namespace

bool LinSysSolve(LinSys& m) {
  const int n = m.n;
  if (n < 1) return false;
  for (int r = 0; r < n; ++r) {
    if (m.at(r, r) == 0 && !LinSysSwapRow(m, r)) return false;
    if (m.at(r, r) != 1) LinSysNormalizeRow(m, r);
    if (r < n - 1) LinSysEliminateBelow(m, r);
  }
  for (int r = 0; r <= n - 2; ++r) LinSysEliminateAbove(m, r);
  return true;
}

}  // namespace ionvestra::balance
