#include "density/density.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/number_text.h"

namespace ionvestra::density {

DensityGrids::DensityGrids() {
  for (auto& rows : m_rows) rows.assign(kRecordCount + 1, Row{});
}

double DensityGrids::at(Grid grid, int record, int column) const {
  if (record < 0 || record > kRecordCount || column < 0 || column > kLastColumn) return 0.0;
  return m_rows[static_cast<std::size_t>(grid)][static_cast<std::size_t>(record)]
               [static_cast<std::size_t>(column)];
}

void DensityGrids::set(Grid grid, int record, int column, double value) {
  if (record < 0 || record > kRecordCount || column < 0 || column > kLastColumn) return;
  m_rows[static_cast<std::size_t>(grid)][static_cast<std::size_t>(record)]
        [static_cast<std::size_t>(column)] = value;
}

void ParseDensityLine(DensityGrids& grids, Grid grid, int record, std::string_view line) {
  int column = 0;
  while (!line.empty() && column <= kLastColumn) {
    const auto blank = line.find(' ');
    grids.set(grid, record, column, readNumber(line.substr(0, blank)));
    ++column;
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
}

DensityGrids ParseDensityTables(std::span<const DensityRecordLines> lines) {
  DensityGrids grids;
  for (const auto& r : lines) {
    ParseDensityLine(grids, Grid::Ww, r.record, r.ww);
    ParseDensityLine(grids, Grid::Molarity, r.record, r.molarity);
    ParseDensityLine(grids, Grid::Density, r.record, r.density);
  }
  return grids;
}

DensityGrids builtinDensityGrids() {
  return ParseDensityTables(builtinDensityLines());
}

int lastColumn(const DensityGrids& grids, Grid grid, int record) {
  for (int c = kLastColumn; c >= 1; --c)
    if (grids.at(grid, record, c) != 0.0) return c;
  return 0;
}

int findRecord(const DensityGrids& grids, double molarMass) {
  if (molarMass == 0.0 || !std::isfinite(molarMass)) return 0;
  for (int k = 1; k <= kRecordCount; ++k) {
    // A record without points has nothing to evaluate nor a maximum to
    // show: it must not stop the search.
    if (grids.ww(k, 0) == molarMass && lastColumn(grids, Grid::Density, k) > 0) return k;
  }
  return 0;
}

double molarMassKey(std::string_view molarMassText) {
  return readNumber(CommaToPoint(molarMassText));
}

double maxTabledWw(const DensityGrids& grids, int record) {
  return grids.ww(record, lastColumn(grids, Grid::Ww, record));
}

double pureMolarity(const DensityGrids& grids, int record) {
  if (maxTabledWw(grids, record) != 100.0) return std::numeric_limits<double>::infinity();
  return grids.molarity(record, lastColumn(grids, Grid::Molarity, record));
}

std::string_view soluteFormula(int item) {
  const auto items = soluteItems();
  if (item < 1 || item > static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(item - 1)].formula;
}

std::string formatDensity(double density) {
  const char* pattern = (density >= 0.01 && density <= 100.0) ? "0.0###" : "0.0##e+00";
  return CommaToPoint(formatPattern(density, pattern));
}

namespace {

// The straight line through tabled points (g1, d1) and (g2, d2) at x; NaN
// when the two points share their concentration.
double line(double g1, double d1, double g2, double d2, double x) {
  if (g1 == g2) return std::nan("");
  return (d1 - d2) * (x - g2) / (g1 - g2) + d2;
}

DensityResult finish(DensityStatus status, double density, int record, double maxWw) {
  if (!std::isfinite(density)) return {};
  return {status, density, formatDensity(density), record, maxWw};
}

// Past the table: the line through two tabled points, or the end point's
// density held. A line that falls to 0 or below gives no density, so the
// end point is held then too.
DensityResult pastTable(bool extrapolate, double extrapolated, double held, int record,
                        double maxWw) {
  if (extrapolate && std::isfinite(extrapolated) && extrapolated > 0)
    return finish(DensityStatus::Extrapolated, extrapolated, record, maxWw);
  return finish(DensityStatus::OutOfTable, held, record, maxWw);
}

}  // namespace

DensityResult evaluateDensity(const DensityGrids& grids, Grid g, const DensityQuery& query) {
  double x = query.concentration;
  if (query.soluteMolarMass == 0.0 || x == 0.0) return {};
  DensityResult noSolution;
  noSolution.status = DensityStatus::NoSolution;
  // 100 % w/w is the pure solute, a point like any other where a table
  // reaches it; only past it there is nothing to weigh.
  if (g == Grid::Ww && x > 100.0) return noSolution;
  if (!std::isfinite(x)) return {};
  const int k = findRecord(grids, molarMassKey(query.molarMassText));
  if (k == 0) return {};
  const double maxWw = maxTabledWw(grids, k);
  if (g == Grid::Molarity) {
    // The pure solute's molarity computed from its tabled density and
    // 100 % comes out a hair off its tabled molarity (four decimals each):
    // that much is still the pure solute.
    constexpr double tablesRounding = 1e-4;  // relative
    const double pure = pureMolarity(grids, k);
    if (x > pure * (1 + tablesRounding)) return noSolution;
    x = std::min(x, pure);
  }
  auto G = [&](int c) { return grids.at(g, k, c); };
  auto D = [&](int c) { return grids.density(k, c); };

  int i = 0;
  for (int c = 1; c <= kMaxPoints; ++c) {
    if (x <= G(c)) {
      i = c;
      break;
    }
  }
  if (i >= 2) {
    // G(i-1) < x <= G(i): the first column at or above x.
    return finish(DensityStatus::Interpolated, line(G(i - 1), D(i - 1), G(i), D(i), x), k, maxWw);
  }
  if (i == 1) {
    // At or below the first tabled point: column 0 is the molar mass, not
    // a point, so it must not take part in a line.
    if (x == G(1)) return finish(DensityStatus::Interpolated, D(1), k, maxWw);
    // A negative concentration has no density.
    if (x < 0.0) return {};
    // Only a table that starts above zero gets here: treat it as the
    // other end of the table, mirrored.
    const int n = lastColumn(grids, Grid::Density, k);
    return pastTable(query.extrapolate && n >= 3, line(G(1), D(1), G(3), D(3), x), D(1), k, maxWw);
  }
  // Above every tabled value: the last point j, and the line through it
  // and the point two columns before it.
  const int j = lastColumn(grids, g, k);
  if (j == 0) return {};
  return pastTable(query.extrapolate && j >= 3, line(G(j - 2), D(j - 2), G(j), D(j), x), D(j), k,
                   maxWw);
}

bool withoutDensity(const DensityGrids& grids, const DensityResult& result,
                    std::string_view molarMassText) {
  if (result.changed()) return false;
  return result.status == DensityStatus::NoSolution ||
         findRecord(grids, molarMassKey(molarMassText)) != 0;
}

DensityResult evalDensityW(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Ww, query);
}
DensityResult evalDensityM(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Molarity, query);
}
DensityResult evaldensityMdil(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Molarity, query);
}
DensityResult evaldensityWdil(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Ww, query);
}
DensityResult evalDensityMmix(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Molarity, query);
}
DensityResult evalDensityWmix(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Ww, query);
}
DensityResult evalDensityWmix2(const DensityGrids& grids, const DensityQuery& query) {
  return evaluateDensity(grids, Grid::Ww, query);
}

}  // namespace ionvestra::density
