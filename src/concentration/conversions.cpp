#include "concentration/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "common/number_range.h"
#include "common/number_text.h"
#include "concentration/relations.h"

namespace ionvestra::concentration {

namespace {

using Opt = std::optional<double>;

constexpr const char* sci = "0.0###e+00";
constexpr const char* sci3 = "0.000e+00";
constexpr double concBound = 100;
constexpr double soluteMassBound = 1000;

enum class Family { solute, amount, concentration, density };

Family familyOf(Box box) {
  switch (box) {
    case Box::moles:
    case Box::mass:
      return Family::solute;
    case Box::volum:
    case Box::mass2:
      return Family::amount;
    case Box::density:
      return Family::density;
    default:
      return Family::concentration;
  }
}

Given* givenOf(Solution& s, Family family) {
  switch (family) {
    case Family::solute:
      return &s.solute;
    case Family::amount:
      return &s.amount;
    case Family::concentration:
      return &s.concentration;
    case Family::density:
      break;
  }
  return nullptr;
}

// Of the three quantities, the oldest given other than `kept`.
Given* oldestOther(Solution& s, const Given* kept) {
  Given* oldest = nullptr;
  for (Given* g : {&s.solute, &s.amount, &s.concentration})
    if (g != kept && g->given() && (oldest == nullptr || g->at < oldest->at)) oldest = g;
  return oldest;
}

// The givens of the moment, as Cause bits.
unsigned givenCauses(const Solution& s) {
  return (s.solute.given() ? causeSolute : 0u) | (s.amount.given() ? causeAmount : 0u) |
         (s.concentration.given() ? causeConcentration : 0u) |
         (s.densityGiven.given() ? causeDensity : 0u);
}

// % w/w as the mass group shows it: four decimals at most.
std::string wwText(double w) {
  return CommaToPoint(formatPattern(w, "0.0###"));
}

// A density as its box shows it, written by the conversions.
std::string densityText(double d) {
  return RangeFormat(d, 100, "0.0##e+00", "0.0###");
}

// The molality of the pure solute, or of a % w/w that shows as 100, does
// not exist.
bool pureSolute(double w) {
  return w >= 100 || readValue(wwText(w)) >= 100;
}

// One working-out of the solution from what is given, and the writes that
// show it. The box the user just edited and the concentration the user
// gave keep their texts; every other box shows what the givens make of it,
// or nothing.
class Solver {
 public:
  Solver(Solution& s, Sheet& sheet, Box edited) : s(s), sheet(sheet), edited(edited) {}
  void run(bool clearing);

 private:
  void withoutSolute();
  // The density the solution is worked out with: the tables' at that
  // molarity (`byMolarity`) or % w/w when asked and they have one, else the
  // one the user typed, else 1. False when the tables hold no solution that
  // concentrated; `fromTables` says whether the tables gave it.
  bool settleDensity(bool evaluate, bool byMolarity, bool* fromTables = nullptr);
  // The box the user is editing, and every box whose value the user gave
  // and that still stands, keep the text the user left in them.
  bool writable(Box box) const {
    if (box == edited) return false;
    for (const Given* g : {&s.solute, &s.amount, &s.concentration})
      if (g->given() && g->box == box) return false;
    return true;
  }
  void out(Box box, const std::string& text) {
    // A number a double cannot hold that the user left in a box gives
    // nothing but stays there, told, until there is a value to show.
    if (text.empty() && textOutsideNormalRange(sheet.text(box))) return;
    if (writable(box)) sheet.write(box, text);
  }
  // A notice told, made by the givens `from` (Cause bits): it stands
  // while they are all given.
  void note(Notice notice, unsigned from) {
    sheet.tell(notice);
    s.noticeCauses[static_cast<std::size_t>(notice)] |= static_cast<std::uint16_t>(1u << from);
  }
  // A relation's result worked out from the givens `from`: none is an
  // overflow, told, and so is one below the normal range, whose digits a
  // double no longer holds. The givens are never 0, and no relation gives
  // 0 from values that are not: a 0 here has dropped below the range.
  Opt known(Opt v, unsigned from) {
    if (v && *v != 0 && !outsideNormalRange(*v)) return v;
    note(Notice::beyondRange, from);
    return std::nullopt;
  }
  // The givens behind the density in use: one the user typed. The tables'
  // density, or 1, never takes a result past the range.
  unsigned densityCause(bool fromTables) const {
    return !fromTables && s.densityGiven.given() ? causeDensity : 0u;
  }
  double show(Box box, const Opt& v, double bound, const char* scientific,
              const char* fixed = "0.0####") {
    if (!v.has_value()) {
      out(box, {});
      return 0;
    }
    const double value = v.value();
    out(box, RangeFormat(value, bound, scientific, fixed));
    return value;
  }

