#include "dilution/mixer.h"

#include <cmath>

#include "common/number_range.h"

namespace ionvestra::dilution {

MixOutcome mixStep(MixStep step, Solution& solution1, MixSolution& solution2, MixSolution& mixture,
                   const DensityLookup& lookup, bool fallback, double pureMolarity) {
  MixOutcome out;
  Solution s1 = solution1;
  MixSolution s2 = solution2;
  MixSolution mix = mixture;
  const double pm = s1.molarMass;
  // Dividing by these would show a number computed from nothing.
  if (pm == 0 || (step == MixStep::B && s2.density == 0)) return out;

  if (step == MixStep::A)
    s2.mass = 1000.0 * s2.density * s2.volume;
  else
    s2.volume = s2.mass / (1000.0 * s2.density);
  s1.mass = 1000.0 * s1.density * s1.volume;
  const double total = s1.mass + s2.mass;
  if (total == 0) return out;
  const double wx = (s1.wwPercent * s1.mass + s2.conc.wwPercent * s2.mass) / total;
  mix.conc.wwPercent = wx;
  // At zero concentration R8 and R7 have no value; their limits are 0. At
  // exactly 100 % w/w the molality has none either (shown "uncalc.").
  mix.conc.moleFraction = wx == 0 ? 0.0 : waterMolarMass / (100.0 * pm / wx + waterMolarMass - pm);
  const double molalDen = wx == 0 ? 0.0 : (1.0 / wx - 0.01) * pm;
  mix.conc.molal = molalDen == 0 ? 0.0 : 10.0 / molalDen;
  if (!std::isfinite(mix.conc.moleFraction)) mix.conc.moleFraction = 0;
  if (!std::isfinite(mix.conc.molal)) mix.conc.molal = 0;
  mix.mass = total;

  const DensityAnswer answer = applyDensityLookup(lookup, DensityFrom::WwPercent, wx, mix.density);
  out.densityEvaluated = answer == DensityAnswer::Evaluated;
  out.densityFallback = answer == DensityAnswer::FellBack;
  if (fallback && mix.density == 0) {
    mix.density = 1;
    out.densityFallback = true;
  }
  if (mix.density != 0) {
    mix.conc.molar = 10.0 * mix.density * wx / pm;
    mix.conc.massConc = pm * mix.conc.molar;
    mix.volume = mix.mass / (1000.0 * mix.density);
    out.concentrationSet = true;
  }
  // A result a double does not hold with all its digits, past the largest
  // or below the normal range (0 from factors that are not), is none.
  for (double v : {s1.mass, s2.mass, s2.volume, mix.mass, mix.volume, mix.density, mix.conc.molar,
                   mix.conc.massConc, mix.conc.wwPercent, mix.conc.molal, mix.conc.moleFraction})
    if (outsideNormalRange(v)) return MixOutcome{.overflow = true};
  if (underflowedToZero(s2.mass, {s2.density, s2.volume}) ||
      underflowedToZero(s2.volume, {s2.mass, s2.density}) ||
      underflowedToZero(s1.mass, {s1.density, s1.volume}) ||
      underflowedToZero(wx, {s1.wwPercent, s1.mass, s2.conc.wwPercent, s2.mass}) ||
      underflowedToZero(mix.conc.moleFraction, {wx}) ||
      underflowedToZero(mix.conc.molal, {wx, molalDen}) ||
      (out.concentrationSet && (underflowedToZero(mix.conc.molar, {mix.density, wx}) ||
                                underflowedToZero(mix.volume, {mix.mass, mix.density}))))
    return MixOutcome{.overflow = true};
  // More of a weak solution taken away than there is leaves a mix heavier
  // in solute than in all: its mass and volume were shown beside the
  // notice that no solution is this concentrated.
  const double solute = (s1.wwPercent * s1.mass + s2.conc.wwPercent * s2.mass) / 100;
  if (noSuchComposition(solute, mix.mass, out.concentrationSet ? mix.conc.molar : 0, pureMolarity))
    return MixOutcome{.noSuchSolution = true};
  out.ran = true;
  solution1 = s1;
  solution2 = s2;
  mixture = mix;
  return out;
}

}  // namespace ionvestra::dilution
