/*
 * Defines the shared bilingual messages for refused constants and concentrations, unreadable list
 * constants, a pH that cannot be found, and results out of range. A text that names a range
 * carries {low} and/or {high} in it and passes through withNormalRange or withNamedRange. A text
 * with no range stays a plain literal.
 */
#include "common/constant_entry.h"

#include "common/number_range.h"

namespace ionvestra {

// Names no range, so both languages are plain literals.
const Bilingual negativeConstantMessage = {
    "A constant of ionization can't be negative. Check the constants entered!",
    "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"};

// The ranges named are written by withNamedRange, their ends rounded
// inward, so that every value inside the range named computes.
const Bilingual constantOutOfRangeMessage = {
    withNormalRange("A constant is out of the range this program can calculate with (about "
                    "{low} to {high}). Check the constants entered!"),
    withNormalRange("Una costante è fuori dall'intervallo con cui il programma può calcolare "
                    "(da circa {low} a {high}). Controlla le costanti inserite!")};

// Goes through the same withNormalRange call as the constant message above, so a concentration and
// a constant are refused with the same bounds.
const Bilingual concentrationOutOfRangeMessage = {
    withNormalRange("A concentration is out of the range this program can calculate with "
                    "(about {low} to {high}). Check the concentrations entered!"),
    withNormalRange("Una concentrazione è fuori dall'intervallo con cui il programma può "
                    "calcolare (da circa {low} a {high}). Controlla le concentrazioni inserite!")};

// Shown for a row that UnreadListedRows marks, instead of computing a strong species for an acid
// or base the list names.
const Bilingual unreadableListedConstantMessage = {
    "The list gives no readable constant for the acid or base chosen. Enter its constant!",
    "La lista non dà una costante leggibile per l'acido o la base scelti. Inserisci la sua "
    "costante!"};

const Bilingual noPhMessage = {
    "No pH can be calculated from these values. Check the constants and the concentrations!",
    "Non è possibile calcolare il pH con questi valori. Controlla le costanti e le "
    "concentrazioni!"};

// Its ends come from smallestShown and largestDouble, passed explicitly, rather than from the
// normal range that the input messages name.
const Bilingual resultOutOfRangeMessage = {
    withNamedRange("A result is out of the range this program can show (about {low} to "
                   "{high}): its box is left empty.",
                   smallestShown, largestDouble),
    withNamedRange("Un risultato è fuori dall'intervallo che il programma può mostrare (da "
                   "circa {low} a {high}): la sua casella resta vuota.",
                   smallestShown, largestDouble)};

namespace {
// The plural form sits in an anonymous namespace and is reached only through
// resultsOutOfRangeMessage.
const Bilingual severalResultsOutOfRange = {
    withNamedRange("Some results are out of the range this program can show (about {low} to "
                   "{high}): their boxes are left empty.",
                   smallestShown, largestDouble),
    withNamedRange("Alcuni risultati sono fuori dall'intervallo che il programma può mostrare "
                   "(da circa {low} a {high}): le loro caselle restano vuote.",
                   smallestShown, largestDouble)};
}  // namespace

const Bilingual& resultsOutOfRangeMessage(int emptyBoxes) {
  // An emptyBoxes of 1, 0 or less picks the singular text; 3 picks the plural one.
  return emptyBoxes > 1 ? severalResultsOutOfRange : resultOutOfRangeMessage;
}

// Only {high} appears in it, since the fault here is a value that is too large.
const Bilingual resultBeyondRangeMessage = {
    withNormalRange("[H+] or [OH-] is beyond the largest value this program can calculate "
                    "with (about {high} mol/L): every result box is left empty."),
    withNormalRange("[H+] o [OH-] supera il valore più grande con cui il programma può "
                    "calcolare (circa {high} mol/L): tutte le caselle dei risultati restano "
                    "vuote.")};

// Names both ends of the range even though the value it reports is too large.
const Bilingual valueTooLargeMessage = {
    withNormalRange("A concentration or a constant is too large to calculate with: it is out "
                    "of the range this program can calculate with (about {low} to {high}). "
                    "Check the values entered!"),
    withNormalRange("Una concentrazione o una costante è troppo grande per il calcolo: è fuori "
                    "dall'intervallo con cui il programma può calcolare (da circa {low} a "
                    "{high}). Controlla i valori inseriti!")};

}  // namespace ionvestra