  Solution& s;
  Sheet& sheet;
  const Box edited;
};

bool Solver::settleDensity(bool evaluate, bool byMolarity, bool* fromTables) {
  bool possible = true;
  if (fromTables != nullptr) *fromTables = false;
  if (evaluate && sheet.evaluateDensity()) {
    const double before = s.density;
    s.density = std::numeric_limits<double>::quiet_NaN();
    possible = byMolarity ? sheet.evalDensityM() : sheet.evalDensityW();
    const double tables = s.density;
    s.density = before;
    // What the tables hold comes first; a density the user typed stands
    // where they have none (and comes back there).
    if (tables > 0) {
      s.density = tables;
      if (fromTables != nullptr) *fromTables = true;
      return possible;
    }
  }
  if (s.densityGiven.given()) {
    s.density = s.densityGiven.value;
    if (readValue(sheet.text(Box::density)) != s.density) {
      out(Box::density, s.densityGiven.left.text.empty() ? densityText(s.density) : s.densityGiven.left.text);
      sheet.densityBlack();
    }
  } else if (s.density != 1 || sheet.text(Box::density) != "1") {
    s.density = 1;
    out(Box::density, "1");
    sheet.densityBlack();
  }
  return possible;
}

// Without a molar mass only the density links anything: the volume and
// the mass of the solution.
void Solver::withoutSolute() {
  const double v = readValue(sheet.text(edited));
  switch (edited) {
    case Box::molarity:
      s.molarity = v;
      (void)settleDensity(true, true);
      break;
    case Box::wsuw:
      s.wwPercent = v;
      (void)settleDensity(true, false);
      break;
    case Box::glitro:
      s.massConc = v;
      break;
    case Box::molality:
      s.molality = v;
      break;
    case Box::chi:
      s.moleFraction = v;
      break;
    case Box::moles:
      s.moles = v;
      (void)settleDensity(false, false);
      break;
    case Box::mass:
      s.soluteMass = v;
      (void)settleDensity(false, false);
      break;
    case Box::volum:
    case Box::mass2: {
      (void)settleDensity(false, false);
      const bool volume = edited == Box::volum;
      const double typed = s.amount.given() ? s.amount.value : 0;
      if (volume) {
        s.volume = typed;
        const Opt mS = typed != 0 ? known(solutionMassFromVolume(typed, s.density),
                                          causeAmount | densityCause(false))
                                  : Opt{};
        s.solutionMass = mS.value_or(0);
        out(Box::mass2, mS ? solutionMassText(*mS, sheet.massInKilograms()) : std::string());
      } else {
        s.solutionMass = typed;
        const Opt V = typed != 0 ? known(volumeFromSolutionMass(typed, s.density),
                                         causeAmount | densityCause(false))
                                 : Opt{};
        s.volume = V.value_or(0);
        out(Box::volum, V ? volumeText(*V, sheet.volumeInLitres()) : std::string());
      }
      break;
    }
    case Box::density:
      break;
  }
}

void Solver::run(bool clearing) {
  s.noticeCauses = {};
  const double PM = s.molarMass;
  if (PM == 0) {
    withoutSolute();
    sheet.mirrorVolume();
    sheet.mirrorMass();
    return;
  }
  Opt n, ms, V, mS, M, C, w, m;
  // The givens each of them is worked out from (Cause bits).
  unsigned from_n = 0, from_V = 0, from_M = 0, from_w = 0;
  double X = 0;  // the mole fraction, 0 while unknown
  bool negative = false;
  bool noSuch = false;

  // The amounts given.
  if (s.solute.given()) {
    const double v = s.solute.value;
    negative |= v < 0;
    if (s.solute.box == Box::moles) {
      n = v;
      ms = known(soluteMassFromMoles(v, PM), causeSolute);
    } else {
      ms = v;
      n = known(molesFromSoluteMass(v, PM), causeSolute);
    }
    from_n = causeSolute;
  }
  if (s.amount.given()) {
    negative |= s.amount.value < 0;
    (s.amount.box == Box::volum ? V : mS) = s.amount.value;
    from_V = causeAmount;
  }

  // The concentration given, or the one the two amounts make: by the
  // molarity (molar group) or by the % w/w (mass group).
  enum class Route { none, molar, mass } route = Route::none;
  if (s.concentration.given()) {
    const double v = s.concentration.value;
    negative |= v < 0;
    switch (s.concentration.box) {
      case Box::molarity:
        M = v;
        route = Route::molar;
        break;
      case Box::glitro:
        C = v;
        M = known(molarityFromMassConc(v, PM), causeConcentration);
        route = Route::molar;
        break;
      case Box::wsuw:
        w = v;
        route = Route::mass;
        break;
      case Box::molality:
        m = v;
        w = known(wwFromMolality(v, PM), causeConcentration);
        route = Route::mass;
        break;
      default:  // chi
        X = v;
        // More moles of solute than moles in all: above 100 % w/w.
        if (v > 1)
          noSuch = true;
        else
          w = known(wwFromFraction(v, PM), causeConcentration);
        route = Route::mass;
        break;
    }
    from_M = from_w = causeConcentration;
  } else if (n && V) {
    from_M = from_n | from_V;
    M = known(molarityFromMoles(*n, *V), from_M);
    route = Route::molar;
  } else if (ms && mS) {
    from_w = from_n | from_V;
    w = known(wwFromMasses(*ms, *mS), from_w);
    route = Route::mass;
  }

  // The density: from the tables at that concentration, else as given.
  bool possible = true;
  bool fromTables = false;
  const Opt& by = route == Route::molar ? M : w;
  const bool evaluate = route != Route::none && by && edited != Box::density;
  if (evaluate) {
    s.molarity = route == Route::molar ? *by : 0;
    s.wwPercent = route == Route::mass ? *by : 0;
  }
  if (clearing && !s.densityGiven.given()) {
    // Without a concentration there is no density to speak of, unless the
    // user gave one.
    s.density = 0;
    out(Box::density, {});
    sheet.densityBlack();
  } else {
    possible = settleDensity(evaluate, route == Route::molar, &fromTables);
  }
  const double d = s.density;
  negative |= d < 0;
  const unsigned from_d = densityCause(fromTables);

  // The other group through the density.
  if (route == Route::molar && M && d != 0) {
    w = pureAtMost(wwFromMolarity(*M, PM, d), 100);
    if (!w || !std::isfinite(*w))
      noSuch = true;  // an overflow beyond 100 %
    else if (*w == 0 || outsideNormalRange(*w))
      w.reset();  // below the range: told with the other group left empty
    from_w = from_M | from_d;
  } else if (route == Route::mass && w) {
    w = pureAtMost(w, 100);
    from_M = from_w | from_d;
    if (*w <= 100 && d != 0) M = known(molarityFromWw(*w, PM, d), from_M);
  }
  if (!possible || (w && *w > 100)) noSuch = true;
  // The density in use is shown in its pattern ("1" as "1.0"), unless it
  // is the one the user typed, which keeps its text.
  if ((edited == Box::moles || edited == Box::volum) && M && *M != 0 &&
      !(s.densityGiven.given() && readValue(sheet.text(Box::density)) == d))
    out(Box::density, densityText(d));

  const bool solved = route != Route::none && M && w && !negative && !noSuch && d != 0;
  if (route != Route::none && !solved) {
    // No solution has that concentration: nothing follows from it, and
    // no density the tables made up for it stays.
    if (negative) {
      // Each value below 0 makes the notice by itself.
      for (const auto& [g, cause] :
           {std::pair{&s.solute, causeSolute}, std::pair{&s.amount, causeAmount},
            std::pair{&s.concentration, causeConcentration},
            std::pair{&s.densityGiven, causeDensity}})
        if (g->given() && g->value < 0) note(Notice::negative, cause);
    } else if (noSuch || !M || !w) {
      note(noSuch ? Notice::noSuchSolution : Notice::beyondRange,
           s.concentration.given() ? causeConcentration : givenCauses(s));
    }
    // What the amounts given make cannot be shown beside it, but it may be
    // past the range as well, and stand when this notice goes.
    if (V && d > 0)
      (void)known(solutionMassFromVolume(*V, d), from_V | from_d);
    else if (mS && d > 0)
      (void)known(volumeFromSolutionMass(*mS, d), from_V | from_d);
    if (fromTables && noSuch) (void)settleDensity(false, false);
    // The amounts keep what was given, and nothing more.
    M.reset();
    w.reset();
    C = s.concentration.given() && s.concentration.box == Box::glitro ? C : Opt{};
    if (!(s.concentration.given() && s.concentration.box == Box::chi)) X = 0;
    if (!(s.concentration.given() && s.concentration.box == Box::molality)) m.reset();
  } else if (solved) {
    if (!C) C = known(massConcFromMolarity(*M, PM), from_M);
    if (!m && !pureSolute(*w)) m = known(molalityFromWw(*w, PM), from_w);
    if (X == 0) X = pureAtMost(known(fractionFromWw(*w, PM), from_w), 1).value_or(0);
    // The amounts: the ones given, and from them the rest.
    if (V)
      mS = known(solutionMassFromVolume(*V, d), from_V | from_d);
    else if (mS)
      V = known(volumeFromSolutionMass(*mS, d), from_V | from_d);
    if (n && !V && !mS) {
      if (route == Route::molar) {
        V = known(volumeFromMoles(*n, *M), from_n | from_M);
        if (V) mS = known(solutionMassFromVolume(*V, d), from_n | from_M | from_d);
      } else if (ms) {
        mS = known(solutionMassFromWw(*ms, *w), from_n | from_w);
        if (mS) V = known(volumeFromSolutionMass(*mS, d), from_n | from_w | from_d);
      }
    } else if (!n && (V || mS)) {
      if (route == Route::molar && V) {
        n = known(molesFromMolarity(*M, *V), from_M | from_V);
        if (n) ms = known(soluteMassFromMoles(*n, PM), from_M | from_V);
      } else if (mS) {
        ms = known(soluteMassFromWw(*mS, *w), from_V | from_w | from_d);
        if (ms) n = known(molesFromSoluteMass(*ms, PM), from_V | from_w | from_d);
      }
    }
  } else if (d > 0) {
    // No concentration: only the density links the volume and the mass.
    if (V)
      mS = known(solutionMassFromVolume(*V, d), from_V | from_d);
    else if (mS)
      V = known(volumeFromSolutionMass(*mS, d), from_V | from_d);
  }

  // The writes, in the patterns the boxes have always had.
  const bool byVolume = edited == Box::volum;
  s.moles = show(Box::moles, n, concBound, edited == Box::mass ? sci : sci3);
  s.soluteMass = show(Box::mass, ms, soluteMassBound, byVolume ? sci3 : sci);
  s.volume = V.value_or(0);
  out(Box::volum, V ? volumeText(*V, sheet.volumeInLitres()) : std::string());
  s.solutionMass = mS.value_or(0);
  out(Box::mass2, mS ? solutionMassText(*mS, sheet.massInKilograms()) : std::string());
  s.molarity = show(Box::molarity, M, concBound, byVolume ? sci3 : sci);
  s.massConc = show(Box::glitro, C, concBound, sci, byVolume ? "0.0#####" : "0.0####");
  const bool wFromMassGroup = s.concentration.given() && (s.concentration.box == Box::molality ||
                                                          s.concentration.box == Box::chi);
  s.wwPercent = w.value_or(0);
  out(Box::wsuw, !w ? std::string() : wFromMassGroup ? RangeFormat(*w, concBound, sci)
                                                     : wwText(*w));
  if (m) {
    s.molality = show(Box::molality, m, concBound, sci);
  } else if ((w && pureSolute(*w)) || (noSuch && !negative)) {
    s.molality = 0;
    if (writable(Box::molality)) sheet.writeUncalculable(Box::molality);
  } else {
    s.molality = 0;
    out(Box::molality, {});
  }
  s.moleFraction = show(Box::chi, X != 0 ? Opt(X) : Opt{}, concBound, sci);
  if (s.concentration.given()) {
    const double v = s.concentration.value;
    switch (s.concentration.box) {
      case Box::molarity:
        s.molarity = v;
        break;
      case Box::glitro:
        s.massConc = v;
        break;
      case Box::wsuw:
        s.wwPercent = v;
        break;
      case Box::molality:
        s.molality = v;
        break;
      default:
        s.moleFraction = v;
        break;
    }
  }
  sheet.mirrorVolume();
  sheet.mirrorMass();
}

}  // namespace

double readValue(const std::string& text) {
  const double v = readNumber(text);
  return outsideNormalRange(v) ? 0 : v;
}

std::string amountInUnit(Solution& s, Box box, bool litresOrKilograms, const std::string& shown) {
  const bool volume = box == Box::volum;
  const double stored = volume ? s.volume : s.solutionMass;
  std::string text =
      volume ? volumeText(stored, litresOrKilograms) : solutionMassText(stored, litresOrKilograms);
  if (!(s.amount.given() && s.amount.box == box)) return text;
  // Read back as a typed text is (userEdited), in litres or grams.
  const auto inStoredUnit = [&](const std::string& t) {
    const double v = readValue(t);
    return volume ? (litresOrKilograms ? v : v / 1000) : (litresOrKilograms ? v * 1000 : v);
  };
  // Already in that unit (the option chosen again): as it stands.
  if (inStoredUnit(shown) == stored) return shown;
  // In the unit typed, the text typed; in the other, the box's own pattern
  // where it reads back to the value, else every digit a box shows.
  // Either way the value is the text's from now on.
  text = *s.amount.left.in(!litresOrKilograms, [&](const std::string&, bool) {
    if (inStoredUnit(text) == stored) return text;
    std::string every = formatGeneral(volume ? (litresOrKilograms ? stored : stored * 1000)
                                             : (litresOrKilograms ? stored / 1000 : stored));
    // The exponent letter as the boxes take it from the keyboard.
    std::replace(every.begin(), every.end(), 'E', 'e');
    return every;
  });
  const double now = inStoredUnit(text);
  s.amount.value = now;
  (volume ? s.volume : s.solutionMass) = now;
  return text;
}

std::string volumeText(double litres, bool inLitres) {
  if (inLitres) return RangeFormat(litres, 1000, sci);
  return RangeFormat(1000 * litres, 2000, sci);
}

std::string solutionMassText(double grams, bool inKilograms) {
  return RangeFormat(inKilograms ? grams / 1000 : grams, 1000, sci);
}

void userEdited(Solution& s, Sheet& sheet, Box box) {
  double v = readValue(sheet.text(box));
  if (box == Box::volum && !sheet.volumeInLitres()) v /= 1000;
  if (box == Box::mass2 && sheet.massInKilograms()) v *= 1000;
  const Family family = familyOf(box);
  bool clearing = false;
  if (family == Family::density) {
    s.density = v;
    if (v == 0) {
      // An emptied density changes nothing else.
      s.densityGiven.at = 0;
      return;
    }
    s.densityGiven = Given{box, v, ++s.clock, {sheet.text(box)}};
  } else {
    Given& g = *givenOf(s, family);
    if (v == 0) {
      // Emptied: what gave this quantity gives way, the user's own value
      // or, for one worked out from the other two, the older of those.
      if (g.given()) {
        g.at = 0;
      } else if (Given* older = oldestOther(s, &g);
                 older != nullptr && s.solute.given() + s.amount.given() + s.concentration.given() == 2) {
        older->at = 0;
      }
      clearing = family == Family::concentration;
    } else {
      const bool secondUnit = (box == Box::volum && !sheet.volumeInLitres()) ||
                              (box == Box::mass2 && !sheet.massInKilograms());
      g = Given{box, v, ++s.clock, {sheet.text(box), secondUnit}};
      // A third given over-determines the solution: the oldest gives way.
      if (s.solute.given() && s.amount.given() && s.concentration.given())
        oldestOther(s, &g)->at = 0;
    }
  }
  Solver(s, sheet, box).run(clearing);
}

Notice standingNotice(const Solution& s) {
  const unsigned given = givenCauses(s);
  for (std::size_t notice = s.noticeCauses.size(); notice-- > 1;) {
    // Set 0 speaks of nothing given: it goes with any Clear.
    for (unsigned set = 1; set < 16; ++set)
      if ((s.noticeCauses[notice] >> set & 1u) != 0 && (set & given) == set)
        return static_cast<Notice>(notice);
  }
  return Notice::none;
}

bool showsNumberPastRange(const Sheet& sheet) {
  for (const Box box : {Box::moles, Box::mass, Box::volum, Box::mass2, Box::molarity, Box::glitro,
                        Box::wsuw, Box::molality, Box::chi, Box::density})
    if (textOutsideNormalRange(sheet.text(box))) return true;
  return false;
}

void programWrote(Solution& s, Box box) {
  Given* g = box == Box::density ? &s.densityGiven : givenOf(s, familyOf(box));
  if (g->box == box) g->at = 0;
}

void forgetGivens(Solution& s) {
  s.solute = s.amount = s.concentration = s.densityGiven = Given{};
}

void molarity_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::molarity);
}
void glitro_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::glitro);
}
void wsuw_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::wsuw);
}
void molality_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::molality);
}
void chi_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::chi);
}
void density_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::density);
}
void moles_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::moles);
}
void mass_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::mass);
}
void volum_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::volum);
}
void mass2_KeyUp(Solution& s, Sheet& sheet) {
  userEdited(s, sheet, Box::mass2);
}

void concentration_KeyDown(Solution& s, Sheet& sheet, Box box) {
  if (s.density != 0) return;
  const bool molar = box == Box::molarity || box == Box::glitro;
  const Box others[] = {molar ? Box::molality : Box::molarity, molar ? Box::wsuw : Box::glitro,
                        Box::chi};
  for (const Box other : others) {
    if (!molar && other == Box::chi) continue;
    sheet.write(other, {});
    programWrote(s, other);
  }
  if (molar) {
    s.molality = s.wwPercent = s.moleFraction = 0;
  } else {
    s.molarity = s.massConc = 0;
  }
}

}  // namespace ionvestra::concentration
