/*
 * Recognizes units written after numbers. A table maps each accepted spelling to a WrittenUnit:
 * its quantity, its scale against that quantity's first unit, and its usual name. Every function
 * here scans that one table. readUnit matches a whole trimmed text, unitAtEnd finds a writing that
 * ends a text after a number, and sameUnit compares two units. unitWritingRests uses readUnit and
 * sameUnit to offer the endings of writings a text has begun. Blanks are read alike throughout by
 * isBlankByte: space, tab and three typeset spaces.
 */
#include "common/written_unit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace ionvestra {

namespace {

struct Writing {
  const char* text;  // UTF-8, as written
  WrittenUnit unit;
};

using enum Quantity;

// Every writing of a unit that a box's caption or a pasted number may
// carry. The superscripts and the dots between units are given as written.
constexpr WrittenUnit litre{Volume, 1, "L"}, millilitre{Volume, 1e-3, "mL"},
    microlitre{Volume, 1e-6, "µL"}, cubicMetre{Volume, 1e3, "m³"};
constexpr WrittenUnit gram{Mass, 1, "g"}, kilogram{Mass, 1e3, "kg"}, milligram{Mass, 1e-3, "mg"};
constexpr WrittenUnit mole{Amount, 1, "mol"}, millimole{Amount, 1e-3, "mmol"};
// mol/mL is 1e3 mol/L and mol/m³ is 1e-3 mol/L, by the litre's 1e-3 m³.
constexpr WrittenUnit molar{AmountConcentration, 1, "mol/L"},
    millimolar{AmountConcentration, 1e-3, "mmol/L"}, micromolar{AmountConcentration, 1e-6, "µM"},
    nanomolar{AmountConcentration, 1e-9, "nM"}, molesPerMillilitre{AmountConcentration, 1e3, "mol/mL"},
    molesPerCubicMetre{AmountConcentration, 1e-3, "mol/m³"};
constexpr WrittenUnit gramsPerLitre{MassConcentration, 1, "g/L"},
    milligramsPerLitre{MassConcentration, 1e-3, "mg/L"};
constexpr WrittenUnit percent{MassShare, 1, "%"};
constexpr WrittenUnit molal{Molality, 1, "mol/kg"};
constexpr WrittenUnit gramsPerMole{MolarMass, 1, "g/mol"};
// 1 kg/m³ is 1 g per 1000 mL, hence 1e-3 g/mL.
constexpr WrittenUnit gramsPerMillilitre{Density, 1, "g/mL"},
    kilogramsPerCubicMetre{Density, 1e-3, "kg/m³"};
// Pressure scales are in atm: 1 atm is 760 mmHg and 101325 Pa, so 1 kPa is 1e3/101325 atm, about
// 0.00987.
constexpr WrittenUnit atmosphere{Pressure, 1, "atm"}, torr{Pressure, 1.0 / 760, "mmHg"},
    pascal{Pressure, 1.0 / 101325, "Pa"}, kilopascal{Pressure, 1e3 / 101325, "kPa"},
    bar{Pressure, 1e5 / 101325, "bar"}, psi{Pressure, 6894.757 / 101325, "psi"};
// All three temperature writings share scale 1 because their zeros differ, not a factor; sameUnit
// tells them apart by name.
constexpr WrittenUnit kelvin{Temperature, 1, "K"}, celsius{Temperature, 1, "°C"},
    fahrenheit{Temperature, 1, "°F"};

// readUnit takes the first entry equal to the text, and unitAtEnd keeps the first of equally long
// matches. Several spellings map to one unit object, some to a unit of another name with the same
// scale: "mmol/mL" and "kmol/m³" to mol/L, "kg/L" to g/mL.
constexpr Writing writings[] = {
    {"L", litre}, {"l", litre}, {"ℓ", litre}, {"dm³", litre}, {"dm3", litre},
    {"mL", millilitre}, {"ml", millilitre}, {"cm³", millilitre}, {"cm3", millilitre},
    {"cc", millilitre}, {"µL", microlitre}, {"μL", microlitre}, {"uL", microlitre},
    {"µl", microlitre}, {"μl", microlitre}, {"m³", cubicMetre}, {"m3", cubicMetre},
    {"g", gram}, {"kg", kilogram}, {"mg", milligram},
    {"mol", mole}, {"mmol", millimole},
    {"mol/L", molar}, {"mol/l", molar}, {"M", molar}, {"mol L⁻¹", molar}, {"mol l⁻¹", molar},
    {"mol·L⁻¹", molar}, {"mol⋅L⁻¹", molar}, {"mol·l⁻¹", molar}, {"mol L-1", molar},
    {"mol l-1", molar}, {"mol/dm³", molar}, {"mol/dm3", molar}, {"mol dm⁻³", molar},
    {"mol·dm⁻³", molar}, {"mol dm-3", molar}, {"mmol/L", millimolar}, {"mmol/l", millimolar},
    {"mM", millimolar}, {"mmol/mL", molar}, {"mmol/ml", molar}, {"kmol/m³", molar},
    {"kmol/m3", molar}, {"µM", micromolar}, {"μM", micromolar}, {"uM", micromolar},
    {"µmol/L", micromolar}, {"μmol/L", micromolar}, {"nM", nanomolar}, {"nmol/L", nanomolar},
    {"mol/mL", molesPerMillilitre}, {"mol/ml", molesPerMillilitre},
    {"mol/m³", molesPerCubicMetre}, {"mol/m3", molesPerCubicMetre},
    {"g/L", gramsPerLitre}, {"g/l", gramsPerLitre}, {"g L⁻¹", gramsPerLitre},
    {"g·L⁻¹", gramsPerLitre}, {"g/dm³", gramsPerLitre}, {"mg/L", milligramsPerLitre},
    {"mg/l", milligramsPerLitre},
    {"%", percent}, {"% w/w", percent}, {"%w/w", percent}, {"% (w/w)", percent},
    {"mol/kg", molal}, {"mol kg⁻¹", molal}, {"mol·kg⁻¹", molal},
    {"g/mol", gramsPerMole}, {"g mol⁻¹", gramsPerMole}, {"g·mol⁻¹", gramsPerMole},
    // A density box is in g/mL; a density is as often written per cm³, or
    // in kg per litre, the same number.
    {"g/mL", gramsPerMillilitre}, {"g/ml", gramsPerMillilitre}, {"g/cm³", gramsPerMillilitre},
    {"g/cm3", gramsPerMillilitre}, {"g mL⁻¹", gramsPerMillilitre},
    {"g·mL⁻¹", gramsPerMillilitre}, {"g cm⁻³", gramsPerMillilitre},
    {"g·cm⁻³", gramsPerMillilitre}, {"kg/L", gramsPerMillilitre}, {"kg/l", gramsPerMillilitre},
    {"kg/dm³", gramsPerMillilitre}, {"kg/dm3", gramsPerMillilitre}, {"kg/m³", kilogramsPerCubicMetre},
    {"kg/m3", kilogramsPerCubicMetre},
    {"atm", atmosphere}, {"mmHg", torr}, {"Torr", torr}, {"torr", torr}, {"Pa", pascal},
    {"pascal", pascal}, {"kPa", kilopascal}, {"bar", bar}, {"psi", psi},
    {"K", kelvin}, {"°C", celsius}, {"*C", celsius}, {"°F", fahrenheit},
};

// True where a blank begins at `at`, with `width` its byte count; `width` is left at 1 when none
// is found. Line breaks count as no blank here.
bool isBlankByte(std::string_view s, std::size_t at, std::size_t& width) {
  width = 1;
  if (s[at] == ' ' || s[at] == '\t') return true;
  // U+00A0, U+202F, U+2009: the blanks set between a number and its unit.
  for (const char* blank : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"}) {
    const std::size_t n = std::strlen(blank);
    if (s.substr(at, n) == blank) {
      width = n;
      return true;
    }
  }
  return false;
}

// Leading blanks go one at a time from the front. At the back, widths 1 to 3 are tried, and one
// counts only where a blank starting there is exactly that wide, so it ends the text: the last
// byte of U+00A0 alone is no blank.
std::string_view trimmed(std::string_view s) {
  std::size_t w = 0;
  while (!s.empty() && isBlankByte(s, 0, w)) s.remove_prefix(w);
  bool more = true;
  while (more && !s.empty()) {
    more = false;
    for (std::size_t n : {1u, 2u, 3u})
      if (s.size() >= n && isBlankByte(s, s.size() - n, w) && w == n) {
        s.remove_suffix(n);
        more = true;
        break;
      }
  }
  return s;
}

}  // namespace

