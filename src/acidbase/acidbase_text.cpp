/*
 * Holds every text the pH Acid-Base tab shows: the message for each failed input check, the frame
 * and button captions, the plain labels, and the species names beside the result rows. Messages
 * and captions are English and Italian pairs, English first; some messages are shared ones reused
 * from the constant-entry texts rather than spelled out here. The species arrays are read by
 * position, so their order has to match the order of the tab's picture label arrays.
 */
#include "acidbase/acidbase_text.h"

#include "common/constant_entry.h"

namespace ionvestra::acidbase::text {

// Each failing check maps to one fixed pair. Cases that return pass no values, so the text never
// names the box or the number that failed.
Bilingual errorMessage(Error error) {
  switch (error) {
    // Breaks out to the empty pair at the end, because a passing check has nothing to report.
    case Error::None:
      break;
    case Error::ConcentrationNotPositive:
      return {"Initial Concentration can't be null or negative",
              "La concentrazione iniziale non può essere nulla o negativa"};
    case Error::ConcentrationTooLarge:
      // These three shared messages, and the two constant messages below, are the same texts the
      // other tabs use for their constant entries.
      return valueTooLargeMessage;
    case Error::ConcentrationOutOfRange:
      return concentrationOutOfRangeMessage;
    case Error::TypeMismatch:
      return {
          "Acid type doesn't match with the number of constants entered. Select right type or "
          "correct the values of ionization constants.",
          "Il numero di costanti introdotte non è corretto per il tipo di acido selezionato. "
          "Seleziona il giusto tipo di acido o correggi i valori delle costanti di "
          "ionizzazione."};
    case Error::NegativeConstant:
      return negativeConstantMessage;
    case Error::ConstantOutOfRange:
      return constantOutOfRangeMessage;
    // There is one case per position and type, and no monoprotic or diprotic first-constant case.
    // A blank K1 there is taken as a strong species or a strong first step, so it is not an error.
    case Error::DiproticSecondMissing:
      return {
          "You select a diprotic acid or base. Enter a value for the second ionization "
          "constant.",
          "Hai selezionato una acido o una base diprotici. Inserisci un valore per la seconda "
          "costante di ionizzazione"};
    case Error::TriproticFirstMissing:
      return {
          "You select a triprotic acid or base. Enter a value for the first ionization "
          "constant.",
          "Hai selezionato una acido o una base triprotici. Inserisci un valore per la prima "
          "costante di ionizzazione"};
    case Error::TriproticSecondMissing:
      return {
          "You select a triprotic acid or base. Enter a value for the second ionization "
          "constant.",
          "Hai selezionato una acido o una base triprotici. Inserisci un valore per la seconda "
          "costante di ionizzazione"};
    case Error::TriproticThirdMissing:
      return {
          "You select a triprotic acid or base. Enter a value for the third ionization "
          "constant.",
          "Hai selezionato una acido o una base triprotici. Inserisci un valore per la terza "
          "costante di ionizzazione"};
    case Error::TetraproticFirstMissing:
      return {
          "You select a tetraprotic acid or base. Enter a value for the first ionization "
          "constant.",
          "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la prima "
          "costante di ionizzazione"};
    case Error::TetraproticSecondMissing:
      return {
          "You select a tetraprotic acid or base. Enter a value for the second ionization "
          "constant.",
          "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la "
          "seconda costante di ionizzazione"};
    case Error::TetraproticThirdMissing:
      return {
          "You select a tetraprotic acid or base. Enter a value for the third ionization "
          "constant.",
          "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la terza "
          "costante di ionizzazione"};
    case Error::TetraproticFourthMissing:
      return {
          "You select a tetraprotic acid or base. Enter a value for the fourth ionization "
          "constant.",
          "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la "
          "quarta costante di ionizzazione"};
  }
  // Reached by Error::None and by any value outside the enum. Callers get two empty strings and no
  // other signal that nothing is wrong.
  return {"", ""};
}

// The leading digits give the order in which the user works through the tab, not the order of the
// frames' names: frameKind captions Frame2 and frameConcentration captions Frame1.
const Bilingual frameKind = {"1 - Select Acid or Base", "1 - Scegli Acido o Base"};
const Bilingual frameType = {"2 - Select type", "2 - Seleziona il tipo"};
const Bilingual frameConcentration = {"3 - Enter Concentration", "3 - Inserisci la Concentrazione"};
const Bilingual frameConstants = {
    "4 - Enter K (or pK) for weak species or Select from list",
    "4 - Scrivi la K (o il pK) per gli elettroliti deboli o seleziona da lista"};
const Bilingual frameCalculate = {"5 - Calculate equilibrium concentrations and pH",
                                  "5 - Calcola il pH e le concentrazioni di equilibrio"};
const Bilingual acid = {"Acid", "Acido"};
const Bilingual monoprotic = {"monoprotic", "monoprotico"};
const Bilingual diprotic = {"diprotic", "diprotico"};
const Bilingual triprotic = {"triprotic", "triprotico"};
const Bilingual tetraprotic = {"tetraprotic", "tetraprotico"};
const Bilingual calculate = {"Calculate", "Calcola"};
const Bilingual clearAll = {"Clear All", "Pulisci"};
const Bilingual strongNote = {
    "Enter nothing for monoprotic strong acids and bases.         K1 = 0 and k2 <> 0 for strong "
    "diprotic acid or base. You can add new acids/bases to list or modify pk values editing "
    "'pka.txt' and 'pkb.txt' files.",
    "Non scrivere nulla per gli acidi e la basi forti. K1 = 0 and K2 <> 0 per un acido (o base) "
    "forte diprotico. Puoi aggiungere altri acidi/basi alla lista o modificare i valori di pK "
    "editando i file 'pka.txt' e 'pkb.txt'."};
const Bilingual selectAcid = {"Select Acid", "Seleziona un Acido"};
const Bilingual selectBase = {"Select Base", "Seleziona una Base"};

// These strings have no Italian form and stay the same whatever the language flag says.
const char* const base = "Base";
const char* const clearAllTip = "Clear all values";
const char* const clearRowTip = "Clear values";
const char* const times10 = "x 10";
const char* const molPerLitre = "mol/L";
const char* const constantRow = "K   =                   x 10                  or       pK   = ";
const char* const hydrogenLabel = "[H   ] =";
const char* const pHLabel = "pH    =";

// The acids come first, one entry per step count, then the bases. For example, a diprotic base's
// undissociated species is index 5, "B(OH)2".
const std::array<const char*, 8> undissociated = {"HA",  "H2A",    "H3A",    "H4A",
                                                  "BOH", "B(OH)2", "B(OH)3", "B(OH)4"};
const std::array<const char*, 8> firstIon = {"A^-", "HA^-",  "H2A^-",    "H3A^-",
                                             "B^+", "BOH^+", "B(OH)2^+", "B(OH)3^+"};
// A species with fewer steps has no second ion, so this array holds three entries per kind, for
// two to four steps. For example, a triprotic acid's second ion is index 1, "HA^2-", and a
// triprotic base's is index 4, "BOH^2+".
const std::array<const char*, 6> secondIon = {"A^2-", "HA^2-",  "H2A^2-",
                                              "B^2+", "BOH^2+", "B(OH)2^2+"};
// Only triprotic and tetraprotic species have a third ion, and only tetraprotic ones have a
// fourth, so these arrays hold two entries and one entry per kind.
const std::array<const char*, 4> thirdIon = {"A^3-", "HA^3-", "B^3+", "BOH^3+"};
const std::array<const char*, 2> fourthIon = {"A^4-", "B^4+"};

}  // namespace ionvestra::acidbase::text
