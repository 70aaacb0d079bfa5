#include "balance/balance_text.h"

#include "balance/brute_force.h"
#include "common/bilingual.h"
#include "common/number_text.h"
#include "formula/elements.h"

namespace ionvestra::balance {

namespace {

constexpr Bilingual kNoReactant{"Enter at least a Reactant", "Inserisci almeno un Reagente"};
constexpr Bilingual kNoProduct{"Enter at least a Product",
                               "Inserisci almeno un Prodotto di reazione"};
constexpr Bilingual kTooFew{
    "Enter at least three molecules to have a chemical reaction",
    "Per avere una reazione devono essere presenti almeno tre specie chimiche"};
constexpr Bilingual kBadReactant{"Formula of Reactant n. ", "La formula del Reagente n. "};
constexpr Bilingual kBadProduct{"Formula of Product n. ", "La formula del Prodotto n. "};
constexpr Bilingual kBadEnd{" is incorrect", " non è corretta"};
constexpr Bilingual kReactantGap{
    "Please, write Reactants in sequence. Not leave voids between the Reactants",
    "Srivi i Reagenti in sequenza, senza lasciare spazi vuoti tra un Reagente e l'altro"};
constexpr Bilingual kProductGap{
    "Please, write Products in sequence. Not leave voids between the Products",
    "Srivi i Prodotti in sequenza, senza lasciare spazi vuoti tra un Prodotto e l'altro"};
constexpr Bilingual kOnlyReactants{"Only Reagents contain ", "Atomi di "};
constexpr Bilingual kOnlyProducts{"Only Products contain ", "Atomi di "};
constexpr const char* kAtomsEnd =
    " atoms. Atoms cannot appear or vanish in chemical process. Please, correct!";
constexpr const char* kOnlyReactantsEndIt =
    " sono presenti solo tra i Reagenti. Gli atomi non possono materializzarsi o scomparire in "
    "un processo chimico. Si prega di correggere la reazione!";
constexpr const char* kOnlyProductsEndIt =
    " sono presenti solo tra i Prodotti. Gli atomi non possono materializzarsi o scomparire in "
    "un processo chimico. Si prega di correggere la reazione!";
constexpr const char* kCannotBalance = "This program can not balance this reaction";
constexpr Bilingual kNoMultiplier{
    "Sorry. I cannot balance the reaction!",
    "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione!"};
constexpr Bilingual kAmountsOutOfRange{
    "The amounts are too large to be computed",
    "Le quantità sono troppo grandi per essere calcolate"};
constexpr Bilingual kPasteExample{
    "You have past no reaction. Do you want I past an example of chemical reaction for you?",
    "Non hai inserito nessuna reazione. Vuoi che incolli una reazione chimica di esempio per te?"};
constexpr Bilingual kNoEquals{"Reactants and Products must be separated by '=' sign",
                              "Reagenti e Prodotti vanno separati con un segno '='"};
constexpr Bilingual kBruteQuestion{
    "Brute Force Attack tries all the combinations of coefficients. This method could take a "
    "long time. Use it only if normal method fails. Do you want try?",
    "L'attacco 'Forza Bruta' prova tutte le possibili combinazioni di coefficienti. Il metodo "
    "potrebbe richiedere parecchio tempo. Provalo solo se il metodo normale non funziona. Vuoi "
    "provare?"};
constexpr Bilingual kBrutePrompt{
    "Enter the maximum value for the coefficients. High values want a long time",
    "Inserisci il valore massimo per i coefficienti. Valori elevati richiedono tempi più lunghi"};
constexpr Bilingual kBruteTitle{"Brute Force Attack", "Attacco 'Forza Bruta'"};
constexpr Bilingual kMaxSmallSetUp{"MAX value can not be 0 or 1",
                                   "il valore 'MAX' non può essere 0 o 1"};
constexpr Bilingual kMaxSmallGo{"MAX value can not be 0 or 1",
                                "il valore attribuito a 'MAX' non può essere 0 o 1"};
constexpr Bilingual kMaxLarge{"MAX value can not be greater than 32767",
                              "il valore 'MAX' non può superare 32767"};
constexpr Bilingual kBruteNotFound{
    "Ionvestra can not balance the reaction. You can try to increase 'MAX' value",
    "Ionvestra non è in grado di bilanciare la reazione. prova ad aumentare il valore di 'MAX'"};
constexpr Bilingual kSearchRunning{
    "A Brute Force Attack is running. Wait for it or press Exit",
    "Un attacco 'Forza Bruta' è in corso. Attendi o premi Esci"};

}  // namespace

std::string messageText(Message m, bool english, int number) {
  auto pick = [english](const Bilingual& b) { return std::string(b.pick(english)); };
  const std::string n = formatPattern(number, "0");
  switch (m) {
    case Message::None: return {};
    case Message::NoReactant: return pick(kNoReactant);
    case Message::NoProduct: return pick(kNoProduct);
    case Message::TooFewSpecies: return pick(kTooFew);
    case Message::BadReactant: return pick(kBadReactant) + n + pick(kBadEnd);
    case Message::BadProduct: return pick(kBadProduct) + n + pick(kBadEnd);
    case Message::ReactantGap: return pick(kReactantGap);
    case Message::ProductGap: return pick(kProductGap);
    case Message::OnlyReactantsContain:
      return pick(kOnlyReactants) + std::string(formula::symbol(number)) +
             (english ? kAtomsEnd : kOnlyReactantsEndIt);
    case Message::OnlyProductsContain:
      return pick(kOnlyProducts) + std::string(formula::symbol(number)) +
             (english ? kAtomsEnd : kOnlyProductsEndIt);
    case Message::CannotBalance: return kCannotBalance;
    case Message::NoMultiplier: return pick(kNoMultiplier);
    case Message::AmountsOutOfRange: return pick(kAmountsOutOfRange);
    case Message::PasteExampleQuestion: return pick(kPasteExample);
    case Message::NoEqualsSign: return pick(kNoEquals);
    case Message::BruteForceQuestion: return pick(kBruteQuestion);
    case Message::BruteMaxPrompt: return pick(kBrutePrompt);
    case Message::BruteMaxTitle: return pick(kBruteTitle);
    case Message::MaxTooSmallAtSetUp: return pick(kMaxSmallSetUp);
    case Message::MaxTooSmallAtGo: return pick(kMaxSmallGo);
    case Message::MaxTooLarge: return pick(kMaxLarge);
    case Message::BruteNotFound: return pick(kBruteNotFound);
    case Message::SearchRunning: return pick(kSearchRunning);
  }
  return {};
}

std::string setUpCountText(double total) {
  return groupedCount(total) + " combinations to be tested";
}

std::string setUpProgressText(double total) {
  return percentText(0) + " of " + groupedCount(total) + "combinations tested.";
}

std::string goCountText(double total, bool english) {
  return groupedCount(total) + (english ? "to be tested" : "da testare");
}

std::string stepCountText(double remaining, bool english) {
  return groupedCount(remaining) +
         (english ? " combinations to be tested" : " combinazioni da testare");
}

std::string stepProgressText(double share, double total, bool english) {
  return percentText(share) + (english ? " of " : " di ") + groupedCount(total) +
         (english ? "combinations tested." : "combinazioni testate.");
}

}  // namespace ionvestra::balance