// An exact, case-sensitive match after trimming: "mL" is a unit, "ML" or "mL." is not.
std::optional<WrittenUnit> readUnit(std::string_view written) {
  const std::string_view t = trimmed(written);
  for (const Writing& w : writings)
    if (t == w.text) return w.unit;
  return std::nullopt;
}

// Each writing that ends the trimmed text and is longer than the best so far is tried. In "25 mL",
// "L" has the letter "m" before it and is refused, while "mL" has a blank and then "5" before it
// and wins with `at` 2, the blank's offset.
std::optional<UnitAtEnd> unitAtEnd(std::string_view text) {
  const std::string_view t = trimmed(text);
  std::optional<UnitAtEnd> best;
  std::size_t longest = 0;
  for (const Writing& w : writings) {
    const std::size_t n = std::strlen(w.text);
    if (n <= longest || t.size() < n || t.substr(t.size() - n) != w.text) continue;
    std::size_t at = t.size() - n;
    // What stands before: blanks, then the number's last digit or point.
    std::size_t width = 0;
    bool moved = true;
    while (moved && at > 0) {
      moved = false;
      for (std::size_t k : {1u, 2u, 3u})
        if (at >= k && isBlankByte(t, at - k, width) && width == k) {
          at -= k;
          moved = true;
          break;
        }
    }
    // A unit alone, or blanks and then a unit, has no number before it.
    if (at == 0) continue;
    const char last = t[at - 1];
    if (!((last >= '0' && last <= '9') || last == '.' || last == ',')) continue;
    longest = n;
    // The offset is counted in the untrimmed `text`, so leading blanks move it along.
    best = UnitAtEnd{static_cast<std::size_t>(t.data() - text.data()) + at, w.unit};
  }
  return best;
}

