#include "balance/lin_sys.h"

#include <algorithm>
#include <cmath>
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

std::optional<std::vector<double>> solveIndependentRows(
    int n, const std::vector<std::vector<double>>& rows) {
  // A row whose remainder is this small beside its own largest entry is
  // taken as a combination of the kept rows: what is left is rounding.
  constexpr double dependentShare = 1e-9;
  struct Kept {
    std::vector<double> row;
    int pivot;
  };
  std::vector<Kept> kept;
  for (const auto& given : rows) {
    if (static_cast<int>(kept.size()) == n) break;
    std::vector<double> row(given.begin(), given.begin() + n + 1);
    double scale = 0;
    for (int j = 0; j < n; ++j) scale = std::max(scale, std::fabs(row[j]));
    if (scale == 0) continue;
    // Clear the pivot column of every kept row, so that each kept row is
    // zero in the pivot columns of the rows kept before it.
    for (const Kept& k : kept) {
      const double factor = row[k.pivot] / k.row[k.pivot];
      if (factor == 0) continue;
      for (int j = 0; j <= n; ++j) row[j] -= factor * k.row[j];
      row[k.pivot] = 0;
    }
    int pivot = -1;
    double largest = 0;
    for (int j = 0; j < n; ++j) {
      if (std::fabs(row[j]) > largest) {
        largest = std::fabs(row[j]);
        pivot = j;
      }
    }
    if (largest <= scale * dependentShare) continue;
    kept.push_back({std::move(row), pivot});
  }
  if (static_cast<int>(kept.size()) < n) return std::nullopt;
  // Every column is now some row's pivot; a kept row holds, besides its
  // own pivot, only pivot columns of rows kept after it.
  std::vector<double> x(static_cast<std::size_t>(n), 0.0);
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
    double rest = k->row[n];
    for (int j = 0; j < n; ++j)
      if (j != k->pivot) rest -= k->row[j] * x[j];
    x[k->pivot] = rest / k->row[k->pivot];
  }
  return x;
}

}  // namespace ionvestra::balance
