/*
 * Builds every piece of text the balancing half of the tab shows: each Message turned into a
 * sentence, the sentences that name species needing negative or zero coefficients or written more
 * than once, the help panel, the control captions and the brute-force search's count and progress
 * lines. Most texts are Bilingual pairs with the English first and the Italian second, chosen by
 * pick with the english flag. messageText builds a sentence by joining fixed pieces around a
 * number. The species helpers join names with commas and a final "and" and then choose a singular
 * or plural ending by how many names there are. sameSpeciesText and sameSpeciesNoBalanceText stack
 * up to two such sentences, one per line.
 */
#include "balance/balance_text.h"

#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "common/bilingual.h"
#include "common/number_range.h"
#include "common/number_text.h"
#include "common/utf8.h"
#include "formula/elements.h"

namespace ionvestra::balance {

namespace {

constexpr Bilingual kNoReactant{"Enter at least a Reactant", "Inserisci almeno un Reagente"};
constexpr Bilingual kNoProduct{"Enter at least a Product",
                               "Inserisci almeno un Prodotto di reazione"};
constexpr Bilingual kTooFew{
    "Enter at least three molecules to have a chemical reaction",
    "Per avere una reazione devono essere presenti almeno tre specie chimiche"};
// kBadReactant, kBadProduct and kBadEnd are halves that messageText joins around the slot number,
// giving for example "Formula of Reactant n. 2 is incorrect".
constexpr Bilingual kBadReactant{"Formula of Reactant n. ", "La formula del Reagente n. "};
constexpr Bilingual kBadProduct{"Formula of Product n. ", "La formula del Prodotto n. "};
constexpr Bilingual kBadEnd{" is incorrect", " non è corretta"};
constexpr Bilingual kReactantGap{
    "Please, write Reactants in sequence. Not leave voids between the Reactants",
    "Srivi i Reagenti in sequenza, senza lasciare spazi vuoti tra un Reagente e l'altro"};
constexpr Bilingual kProductGap{
    "Please, write Products in sequence. Not leave voids between the Products",
    "Srivi i Prodotti in sequenza, senza lasciare spazi vuoti tra un Prodotto e l'altro"};
// The two Italian openings are the same text. For Italian, the side is told only by the ending,
// kOnlyReactantsEndIt or kOnlyProductsEndIt. For English, the opening tells the side and kAtomsEnd
// is shared by both.
constexpr Bilingual kOnlyReactants{"Only Reagents contain ", "Atomi di "};
constexpr Bilingual kOnlyProducts{"Only Products contain ", "Atomi di "};
// These endings are plain strings rather than Bilingual pairs because English shares one ending
// and Italian has two. messageText chooses among them with the english flag itself.
constexpr const char* kAtomsEnd =
    " atoms. Atoms cannot appear or vanish in chemical process. Please, correct!";
constexpr const char* kOnlyReactantsEndIt =
    " sono presenti solo tra i Reagenti. Gli atomi non possono materializzarsi o scomparire in "
    "un processo chimico. Si prega di correggere la reazione!";
constexpr const char* kOnlyProductsEndIt =
    " sono presenti solo tra i Prodotti. Gli atomi non possono materializzarsi o scomparire in "
    "un processo chimico. Si prega di correggere la reazione!";
// A single text with no pair; messageText returns it for Message::CannotBalance whatever the
// language flag is.
constexpr const char* kCannotBalance = "This program can not balance this reaction";
// After this opening, messageText appends maxMultiplier written as a whole number and then
// kNoMultiplierEnd. The number passed in plays no part in this message.
constexpr Bilingual kNoMultiplier{
    "Sorry. I cannot balance the reaction! Its whole coefficients need a multiplier greater "
    "than ",
    "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione! I suoi coefficienti interi "
    "richiedono un moltiplicatore maggiore di "};
constexpr Bilingual kNoMultiplierEnd{", the largest this program tries",
                                     ", il massimo che Ionvestra prova"};
constexpr Bilingual kCoefficientTooLarge{
    "Sorry. I cannot balance the reaction! One of its coefficients would be greater than ",
    "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione! Uno dei suoi coefficienti "
    "sarebbe maggiore di "};
constexpr Bilingual kCoefficientTooLargeEnd{", the largest this program can hold",
                                            ", il massimo che Ionvestra può gestire"};
// This is the opening of noBalanceText. The species names follow it, then one of the singular or
// plural endings below, such as kNeedsNegative or kNeedNegative.
constexpr Bilingual kNoBalanceAsWritten{"The reaction as written has no balance: ",
                                        "La reazione così come è scritta non si può bilanciare: "};
constexpr Bilingual kASpecies{"a species", "una specie"};
constexpr Bilingual kAnd{" and ", " e "};
constexpr Bilingual kNeedsNegative{
    " would need a negative coefficient, so it belongs on the other side of the '=' sign",
    " richiederebbe un coefficiente negativo, quindi va scritta dall'altra parte del segno '='"};
constexpr Bilingual kNeedNegative{
    " would need negative coefficients, so they belong on the other side of the '=' sign",
    " richiederebbero coefficienti negativi, quindi vanno scritte dall'altra parte del segno '='"};
constexpr Bilingual kTakesOnlyZero{
    " can take part only with the coefficient 0, so it does not belong in the reaction",
    " può prendervi parte solo con coefficiente 0, quindi va tolta dalla reazione"};
constexpr Bilingual kTakeOnlyZero{
    " can take part only with the coefficient 0, so they do not belong in the reaction",
    " possono prendervi parte solo con coefficiente 0, quindi vanno tolte dalla reazione"};
// bothSidesText uses this ending with kLeftOutOfABalance after it. bothSidesNoBalanceText uses it
// with kNoSingleBalanceEvenSo after it.
constexpr Bilingual kStandsOnBothSides{" stands on both sides of the reaction. ",
                                       " sta da entrambe le parti della reazione. "};
constexpr Bilingual kStandOnBothSides{" stand on both sides of the reaction. ",
                                      " stanno da entrambe le parti della reazione. "};
constexpr Bilingual kLeftOutOfABalance{
    "A catalyst or an excess is left out of a balance: ",
    "Un catalizzatore o un eccesso resta fuori dal bilanciamento: "};
constexpr Bilingual kBalancedWithoutIt{
    "the coefficients shown balance the reaction without it",
    "i coefficienti mostrati bilanciano la reazione senza di essa"};
constexpr Bilingual kBalancedWithoutThem{
    "the coefficients shown balance the reaction without them",
    "i coefficienti mostrati bilanciano la reazione senza di esse"};
// bothSidesText uses this and kStandNetShown for species whose net amount is shown on one side.
// They follow the species names directly, with no separator between.
constexpr Bilingual kStandsNetShown{
    " stands on both sides of the reaction: its net amount is shown on the side where it is "
    "positive, 0 on the other",
    " sta da entrambe le parti della reazione: la sua quantità netta è mostrata dalla parte in "
    "cui è positiva, 0 dall'altra"};
constexpr Bilingual kStandNetShown{
    " stand on both sides of the reaction: their net amounts are shown on the side where each "
    "is positive, 0 on the other",
    " stanno da entrambe le parti della reazione: le loro quantità nette sono mostrate dalla "
    "parte in cui ciascuna è positiva, 0 dall'altra"};
constexpr Bilingual kNoSingleBalanceEvenSo{
    "Even taken once, with its net amount, it leaves the reaction no single balance",
    "Anche presa una volta sola, con la sua quantità netta, la reazione non ha un unico "
    "bilanciamento"};
constexpr Bilingual kNoSingleBalanceEvenSoThem{
    "Even taken once each, with their net amounts, they leave the reaction no single balance",
    "Anche prese una volta sola ciascuna, con le loro quantità nette, la reazione non ha un "
    "unico bilanciamento"};
// repeatedText uses these two endings. The shorter kStandsRepeated and kStandRepeated below are
// used by repeatedNoBalanceText, followed by the no-single-balance ending.
constexpr Bilingual kStandsRepeatedShown{
    " stands more than once on one side of the reaction: its whole amount is shown in its first "
    "place, 0 in the others",
    " sta più di una volta dalla stessa parte della reazione: la sua quantità totale è mostrata "
    "al suo primo posto, 0 negli altri"};
constexpr Bilingual kStandRepeatedShown{
    " stand more than once on one side of the reaction: their whole amounts are shown in the "
    "first place of each, 0 in the others",
    " stanno più di una volta dalla stessa parte della reazione: le loro quantità totali sono "
    "mostrate al primo posto di ciascuna, 0 negli altri"};
constexpr Bilingual kStandsRepeated{" stands more than once on one side of the reaction. ",
                                    " sta più di una volta dalla stessa parte della reazione. "};
constexpr Bilingual kStandRepeated{" stand more than once on one side of the reaction. ",
                                   " stanno più di una volta dalla stessa parte della reazione. "};
constexpr Bilingual kNoSingleBalanceWhole{
    "Even taken once, with its whole amount, it leaves the reaction no single balance",
    "Anche presa una volta sola, con la sua quantità totale, la reazione non ha un unico "
    "bilanciamento"};
constexpr Bilingual kNoSingleBalanceWholeThem{
    "Even taken once each, with their whole amounts, they leave the reaction no single balance",
    "Anche prese una volta sola ciascuna, con le loro quantità totali, la reazione non ha un "
    "unico bilanciamento"};
// The only message built at run time, by withNormalRange from a text holding {low} and {high}; for
// that reason it is const and not constexpr.
const Bilingual kAmountsOutOfRange{
    withNormalRange("The amounts cannot be computed: an amount is out of the range this "
                    "program can calculate with (about {low} to {high})"),
    withNormalRange("Le quantità non si possono calcolare: una quantità è fuori "
                    "dall'intervallo con cui il programma può calcolare (da circa {low} a "
                    "{high})")};
// Row messages are assembled from four pieces: opening, row number, side and ending. For example,
// "The amount in row 3 of the Products is negative: enter an amount greater than zero".
constexpr Bilingual kAmountInRow{"The amount in row ", "La quantità nella riga "};
constexpr Bilingual kOfReactants{" of the Reactants", " dei Reagenti"};
constexpr Bilingual kOfProducts{" of the Products", " dei Prodotti"};
constexpr Bilingual kBesideNoFormulaEnd{
    " stands beside no formula of the reaction, so no amount can be computed from it",
    " non sta accanto a nessuna formula della reazione, quindi non se ne può calcolare nessuna "
    "quantità"};
constexpr Bilingual kNegativeEnd{" is negative: enter an amount greater than zero",
                                 " è negativa: inserisci una quantità maggiore di zero"};
constexpr Bilingual kSpeciesInRow{"The species in row ", "La specie nella riga "};
constexpr Bilingual kTakesNoPartEnd{
    " takes no part in the reaction, so no amount follows from it",
    " non partecipa alla reazione, quindi non se ne ricava nessuna quantità"};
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
// The English text is the same for both; only the Italian differs. The set-up check and the Go
// check each have a Message of their own.
constexpr Bilingual kMaxSmallSetUp{"MAX value can not be 0 or 1",
                                   "il valore 'MAX' non può essere 0 o 1"};
constexpr Bilingual kMaxSmallGo{"MAX value can not be 0 or 1",
                                "il valore attribuito a 'MAX' non può essere 0 o 1"};
constexpr Bilingual kMaxLarge{"MAX value can not be greater than 32767",
                              "il valore 'MAX' non può superare 32767"};
constexpr Bilingual kBruteNotFound{
    "Ionvestra can not balance the reaction. You can try to increase 'MAX' value",
    "Ionvestra non è in grado di bilanciare la reazione. prova ad aumentare il valore di 'MAX'"};
constexpr Bilingual kSearchRunning{"A Brute Force Attack is running. Wait for it or press Exit",
                                   "Un attacco 'Forza Bruta' è in corso. Attendi o premi Esci"};
constexpr Bilingual kReactionChanged{
    "The reaction was changed during the search, so its coefficients are not shown",
    "La reazione è stata modificata durante la ricerca, quindi i suoi coefficienti non vengono "
    "mostrati"};
// stepCountText uses this when nothing is left to test; messageText does not use it.
constexpr Bilingual kAllTested{"All combinations tested", "Tutte le combinazioni testate"};

}  // namespace

// Turns one Message into its sentence in the chosen language. The meaning of number depends on the
// message: it is a row or slot number for the row and formula messages and an element number for
// the only-one-side messages. Messages that need no number ignore it.
std::string messageText(Message m, bool english, int number) {
  auto pick = [english](const Bilingual& b) { return std::string(b.pick(english)); };
  // The number is formatted once as a whole number with the "0" pattern, even for messages that
  // never use n.
  const std::string n = formatPattern(number, "0");
  switch (m) {
    case Message::None:
      return {};
    case Message::NoReactant:
      return pick(kNoReactant);
    case Message::NoProduct:
      return pick(kNoProduct);
    case Message::TooFewSpecies:
      return pick(kTooFew);
    case Message::BadReactant:
      return pick(kBadReactant) + n + pick(kBadEnd);
    case Message::BadProduct:
      return pick(kBadProduct) + n + pick(kBadEnd);
    case Message::ReactantGap:
      return pick(kReactantGap);
    case Message::ProductGap:
      return pick(kProductGap);
    case Message::OnlyReactantsContain:
      // Here number is an element number, which formula::symbol turns into the symbol put into the
      // sentence.
      return pick(kOnlyReactants) + std::string(formula::symbol(number)) +
             (english ? kAtomsEnd : kOnlyReactantsEndIt);
    case Message::OnlyProductsContain:
      return pick(kOnlyProducts) + std::string(formula::symbol(number)) +
             (english ? kAtomsEnd : kOnlyProductsEndIt);
    case Message::CannotBalance:
      return kCannotBalance;
    case Message::NoMultiplier:
      // The limits in these two messages come from maxMultiplier and maxCoefficient, not from
      // number.
      return pick(kNoMultiplier) + formatPattern(maxMultiplier, "0") + pick(kNoMultiplierEnd);
    case Message::CoefficientTooLarge:
      return pick(kCoefficientTooLarge) + formatPattern(maxCoefficient, "0") +
             pick(kCoefficientTooLargeEnd);
    case Message::NegativeCoefficient:
      // With an empty list, speciesNames writes "a species", so the result reads "The reaction as
      // written has no balance: a species would need a negative coefficient, …".
      return negativeCoefficientText({}, english);
    case Message::ZeroCoefficient:
      return zeroCoefficientText({}, english);
    case Message::AmountsOutOfRange:
      return pick(kAmountsOutOfRange);
    case Message::AmountBesideNoReactant:
      return pick(kAmountInRow) + n + pick(kOfReactants) + pick(kBesideNoFormulaEnd);
    case Message::AmountBesideNoProduct:
      return pick(kAmountInRow) + n + pick(kOfProducts) + pick(kBesideNoFormulaEnd);
    case Message::NegativeReactantAmount:
      return pick(kAmountInRow) + n + pick(kOfReactants) + pick(kNegativeEnd);
    case Message::NegativeProductAmount:
      return pick(kAmountInRow) + n + pick(kOfProducts) + pick(kNegativeEnd);
    case Message::ReactantTakesNoPart:
      return pick(kSpeciesInRow) + n + pick(kOfReactants) + pick(kTakesNoPartEnd);
    case Message::ProductTakesNoPart:
      return pick(kSpeciesInRow) + n + pick(kOfProducts) + pick(kTakesNoPartEnd);
    case Message::PasteExampleQuestion:
      return pick(kPasteExample);
    case Message::NoEqualsSign:
      return pick(kNoEquals);
    case Message::BruteForceQuestion:
      return pick(kBruteQuestion);
    case Message::BruteMaxPrompt:
      return pick(kBrutePrompt);
    case Message::BruteMaxTitle:
      return pick(kBruteTitle);
    case Message::MaxTooSmallAtSetUp:
      return pick(kMaxSmallSetUp);
    case Message::MaxTooSmallAtGo:
      return pick(kMaxSmallGo);
    case Message::MaxTooLarge:
      return pick(kMaxLarge);
    case Message::BruteNotFound:
      return pick(kBruteNotFound);
    case Message::SearchRunning:
      return pick(kSearchRunning);
    case Message::ReactionChangedDuringSearch:
      return pick(kReactionChanged);
  }
  // Reached only when m holds a value that no case lists.
  return {};
}

namespace {

// The species named ("C", "H2 and C", "NO, H2O and HNO3"), "a species"
// for none.
// A formula of thousands of characters is named by its start.
std::string speciesNames(const std::vector<std::string>& species, bool english) {
  // The first name starts the text, or "a species" does when the list is empty. Each later name is
  // joined with ", ", except the last, which is joined with " and ". For {NO, H2O, HNO3}: i=1 is
  // not last and adds ", H2O", then i=2 is last and adds " and HNO3". Each name passes through
  // quotedShort.
  std::string names =
      species.empty() ? std::string(kASpecies.pick(english)) : quotedShort(species[0]);
  for (std::size_t i = 1; i < species.size(); ++i)
    names += (i + 1 == species.size() ? std::string(kAnd.pick(english)) : ", ") +
             quotedShort(species[i]);
  return names;
}

// "The reaction as written has no balance: " with the species named and
// the ending for one or more.
std::string noBalanceText(const std::vector<std::string>& species, bool english,
                          const Bilingual& endOne, const Bilingual& endMore) {
  // The plural ending is chosen only for two or more names. An empty list, written "a species",
  // takes the singular.
  const Bilingual& end = species.size() > 1 ? endMore : endOne;
  return std::string(kNoBalanceAsWritten.pick(english)) + speciesNames(species, english) +
         std::string(end.pick(english));
}

}  // namespace

// Used by messageText with an empty list and by callers that know which species would need a
// negative coefficient.
std::string negativeCoefficientText(const std::vector<std::string>& species, bool english) {
  return noBalanceText(species, english, kNeedsNegative, kNeedNegative);
}

std::string zeroCoefficientText(const std::vector<std::string>& species, bool english) {
  return noBalanceText(species, english, kTakesOnlyZero, kTakeOnlyZero);
}

// Writes the net-amount sentence first, then the catalyst sentence, putting a newline between them
// only when both are present. When both lists are empty, it returns an empty string. One catalyst
// X gives "X stands on both sides of the reaction. A catalyst or an excess is left out of a
// balance: the coefficients shown balance the reaction without it".
std::string bothSidesText(const std::vector<std::string>& net,
                          const std::vector<std::string>& catalysts, bool english) {
  std::string text;
  if (!net.empty())
    text = speciesNames(net, english) +
           (net.size() > 1 ? kStandNetShown : kStandsNetShown).pick(english);
  if (catalysts.empty()) return text;
  if (!text.empty()) text += "\n";
  const bool one = catalysts.size() == 1;
  return text + speciesNames(catalysts, english) +
         (one ? kStandsOnBothSides : kStandOnBothSides).pick(english) +
         kLeftOutOfABalance.pick(english) +
         (one ? kBalancedWithoutIt : kBalancedWithoutThem).pick(english);
}

std::string bothSidesNoBalanceText(const std::vector<std::string>& species, bool english) {
  // "one" counts an empty list as singular, matching the "a species" that speciesNames writes for
  // it.
  const bool one = species.size() <= 1;
  return speciesNames(species, english) +
         (one ? kStandsOnBothSides : kStandOnBothSides).pick(english) +
         (one ? kNoSingleBalanceEvenSo : kNoSingleBalanceEvenSoThem).pick(english);
}

std::string repeatedText(const std::vector<std::string>& species, bool english) {
  return speciesNames(species, english) +
         (species.size() > 1 ? kStandRepeatedShown : kStandsRepeatedShown).pick(english);
}

std::string repeatedNoBalanceText(const std::vector<std::string>& species, bool english) {
  // As in bothSidesNoBalanceText, a list of zero or one name takes both singular pieces. Two or
  // more names take both plural pieces.
  const bool one = species.size() <= 1;
  return speciesNames(species, english) + (one ? kStandsRepeated : kStandRepeated).pick(english) +
         (one ? kNoSingleBalanceWhole : kNoSingleBalanceWholeThem).pick(english);
}

// The both-sides part comes first and the repeated part comes after it on a new line. The newline
// is added only when there is a both-sides part to separate, so all-empty names give an empty
// string.
std::string sameSpeciesText(const SameSpeciesNames& names, bool english) {
  std::string text;
  if (!names.net.empty() || !names.catalysts.empty())
    text = bothSidesText(names.net, names.catalysts, english);
  if (names.repeated.empty()) return text;
  return text + (text.empty() ? "" : "\n") + repeatedText(names.repeated, english);
}

// Built the same way as sameSpeciesText but with the no-single-balance sentences. The newline goes
// in only when both parts have text.
std::string sameSpeciesNoBalanceText(const std::vector<std::string>& bothSides,
                                     const std::vector<std::string>& repeated, bool english) {
  std::string text;
  if (!bothSides.empty()) text = bothSidesNoBalanceText(bothSides, english);
  if (repeated.empty()) return text;
  return text + (text.empty() ? "" : "\n") + repeatedNoBalanceText(repeated, english);
}

// The help panel's text. The title is placed after 78 blanks, and lines are joined with "\r\n".
// The Italian text leaves three line ends after the title and none before its paragraph on weights
// and moles, so the two layouts differ.
std::string balanceHelpText(bool english) {
  const std::string title(78, ' ');
  const char* const crlf = "\r\n";
  if (english) {
    return title + "Balancing chemical reactions" + crlf + crlf +
           "Enter hydrated salts as CuSO4(H2O)5. NOT as CuSO4*5(H2O)" + crlf +
           "Enter 'Ph' for Phenyl radical; 'Et' for Ethyl and 'Me' for Methyl." + crlf +
           "Enter exponential number as 3.2e-5 (this means 3.2 x 10^-5)" + crlf + crlf +
           "If you enter Weights or moles, then amounts of all reagents and products will be "
           "calculated (only if reaction is balanced)." +
           crlf + crlf +
           "If you enter more than one value, then program checks if there is a limiting "
           "reagent. If so this value is used for the stoichiometric calculation and its value "
           "displayed in red." +
           crlf + crlf +
           "If you have a gas or a solution and you don't know its weight or its number of "
           "moles, you can calculate them double clicking over 'weight or mole textbox' (only "
           "if you have entered a formula). You have to enter Pressure, Volume and Temperature "
           "for a gas, Volume and Concentration for a solution." +
           crlf + crlf +
           "Program balances the reaction and finds the coefficients, by solving a system of n "
           "equation, with n = (n reagents + n products)" +
           crlf +
           "If program fails to balance, you can try 'Brute Force Method'. Be careful because it "
           "could take a long time.";
  }
  return title + "Bilanciamento reazioni chimiche" + crlf + crlf + crlf +
         "Scrivi i sali idratati come CuSO4(H2O)5.         NON come CuSO4*5(H2O)" + crlf +
         "Per il radicale Fenile scrivi 'Ph'; per l'Etile 'Et' e per il Metile 'Me'." + crlf +
         "Scrivi i numeri esponenziali come 3.2e-5 (equivalente a 3.2 x 10^-5)" + crlf +
         "Se inserisci Pesi e numero di moli, verranno calcolate le quantità di tutti i reagenti "
         "e prodotti (solo se la reazione è bilanciata)." +
         crlf + crlf +
         "Se introduci più di un valore, Ionvestra controlla se esiste un reagente limitante. In "
         "questo caso usa tale valore (evidenziato in rosso) per calcolare tutti gli altri." +
         crlf + crlf +
         "Se una delle specie chimiche è un gas o un soluto e non ne conosci il peso o le moli, "
         "puoi calcolarle con un doppio clic sulle caselle 'Peso' o 'moli' (solo se è stata "
         "inserita una formula chimica). Puoi inserire Pressione, Volume e Temperatura per i "
         "gas, Volume e Concentrazione per una soluzione." +
         crlf + crlf +
         "Ionvestra bilancia la reazione e trova i coefficienti, risolvendo un sistema di n "
         "equazioni, con n = (n reagenti + n prodotti)" +
         crlf +
         "Se Ionvestra non è in grado di bilanciare, puoi tentare con l'opzione 'Forza bruta'. "
         "Attenzione poichè può richiedere tempi di calcolo molto lunghi.";
}

namespace caption {
// Captions named after the controls or dialogs they label. The header says Form_Load sets them in
// Italian mode. The runs of blanks in Label41 and Label51 are part of the caption text and set
// where each heading word falls.
const Bilingual Frame14{
    "3 - in alternative you can past a full reaction below and load it with OK button",
    "3 - oppure scrivi (o incolla) una reazione completa qui sotto e clicca su OK"};
const Bilingual Frame15{"4 - Find Coefficients", "4 - Calcola i Coefficienti"};
const Bilingual clearSide{"clear", "canc"};
const Bilingual Command16{"Clear", "canc"};
const Bilingual Label41{"Reactants        Molar Mass    Weight               n",
                        "Reagenti       Massa Molare     Peso                n"};
const Bilingual Label51{"Products         Molar Mass     Weight              n",
                        "Prodotti        Massa Molare      Peso                 n"};
const Bilingual Label2{"Will you go on?", "Vuoi continuare?"};
const Bilingual Go{"Go!", "OK"};
const Bilingual Exit{"Exit", "Esci"};
const Bilingual Form2Frame1{"Calculator", "Calcolatore"};
const Bilingual Form2Frame2{
    "A - Reagent is a Gas. Enter Pressure, Volume and Temperature (pV=nRT)",
    "A - Reagente gassoso. Inserisci Pressione, Volume e Temperatura (pV=nRT)"};
const Bilingual Form2Frame3{"Pressure", "Pressione"};
const Bilingual Form2Frame5{"Temperature", "Temperatura"};
const Bilingual Form2Frame6{"B - Reagent is a Solution. Enter Volume and Concentration (C=n/V)",
                            "B - Reagente in Soluzione. Inserisci Volume e Concentrazione (C=n/V)"};
const Bilingual Form2Frame8{"Concentration", "Concentrazione"};
const Bilingual Done{"Done", "Fatto"};
const Bilingual Form2Label3{"Molar Mass (g/mol)", "Peso Molare (g/mol)"};
}  // namespace caption

namespace {
// The count and what joins it to the word after it: the grouped form's
// closing separator runs straight into that word, an exponent takes a blank.
std::string countThenWord(double x, char decimalSeparator, int digits) {
  // With digits above zero, compactCount is used and a blank is added before the word. Otherwise
  // groupedCount is used on its own, since its closing separator already stands before the word.
  return digits > 0 ? compactCount(x, digits, decimalSeparator) + " "
                    : groupedCount(x, decimalSeparator);
}
// Unlike countThenWord, this always appends a blank, after the grouped form too. The set-up count
// and step count lines use it.
std::string countThenBlank(double x, char decimalSeparator, int digits) {
  return (digits > 0 ? compactCount(x, digits, decimalSeparator) : groupedCount(x, decimalSeparator)) +
         " ";
}
}  // namespace

// English only; there is no language flag here.
std::string setUpCountText(double total, char decimalSeparator, int digits) {
  return countThenBlank(total, decimalSeparator, digits) + "combinations to be tested";
}

// The set-up progress line always starts at percentText(0) of the full total and is English only.
std::string setUpProgressText(double total, char decimalSeparator, int digits) {
  return percentText(0) + " of " + countThenWord(total, decimalSeparator, digits) +
         "combinations tested.";
}

// The count shown when Go starts, in either language; the joining follows countThenWord.
std::string goCountText(double total, bool english, char decimalSeparator, int digits) {
  return countThenWord(total, decimalSeparator, digits) + (english ? "to be tested" : "da testare");
}

// The check always uses the grouped form, whatever digits is. The text shown when something is
// left uses the compact form if digits is above zero.
std::string stepCountText(double remaining, bool english, char decimalSeparator, int digits) {
  // None left: the count would be its decimal separator alone.
  if (groupedCount(remaining, decimalSeparator).size() == 1) return kAllTested.pick(english);
  return countThenBlank(remaining, decimalSeparator, digits) +
         (english ? "combinations to be tested" : "combinazioni da testare");
}

std::string stepProgressText(double share, double total, bool english, char decimalSeparator,
                             int digits) {
  // share goes straight to percentText. The total is written with countThenWord, so the grouped
  // form runs into "combinations" with no extra blank, and the compact form gets one.
  return percentText(share) + (english ? " of " : " di ") +
         countThenWord(total, decimalSeparator, digits) +
         (english ? "combinations tested." : "combinazioni testate.");
}

}  // namespace ionvestra::balance
