/*
 * Turns each Error of the solubility calculation into its message in the chosen language, and
 * holds the tab's fixed captions. Every text is a Bilingual pair, English first and Italian
 * second, and messageText picks one half by the english flag. The three missing-Ka messages are
 * built from two parts: the shared opening kaMessageStart and an ending from kaMessageEnd, which
 * words the parent acid by step, anion and cation charge. Every other error maps to one fixed
 * pair.
 */
#include "solubility/solubility_text.h"

namespace ionvestra::solubility {

namespace {

// The opening shared by the three missing-Ka messages. It ends in a blank in both languages, so
// the "(KaN) " ending from kaMessageEnd follows it as one sentence.
constexpr Bilingual kaMessageStart{
    "To evaluate the effects of Hydrolysis of anion on Solubility, you have to enter Constant "
    "of ionization ",
    "Per poter valutare gli effetti dell'Idrolisi dell'Anione sulla Solubilità, è necessario "
    "inserire la Costante di ionizzazione "};

// "(Ka1) of the ... acid which anion derives from": the acid's wording by
// the anion and, for A- and A2-, by the cation.
std::string kaMessageEnd(int step, int cationCharge, Anion anion, bool english) {
  // The step comes from messageText as 1, 2 or 3: step 2 gives "(Ka2) ", which opens every ending
  // below.
  const std::string ka = "(Ka" + std::to_string(step) + ") ";
  switch (anion) {
    case Anion::A:
      if (!english) return ka + "dell'acido debole dal quale l'anione deriva";
      // English calls the acid "weak" only for a divalent cation; the Italian wording above is the
      // same for every charge.
      return ka + (cationCharge == 2 ? "of the weak acid which anion derives from"
                                     : "of the acid which anion derives from");
    case Anion::A2:
      if (!english) {
        // For A2- both languages change the word with the cation: a divalent one gives
        // "diprotico"/"diprotic", any other charge gives "biprotico"/"biprotic".
        return ka + (cationCharge == 2 ? "dell'acido debole diprotico dal quale l'anione deriva"
                                       : "dell'acido debole biprotico dal quale l'anione deriva");
      }
      return ka + (cationCharge == 2 ? "of the weak diprotic acid which anion derives from"
                                     : "of the weak biprotic acid which anion derives from");
    case Anion::A3:
    // A3- and hydroxide leave the switch and take the triprotic wording after it, whatever the
    // cation.
    case Anion::Hydroxide:
      break;
  }
  // For example, Ka3Missing with anion A3 in English yields kaMessageStart followed by "(Ka3) of
  // the weak triprotic acid which anion derives from".
  return ka + (english ? "of the weak triprotic acid which anion derives from"
                       : "dell'acido debole triprotico dal quale l'anione deriva");
}

}  // namespace

std::string messageText(Error error, int cationCharge, Anion anion, bool english) {
  // Copies the half chosen by english into the returned string; each braced pair below builds a
  // temporary Bilingual for it.
  const auto pick = [english](Bilingual b) { return std::string(b.pick(english)); };
  switch (error) {
    case Error::None:
      return {};
    case Error::KspMissing:
      return pick(
          {"Enter Solubility Product Constant (Ksp)", "Inserisci il Prodotto di Solubilità (Ksp)"});
    case Error::KspNegative:
      return pick(
          {"The Solubility Product Constant (Ksp) can't be negative. Check the value "
           "entered!",
           "Il Prodotto di Solubilità (Ksp) non può essere negativo. Controlla il valore "
           "inserito!"});
    case Error::KspOutOfRange:
    // Both out-of-range cases show the same text, whichever constant was out of range.
    case Error::KaOutOfRange:
      return pick(constantOutOfRangeMessage);
    case Error::Ka1Missing:
    case Error::Ka2Missing:
    case Error::Ka3Missing: {
      // Ka1Missing gives step 1, Ka2Missing gives 2 and Ka3Missing gives 3, the number written
      // into "(KaN) ".
      const int step = error == Error::Ka1Missing ? 1 : error == Error::Ka2Missing ? 2 : 3;
      return pick(kaMessageStart) + kaMessageEnd(step, cationCharge, anion, english);
    }
    case Error::PhMissing:
      return pick({"You have checked 'Set pH' option. Enter a value for pH or unchecked option",
                   "Hai selezionato l'opzione 'Fissa pH'. Inserisci un valore di pH o "
                   "deseleziona l'opzione"});
    case Error::IonicStrengthNegative:
      return pick(
          {"The Ionic Strength can't be negative", "La Forza Ionica non può essere negativa"});
    case Error::NotComputable:
      return pick({"The values entered give a result beyond the range of this calculation",
                   "I valori inseriti danno un risultato fuori dalla portata di questo calcolo"});
    case Error::NoSolution:
      return pick(
          {"No solution in range: no Ionic Strength agrees with the one the ions of "
           "this saturated solution give",
           "Nessuna soluzione nell'intervallo: nessuna Forza Ionica concorda con quella "
           "data dagli ioni di questa soluzione satura"});
  }
  // Any error value the switch does not name gets empty text, as None does.
  return {};
}

namespace text {

const Bilingual ionicStrengthMissing{
    "You have checked 'Set Ionic Strength' option. Enter a value for Ionic Strength or "
    "unchecked option",
    "Hai selezionato l'opzione 'Fissa Forza Ionica'. Inserisci un valore di Forza Ionica o "
    "deseleziona l'opzione"};

const Bilingual frameType{"1 - Select type of Eelectrolyte",
                          "1 - Seleziona il tipo di Elettrolita"};
const Bilingual frameCation{"A - Cation", "A - Catione"};
const Bilingual frameAnion{"B - Anion", "B - Anione"};
const Bilingual frameKsp{"2 - Enter Solubility Product Constant Ksp (or pKsp) or select from list",
                         "2 - Inserisci il Prodotto di Solubilità Ksp (o il pK) o scegli da menù"};
const Bilingual frameHydrolysis{
    "3 - Evaluate effects of Hydrolysis (Anion) and pH on the Solubility",
    "3 - Valuta gli effetti dell'Idrolisi (Anione) e del pH sulla Solubilità"};
const Bilingual hydrolysisOff{"Hydrolysis of Anion Neglected",
                              "Idrolisi dell'Anione non considerata"};
const Bilingual hydrolysisOn{"Hydrolysis of Anion Enabled", "Idrolisi dell'Anione considerata"};
const Bilingual setPh{"Set pH to", "Fissa il pH a"};
const Bilingual clear{"Clear", "pulisci"};
const Bilingual frameIonic{"4 - Evaluate effects of Ionic Strength",
                           "4 - Valuta gli effetti della Forza Ionica"};
const Bilingual ionicOffDesign{"Ionic Strength Neglected", "Forza Ionica non considerata"};
// Differs from ionicOffDesign only by the double blank in its English half; the Italian halves are
// equal.
const Bilingual ionicOff{"Ionic Strength  Neglected", "Forza Ionica non considerata"};
const Bilingual ionicOn{"Ionic Strength Enabled", "Forza Ionica considerata"};
const Bilingual setIonic{"Set Ionic Strength to", "Fissa la Forza Ionica a"};
const Bilingual ionicHeading{"Ionic Strength", "Forza Ionica"};
const Bilingual frameCalculate{"5 - Calculate Solubility (S) and pH",
                               "5 - Calcola la Solubilità (S) ed il pH"};
const Bilingual calculate{"Calculate", "Calcola"};
const Bilingual selectSalt{"Select Electrolyte", "Seleziona un Elettrolita"};

// Indexed as kac is: 0 is the Ksp row and 1..3 the Ka1..Ka3 rows. The runs of blanks are part of
// each caption and set where "10" and "or pK..." fall on the label.
const char* const constantRow[4] = {
    "Ksp  =                  10                 or          pKsp = ",
    "Ka1  =                   10                             or             pKa1 = ",
    "Ka2  =                   10                             or             pKa2 = ",
    "Ka3 =                    10                             or             pKa3 =",
};

}  // namespace text

}  // namespace ionvestra::solubility
