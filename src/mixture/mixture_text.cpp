/*
 * Supplies every piece of user-facing text the pH Mixture tab shows. That covers the error
 * messages picked by error and mode, the help panel text, the bilingual captions the tab swaps to
 * Italian at start-up, and the English-only captions. errorMessage maps each Error to a Bilingual
 * pair, and only the two concentration errors depend on the mode. helpText builds the whole panel
 * text for one language.
 */
#include "mixture/mixture_text.h"

#include "common/constant_entry.h"

namespace ionvestra::mixture::text {

// In Base mode the concentration messages say "Base 1"/"Base 2" instead of "Acid 1"/"Acid 2".
// Every other error returns the same message whatever the mode.
Bilingual errorMessage(Error error, Mode mode) {
  const bool acid = mode == Mode::Acid;
  switch (error) {
    case Error::None:
      // An empty pair; Command12_Click only asks for a message once the error is not None, so this
      // text is never shown there.
      return {"", ""};
    case Error::Side1ConcentrationNotPositive:
      return acid ? Bilingual{"Initial Concentration of Acid 1 can't be null or negative. Enter "
                              "concentration!",
                              "La Concentrazione iniziale dell'Acido 1 non può essere nulla o "
                              "negativa. Inserisci la Concentrazione!"}
                  : Bilingual{"Initial Concentration of Base 1 can't be null or negative. Enter "
                              "concentration!",
                              "La Concentrazione iniziale della Base 1 non può essere nulla o "
                              "negativa. Inserisci la Concentrazione!"};
    case Error::Side2ConcentrationNotPositive:
      return acid ? Bilingual{"Initial Concentration of Acid 2 can't be null or negative. Enter "
                              "concentration!",
                              "La Concentrazione iniziale dell'Acido 2 non può essere nulla o "
                              "negativa. Inserisci la Concentrazione!"}
                  : Bilingual{"Initial Concentration of Base 2 can't be null or negative. Enter "
                              "concentration!",
                              "La Concentrazione iniziale della Base 2 non può essere nulla o "
                              "negativa. Inserisci la Concentrazione!"};
    case Error::ValueOutOfRange:
      return valueTooLargeMessage;
    case Error::ConcentrationOutOfRange:
      return concentrationOutOfRangeMessage;
    case Error::ConstantOutOfRange:
      return constantOutOfRangeMessage;
    case Error::NegativeConstant:
      return negativeConstantMessage;
    case Error::NoSolution:
      return noPhMessage;
    case Error::ResultOutOfRange:
      return resultBeyondRangeMessage;
  }
  // Reached only by an Error value the switch does not name, which gets the same empty pair as
  // Error::None.
  return {"", ""};
}

std::string helpText(bool english) {
  // 42 leading blanks push the title line in from the left edge of the help panel.
  const std::string title(42, ' ');
  // The title is followed by three line ends, leaving two blank lines before the first help line.
  // Every later line, the last included, ends with one CR LF.
  const char* const crlf = "\r\n";
  if (english) {
    return title + "pH Mixture" + crlf + crlf + crlf +
           "To mix a strong acid or base leave blank the constants of ionization (k1, k2, k3, "
           "k4)." +
           crlf + "For weak  acids or bases enter k or pk (or select it from list)." + crlf +
           "You can add new acids/bases to list or modify pk values editing 'pka.txt' and "
           "'pkb.txt' files." +
           crlf +
           "Enter concentration as decimal number (0.053) or as exponential number 5.3e-2 (this "
           "means 5.3 x 10^-2, that is 0.053)" +
           crlf;
  }
  // The Italian text follows the English one line for line, with the same title indent and line
  // ends.
  return title + "pH Miscele" + crlf + crlf + crlf +
         "Per miscelare un acido ed una base forti lascia in bianco le costanti di ionizzazione "
         "(k1, k2, k3, k4)." +
         crlf + "per acidi e basi deboli inserisci i relativi k o pk (o selezionali dal menù)." +
         crlf +
         "Puoi aggiungere altri acidi/basi alla lista o modificarne i valori di pk editando i "
         "file 'pka.txt' e 'pkb.txt'." +
         crlf +
         "Immetti la concentrazione come numero decimale (ex 0.053) o come numero "
         "esponenziale(ex 5.3e-2 corrispondente a 5.3 x 10^-2, cioè 0.053)" +
         crlf;
}

const Bilingual frame19{"Acid 1", "Acido 1"};
const Bilingual frame20{"Acid 2", "Acido 2"};
const Bilingual frame21{
    "3 - Calculate equilibrium concentrations, percentage of dissociation and pH",
    "3 - Calcola le concentrazioni di equilibrio, la percentuale di dissociazione ed il pH"};
const Bilingual acid{"Acid", "Acido"};
const Bilingual selectAcid{"Select Acid", "Seleziona un Acido"};
const Bilingual selectBase{"Select Base", "Seleziona una Base"};
const Bilingual calculate{"Calculate", "Calcola"};
const Bilingual clearAll{"Clear All", "Pulisci"};
const Bilingual speciesRows[5] = {
    {"mol/L                             <    Undissociated specie    >                       "
     "             mol/L",
     "mol/L                             <    Specie indissociata        >                      "
     "             mol/L"},
    {"mol/L                             <               1° Ion                 >               "
     "                     mol/L",
     "mol/L                             <               1° Ione                >               "
     "                    mol/L"},
    {"mol/L                             <               2° Ion                 >               "
     "                     mol/L",
     "mol/L                             <               2° Ione                >               "
     "                    mol/L"},
    {"mol/L                             <               3° Ion                 >               "
     "                     mol/L",
     "mol/L                             <               3° Ione                >               "
     "                    mol/L"},
    {"mol/L                             <               4° Ion                 >               "
     "                     mol/L",
     "mol/L                             <               4° Ione                >               "
     "                    mol/L"},
};

// ModeClick writes these over the frame titles on every Acid/Base switch. After a switch the
// frames read in English even when the Italian captions were put up.
const char* const side1Acid = "Acid 1";
const char* const side1Base = "Base 1";
const char* const side2Acid = "Acid 2";
const char* const side2Base = "Base 2";
const char* const base = "Base";
// Caption of each constant row's clear button.
const char* const clearRow = "C";
const char* const molPerLitre = "mol/L";
const char* const times10 = "x 10";
const char* const hydrogenLabel = "[H+] =";
const char* const pHLabel = "pH =";

}  // namespace ionvestra::mixture::text
