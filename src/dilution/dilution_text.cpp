/*
 * Turns the dilution's and mixer's outcomes into paired English and Italian texts, and holds the
 * fixed captions and labels of their frames. `noticeText` and `negativeNotice` give the short
 * lines for the frames' title rows, while `messageText` gives the longer Calculate messages.
 * `messageText` picks by the error and, for two of its cases, hands the reason or the negative
 * value to the private `noSolutionMessage` or `negativeMessage`. `noCaseMessage` builds its text
 * from the givens entered, and falls back on `messageText`'s fixed words when the old case applies
 * or nothing is named.
 */
#include "dilution/dilution_text.h"

#include <string>
#include <vector>

#include "common/number_range.h"

namespace ionvestra::dilution {

// The short notice for each reason a solution cannot be. `none` leaves the switch and gets the
// empty pair at the end, as would any value the switch does not name.
Bilingual noticeText(NoSolution why) {
  switch (why) {
    case NoSolution::none:
      break;
    case NoSolution::tooConcentrated:
      return {"No solution is this concentrated", "Nessuna soluzione così concentrata"};
    // The final concentration asked for is above the initial one while water is added.
    case NoSolution::raisedByAddingWater:
      return {"Adding water cannot raise a concentration",
              "L'acqua aggiunta non alza la concentrazione"};
    case NoSolution::loweredByTakingWater:
      return {"Taking water away cannot lower a concentration",
              "Togliere acqua non abbassa la concentrazione"};
    case NoSolution::waterTakenBeyond:
      return {"More water taken away than the solution holds",
              "Tolta più acqua di quanta ce ne sia"};
    // The water added weighs at least the final mass, so the solution to dilute would have no
    // mass.
    case NoSolution::waterBeyondFinalMass:
      return {"Water added as heavy as the final solution",
              "Acqua aggiunta pesante quanto la soluzione finale"};
    case NoSolution::keptWithWater:
      return {"Water always changes a concentration", "L'acqua cambia sempre la concentrazione"};
    case NoSolution::noAmount:
      return {"A mix of no or negative amount", "Miscela di quantità nulla o negativa"};
    case NoSolution::soluteTakenBeyond:
      return {"More solute taken away than there is", "Tolto più soluto di quanto ce n'è"};
  }
  return {"", ""};
}

// The mixer's line is short (between two frame titles): it names the
// solution and what of it is below 0.
Bilingual negativeNotice(Negative negative, bool mixer) {
  // Only the four initial values word their notice for the caller: with `mixer` the line is
  // shortened and names Solution 1. The final and Solution 2 values have one text each, whatever
  // `mixer` says. For example, a negative initial mass reads "Solution 1: negative mass" in the
  // mixer and "The initial mass can't be negative" in the dilution.
  switch (negative) {
    case Negative::none:
      break;
    case Negative::initialVolume:
      return mixer ? Bilingual{"Solution 1: negative volume",
                               "Soluzione 1: volume negativo"}
                   : Bilingual{"The initial volume can't be negative",
                               "Il volume iniziale non può essere negativo"};
    case Negative::initialMass:
      return mixer ? Bilingual{"Solution 1: negative mass",
                               "Soluzione 1: massa negativa"}
                   : Bilingual{"The initial mass can't be negative",
                               "La massa iniziale non può essere negativa"};
    case Negative::initialConcentration:
      return mixer ? Bilingual{"Solution 1: negative concentration",
                               "Soluzione 1: concentrazione negativa"}
                   : Bilingual{"A concentration can't be negative",
                               "Una concentrazione non può essere negativa"};
    case Negative::initialDensity:
      return mixer ? Bilingual{"Solution 1: negative density",
                               "Soluzione 1: densità negativa"}
                   : Bilingual{"A density can't be negative",
                               "Una densità non può essere negativa"};
    case Negative::finalVolume:
      return {"The final volume can't be negative", "Il volume finale non può essere negativo"};
    case Negative::finalMass:
      return {"The final mass can't be negative", "La massa finale non può essere negativa"};
    case Negative::finalConcentration:
      return {"The final concentration can't be negative",
              "La concentrazione finale non può essere negativa"};
    case Negative::finalDensity:
      return {"The final density can't be negative", "La densità finale non può essere negativa"};
    case Negative::solution2Volume:
      return {"Solution 2: negative volume",
              "Soluzione 2: volume negativo"};
    case Negative::solution2Mass:
      return {"Solution 2: negative mass",
              "Soluzione 2: massa negativa"};
    case Negative::solution2Concentration:
      return {"Solution 2: negative concentration",
              "Soluzione 2: concentrazione negativa"};
    case Negative::solution2Density:
      return {"Solution 2: negative density",
              "Soluzione 2: densità negativa"};
  }
  return {"", ""};
}

namespace {
// The dilution's message for a value given below 0, naming it.
Bilingual negativeMessage(Negative negative) {
  // Each dilution value below 0 gets the same opening, "The dilution cannot be calculated: ",
  // followed by the value it names.
  switch (negative) {
    case Negative::initialVolume:
      return {"The dilution cannot be calculated: the initial volume can't be negative",
              "La diluizione non si può calcolare: il volume iniziale non può essere negativo"};
    case Negative::initialMass:
      return {"The dilution cannot be calculated: the initial mass can't be negative",
              "La diluizione non si può calcolare: la massa iniziale non può essere negativa"};
    case Negative::initialConcentration:
      return {"The dilution cannot be calculated: the concentration of the solution to dilute "
              "can't be negative",
              "La diluizione non si può calcolare: la concentrazione della soluzione da diluire "
              "non può essere negativa"};
    case Negative::initialDensity:
      return {"The dilution cannot be calculated: the density of the solution to dilute can't "
              "be negative",
              "La diluizione non si può calcolare: la densità della soluzione da diluire non può "
              "essere negativa"};
    case Negative::finalVolume:
      return {"The dilution cannot be calculated: the final volume can't be negative",
              "La diluizione non si può calcolare: il volume finale non può essere negativo"};
    case Negative::finalMass:
      return {"The dilution cannot be calculated: the final mass can't be negative",
              "La diluizione non si può calcolare: la massa finale non può essere negativa"};
    case Negative::finalConcentration:
      return {"The dilution cannot be calculated: the final concentration can't be negative",
              "La diluizione non si può calcolare: la concentrazione finale non può essere "
              "negativa"};
    case Negative::finalDensity:
      return {"The dilution cannot be calculated: the final density can't be negative",
              "La diluizione non si può calcolare: la densità finale non può essere negativa"};
    // `none` shares the empty pair after the switch with the four Solution 2 values.
    case Negative::none:
    // Solution 2 is the mixer's; the dilution never reads it.
    case Negative::solution2Volume:
    case Negative::solution2Mass:
    case Negative::solution2Concentration:
    case Negative::solution2Density:
      break;
  }
  return {"", ""};
}

// The dilution's message for a solution that cannot be, by why.
Bilingual noSolutionMessage(NoSolution why) {
  // The four reasons that `break` share the closing return, so `tooConcentrated` gets the text
  // after the switch. Every reason the switch names with a `return` gets its own text.
  switch (why) {
    case NoSolution::none:
    case NoSolution::tooConcentrated:
    // A mix's reasons are not the dilution's; none of its cases meets them.
    case NoSolution::noAmount:
    case NoSolution::soluteTakenBeyond:
      break;
    case NoSolution::raisedByAddingWater:
      return {"The dilution cannot be calculated: adding water cannot raise a concentration",
              "La diluizione non si può calcolare: aggiungendo acqua una concentrazione non può "
              "aumentare"};
    case NoSolution::loweredByTakingWater:
      return {"The dilution cannot be calculated: taking water away cannot lower a concentration",
              "La diluizione non si può calcolare: togliendo acqua una concentrazione non può "
              "diminuire"};
    case NoSolution::waterTakenBeyond:
      return {"The dilution cannot be calculated: more water is taken away than the solution "
              "holds",
              "La diluizione non si può calcolare: si toglie più acqua di quanta la soluzione ne "
              "contenga"};
    case NoSolution::waterBeyondFinalMass:
      return {"The dilution cannot be calculated: the water added is as heavy as the final "
              "solution, or heavier, so no solution is left to dilute",
              "La diluizione non si può calcolare: l'acqua aggiunta pesa quanto la soluzione "
              "finale, o di più, e non resta soluzione da diluire"};
    case NoSolution::keptWithWater:
      return {"The dilution cannot be calculated: adding or taking away water always changes a "
              "concentration",
              "La diluizione non si può calcolare: aggiungendo o togliendo acqua una "
              "concentrazione cambia sempre"};
  }
  // No-break spaces: a line never breaks inside "100 % w/w", which would
  // read as two values. The Italian says "w/w" as the notice above does.
  return {"The dilution cannot be calculated: no solution is this concentrated (above "
          "100\u00A0%\u00A0w/w or the pure solute)",
          "La diluizione non si può calcolare: nessuna soluzione è così concentrata (oltre il "
          "100\u00A0%\u00A0w/w o il soluto puro)"};
}
}  // namespace

// `why` is read only for `NoSuchSolution` and `NoSuchResult`, and `negative` only for
// `NegativeGiven`. Every other error ignores them, which is why this file can call it with only an
// error.
Bilingual messageText(Error error, NoSolution why, Negative negative) {
  switch (error) {
    case Error::None:
      return {"", ""};
    // The molar mass comes from the section above, so without it no dilution can start.
    case Error::NoMolarMass:
      return {"Before diluting enter a formula or its molecular mass in previous section",
              "Per poter eseguire una Diluizione devi prima inserire una Formula o il "
              "corrispondente Peso Molare nella sezione precedente"};
    case Error::NoConcentration:
      return {"No solution to dilute. Enter Concentration in previous section",
              "Nessuna soluzione da diluire. Inserisci una Concentrazione nella sezione "
              "precedente"};
    case Error::NoDensity:
      return {
          "Before diluting enter density of the solution to be diluted. If you don't know "
          "it, enter 1 (water density)",
          "Per poter eseguire una diluizione devi prima inserire la Densità della soluzione "
          "da diluire. Se non la conosci, inserisci 1 (densità dell'acqua)"};
    // Calculate needs two of the dilution's values to work out the others.
    case Error::NeedTwoValues:
      return {
          "To calculate dilution you have first to enter the value of two variables and "
          "then click 'calculate'",
          "Per poter eseguire una diluizione devi prima inserire il valore di due variabili "
          "e poi cliccare su 'Calcola'"};
    case Error::Undefined:
      return {
          "The dilution cannot be calculated from these values: they lead to a division by "
          "zero",
          "La diluizione non si può calcolare da questi valori: portano a una divisione per "
          "zero"};
    // Both errors take their words from the reason `why`.
    case Error::NoSuchSolution:
    case Error::NoSuchResult:
      return noSolutionMessage(why);
    case Error::NegativeGiven:
      return negativeMessage(negative);
    // These fixed words name the final volume with the water added, the pair that `noCaseMessage`
    // keeps them for.
    case Error::NoCase:
      return {"The dilution cannot be calculated from these values together: enter two of them "
              "only (the final volume with the water added is not enough)",
              "La diluizione non si può calcolare da questi valori insieme: inseriscine solo due "
              "(il volume finale con l'acqua aggiunta non basta)"};
    // The `{low}` and `{high}` in both texts are placeholders handed to `withNormalRange` in each
    // language.
    case Error::BeyondRange:
      return {
          withNormalRange("The dilution cannot be calculated: a value is out of range (too "
                          "large or too small for the calculator, which holds about {low} to "
                          "{high})"),
          withNormalRange("La diluizione non si può calcolare: un valore è fuori scala (troppo "
                          "grande o troppo piccolo per la calcolatrice, che tiene da circa {low} "
                          "a {high})")};
  }
  return {"", ""};
}

// Names, in a fixed order, the givens that could not be used together. For example, an initial
// volume, a final mass and the water added give "(the initial volume, the final mass and the water
// added): enter two of them only".
Bilingual noCaseMessage(const NoCaseGivens& g) {
  // The final volume with the water added alone: the words of old.
  if (g.finalVolume && g.water && !g.initialVolume && !g.initialMass && !g.finalMass &&
      !g.finalConcentration)
    return messageText(Error::NoCase);
  struct Name {
    bool given;
    const char* english;
    const char* italian;
  };
  // The initial mass is named only when no initial volume is given, so the two count as one given
  // and the volume is the one named.
  const Name names[] = {
      {g.initialVolume, "the initial volume", "il volume iniziale"},
      {!g.initialVolume && g.initialMass, "the initial mass", "la massa iniziale"},
      {g.finalVolume, "the final volume", "il volume finale"},
      {g.finalMass, "the final mass", "la massa finale"},
      {g.finalConcentration, "the final concentration", "la concentrazione finale"},
      {g.water, "the water added", "l'acqua aggiunta"},
  };
  // Points into `names`, which lives until the function returns, so the pointers stay valid for
  // the loop below.
  std::vector<const Name*> present;
  for (const Name& n : names)
    if (n.given) present.push_back(&n);
  // With nothing given there is no list to show, so the fixed NoCase words stand instead.
  if (present.empty()) return messageText(Error::NoCase);
  std::string english, italian;
  // The first name takes no separator, the last of two or more takes " and " (" e "), and the
  // others take ", ". For two names, k=1 is last, giving "the final mass and the water added".
  // With one name, `k > 0` keeps `last` false and no separator appears.
  for (std::size_t k = 0; k < present.size(); ++k) {
    const bool last = k + 1 == present.size() && k > 0;
    const char* sepEn = k == 0 ? "" : last ? " and " : ", ";
    const char* sepIt = k == 0 ? "" : last ? " e " : ", ";
    english += sepEn + std::string(present[k]->english);
    italian += sepIt + std::string(present[k]->italian);
  }
  // Both texts go through `keptText` before they are paired.
  return {keptText("The dilution cannot be calculated from these values together (" + english +
                   "): enter two of them only"),
          keptText("La diluizione non si può calcolare da questi valori insieme (" + italian +
                   "): inseriscine solo due")};
}

namespace text {
// The dilution's own message when no molar mass is given, with Italian worded apart from
// `messageText`'s `NoMolarMass`.
const Bilingual diluteNoMolarMass{
    "Before diluting enter a formula or its molecular mass in previous section",
    "Prima di eseguire una diluizione inserisci la Formula del soluto o il suo Peso molare "
    "nella sezione precedente"};
// Same English as `mixNoMolarMass` below; only the Italian wording differs.
const Bilingual mixNoMolarMassMass{
    "Before mixing enter a formula or its molecular mass in previous section",
    "Per poter eseguire una miscelazione devi prima inserire la Formula del soluto o il suo "
    "peso molare nella sezione precedente"};
const Bilingual mixNoMolarMass{
    "Before mixing enter a formula or its molecular mass in previous section",
    "Prima di eseguire una miscelazione devi inserire la Formula del soluto o il suo peso "
    "molare nella sezione precedente"};
// The mixer's Solution 1 is the solution above, so with no concentration there is nothing to mix.
const Bilingual mixNoConcentration{
    "No solution to mix. Enter Concentration in previous section",
    "Non ci sono soluzioni da miscelare. Inserisci una Concentrazione nella sezione "
    "precedente"};
// Solution 1 needs an amount, either its volume or its mass.
const Bilingual mixNoVolume{
    "No solution to mix. Enter a volume (or mass) in 'Solution 1' section",
    "Non ci sono soluzioni da miscelare. Inserisci un Volume (o una massa) nella sezione "
    "'Soluzione 1'"};

// Shown where a result falls outside the range a double holds, and its box stays empty.
const Bilingual beyondRange{"Out of range: box left empty", "Fuori scala: casella vuota"};

// The Italian title counts the remaining values as three.
const Bilingual frameDilution{"A - Dilution - Enter 2 values and calculate remaining ones",
                              "A - Diluisci - Inserisci due valori e calcola i rimanenti tre"};
const Bilingual frameInitial{"Initial Volume (or mass)", "Volume iniziale (o massa)"};
const Bilingual frameFinalDensity{"Final Density", "Densità finale"};
const Bilingual frameFinal{"Final Volume (or mass)", "Volume finale (o massa)"};
const Bilingual frameFinalConc{"Final Concentration", "Concentrazione finale"};
// The English caption ends with a space; the Italian does not.
const Bilingual frameWater{"Water added ", "Acqua aggiunta"};
const Bilingual calculate{"Calculate", "Calcola"};
// The Italian caption for Clear is the short, lower-case "canc".
const Bilingual clear{"Clear", "canc"};
const Bilingual frameMixer{"B - Mixer", "B - Miscela"};
const Bilingual frameSolution1{"Solution 1", "Soluzione 1"};
const Bilingual frameSolution2{"Solution 2", "Soluzione 2"};
const Bilingual frameMix{"Solution 1 + 2", "Soluzione 1 + 2"};

// A short word for a value that cannot be calculated.
const char* const uncalculable = "uncalc.";
// One caption for each of the `kindCount` kinds: the sign, a run of spaces, then the unit. Mole
// fraction (X) has no unit.
const char* const kindCaptions[kindCount] = {
    "M =                          mol/L", "C =                          g/L",
    "w/w =                        %", "m =                         mol/kg", "X ="};
// The same signs as `kindCaptions`, without their units.
const char* const unitCaptions[kindCount] = {"M =", "C =", "w/w =", "m =", "X ="};
// Starts as molarity, with trailing spaces.
const char* const unitCaptionAtStart = "M =  ";
// The initial and final labels below differ only in how many spaces stand between the sign and the
// unit.
const char* const volumeLabelInitial = "V =                        L";
const char* const massLabelInitial = "mass =                        kg";
const char* const volumeLabelFinal = "V =                      L";
const char* const massLabelFinal = "mass =                      kg";
// The mass unit alone, without the "mass =" sign.
const char* const gramsLabel = "g";
// Begins with a space so that it stands apart from the text before it.
const char* const densityUnitLabel = " g/mL";
// The density labels differ only in how many spaces lie between "d =" and "g/mL".
const char* const density2Label = "d =                    g/mL";
const char* const mixDensityLabel = "d =                g/mL";
const char* const densityTip = "Density";
}  // namespace text

}  // namespace ionvestra::dilution
