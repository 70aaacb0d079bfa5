#include "dilution/dilution_text.h"

#include "common/number_range.h"

namespace ionvestra::dilution {

Bilingual noticeText(NoSolution why) {
  switch (why) {
    case NoSolution::none:
      break;
    case NoSolution::tooConcentrated:
      return {"No solution is this concentrated", "Nessuna soluzione così concentrata"};
    case NoSolution::raisedByAddingWater:
      return {"Adding water cannot raise a concentration",
              "L'acqua aggiunta non alza la concentrazione"};
    case NoSolution::loweredByTakingWater:
      return {"Taking water away cannot lower a concentration",
              "Togliere acqua non abbassa la concentrazione"};
    case NoSolution::waterTakenBeyond:
      return {"More water taken away than the solution holds",
              "Tolta più acqua di quanta ce ne sia"};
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

namespace {
// The dilution's message for a solution that cannot be, by why.
Bilingual noSolutionMessage(NoSolution why) {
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
  return {"The dilution cannot be calculated: no solution is this concentrated (above 100 % w/w "
          "or the pure solute)",
          "La diluizione non si può calcolare: nessuna soluzione è così concentrata (oltre il "
          "100 % in peso o il soluto puro)"};
}
}  // namespace

Bilingual messageText(Error error, NoSolution why) {
  switch (error) {
    case Error::None:
      return {"", ""};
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
    case Error::NoSuchSolution:
    case Error::NoSuchResult:
      return noSolutionMessage(why);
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

namespace text {
const Bilingual diluteNoMolarMass{
    "Before diluting enter a formula or its molecular mass in previous section",
    "Prima di eseguire una diluizione inserisci la Formula del soluto o il suo Peso molare "
    "nella sezione precedente"};
const Bilingual mixNoMolarMassMass{
    "Before mixing enter a formula or its molecular mass in previous section",
    "Per poter eseguire una miscelazione devi prima inserire la Formula del soluto o il suo "
    "peso molare nella sezione precedente"};
const Bilingual mixNoMolarMass{
    "Before mixing enter a formula or its molecular mass in previous section",
    "Prima di eseguire una miscelazione devi inserire la Formula del soluto o il suo peso "
    "molare nella sezione precedente"};
const Bilingual mixNoConcentration{
    "No solution to mix. Enter Concentration in previous section",
    "Non ci sono soluzioni da miscelare. Inserisci una Concentrazione nella sezione "
    "precedente"};
const Bilingual mixNoVolume{
    "No solution to mix. Enter a volume (or mass) in 'Solution 1' section",
    "Non ci sono soluzioni da miscelare. Inserisci un Volume (o una massa) nella sezione "
    "'Soluzione 1'"};

const Bilingual beyondRange{"Out of range: box left empty", "Fuori scala: casella vuota"};

const Bilingual frameDilution{"A - Dilution - Enter 2 values and calculate remaining ones",
                              "A - Diluisci - Inserisci due valori e calcola i rimanenti tre"};
const Bilingual frameInitial{"Initial Volume (or mass)", "Volume iniziale (o massa)"};
const Bilingual frameFinalDensity{"Final Density", "Densità finale"};
const Bilingual frameFinal{"Final Volume (or mass)", "Volume finale (o massa)"};
const Bilingual frameFinalConc{"Final Concentration", "Concentrazione finale"};
const Bilingual frameWater{"Water added ", "Acqua aggiunta"};
const Bilingual calculate{"Calculate", "Calcola"};
const Bilingual clear{"Clear", "canc"};
const Bilingual frameMixer{"B - Mixer", "B - Miscela"};
const Bilingual frameSolution1{"Solution 1", "Soluzione 1"};
const Bilingual frameSolution2{"Solution 2", "Soluzione 2"};
const Bilingual frameMix{"Solution 1 + 2", "Soluzione 1 + 2"};

const char* const uncalculable = "uncalc.";
const char* const kindCaptions[kindCount] = {
    "M =                          mol/L", "C =                          g/L",
    "w/w =                        %", "m =                         mol/kg", "X ="};
const char* const unitCaptions[kindCount] = {"M =", "C =", "w/w =", "m =", "X ="};
const char* const unitCaptionAtStart = "M =  ";
const char* const volumeLabelInitial = "V =                        L";
const char* const massLabelInitial = "mass =                        kg";
const char* const volumeLabelFinal = "V =                      L";
const char* const massLabelFinal = "mass =                      kg";
const char* const gramsLabel = "g";
const char* const densityUnitLabel = " g/mL";
const char* const density2Label = "d =                    g/mL";
const char* const mixDensityLabel = "d =                g/mL";
const char* const densityTip = "Density";
}  // namespace text

}  // namespace ionvestra::dilution
