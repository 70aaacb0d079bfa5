/*
 * Maps each Calculate check result to its English and Italian message, and holds the tab's design
 * captions. messageText is a switch over Error that returns a Bilingual pair, English first and
 * Italian second. Several cases return common messages from the constant-entry header instead of
 * texts of their own. The captions in text are fixed objects read when the tab is built and, for
 * the Bilingual ones, again when start-up applies the Italian setting.
 */
#include "hydrolysis/hydrolysis_text.h"

#include "common/constant_entry.h"

namespace ionvestra::hydrolysis {

// Every enumerator has its own case and there is no default, so compiler warnings can flag a new
// Error left without a case here, while the call still falls through to the empty pair at the end.
Bilingual messageText(Error error) {
  switch (error) {
    // None has no message, and both of its texts are empty.
    case Error::None:
      return {"", ""};
    case Error::ConcentrationNotPositive:
      return {"Initial Concentration can't be null or negative",
              "La concentrazione iniziale non può essere nulla o negativa"};
    // This case, and the ones for a negative or out-of-range constant, for no solution and for a
    // result out of range, return common messages, so changing their wording changes every place
    // that uses them.
    case Error::ConcentrationTooLarge:
      return valueTooLargeMessage;
    case Error::ConcentrationOutOfRange:
      return concentrationOutOfRangeMessage;
    // Acid hydrolysis needs only the base's Kb, so this message names just the weak base.
    case Error::AcidHydrolysisKbMissing:
      return {
          "You select an acid Hydrolysis (a Salt made of a strong acid and a weak base). "
          "Enter ionization constant of the weak base (kb).",
          "Hai selezionato un'Idrolisi Acida (un sale generato da un acido forte ed una base "
          "debole). Inserisci la costante di ionizzazione della base debole (kb)."};
    case Error::WeakBaseKbMissing:
      return {
          "You select a Salt made of a weak base. Enter ionization constant of the weak base "
          "(kb).",
          "Hai selezionato un Sale formato da una base debole. Inserisci la costante di "
          "ionizzazione della base debole (kb)."};
    // Same English text as WeakBaseKbMissing; the Italian differs only by its lower-case first
    // letter.
    case Error::WeakBaseKbMissingHA:
      return {
          "You select a Salt made of a weak base. Enter ionization constant of the weak base "
          "(kb).",
          "hai selezionato un Sale formato da una base debole. Inserisci la costante di "
          "ionizzazione della base debole (kb)."};
    // The Ka messages grow with the acid's protons: ka1 for monoprotic, up to ka1 to ka4 for
    // tetraprotic, matching the tab's Ka rows 1..4.
    case Error::MonoproticKaMissing:
      return {
          "You select a Salt made of a weak monoprotic acid. Enter ionization constant of the "
          "weak acid (ka1).",
          "Hai selezionato un Sale formato da un acido debole monoprotico. Inserisci la "
          "costante di ionizzazione dell'acido debole (ka1)."};
    case Error::DiproticKaMissing:
      return {
          "You select a Salt made of a weak diprotic acid. Enter ionization constants of the "
          "weak acid (ka1 and ka2).",
          "Hai selezionato un Sale formato da un acido debole diprotico. Inserisci le costanti "
          "di ionizzazione dell'acido debole (ka1 e ka2)."};
    case Error::TriproticKaMissing:
      return {
          "You select a Hydrolysis of a Salt made of a weak triprotic acid. Enter ionization "
          "constants of the weak acid (ka1 - ka2 - ka3).",
          "Hai selezionato un sale formato da un acido debole triprotico. Inserisci le "
          "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3)."};
    // Same English text as TriproticKaMissing; the Italian differs only by the capital S of Sale.
    case Error::TriproticKaMissingHA2:
      return {
          "You select a Hydrolysis of a Salt made of a weak triprotic acid. Enter ionization "
          "constants of the weak acid (ka1 - ka2 - ka3).",
          "Hai selezionato un Sale formato da un acido debole triprotico. Inserisci le "
          "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3)."};
    case Error::TetraproticKaMissing:
      return {
          "You select a Hydrolysis of a Salt made of a weak tetraprotic acid. Enter "
          "ionization constants of the weak acid (ka1 - ka2 - ka3 - ka4).",
          "Hai selezionato un sale formato da un acido debole tetraprotico. Inserisci le "
          "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3 - ka4)."};
    case Error::NegativeConstant:
      return negativeConstantMessage;
    case Error::ConstantOutOfRange:
      return constantOutOfRangeMessage;
    case Error::NoSolution:
      return noPhMessage;
    case Error::ResultOutOfRange:
      return resultBeyondRangeMessage;
  }
  // Reached only when error holds a value outside the listed enumerators, for example one cast
  // from an integer, and gives the same empty pair as None.
  return {"", ""};
}

namespace text {
// The numbers in the frame captions give the order of use: salt type 1, concentration 2, anion 3,
// constants 4 and results 5.
const Bilingual frameSaltType = {"1 - Select type of salt", "1 - Seleziona il tipo di Sale"};
const Bilingual strongAcidWeakBase = {"Strong Acid /  Weak Base", "Acido forte / Base debole"};
const Bilingual weakAcidStrongBase = {"Weak Acid /  Strong Base", "Acido debole / Base forte"};
const Bilingual weakAcidWeakBase = {"Weak Acid /  Weak Base", "Acido debole / Base debole"};
const Bilingual frameConcentration = {"2 - Enter Salt Concentration",
                                      "2 - Scrivi la Concentrazione"};
const Bilingual clearAll = {"Clear All", "Pulisci"};
const Bilingual frameConstants = {
    "4 - Enter Constants of Ionization or pK (or select from list)",
    "4 - Inserisci le costanti di ionizzazione o i pK (o seleziona da lista)"};
const Bilingual frameAnion = {"3 - Select type of Anion", "3 - Seleziona il tipo di Anione"};
const Bilingual ampholytes = {"Ampholytes (Acid Salts)", "  Anfoliti  (Sali acidi)"};
const Bilingual frameResults = {"5 - Calculate equilibrium concentrations and pH",
                                "5 - Calcola le concentrazioni di equilibrio e il pH"};
const Bilingual selectAcid = {"Select Acid", "Seleziona un Acido"};
const Bilingual selectBase = {"Select Base", "Seleziona una Base"};
// Plain strings stay English under both settings, because start-up changes only the Bilingual
// captions.
const char* const times10 = "x 10";
const char* const molPerLitre = "mol/L";
const char* const clearAllTip = "Clear all values";
// The runs of spaces are part of the caption, so changing how many there are moves where Kb, x10
// and pKb fall along the row.
const char* const kbRow = "Kb   =                        x10                   or     pKb    = ";
const char* const kaRow = "Ka    =                        x10                  or     pKa    = ";
const char* const clearRow = "C";
const char* const clearRowTip = "Clear Values";
// The gap inside the brackets leaves room for the raised plus sign that Label39 supplies.
const char* const hydrogenLabel = "[H   ] =";
const char* const pHLabel = "pH    =";
}  // namespace text

}  // namespace ionvestra::hydrolysis