// Scales match within a relative 1e-9 of each other rather than by exact equality. Temperatures
// all have scale 1, so for them only the name decides.
bool sameUnit(const WrittenUnit& a, const WrittenUnit& b) {
  return a.quantity == b.quantity && std::abs(a.scale / b.scale - 1) < 1e-9 &&
         (a.quantity != Quantity::Temperature || std::string_view(a.name) == b.name);
}

// An unknown `unit` gives no rests. For each writing of that unit, every shorter prefix ending on
// a whole character is tried; a writing the text already ends in whole gives nothing. For "0.1 m"
// in mol/L, "mol/L" gives "ol/L" and "mmol/mL" gives "mol/mL", while the one-character "M" gives
// nothing.
std::vector<std::string> unitWritingRests(std::string_view text, std::string_view unit) {
  std::vector<std::string> rests;
  const auto own = readUnit(unit);
  if (!own) return rests;
  for (const Writing& w : writings) {
    if (!sameUnit(w.unit, *own)) continue;
    const std::string_view writing(w.text);
    for (std::size_t k = 1; k < writing.size(); ++k) {
      // A whole character of the writing, never half of one.
      if ((static_cast<unsigned char>(writing[k]) & 0xC0) == 0x80) continue;
      const std::string_view begun = writing.substr(0, k);
      if (text.size() <= k || text.substr(text.size() - k) != begun) continue;
      // After the number and its blanks, as unitAtEnd reads a unit.
      std::string_view before = text.substr(0, text.size() - k);
      std::size_t width = 0;
      // Only spaces and tabs are stepped over here; a typeset blank before the begun writing
      // leaves its last byte, which is no digit, so that writing is refused.
      while (!before.empty() && isBlankByte(before, before.size() - 1, width) && width == 1)
        before.remove_suffix(1);
      if (before.empty()) continue;
      const char last = before.back();
      // A trailing comma counts as a decimal point, as in unitAtEnd.
      if (!((last >= '0' && last <= '9') || last == '.' || last == ',')) continue;
      rests.emplace_back(writing.substr(k));
    }
  }
  return rests;
}

}  // namespace ionvestra
