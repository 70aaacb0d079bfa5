#include "dilution/dilution.h"

#include <cmath>

#include "common/number_range.h"

namespace ionvestra::dilution {

namespace {

// A relation whose denominator vanishes for the values at hand has no
// result; 0 ("not given") keeps inf and NaN out of the boxes and out of
// the next calculation.
double finiteOr0(double v) {
  return std::isfinite(v) ? v : 0.0;
}

bool given(double v) {
  return v != 0;
}

// Molality and mole fraction from a molarity (R5, R6), at density d.
void molalAndFractionFromMolar(double pm, double d, Concentrations& c) {
  if (c.molar == 0) {
    // Their limits at zero concentration; d/M has no value.
    c.molal = 0;
    c.moleFraction = 0;
    return;
  }
  c.molal = finiteOr0(1.0 / (d / c.molar - 0.001 * pm));
  c.moleFraction = finiteOr0(waterMolarMass / (1000.0 * d / c.molar + waterMolarMass - pm));
}

// R8 and R7 from a % w/w; the molality only below 100 %.
double fractionFromWw(double pm, double w) {
  return finiteOr0(waterMolarMass / (100.0 * pm / w + waterMolarMass - pm));
}
double molalFromWw(double pm, double w) {
  return w < 100 ? finiteOr0(10.0 / ((1.0 / w - 0.01) * pm)) : 0.0;
}

// The final concentration in every kind, from the molarity (R1, R3, R5,
// R6) or from the % w/w (R4, R1, then as from the molarity).
void setFromMolar(double pm, double d, Concentrations& c) {
  c.massConc = c.molar * pm;
  c.wwPercent = finiteOr0(c.molar * pm / (10.0 * d));
  molalAndFractionFromMolar(pm, d, c);
}
void setFromWw(double pm, double d, Concentrations& c) {
  c.molar = finiteOr0(10.0 * d * c.wwPercent / pm);
  c.massConc = pm * c.molar;
  molalAndFractionFromMolar(pm, d, c);
}

// Every result a double holds with all its digits: none past the largest,
// none below the normal range. A final volume, mass or concentration of 0,
// an initial volume a case finds from the final one, or the solute in a
// volume that is not 0, comes only from values that are not 0 and so has
// dropped below it on the way.
bool allInRange(const Solution& s, const Dilution& d, int caseRun, double molarConc) {
  for (double v :
       {s.volume, s.mass, s.soluteMass, s.soluteMoles, d.density, d.volume, d.mass, d.waterAdded,
        d.conc.molar, d.conc.massConc, d.conc.wwPercent, d.conc.molal, d.conc.moleFraction})
    if (outsideNormalRange(v)) return false;
  const bool initialFromFinal = caseRun == 2 || caseRun == 7 || caseRun == 8;
  return d.volume != 0 && d.mass != 0 && (d.conc.molar != 0 || d.conc.wwPercent != 0) &&
         !(initialFromFinal && s.volume == 0) &&
         !underflowedToZero(s.soluteMoles, {molarConc, s.volume}) &&
         !underflowedToZero(s.soluteMass, {s.soluteMoles, s.molarMass});
}

// The pure solute's own point, from the tables' four decimals, lies a hair
// above 100 % w/w or a mole fraction of 1: that much is the pure solute.
constexpr double tablesRounding = 1 + 1e-4;

}  // namespace

bool negativeConcentration(const Concentrations& c) {
  return c.molar < 0 || c.wwPercent < 0 || c.massConc < 0;
}

Negative negativeSolution(const Solution& s) {
  if (s.volume < 0) return Negative::initialVolume;
  if (s.mass < 0) return Negative::initialMass;
  // The density first: a concentration worked out at a negative density
  // comes out negative too, and is not what the user got wrong.
  if (s.density < 0) return Negative::initialDensity;
  if (s.molarConc < 0 || s.wwPercent < 0 || s.moleFraction < 0)
    return Negative::initialConcentration;
  return Negative::none;
}

Negative negativeGiven(const Solution& s, const Dilution& d) {
  if (const Negative above = negativeSolution(s); above != Negative::none) return above;
  if (d.volume < 0) return Negative::finalVolume;
  if (d.mass < 0) return Negative::finalMass;
  if (d.density < 0) return Negative::finalDensity;
  if (negativeConcentration(d.conc)) return Negative::finalConcentration;
  return Negative::none;
}

bool noSuchComposition(double soluteMass, double solutionMass, double molarity,
                       double pureMolarity) {
  if (!(soluteMass > 0)) return false;
  if (!(soluteMass <= solutionMass * tablesRounding)) return true;
  return molarity > pureMolarity * tablesRounding;
}

DensityAnswer applyDensityLookup(const DensityLookup& lookup, DensityFrom from, double value,
                                 double& density) {
  if (!lookup) return DensityAnswer::None;
  const auto found = lookup(from, value);
  if (!found || !std::isfinite(*found)) return DensityAnswer::None;
  if (*found == 0) {
    density = 1;
    return DensityAnswer::FellBack;
  }
  density = *found;
  return DensityAnswer::Evaluated;
}

double Concentrations::of(Kind k) const { return const_cast<Concentrations&>(*this).of(k); }

double& Concentrations::of(Kind k) {
  switch (k) {
    case Kind::Molarity:
      return molar;
    case Kind::MassConc:
      return massConc;
    case Kind::WwPercent:
      return wwPercent;
    case Kind::Molality:
      return molal;
    case Kind::MoleFraction:
      return moleFraction;
  }
  return molar;
}

bool noSuchSolution(const Solution& s, double pureMolarity) {
  if (!(s.wwPercent <= 100 * tablesRounding) || !(s.moleFraction <= tablesRounding)) return true;
  if (s.molarConc > pureMolarity * tablesRounding) return true;
  // A molarity given alone: its % w/w at its density (one worked out
  // already stands, rounded to the pure solute where it is that).
  if (s.wwPercent == 0 && s.molarConc > 0 && s.density > 0 && s.molarMass > 0)
    return !(s.molarConc * s.molarMass / (10.0 * s.density) <= 100 * tablesRounding);
  return false;
}

Error checkDilution(const Solution& s, const Dilution& d, const Limits& limits) {
  if (!given(s.molarMass)) return Error::NoMolarMass;
  // A value no solution has is the reason, whatever else it would give
  // (a negative final volume was said to be too concentrated).
  if (negativeGiven(s, d) != Negative::none) return Error::NegativeGiven;
  if (noSuchSolution(s, limits.pureMolarity)) return Error::NoSuchSolution;
  if (!given(s.molarConc) && !given(s.wwPercent)) return Error::NoConcentration;
  if (!given(s.density)) return Error::NoDensity;
  if (limits.typedPastRange) return Error::BeyondRange;
  for (double v : {s.molarConc, s.wwPercent, s.density, s.volume, s.mass, d.density, d.volume,
                   d.mass, d.waterAdded, d.conc.molar})
    if (outsideNormalRange(v)) return Error::BeyondRange;
  if (given(d.conc.molar) &&
      unshown(Kind::WwPercent, d.conc, limits.pureMolarity) == Unshown::noSuchSolution)
    return Error::NoSuchSolution;
  const bool v1 = given(s.volume), m1 = given(s.mass), v2 = given(d.volume), m2 = given(d.mass),
             c2 = given(d.conc.molar), w = given(d.waterAdded);
  const int count = v1 + m1 + v2 + m2 + c2 + w;
  if (count < 2) return Error::NeedTwoValues;
  if (count == 2 && ((v1 && m1) || (v2 && m2))) return Error::NeedTwoValues;
  return Error::None;
}

Outcome calculateDilution(Solution& solution, Dilution& dilution, const DensityLookup& lookup,
                          const Limits& limits) {
  Outcome out;
  out.error = checkDilution(solution, dilution, limits);
  if (out.error == Error::NoSuchSolution) out.why = NoSolution::tooConcentrated;
  if (out.error == Error::NegativeGiven) out.negative = negativeGiven(solution, dilution);
  if (out.error != Error::None) return out;
  // Every case works from the molarity above.
  if (!given(solution.molarConc)) return Outcome{.error = Error::NoCase};

  // Work on copies: a case that meets a zero divisor changes nothing.
  Solution s = solution;
  Dilution d = dilution;
  const double pm = s.molarMass, m1c = s.molarConc, w1 = s.wwPercent, d1 = s.density;
  const bool V1 = given(s.volume), V2 = given(d.volume), M2 = given(d.mass),
             C2 = given(d.conc.molar), W = given(d.waterAdded);

  auto refuse = [](NoSolution why) { return Outcome{.error = Error::NoSuchResult, .why = why}; };
  auto show = [&out](std::initializer_list<Shown> boxes) {
    for (Shown b : boxes) out.shown[static_cast<std::size_t>(out.shownCount++)] = b;
  };
  auto densityStep = [&](DensityFrom from) {
    const double input = from == DensityFrom::Molarity ? d.conc.molar : d.conc.wwPercent;
    const DensityAnswer answer = applyDensityLookup(lookup, from, input, d.density);
    out.densityEvaluated = answer == DensityAnswer::Evaluated;
    out.densityFallback = answer == DensityAnswer::FellBack;
    if (d.density == 0) {
      d.density = 1;
      out.densityFallback = true;
    }
  };
  auto initialMassFromVolume = [&] { s.mass = 1000.0 * s.volume * d1; };
  auto waterFromMasses = [&] { d.waterAdded = d.mass - 1000.0 * s.volume * d1; };

  if (V1 && V2 && !C2 && !W) {
    out.caseRun = 1;
    d.conc.molar = m1c * s.volume / d.volume;
    densityStep(DensityFrom::Molarity);
    d.mass = 1000.0 * d.volume * d.density;
    waterFromMasses();
    setFromMolar(pm, d.density, d.conc);
    show({Shown::FinalMass, Shown::Water, Shown::FinalConc});
  } else if (V2 && C2 && !V1 && !W) {
    out.caseRun = 2;
    s.volume = d.conc.molar * d.volume / m1c;
    initialMassFromVolume();
    densityStep(DensityFrom::Molarity);
    d.mass = 1000.0 * d.volume * d.density;
    waterFromMasses();
    show({Shown::Volum, Shown::Mass2, Shown::FinalMass, Shown::Water});
  } else if (V1 && C2 && !V2 && !W) {
    out.caseRun = 3;
    d.volume = m1c * s.volume / d.conc.molar;
    initialMassFromVolume();
    densityStep(DensityFrom::Molarity);
    d.mass = 1000.0 * d.volume * d.density;
    waterFromMasses();
    show({Shown::FinalVolume, Shown::Mass2, Shown::FinalMass, Shown::Water});
  } else if (V1 && W && !V2 && !C2) {
    out.caseRun = 4;
    initialMassFromVolume();
    d.mass = 1000.0 * s.volume * d1 + d.waterAdded;
    // All the solution's mass taken away as water: it held less water
    // than that.
    if (d.mass == 0)
      return d.waterAdded < 0 ? refuse(NoSolution::waterTakenBeyond)
                              : Outcome{.error = Error::Undefined};
    s.soluteMass = m1c * s.volume * pm;
    d.conc.wwPercent = 100.0 * s.soluteMass / d.mass;
    densityStep(DensityFrom::WwPercent);
    d.volume = d.mass / (1000.0 * d.density);
    setFromWw(pm, d.density, d.conc);
    show({Shown::Mass2, Shown::FinalVolume, Shown::FinalMass, Shown::FinalConc});
  } else if (M2 && W && !V1 && !C2) {
    out.caseRun = 5;
    s.mass = d.mass - d.waterAdded;
    // All the final mass is the water added: no solution was diluted.
    if (s.mass == 0) return refuse(NoSolution::waterBeyondFinalMass);
    s.soluteMass = w1 * s.mass / 100.0;
    s.volume = s.mass / d1 / 1000.0;
    d.conc.wwPercent = 100.0 * s.soluteMass / d.mass;
    densityStep(DensityFrom::WwPercent);
    d.volume = d.mass / (1000.0 * d.density);
    setFromWw(pm, d.density, d.conc);
    show({Shown::Volum, Shown::Mass2, Shown::FinalVolume, Shown::FinalConc});
  } else if (V1 && M2 && !C2 && !W) {
    out.caseRun = 6;
    initialMassFromVolume();
    s.soluteMass = m1c * s.volume * pm;
    d.conc.wwPercent = 100.0 * s.soluteMass / d.mass;
    densityStep(DensityFrom::WwPercent);
    waterFromMasses();
    d.volume = d.mass / (1000.0 * d.density);
    setFromWw(pm, d.density, d.conc);
    show({Shown::Mass2, Shown::Water, Shown::FinalVolume, Shown::FinalConc});
  } else if (C2 && M2 && !V1 && !V2 && !W) {
    out.caseRun = 7;
    densityStep(DensityFrom::Molarity);
    d.volume = d.mass / (1000.0 * d.density);
    s.volume = d.conc.molar * d.volume / m1c;
    initialMassFromVolume();
    waterFromMasses();
    show({Shown::FinalVolume, Shown::Volum, Shown::Mass2, Shown::Water});
  } else if (C2 && W && !V1 && !V2) {
    out.caseRun = 8;
    // Equal initial and final % w/w leave no mass of water that could
    // make the one into the other: water always changes a concentration.
    // Without a final % w/w there is nothing to compare.
    if (d.conc.wwPercent == 0) return Outcome{.error = Error::Undefined};
    const double ratio = w1 / d.conc.wwPercent - 1.0;
    if (ratio == 0) return refuse(NoSolution::keptWithWater);
    s.mass = d.waterAdded / ratio;
    s.volume = s.mass / (1000.0 * d1);
    densityStep(DensityFrom::Molarity);
    d.mass = s.mass + d.waterAdded;
    d.volume = d.mass / (1000.0 * d.density);
    show({Shown::Volum, Shown::Mass2, Shown::FinalMass, Shown::FinalVolume});
  } else {
    // Nothing computed: said, or a click would seem lost.
    return Outcome{.error = Error::NoCase};
  }

  // The solute in the initial volume, wherever that volume came from: a
  // volume found here would otherwise leave the tab's moles and solute
  // mass at the old volume's (2 mol/L, 0.25 L to take, beside n = 1.0 mol).
  s.soluteMoles = m1c * s.volume;
  s.soluteMass = s.soluteMoles * pm;
  if (!allInRange(s, d, out.caseRun, m1c)) return Outcome{.error = Error::BeyondRange};
  // A final % w/w above the initial one reached by adding water, one below
  // it by taking water away, or more water added than the final mass,
  // left an initial solution of negative mass, shown with its volume and
  // a negative solute. Every value read is one a solution can have (none
  // below 0 gets here, but the water added), so such a result says that
  // the givens ask for none.
  if (!(s.volume > 0 && d.volume > 0 && d.mass > 0)) {
    switch (out.caseRun) {
      case 8:
        return refuse(d.waterAdded > 0 ? NoSolution::raisedByAddingWater
                                       : NoSolution::loweredByTakingWater);
      case 5:
        return refuse(NoSolution::waterBeyondFinalMass);
      case 4:
        return refuse(NoSolution::waterTakenBeyond);
      default:
        return refuse(NoSolution::tooConcentrated);
    }
  }
  // Two values can make a final solution that a concentration typed would
  // have been refused for: 0.5 mol taken from 1 L to 1 mL is 500 mol/L,
  // and showed 18.6 g of it and -1000 g of water added.
  // With water taken away given, a final solution lighter than its solute
  // had more water taken than the solution held.
  if (noSuchComposition(s.soluteMass, d.mass, s.soluteMoles / d.volume, limits.pureMolarity))
    return refuse(W && dilution.waterAdded < 0 && !(s.soluteMass <= d.mass)
                      ? NoSolution::waterTakenBeyond
                      : NoSolution::tooConcentrated);
  solution = s;
  dilution = d;
  return out;
}

NoSolution givesNoSuchResult(const Solution& solution, const Dilution& dilution,
                             const DensityLookup& lookup, const Limits& limits) {
  Solution s = solution;
  Dilution d = dilution;
  const Outcome out = calculateDilution(s, d, lookup, limits);
  return out.error == Error::NoSuchResult ? out.why : NoSolution::none;
}

EntryOutcome convertEntry(Kind kind, double value, double pm, double& density, Concentrations& c,
                          const DensityLookup& lookup) {
  EntryOutcome out;
  if (density == 0) {
    density = 1;
    out.densityFallback = true;
  }
  c.of(kind) = value;
  if (pm == 0) return out;
  auto evaluate = [&](DensityFrom from, double input) {
    const DensityAnswer answer = applyDensityLookup(lookup, from, input, density);
    if (answer == DensityAnswer::Evaluated) out.densityEvaluated = true;
    if (answer == DensityAnswer::FellBack) out.densityFallback = true;
  };
  if (value == 0) {
    c = Concentrations{};
    // No concentration has no density either: the one of the previous key
    // must not stay.
    const bool molarGroup = kind == Kind::Molarity || kind == Kind::MassConc;
    evaluate(molarGroup ? DensityFrom::Molarity : DensityFrom::WwPercent, 0);
    return out;
  }
  switch (kind) {
    case Kind::Molarity:
    case Kind::MassConc:
      if (kind == Kind::MassConc) c.molar = value / pm;
      evaluate(DensityFrom::Molarity, c.molar);
      // Past the end of a table the tables extrapolate a density to any
      // molarity, also to one no solution has: that density is none.
      if (out.densityEvaluated && !(pm * c.molar / (10.0 * density) <= 100 * (1 + 1e-4))) {
        density = 1;
        out.densityEvaluated = false;
        out.densityFallback = true;
      }
      if (density != 0) {
        c.massConc = pm * c.molar;
        c.wwPercent = finiteOr0(pm * c.molar / (10.0 * density));
        c.molal = c.wwPercent < 100 ? finiteOr0(1.0 / (density / c.molar - 0.001 * pm)) : 0.0;
        c.moleFraction =
            finiteOr0(waterMolarMass / (1000.0 * density / c.molar + waterMolarMass - pm));
      }
      break;
    case Kind::WwPercent:
    case Kind::Molality:
    case Kind::MoleFraction:
      if (kind == Kind::Molality)
        c.wwPercent = finiteOr0(1.0 / (10.0 / (value * pm) + 0.01));
      else if (kind == Kind::MoleFraction)
        c.wwPercent = finiteOr0(100.0 * pm / (waterMolarMass / value - waterMolarMass + pm));
      if (kind != Kind::MoleFraction)
        c.moleFraction = c.wwPercent == 0 ? 0.0 : fractionFromWw(pm, c.wwPercent);
      if (kind != Kind::Molality) c.molal = c.wwPercent == 0 ? 0.0 : molalFromWw(pm, c.wwPercent);
      evaluate(DensityFrom::WwPercent, c.wwPercent);
      if (density != 0) {
        c.molar = finiteOr0(10.0 * density * c.wwPercent / pm);
        c.massConc = pm * c.molar;
      }
      break;
  }
  return out;
}

void redoFromDensity(Kind shownKind, double pm, double density, Concentrations& c) {
  if (density == 0 || pm == 0) return;
  const bool massGroup = shownKind == Kind::WwPercent || shownKind == Kind::Molality ||
                         shownKind == Kind::MoleFraction;
  if (massGroup && c.wwPercent != 0) {
    c.molar = finiteOr0(10.0 * density * c.wwPercent / pm);
    c.massConc = pm * c.molar;
  }
  if (!massGroup && c.molar != 0) {
    c.wwPercent = finiteOr0(pm * c.molar / (10.0 * density));
    c.moleFraction = finiteOr0(waterMolarMass / (1000.0 * density / c.molar + waterMolarMass - pm));
    c.molal = c.wwPercent < 100 ? finiteOr0(1.0 / (density / c.molar - 0.001 * pm)) : 0.0;
  }
}

const char* concentrationPattern(Kind kind, double value) {
  return kind == Kind::WwPercent ? "0.0###" : rangePattern(value, 100);
}

Unshown unshown(Kind kind, const Concentrations& c, double pureMolarity) {
  const bool given =
      c.molar != 0 || c.massConc != 0 || c.wwPercent != 0 || c.molal != 0 || c.moleFraction != 0;
  // A negative concentration is shown as typed.
  if (!given || c.molar < 0 || c.wwPercent < 0) return Unshown::none;
  if (!(c.wwPercent <= 100 * tablesRounding) || !(c.moleFraction <= tablesRounding) ||
      c.moleFraction < 0 || c.molal < 0 || c.molar > pureMolarity * tablesRounding)
    return Unshown::noSuchSolution;
  // A molality at 100 % w/w shows "uncalc.", which says what it is.
  if (molalityUncalculable(kind, c)) return Unshown::none;
  const double v = c.of(kind);
  if (v == 0 || outsideNormalRange(v)) return Unshown::beyondRange;
  return Unshown::none;
}

bool molalityUncalculable(Kind kind, const Concentrations& c) {
  return kind == Kind::Molality && (c.wwPercent >= 100 || c.molal < 0);
}

bool fractionMissing(Kind kind, const Concentrations& c) {
  return kind == Kind::MoleFraction && c.moleFraction < 0;
}

}  // namespace ionvestra::dilution
