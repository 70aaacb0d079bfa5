#include "acidbase/acidbase_text.h"

namespace ionvestra::acidbase::text {

Bilingual errorMessage(Error error) {
  switch (error) {
    case Error::None:
      break;
    case Error::ConcentrationNotPositive:
      return {"Initial Concentration can't be null or negative",
              "La concentrazione iniziale non può essere nulla o negativa"};
    case Error::TypeMismatch:
      return {"Acid type doesn't match with the number of constants entered. Select right type or "
              "correct the values of ionization constants.",
              "Il numero di costanti introdotte non è corretto per il tipo di acido selezionato. "
              "Seleziona il giusto tipo di acido o correggi i valori delle costanti di "
              "ionizzazione."};
    case Error::DiproticSecondMissing:
      return {"You select a diprotic acid or base. Enter a value for the second ionization "
              "constant.",
              "Hai selezionato una acido o una base diprotici. Inserisci un valore per la seconda "
              "costante di ionizzazione"};
    case Error::TriproticFirstMissing:
      return {"You select a triprotic acid or base. Enter a value for the first ionization "
              "constant.",
              "Hai selezionato una acido o una base triprotici. Inserisci un valore per la prima "
              "costante di ionizzazione"};
    case Error::TriproticSecondMissing:
      return {"You select a triprotic acid or base. Enter a value for the second ionization "
              "constant.",
              "Hai selezionato una acido o una base triprotici. Inserisci un valore per la seconda "
              "costante di ionizzazione"};
    case Error::TriproticThirdMissing:
      return {"You select a triprotic acid or base. Enter a value for the third ionization "
              "constant.",
              "Hai selezionato una acido o una base triprotici. Inserisci un valore per la terza "
              "costante di ionizzazione"};
    case Error::TetraproticFirstMissing:
      return {"You select a tetraprotic acid or base. Enter a value for the first ionization "
              "constant.",
              "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la prima "
              "costante di ionizzazione"};
    case Error::TetraproticSecondMissing:
      return {"You select a tetraprotic acid or base. Enter a value for the second ionization "
              "constant.",
              "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la "
              "seconda costante di ionizzazione"};
    case Error::TetraproticThirdMissing:
      return {"You select a tetraprotic acid or base. Enter a value for the third ionization "
              "constant.",
              "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la terza "
              "costante di ionizzazione"};
    case Error::TetraproticFourthMissing:
      return {"You select a tetraprotic acid or base. Enter a value for the fourth ionization "
              "constant.",
              "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la "
              "quarta costante di ionizzazione"};
  }
  return {"", ""};
}

const char* const frameKind = "1 - Select Acid or Base";
const char* const frameType = "2 - Select type";
const char* const frameConcentration = "3 - Enter Concentration";
const char* const frameConstants = "4 - Enter K (or pK) for weak species or Select from list";
const char* const frameCalculate = "5 - Calculate equilibrium concentrations and pH";
const char* const acid = "Acid";
const char* const base = "Base";
const char* const monoprotic = "monoprotic";
const char* const diprotic = "diprotic";
const char* const triprotic = "triprotic";
const char* const tetraprotic = "tetraprotic";
const char* const calculate = "Calculate";
const char* const clearAll = "Clear All";
const char* const clearAllTip = "Clear all values";
const char* const clearRowTip = "Clear values";
const char* const strongNote =
    "Enter nothing for monoprotic strong acids and bases.         K1 = 0 and k2 <> 0 for strong "
    "diprotic acid or base. You can add new acids/bases to list or modify pk values editing "
    "'pka.txt' and 'pkb.txt' files.";

}  // namespace ionvestra::acidbase::text
