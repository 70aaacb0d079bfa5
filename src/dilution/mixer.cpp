#include "dilution/mixer.h"

#include <cmath>
#include <limits>

#include "common/number_range.h"

namespace ionvestra::dilution {

namespace {
// How far a sum of two terms may lie from 0 and still be their rounding
// alone, relative to the terms: each comes from a few products of typed
// values (a % w/w from a molarity, a mass from a volume), each rounded.
constexpr double kResidue = 64 * std::numeric_limits<double>::epsilon();
}  // namespace

Negative negativeMix(const Solution& s1, const MixSolution& s2) {
  if (const Negative one = negativeSolution(s1); one != Negative::none) return one;
  if (s2.volume < 0) return Negative::solution2Volume;
  if (s2.mass < 0) return Negative::solution2Mass;
  if (s2.density < 0) return Negative::solution2Density;
  if (negativeConcentration(s2.conc)) return Negative::solution2Concentration;
  return Negative::none;
}

MixOutcome mixStep(MixStep step, Solution& solution1, MixSolution& solution2, MixSolution& mixture,
                   const DensityLookup& lookup, bool fallback, double pureMolarity) {
  MixOutcome out;
  Solution s1 = solution1;
  MixSolution s2 = solution2;
  MixSolution mix = mixture;
  const double pm = s1.molarMass;
  // A solution of less than nothing was mixed as taken away: 0.1 L of
  // -1 mol/L showed as a mix of 0.81518 mol/L.
  if (const Negative negative = negativeMix(s1, s2); negative != Negative::none)
    return MixOutcome{.negative = negative};
  // Dividing by these would show a number computed from nothing.
  // Step A with no density of Solution 2 would weigh it as nothing and
  // show Solution 1 alone as the mix.
  if (pm == 0 || s2.density == 0) return out;

  if (step == MixStep::A)
    s2.mass = 1000.0 * s2.density * s2.volume;
  else
    s2.volume = s2.mass / (1000.0 * s2.density);
  s1.mass = 1000.0 * s1.density * s1.volume;
  // A sum of the two solutions that cancels to within the rounding of its
  // terms is none: its sign would be the residue's (1 L less 1 L, or 1 M
  // less twice its volume at 0.5 M), so a mix came or went by it.
  const auto cancelled = [](double a, double b) {
    const double sum = a + b;
    return std::isfinite(sum) && std::fabs(sum) <= kResidue * (std::fabs(a) + std::fabs(b))
               ? 0.0
               : sum;
  };
  // An amount past the range has no sign to judge.
  for (double v : {s1.mass, s2.mass, s2.volume})
    if (outsideNormalRange(v)) return MixOutcome{.overflow = true};
  const double total = cancelled(s1.mass, s2.mass);
  const double solute1 = s1.wwPercent * s1.mass / 100, solute2 = s2.conc.wwPercent * s2.mass / 100;
  const double solute = cancelled(solute1, solute2);  // g
  if (!(total > 0)) return MixOutcome{.refused = NoSolution::noAmount};
  if (solute < 0) return MixOutcome{.refused = NoSolution::soluteTakenBeyond};
  const double wx = 100 * solute / total;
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
      underflowedToZero(std::fabs(solute1) + std::fabs(solute2),
                        {s1.wwPercent, s1.mass, s2.conc.wwPercent, s2.mass}) ||
      underflowedToZero(wx, {solute, total}) ||
      underflowedToZero(mix.conc.moleFraction, {wx}) ||
      underflowedToZero(mix.conc.molal, {wx, molalDen}) ||
      (out.concentrationSet && (underflowedToZero(mix.conc.molar, {mix.density, wx}) ||
                                underflowedToZero(mix.volume, {mix.mass, mix.density}))))
    return MixOutcome{.overflow = true};
  // More of a weak solution taken away than there is leaves a mix heavier
  // in solute than in all: its mass and volume were shown beside the
  // notice that no solution is this concentrated.
  if (noSuchComposition(solute, mix.mass, out.concentrationSet ? mix.conc.molar : 0, pureMolarity))
    return MixOutcome{.refused = NoSolution::tooConcentrated};
  if (out.concentrationSet && !(mix.volume > 0)) return MixOutcome{.refused = NoSolution::noAmount};
  out.ran = true;
  solution1 = s1;
  solution2 = s2;
  mixture = mix;
  return out;
}

}  // namespace ionvestra::dilution
