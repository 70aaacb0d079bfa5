#pragma once
// The exact balance of a reaction, as an independent reference: the null
// space of its element table by Gauss-Jordan over exact rationals.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ionvestra::balance::testing_support {

// Exact rationals, enough for the small element tables of a reaction,
// counts with a dozen decimals included.
using Whole = __int128;
inline Whole gcdOf(Whole a, Whole b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}
struct Rational {
  Whole num = 0;
  Whole den = 1;
};
inline Rational reduced(Whole num, Whole den) {
  if (den < 0) num = -num, den = -den;
  const Whole g = gcdOf(num, den);
  return g == 0 ? Rational{0, 1} : Rational{num / g, den / g};
}
inline Rational operator-(Rational a, Rational b) {
  return reduced(a.num * b.den - b.num * a.den, a.den * b.den);
}
inline Rational operator*(Rational a, Rational b) {
  return reduced(a.num * b.num, a.den * b.den);
}
inline Rational operator/(Rational a, Rational b) {
  return reduced(a.num * b.den, a.den * b.num);
}

using Composition = std::map<std::string, Rational>;

// The null space of the element table of `columns` (each species' atoms,
// with the sign its side gives them) when it is one line: its smallest
// whole vector, the first column not fixed by the elimination taken
// positive; empty when the null space is not one line, or its entries do
// not fit.
inline std::vector<long long> exactNullLine(const std::vector<Composition>& columns) {
  std::set<std::string> elements;
  for (const Composition& c : columns)
    for (const auto& [symbol, count] : c) elements.insert(symbol);
  const std::size_t cols = columns.size();
  std::vector<std::vector<Rational>> m;
  for (const std::string& e : elements) {
    std::vector<Rational> row(cols);
    for (std::size_t j = 0; j < cols; ++j) {
      const auto it = columns[j].find(e);
      if (it != columns[j].end()) row[j] = it->second;
    }
    m.push_back(row);
  }
  std::vector<std::size_t> pivots;
  std::size_t r = 0;
  for (std::size_t c = 0; c < cols && r < m.size(); ++c) {
    std::size_t p = r;
    while (p < m.size() && m[p][c].num == 0) ++p;
    if (p == m.size()) continue;
    std::swap(m[p], m[r]);
    const Rational lead = m[r][c];
    for (Rational& x : m[r]) x = x / lead;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i == r || m[i][c].num == 0) continue;
      const Rational f = m[i][c];
      for (std::size_t j = 0; j < cols; ++j) m[i][j] = m[i][j] - f * m[r][j];
    }
    pivots.push_back(c);
    ++r;
  }
  if (pivots.size() + 1 != cols) return {};
  std::size_t free = 0;
  while (free < pivots.size() && pivots[free] == free) ++free;
  std::vector<Rational> x(cols, Rational{0, 1});
  x[free] = {1, 1};
  for (std::size_t i = 0; i < pivots.size(); ++i) x[pivots[i]] = Rational{0, 1} - m[i][free];
  Whole scale = 1;
  for (const Rational& v : x) scale = scale / gcdOf(scale, v.den) * v.den;
  std::vector<Whole> whole;
  Whole g = 0;
  for (const Rational& v : x) {
    whole.push_back(v.num * (scale / v.den));
    g = gcdOf(g, whole.back());
  }
  std::vector<long long> line;
  for (const Whole v : whole) {
    if (v / g > 0x7fffffffffffffff || v / g < -0x7fffffffffffffff) return {};
    line.push_back(static_cast<long long>(v / g));
  }
  return line;
}

// The smallest whole coefficients of a reaction whose element table has a
// one-dimensional null space, by Gauss-Jordan over the rationals; empty
// when the null space is not one line of positive coefficients.
inline std::vector<long long> exactCoefficients(const std::vector<Composition>& reactants,
                                                const std::vector<Composition>& products) {
  std::vector<Composition> columns = reactants;
  for (Composition product : products) {
    for (auto& [symbol, count] : product) count = Rational{0, 1} - count;
    columns.push_back(product);
  }
  std::vector<long long> coef = exactNullLine(columns);
  for (const long long v : coef)
    if (v <= 0) return {};
  return coef;
}

}  // namespace ionvestra::balance::testing_support
