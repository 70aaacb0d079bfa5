/*
 * Builds the Titration tab's user-visible strings. It turns each Error into a pair of English and
 * Italian messages, builds the header over the result columns for one to four protons, builds the
 * CR LF help text and the captions of the constant rows, and defines the fixed frame, option, list
 * and plot captions. Messages that quote a range pass their text to withNamedRange or
 * withNormalRange with the bounds it quotes. The other messages are fixed literals or shared
 * messages from constant_entry.h. Caption widths come from runs of blanks, so the boxes and
 * columns laid over them depend on these exact counts.
 */
#include "titration/titration_text.h"

#include "common/constant_entry.h"
#include "common/number_range.h"
#include "titration/titration.h"

namespace ionvestra::titration {

namespace {
// n spaces. Captions and the result header are padded with it, so changing a count moves text
// relative to the widgets laid over it.
std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Volumes in mL whose litres a double holds with every digit.
const char* withVolumeRange(const char* text) {
  // Both bounds are handed to withNamedRange in millilitres, the unit the volume messages quote:
  // the lower one is normalLowest scaled by 1000, the upper one largestDouble.
  return withNamedRange(text, normalLowest * 1000, largestDouble);
}
}  // namespace

// Each enumerator has its own case. The return after the switch covers a value outside the listed
// enumerators with the same empty pair as None.
Bilingual messageText(Error error) {
  switch (error) {
    case Error::None:
      return {"", ""};
    // Its own literal, unlike the next two cases, which reuse the messages shared with the other
    // tabs.
    case Error::ConcentrationNotPositive:
      return {"Initial Concentration of Analyte and Tritant can't be null or negative",
              "La concentrazione iniziale dell'Analita e del Titolante non può essere nulla o "
              "negativa"};
    case Error::ConcentrationTooLarge:
      return valueTooLargeMessage;
    case Error::ConcentrationOutOfRange:
      return concentrationOutOfRangeMessage;
    case Error::ResultOutOfRange:
      // The bounds here are the normal range of the [H+] or [OH-] concentrations in mol/L, not a
      // volume range.
      return {withNormalRange("[H+] or [OH-] at a point of the titration is beyond the largest "
                              "value this program can calculate with (about {high} mol/L): "
                              "every pH box is left empty, and no curve is drawn."),
              withNormalRange("[H+] o [OH-] in un punto della titolazione supera il valore più "
                              "grande con cui il programma può calcolare (circa {high} mol/L): "
                              "tutte le caselle del pH restano vuote, e la curva non è "
                              "disegnata.")};
    case Error::VolumeTooLarge:
      return {withVolumeRange("The Volume of the Analyte is too large to calculate with: it is "
                              "out of the range this program can calculate with (about {low} to "
                              "{high} mL). Check the value entered!"),
              withVolumeRange("Il Volume dell'Analita è troppo grande per il calcolo: è fuori "
                              "dall'intervallo con cui il programma può calcolare (da circa "
                              "{low} a {high} mL). Controlla il valore inserito!")};
    case Error::VolumeOutOfRange:
      // Its litres a normal double, as every volume computed with.
      return {withVolumeRange("The Volume of the Analyte is out of the range this program can "
                              "calculate with (about {low} to {high} mL). Check the value "
                              "entered!"),
              withVolumeRange("Il Volume dell'Analita è fuori dall'intervallo con cui il "
                              "programma può calcolare (da circa {low} a {high} mL). Controlla "
                              "il valore inserito!")};
    case Error::VolumeNotPositive:
      return {"Enter Volume of the solution to be titolated (Analyte)",
              "Inserisci il Volume della soluzione da titolare (Analita)"};
    case Error::DiproticConstantsMissing:
      return {"Enter ionization constants of the weak acid (ka1 - ka2).",
              "Inserisci le costanti di ionizzazione dell'acido debole (ka1 - ka2)."};
    case Error::TriproticConstantsMissing:
      return {"Enter ionization constants of the weak acid (ka1 - ka2 - ka3).",
              "Inserisci le costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3)."};
    case Error::TetraproticConstantsMissing:
      return {"Enter ionization constants of the weak acid (ka1 - ka2 - ka3 - ka4).",
              "Inserisci le costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3 - ka4)."};
    case Error::NegativeConstant:
      return negativeConstantMessage;
    case Error::ConstantOutOfRange:
      return constantOutOfRangeMessage;
    case Error::TitrantVolumeOutOfRange:
      // Each volume a normal double in litres and in the millilitres shown.
      return {withVolumeRange("The volumes of Titrant are out of the range this program can "
                              "calculate with (about {low} to {high} mL). Check the "
                              "concentrations entered!"),
              withVolumeRange("I volumi di Titolante sono fuori dall'intervallo con cui il "
                              "programma può calcolare (da circa {low} a {high} mL). Controlla "
                              "le concentrazioni inserite!")};
    case Error::NoSolution:
      return noPhMessage;
    case Error::CurveOutOfRange:
      // The range of the final volume, the volume shown last, as drawable
      // tells it.
      return {withNamedRange("The titration curve cannot be drawn: its final volume of Titrant "
                             "is out of the range the drawing can show (about {low} to {high} "
                             "mL). The pH values and the volumes shown are calculated.",
                             curveSmallestFinalMl, curveLargestFinalMl),
              withNamedRange("La curva di titolazione non può essere disegnata: il suo volume "
                             "finale di Titolante è fuori dall'intervallo che il disegno può "
                             "mostrare (da circa {low} a {high} mL). I valori di pH e i volumi "
                             "mostrati sono calcolati.",
                             curveSmallestFinalMl, curveLargestFinalMl)};
  }
  return {"", ""};
}

// protons must be 1..4 because it indexes tail. Worked for protons 2 in English: " initial", 7
// blanks, "1°", 10 blanks, "2°", 34 blanks, "final". Each extra step adds 10 blanks, its digit and
// the degree sign, while the tail drops by 13.
std::string resultHeader(int protons, bool english) {
  // The step numbers stand over their columns; the last run of blanks
  // keeps "final" over the last column whatever the count.
  static constexpr int tail[] = {47, 34, 21, 8};
  // " initial" has a leading space so that it is 8 characters, as long as "iniziale", and "1°"
  // starts in the same column in both languages.
  std::string h = english ? " initial" : "iniziale";
  h += blanks(7) + "1\u00b0";
  for (int k = 2; k <= protons; ++k) h += blanks(10) + std::to_string(k) + "\u00b0";
  h += blanks(tail[protons - 1]);
  h += english ? "final" : "finale";
  return h;
}

std::string helpText(bool english) {
  const char* const crlf = "\r\n";
  if (english) {
    // The chain starts from blanks(30), a std::string, so every following + appends to a string.
    // Starting it from two literals would add pointers and not compile. The title is indented 30
    // spaces, and blank lines set off the paragraphs.
    return blanks(30) + "Acid-Base Titration" + crlf + crlf + crlf +
           "Enter concentration as decimal number (0.053) or as exponential number (5.3e-2 this "
           "means 5.3 x 10^-2, that is 0.053)" +
           crlf + crlf + "For strong monoprotic acid leave its constant of ionization (k1) blank" +
           crlf + "For strong  base leave its constant of ionization (kb) blank" + crlf +
           "For weak  acid or base enter k or pk (or select it from list)" + crlf;
  }
  return blanks(30) + "Titolazione Acido-Base" + crlf + crlf + crlf +
         "Scrivi la concentrazione come numero decimale (ex 0.053) o come numero esponenziale (ex "
         "5.3e-2 equivalente a 5.3 x 10^-2, cioè 0.053)" +
         crlf + crlf +
         "Per gli acidi monoprotici forti lascia in bianco la costante di ionizzazione (k1)" +
         crlf + "Per le basi forti lascia in bianco la costante di ionizzazione  (kb)" + crlf +
         "Per acidi e basi deboli inserisci k o pk (o selezionali dal menù a discesa)" + crlf;
}

// Worked for step 3: "Ka3  =", 18 blanks, "10", 12 blanks, "or   pKa3 = ". The two blank runs are
// where the mantissa and the power-of-ten boxes sit.
std::string acidRowCaption(int step) {
  const std::string k = std::to_string(step);
  return "Ka" + k + "  =" + blanks(18) + "10" + blanks(12) + "or   pKa" + k + " = ";
}

std::string baseRowCaption() {
  // "Kb  =" is one character shorter than "Ka1  =", so 19 blanks instead of 18 put "10" in the
  // same column as in the acid rows.
  return "Kb  =" + blanks(19) + "10" + blanks(12) + "or   pKb = ";
}

namespace text {
const Bilingual frameAcidType{"1 - Select type of Acid", "1 - Seleziona il tipo di Acido"};
const Bilingual frameAnalyte{"2 - Analyte", "2 - Analita"};
const Bilingual frameTitrant{"3 -Titrant", "3 - Titolante"};
const Bilingual frameResults{"4 - pH values and mL of titrant added at Equivalent Points",
                             "4 - pH e mL di titolante aggiunto ai Punti di Equivalenza"};
const Bilingual acid{"Acid", "Acido"};
const Bilingual selectAcid{"Select Acid", "Seleziona un Acido"};
const Bilingual selectBase{"Select Base", "Seleziona una Base"};
// A fixed literal, not built by resultHeader. Its blank runs differ between the languages so that
// "final" and "finale" end at about the same place.
const Bilingual initialHeader{
    " initial       1\u00b0                                                final",
    "iniziale       1\u00b0                                              finale"};
const Bilingual calculateTip{"Calculate and draw the titration curve",
                             "Calcola e disegna la curva di titolazione"};
const Bilingual helpTip{"Help", "Aiuto"};
// Only the Bilingual captions have an Italian text; from here on each caption is a single literal
// used in both languages.
const char* const base = "Base";
const char* const typeCaptions[4] = {"HA", "H2A", "H3 A", "H4A"};
// The blank runs leave room for the concentration box. The titrant captions carry a longer run
// than the analyte's because their boxes sit further right.
const char* const acidConcentrationAnalyte = "Ca =                  mol/L";
const char* const baseConcentrationAnalyte = "Cb =                  mol/L";
const char* const baseConcentrationTitrant = "Cb =                               mol/L";
const char* const acidConcentrationTitrant = "Ca =                               mol/L";
const char* const volume = "V=              mL";
const char* const plotPH = "pH";
const char* const plotMl = "mL";
const char* const plotTitrant = "titrant";
}  // namespace text

}  // namespace ionvestra::titration
