/*
 * Builds the Buffer tab's English and Italian texts: the error message for each Error code, the
 * help text, and the captions as named constants. errorMessage switches on the code and uses the
 * pressed button to pick wordings that differ between Calculate and Add. It passes steps and the
 * missing constant's number to missingConstant, which clamps them before indexing kMissing. It
 * passes the out-of-range quantity to outOfRangeMessage, whose strings are built once into a
 * function-local static. The Bilingual it returns therefore points at text that lives until the
 * program ends.
 */
#include "buffer/buffer_text.h"

#include <array>
#include <string>
#include <utility>

#include "common/constant_entry.h"
#include "common/number_range.h"

namespace ionvestra::buffer::text {

namespace {

// Missing constants, [steps - 2][constant - 1], for diprotic and up.
constexpr Bilingual kMissing[3][4] = {
    {{"Enter first constant of ionization (ka1) of weak diprotic acid",
      "Inserisci la prima costante di ionizzazione (ka1) dell'acido debole diprotico"},
     {"Enter second constant of ionization (ka2) of weak diprotic acid",
      "Inserisci la seconda costante di ionizzazione (ka2) dell'acido debole diprotico"},
     {nullptr, nullptr},
     {nullptr, nullptr}},
    {{"Enter first constant of ionization (ka1) of weak triprotic acid",
      "Inserisci la prima costante di ionizzazione (ka1) dell'acido debole triprotico"},
     {"Enter second constant of ionization (ka2) of weak triprotic acid",
      "Inserisci la seconda costante di ionizzazione (ka2) dell'acido debole triprotico"},
     {"Enter third constant of ionization (ka3) of weak triprotic acid",
      "Inserisci la terza costante di ionizzazione (ka3) dell'acido debole triprotico"},
     {nullptr, nullptr}},
    {{"Enter first constant of ionization (ka1) of weak tetraprotic acid",
      "Inserisci la prima costante di ionizzazione (ka1) dell'acido debole tetraprotico"},
     {"Enter second constant of ionization (ka2) of weak tetraprotic acid",
      "Inserisci la seconda costante di ionizzazione (ka2) dell'acido debole tetraprotico"},
     {"Enter third constant of ionization (ka3) of weak tetraprotic acid",
      "Inserisci la terza costante di ionizzazione (ka3) dell'acido debole tetraprotico"},
     {"Enter fourth constant of ionization (ka4) of weak tetraprotic acid",
      "Inserisci la quarta costante di ionizzazione (ka4) dell'acido debole tetraprotico"}},
};

// Picks the prompt for one missing ionization constant; steps is the number of constants the acid
// has, and missing is the 1-based constant that was not entered.
Bilingual missingConstant(Button button, int steps, int missing) {
  // Zero, one or any lower step count gets the monoprotic prompt, so kMissing never needs a row
  // for it.
  if (steps <= 1)
    return {"Enter constant of ionization of weak monoprotic acid (ka1)",
            "Inserisci la costante di ionizzazione dell'acido debole monoprotico (ka1)"};
  // Acids past tetraprotic fall back to the tetraprotic row, keeping the first index at most 2.
  if (steps > 4) steps = 4;
  // A missing number outside 1..steps becomes 1. This keeps every lookup off the null pairs in
  // kMissing. Example: steps 3, missing 5 gives missing 1 and so kMissing[1][0], the triprotic ka1
  // prompt.
  if (missing < 1 || missing > steps) missing = 1;
  // The two buttons word a few of these differently.
  if (steps == 2 && missing == 2 && button == Button::Calculate)
    return {"Enter second constant of ionization (ka2) of weak diprotic acid ",
            kMissing[0][1].italian};
  if (steps == 4 && missing == 2 && button == Button::Add)
    return {"Enter seconda constant of ionization (ka2) of weak tetraprotic acid",
            kMissing[2][1].italian};
  // Example: steps 4, missing 3 gives kMissing[2][2], the tetraprotic ka3 prompt.
  return kMissing[steps - 2][missing - 1];
}

// One slot for each Quantity value from 0 through Davies. outOfRangeMessage indexes its table by
// the enum's value, so a Quantity placed after Davies would index past the table.
constexpr int kQuantities = static_cast<int>(Quantity::Davies) + 1;

// Builds both languages of the out-of-range message for one quantity: a subject naming the value,
// followed by one shared sentence.
std::pair<std::string, std::string> outOfRangeTexts(Quantity q) {
  struct Name {
    const char* english;
    const char* italian;
  };
  // The generic subject stays for Quantity::None, and for any value the switch does not name.
  Name name{"A value", "Un valore"};
  switch (q) {
    case Quantity::None:
      break;
    case Quantity::Ph:
      name = {"The pH", "Il pH"};
      break;
    case Quantity::Total:
      name = {"The total concentration of the Buffer", "La concentrazione totale del Tampone"};
      break;
    case Quantity::Acid:
      name = {"The concentration of weak acid", "La concentrazione dell'Acido debole"};
      break;
    case Quantity::Base:
      name = {"The concentration of conjugated base", "La concentrazione della Base coniugata"};
      break;
    case Quantity::Volume:
      name = {"The final volume", "Il volume finale"};
      break;
    case Quantity::AcidStock:
      name = {"The concentration of the weak acid solution",
              "La concentrazione della soluzione di Acido debole"};
      break;
    case Quantity::BaseStock:
      name = {"The concentration of the conjugated base solution",
              "La concentrazione della soluzione di Base coniugata"};
      break;
    case Quantity::AcidStockVolume:
      name = {"The volume of the weak acid solution", "Il volume della soluzione di Acido debole"};
      break;
    case Quantity::BaseStockVolume:
      name = {"The volume of the conjugated base solution",
              "Il volume della soluzione di Base coniugata"};
      break;
    case Quantity::Added:
      name = {"The amount of strong acid or base to add",
              "La quantità di acido o base forte da aggiungere"};
      break;
    case Quantity::ImposedIonicStrength:
      name = {"The Ionic Strength set", "La Forza Ionica fissata"};
      break;
    case Quantity::Davies:
      name = {"A parameter of Davies equation", "Un parametro dell'equazione di Davies"};
      break;
  }
  // Starting from std::string lets the subject's C string be joined to withNormalRange's result
  // with +. The English and Italian sentences each carry {low} and {high} for withNormalRange.
  return {std::string(name.english) +
              withNormalRange(" is out of the range this program can calculate with (about "
                              "{low} to {high}). Check the values entered!"),
          std::string(name.italian) +
              withNormalRange(" è fuori dall'intervallo con cui il programma può calcolare (da "
                              "circa {low} a {high}). Controlla i valori inseriti!")};
}

// The message names the value: its words are formed once per value.
Bilingual outOfRangeMessage(Quantity q) {
  // Built on the first call only, with one pair per quantity. These strings are static, so the
  // c_str pointers handed out below stay valid for every later caller.
  static const auto texts = [] {
    std::array<std::pair<std::string, std::string>, kQuantities> t;
    for (int i = 0; i < kQuantities; ++i) t[i] = outOfRangeTexts(static_cast<Quantity>(i));
    return t;
  }();
  // q must lie within 0..Davies to stay inside the table built above.
  const auto& t = texts[static_cast<std::size_t>(q)];
  return {t.first.c_str(), t.second.c_str()};
}

}  // namespace

// Chooses the message for an error from the Calculate or Add press. steps and missing matter only
// for MissingConstant, and outOfRange only for ValueOutOfRange. Error::None gets the empty pair at
// the end.
Bilingual errorMessage(Error error, Button button, int steps, int missing, Quantity outOfRange) {
  const bool calc = button == Button::Calculate;
  switch (error) {
    case Error::None:
      break;
    // The Italian wording depends on the button, while the English is the same for both.
    case Error::MissingTotal:
      return {"Enter total concentration of Buffer",
              calc ? "Inserisci la Concentrazione totale del Tampone"
                   : "Inserisci la concentrazione Totale del Tampone"};
    case Error::MissingPh:
      return {"Enter pH of Buffer",
              calc ? "Inserisci il pH del Tampone" : "Inserisci lil pH del Tampone"};
    case Error::MissingEverything:
      return {
          "Enter A) concentration of weak acid and conjugated base or B) desired pH and "
          "concentration of buffer",
          "Inserisci A) la Concentrazione dell'Acido debole e della sua Base coniugata o B) "
          "il pH desiderato e la concentrazione totale del Tampone"};
    case Error::NothingToCalculate:
      // The givens describe the buffer twice: Add says which to leave
      // blank to add to the other.
      if (!calc)
        return {"Nothing to add to: the values entered describe two Buffers. Leave blank A) "
                "Buffer composition to add to the pH and total buffer concentration, or B) pH "
                "and total buffer concentration to add to the composition",
                "Niente a cui aggiungere: i valori inseriti descrivono due Tamponi. Lascia vuoto "
                "A) la composizione del Tampone per aggiungere al pH e alla concentrazione "
                "totale, o B) il pH e la concentrazione totale del Tampone per aggiungere alla "
                "composizione"};
      // Calculate's version: both halves of the screen are filled, so there is nothing left to
      // work out.
      return {
          "Nothing to calculate. Leave blank A) Buffer composition or B) pH and total buffer "
          "concentration",
          "Non ci sono calcoli da eseguire. Lascia vuoto A) la composizione del Tampone o B) "
          "il pH e la concentrazione totale del Tampone"};
    // Clamping of steps and missing happens inside missingConstant, so callers may pass the raw
    // counts.
    case Error::MissingConstant:
      return missingConstant(button, steps, missing);
    case Error::IonicStrengthBelowBuffer:
      return {
          "You can not set Ionic Strengt to a value lower than Ionic Strength due to the "
          "Buffer",
          "Non è possibile fissare la Forza Ionica su di un valore inferiore a quello "
          "generato dai componenti del Tampone"};
    case Error::TotalNotPositive:
      return {"The total concentration of the Buffer must be greater than zero",
              "La concentrazione totale del Tampone deve essere maggiore di zero"};
    case Error::StockVolumesZero:
      return {"The volumes of weak acid and conjugated base add up to zero",
              "I volumi di acido debole e base coniugata sommati danno zero"};
    case Error::OneStockVolume:
      return {"Enter both stock volumes, or neither",
              "Inserisci entrambi i volumi delle soluzioni, o nessuno dei due"};
    case Error::NegativeVolume:
      return {"Volumes can not be negative", "I volumi non possono essere negativi"};
    case Error::NegativeStockConcentration:
      return {"Concentrations of weak acid and conjugated base solutions can not be negative",
              "Le concentrazioni delle soluzioni di acido debole e base coniugata non possono "
              "essere negative"};
    case Error::NegativeConcentration:
      return {"Concentrations of weak acid and conjugated base can not be negative",
              "Le concentrazioni di acido debole e base coniugata non possono essere negative"};
    // These two fit Add given a composition missing one component; the two below fit Add given a
    // pH at which one component is absent.
    case Error::NoWeakAcid:
      return {
          "Nothing to add to: enter concentration of weak acid, or pH and total "
          "concentration of Buffer",
          "Niente a cui aggiungere: inserisci la concentrazione dell'Acido debole, o il pH e "
          "la concentrazione totale del Tampone"};
    case Error::NoConjugateBase:
      return {
          "Nothing to add to: enter concentration of conjugated base, or pH and total "
          "concentration of Buffer",
          "Niente a cui aggiungere: inserisci la concentrazione della Base coniugata, o il "
          "pH e la concentrazione totale del Tampone"};
    case Error::NoWeakAcidAtPh:
      return {"Nothing to add to: at this pH the Buffer has no weak acid",
              "Niente a cui aggiungere: a questo pH il Tampone non contiene Acido debole"};
    case Error::NoConjugateBaseAtPh:
      return {"Nothing to add to: at this pH the Buffer has no conjugated base",
              "Niente a cui aggiungere: a questo pH il Tampone non contiene Base coniugata"};
    // Both constant errors reuse the shared messages from the constant entry header rather than
    // wording of their own.
    case Error::NegativeConstant:
      return negativeConstantMessage;
    case Error::ConstantOutOfRange:
      return constantOutOfRangeMessage;
    case Error::NoSolution:
      return {"The Buffer cannot be calculated with these values",
              "Il Tampone non può essere calcolato con questi valori"};
    case Error::DaviesNotUsable:
      return {"The parameters of Davies equation can not be negative",
              "I parametri dell'equazione di Davies non possono essere negativi"};
    case Error::NegativeAddition:
      return {"The amount of strong acid or base to add can not be negative",
              "La quantità di acido o base forte da aggiungere non può essere negativa"};
    case Error::PhBelowReach:
      return {
          "This pH cannot be reached with this total concentration: the weak acid alone gives "
          "a higher pH",
          "Questo pH non può essere raggiunto con questa concentrazione totale: il solo Acido "
          "debole dà un pH più alto"};
    case Error::PhAboveReach:
      return {
          "This pH cannot be reached with this total concentration: the conjugated base alone "
          "gives a lower pH",
          "Questo pH non può essere raggiunto con questa concentrazione totale: la sola Base "
          "coniugata dà un pH più basso"};
    case Error::AcidVolumeOutOfRange:
      return {"The volume of weak acid solution cannot be calculated with these values",
              "Il volume della soluzione di Acido debole non può essere calcolato con questi "
              "valori"};
    case Error::BaseVolumeOutOfRange:
      return {"The volume of conjugated base solution cannot be calculated with these values",
              "Il volume della soluzione di Base coniugata non può essere calcolato con questi "
              "valori"};
    case Error::ValueOutOfRange:
      return outOfRangeMessage(outOfRange);
    case Error::ResultOutOfRange:
      // The Buffer shows a pH only from a [H+] in a double's normal range.
      return {withNormalRange("The pH is out of the range this program can show (a [H+] of "
                              "about {low} to {high} mol/L): it is left empty, and so is what "
                              "follows from it."),
              withNormalRange("Il pH è fuori dall'intervallo che il programma può mostrare (una "
                              "[H+] da circa {low} a {high} mol/L): resta vuoto, come ciò che "
                              "ne deriva.")};
    // The three cases after this one tell the user which stock solution is too dilute: the acid
    // alone, the base alone, or the two together.
    case Error::VolumesOutOfRange:
      return {
          "The volumes of weak acid and conjugated base solutions cannot be calculated with "
          "these values",
          "I volumi delle soluzioni di Acido debole e Base coniugata non possono essere "
          "calcolati con questi valori"};
    case Error::AcidStockTooDilute:
      return {
          "The weak acid solution is too dilute for this total concentration: its volume "
          "would exceed the final volume",
          "La soluzione di Acido debole è troppo diluita per questa concentrazione totale: "
          "il suo volume supererebbe il volume finale"};
    case Error::BaseStockTooDilute:
      return {
          "The conjugated base solution is too dilute for this total concentration: its "
          "volume would exceed the final volume",
          "La soluzione di Base coniugata è troppo diluita per questa concentrazione "
          "totale: il suo volume supererebbe il volume finale"};
    case Error::StocksTooDilute:
      return {
          "The weak acid and conjugated base solutions are too dilute for this total "
          "concentration: their volumes together would exceed the final volume",
          "Le soluzioni di Acido debole e Base coniugata sono troppo diluite per questa "
          "concentrazione totale: i loro volumi insieme supererebbero il volume finale"};
  }
  // Reached by Error::None and by any value the switch does not list. Both halves are empty.
  return {"", ""};
}

// english chooses the language. The title line is the heading after 85 spaces, and lines are
// joined with CRLF, ending with one.
std::string helpText(bool english) {
  const std::string title(85, ' ');
  const char* const crlf = "\r\n";
  if (english)
    return title + "Buffers" + crlf + crlf +
           "Enter A) buffer composition (acid and conjugated base concentration) and calculate  "
           "B) pH and total concentration or  viceversa. Ionvestra doesn't use "
           "Henderson-Hasselbach equation, but solves a sixth degree equation." +
           crlf + "Check Ionic Strength option if you want consider activities." + crlf +
           "Coefficients of activities are estimated using Davies equation. You can set its "
           "parameters" +
           crlf + "WARNING! High Ionic Strength values (>0.1) can generate unreliable results." +
           crlf +
           "Enter concentration as decimal number (0.053) or as exponential number 5.3e-2 (this "
           "means 5.3 x 10^-2, that is 0.053)" +
           crlf;
  return title + "Tamponi" + crlf + crlf +
         "Inserisci A) la composizione del Tampone (concentrazione dell'acido e della base "
         "coniugata) e calcola  B) il pH e la concentrazione totale. O viceversa. Ionvestra non "
         "usa l'equazione di Henderson-Hasselbach, ma risolve in modo esatto un'equazione di "
         "sesto grado." +
         crlf + "Attiva l'opzione 'Forza Ionica' se vuoi tener conto delle attività." + crlf +
         "I coefficienti di attività sono stimati usando l'equazione di Davies di cui è "
         "possibile modificare i parametri." +
         crlf +
         "ATTENZIONE! Valori elevati di Forza Ionica (>0.1) possono generare risultati non "
         "affidabili." +
         crlf +
         "Immetti la concentrazione come numero decimale (ex 0.053) o come numero "
         "esponenziale(ex 5.3e-2 corrispondente a 5.3 x 10^-2, cioè 0.053)" +
         crlf;
}

// Paired captions for the two states of the ionic strength option.
const Bilingual ionicStrengthOn{"Ionic Strength Enabled", "Forza Ionica considerata"};
const Bilingual ionicStrengthOff{"Ionic Strength Neglected", "Forza Ionica non considerata"};

// The numbers in the frame captions give the order the user follows, not the order of the frame
// names: Frame26 carries step 4 and Frame25 step 5.
const Bilingual Frame22{"1 - Select type of weak Acid (or Base)",
                        "1 - Seleziona il tipo di Acido (o Base) debole"};
const Bilingual Frame23{
    "2 - Enter ka (or pka) or select from list and select ka of buffer",
    "2 - Inserisci la ka (o il pka) o scegli dal menù e seleziona la ka del tampone"};
const Bilingual Frame24{"3 - Set parameters of Davies equation",
                        "3 - Fissa i parametri dell'equazione di Davies"};
const Bilingual Frame25{"5 -  New pH of buffer after addition of",
                        "5 - Nuovo pH del Tampone dopo l'aggiunta di"};
const Bilingual Frame26{"4 - Enter A and calculate B (or viceversa)",
                        "4 - Inserisci i valori in A e calcola B (o viceversa)"};
const Bilingual Frame27{"A - Buffer Composition", "A - Composizione del Tampone"};
const Bilingual Frame28{"Weak Acid", "Acido debole"};
const Bilingual Frame29{"Conjugated Base", "Base coniugata"};
const Bilingual Frame30{"B - Buffer Concentration and pH", "B - Concentrazione e pH del Tampone"};
// Caption for the "Final" boxes that readBuffer reads the buffer from.
const Bilingual Frame31{"Final", "Finale"};
const Bilingual acid{"Acid", "Acido"};
const Bilingual monoprotic{"monoprotic", "monoprotico"};
const Bilingual diprotic{"diprotic", "diprotico"};
const Bilingual triprotic{"triprotic", "triprotico"};
const Bilingual tetraprotic{"tetraprotic", "tetraprotico"};
const Bilingual selectAcid{"Select Acid", "Segli un Acido"};
const Bilingual selectBase{"Select Base", "Segli una Base"};
// Caption of the button that clears the constant rows.
const Bilingual clearRows{"Clear", "pulisci"};
const Bilingual setIonicStrength{"Set Ionic Strength to", "Fissa la forza Ionica a"};
const Bilingual ionicStrengthLabel{"Ionic Strength", "Forza Ionica"};
const Bilingual calculate{"Calculate", "Calcola"};
const Bilingual add{"Add", "Aggiungi"};
// newPh and molOfStrong caption the addition step: the new pH after adding so many mol/L of strong
// acid or base.
const Bilingual newPh{"new pH =", "nuovo pH="};
const Bilingual molOfStrong{" mol/L of strong", "mol/L    di"};
const Bilingual capacity{"Capacity", "Capacità"};
// These three say that the ionic strength and capacity boxes hold the buffer after an addition,
// which belongs with the new pH beside them rather than with the givens.
const Bilingual ionicStrengthAfterAddition{"Ionic strength after the addition, at the new pH",
                                           "Forza ionica dopo l'aggiunta, al nuovo pH"};
const Bilingual capacityAfterAddition{"Buffer capacity after the addition, at the new pH",
                                      "Capacità del tampone dopo l'aggiunta, al nuovo pH"};
// Caption for the capacity after the addition, given as a fraction of the maximum capacity.
const Bilingual shareAfterAddition{"Capacity after the addition, as a share of the maximum",
                                   "Capacità dopo l'aggiunta, come frazione della massima"};

}  // namespace ionvestra::buffer::text
