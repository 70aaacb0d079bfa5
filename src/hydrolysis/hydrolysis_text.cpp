#include "hydrolysis/hydrolysis_text.h"

namespace ionvestra::hydrolysis {

Bilingual messageText(Error error) {
  switch (error) {
    case Error::None:
      return {"", ""};
    case Error::ConcentrationNotPositive:
      return {"Initial Concentration can't be null or negative",
              "La concentrazione iniziale non può essere nulla o negativa"};
    case Error::AcidHydrolysisKbMissing:
      return {"You select an acid Hydrolysis (a Salt made of a strong acid and a weak base). "
              "Enter ionization constant of the weak base (kb).",
              "Hai selezionato un'Idrolisi Acida (un sale generato da un acido forte ed una base "
              "debole). Inserisci la costante di ionizzazione della base debole (kb)."};
    case Error::WeakBaseKbMissing:
      return {"You select a Salt made of a weak base. Enter ionization constant of the weak base "
              "(kb).",
              "Hai selezionato un Sale formato da una base debole. Inserisci la costante di "
              "ionizzazione della base debole (kb)."};
    case Error::WeakBaseKbMissingHA:
      return {"You select a Salt made of a weak base. Enter ionization constant of the weak base "
              "(kb).",
              "hai selezionato un Sale formato da una base debole. Inserisci la costante di "
              "ionizzazione della base debole (kb)."};
    case Error::MonoproticKaMissing:
      return {"You select a Salt made of a weak monoprotic acid. Enter ionization constant of the "
              "weak acid (ka1).",
              "Hai selezionato un Sale formato da un acido debole monoprotico. Inserisci la "
              "costante di ionizzazione dell'acido debole (ka1)."};
    case Error::DiproticKaMissing:
      return {"You select a Salt made of a weak diprotic acid. Enter ionization constants of the "
              "weak acid (ka1 and ka2).",
              "Hai selezionato un Sale formato da un acido debole diprotico. Inserisci le costanti "
              "di ionizzazione dell'acido debole (ka1 e ka2)."};
    case Error::TriproticKaMissing:
      return {"You select a Hydrolysis of a Salt made of a weak triprotic acid. Enter ionization "
              "constants of the weak acid (ka1 - ka2 - ka3).",
              "Hai selezionato un sale formato da un acido debole triprotico. Inserisci le "
              "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3)."};
    case Error::TriproticKaMissingHA2:
      return {"You select a Hydrolysis of a Salt made of a weak triprotic acid. Enter ionization "
              "constants of the weak acid (ka1 - ka2 - ka3).",
              "Hai selezionato un Sale formato da un acido debole triprotico. Inserisci le "
              "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3)."};
    case Error::TetraproticKaMissing:
      return {"You select a Hydrolysis of a Salt made of a weak tetraprotic acid. Enter "
              "ionization constants of the weak acid (ka1 - ka2 - ka3 - ka4).",
              "Hai selezionato un sale formato da un acido debole tetraprotico. Inserisci le "
              "costanti di ionizzazione dell'acido debole (ka1 - ka2 - ka3 - ka4)."};
  }
  return {"", ""};
}

}  // namespace ionvestra::hydrolysis
