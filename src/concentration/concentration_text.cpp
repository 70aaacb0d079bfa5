/*
 * Holds the Concentration tab's texts. helpText builds the help panel in one of two languages: the
 * first line is preceded by a run of spaces, and the lines are joined with CR LF by joinLines,
 * where each empty string becomes a blank line. The constants below pair each caption or notice
 * with its English text first and its Italian text second.
 */
#include "concentration/concentration_text.h"

#include <initializer_list>

namespace ionvestra::concentration::text {

namespace {

// Lines joined by CR LF, with no line break after the last one.
std::string joinLines(std::initializer_list<const char*> lines) {
  // The result starts empty, so an empty list gives an empty string.
  std::string out;
  // Marks the first line so that the separator goes only between lines, never before the first or
  // after the last.
  bool first = true;
  for (const char* line : lines) {
    // Each line after the first is preceded by CR LF, so {"a", "", "b"} gives "a\r\n\r\nb": the
    // empty middle line becomes one blank line.
    if (!first) out += "\r\n";
    out += line;
    first = false;
  }
  // A single-line list comes back unchanged, with no CR LF at all.
  return out;
}

}  // namespace

// The flag alone picks the language. The result depends on nothing else, so each call with the
// same flag builds the same text again.
std::string helpText(bool english) {
  if (english) {
    // The leading spaces come only before the title, since joinLines adds nothing at the start of
    // later lines. The two empty strings after the title put two blank lines between it and the
    // first paragraph.
    return std::string(42, ' ') +
           joinLines({
               "Concentration: calculate - convert - dilute - mix",
               "",
               "",
               "When you enter a formula, the molar mass is automatically calculated. If you don't "
               "know the formula, you can enter the molar mass directly. If the molecule you have "
               "entered is present in 'density database', the maximum tabled value of "
               "concentration (as % w/w) is displayed in red and the density of solution "
               "automatically estimated.",
               "If 'Evaluate density' is checked, Ionvestra tries to calculate the density for "
               "each concentration using built-in database",
               "If 'Extrapolate density' is checked, Ionvestra extrapolates values outside maximum "
               "tabled value. If it isn't, the max tabled value of density is used for "
               "calculation.",
               "If the molecule you have entered is not present in database and you do not enter "
               "any value for density, Ionvestra uses a default density = 1 g/mL (water density).",
               "You can choose molecule directly from density database drop-down menu.",
               "If you enter number of moles (or mass) of solute and volume (or mass of solution), "
               "concentration is automatically calculated.",
               "",
               "DILUTION SECTION - Here you can dilute previous solution. You can calculate: a) "
               "initial volume; b) final volume; c) water added; d) final concentration. Enter two "
               "of these variables and calculate the other two.",
               "",
               "MIXER SECTION - Here you can mix previous solution with a different concentration "
               "solution (same solute) and calculate final volume, mass, concentration and "
               "density.",
           });
  }
  // The Italian text starts with 44 spaces instead of 42 and has no blank line after its title.
  // Where several adjacent literals stand inside one braced item, the compiler joins them into a
  // single line: "del " and "massimo valore" become one paragraph line, not two.
  return std::string(44, ' ') +
         joinLines({
             "Concentrazione: calcolo - conversione - diluizione - miscelazione",
             "Mentre digiti una formula viene automaticamente calcolato (e mostrato) il suo peso "
             "molare. Se non conosci la formula  puoi scrivere direttamente il peso molare del "
             "composto. Se la molecola inserita è presente nel Database delle densità, viene "
             "mostrato (in rosso) il massimo valore di concentrazione tabulato(come % w/w) e viene "
             "automaticamente calcolata la densità della soluzione.",
             "Se l'opzione 'valuta densità' è attiva, Ionvestra cerca di calcolare la densità per "
             "ogni concentrazione usando il database interno",
             "Se l'opzione 'Estrapola densità' è attiva, Ionvestra estrapola valori al di fuori "
             "del "
             "massimo valore tabulato nel database. Se l'opzione è disattivata, Ionvestra usa per "
             "il calcolo il massimo valore di densità tabulato.",
             "Se la molecola inserita non è presente nel database e non viene immesso un valore di "
             "densità, Ionvestra usa come densità di default 1 g/mL (densità dell'acqua).",
             "E' possibile selezionare direttamente le molecole direttamente dal menù a discesa "
             "del "
             "Database.",
             "Se viene inserito il numero di moli (o la massa) del soluto ed il volume (o la "
             "massa) "
             "della soluzione), Ionvestra calcola automaticamente la concentrazione.",
             "",
             "Sezione DILUISCI - Quì è possibile diluire la soluzione precedentemente inserita. E' "
             "possibile calcolare: a) volume iniziale; b) volume finale; c) acqua aggiunta; d) "
             "concentrazione finale. Immettendo due di queste variabili è possibile calcolare le "
             "altre due.",
             "",
             "Sezione MISCELA - Quì è possibile miscelare la soluzione precedentemente inserita "
             "con "
             "una soluzione (stesso soluto) di differente concentrazione), calcolando il volume, "
             "la "
             "massa, la concentrazione e la densità finali.",
         });
}

// A single text with no Italian pair. It is written as it stands whichever language is chosen.
const char* const uncalculable = "uncalculable";

// Each Bilingual pair gives the English text first and the Italian text second. The names match
// the controls or notices they caption.
const Bilingual Frame1{"1 - Enter Formula", "1 - Scrivi la formula"};
const Bilingual Label2{"Molar mass", "Massa Molare"};
const Bilingual Frame2{"2 - moles (or mass) of Solute", "2 - moli (o massa) di Soluto"};
// The runs of spaces belong to the caption itself. The English and Italian texts keep different
// space counts between the word and the "g".
const Bilingual Label6{"mass =                         g", "massa =                       g"};
const Bilingual Frame6{"3 - Volume (or mass) of Solution", "3 - Volume (o massa) di Soluzione"};
// The English text ends in two spaces and the Italian one in none, so the two captions differ in
// length.
const Bilingual Label11{"mass =  ", "massa ="};
const Bilingual Frame3{"Molarity", "Molarità"};
const Bilingual Frame4{"To convert Enter density", "Per convertire inserisci la Densità"};
const Bilingual Frame5{"Percentage by weight (mass)", "Percentuale in Peso (massa)"};
const Bilingual Check1{"Evaluate density", "Valuta Densità"};
const Bilingual Check2{"Extrapolate density", "Estrapola Densità"};
const Bilingual Label16{"Warning!! Out of tabled values", "Attenzione! Valore non tabulato"};
// The notices below have no control name of their own; they are named after the condition they
// tell.
const Bilingual noDensityData{
    "No density data for this solute: the density is not evaluated",
    "Nessun dato di densità per questo soluto: la densità non viene calcolata"};
const Bilingual noSuchSolution{
    "No solution is this concentrated (above 100 % w/w or the pure solute)",
    "Nessuna soluzione è così concentrata (oltre il 100 % w/w o il soluto puro)"};
const Bilingual beyondRange{"A result is out of range: its box is left empty",
                            "Un risultato è fuori scala: la sua casella resta vuota"};
const Bilingual negativeValue{"A concentration or an amount can't be negative",
                              "Una concentrazione o una quantità non può essere negativa"};
const Bilingual Label17{"% w/w                max tabled value (sature)",
                        "% w/w                max valore tabulato (soluz. satura)"};
const Bilingual clear{"Clear", "canc"};

}  // namespace ionvestra::concentration::text
