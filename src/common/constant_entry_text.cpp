#include "common/constant_entry.h"

namespace ionvestra {

const Bilingual negativeConstantMessage = {
    "A constant of ionization can't be negative. Check the constants entered!",
    "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"};

const Bilingual constantOutOfRangeMessage = {
    "A constant is out of the range this program can calculate with (about 2.2e-308 to "
    "1.8e308). Check the constants entered!",
    "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 2.2e-308 "
    "a 1.8e308). Controlla le costanti inserite!"};

const Bilingual concentrationOutOfRangeMessage = {
    "A concentration is out of the range this program can calculate with (about 2.2e-308 to "
    "1.8e308). Check the concentrations entered!",
    "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
    "2.2e-308 a 1.8e308). Controlla le concentrazioni inserite!"};

const Bilingual unreadableListedConstantMessage = {
    "The list gives no readable constant for the acid or base chosen. Enter its constant!",
    "La lista non dà una costante leggibile per l'acido o la base scelti. Inserisci la sua "
    "costante!"};

const Bilingual noPhMessage = {
    "No pH can be calculated from these values. Check the constants and the concentrations!",
    "Non è possibile calcolare il pH con questi valori. Controlla le costanti e le "
    "concentrazioni!"};

const Bilingual resultOutOfRangeMessage = {
    "A result is out of the range this program can show (about 4.9e-324 to 1.8e308): its box "
    "is left empty.",
    "Un risultato è fuori dall'intervallo che il programma può mostrare (da circa 4.9e-324 a "
    "1.8e308): la sua casella resta vuota."};

namespace {
const Bilingual severalResultsOutOfRange = {
    "Some results are out of the range this program can show (about 4.9e-324 to 1.8e308): "
    "their boxes are left empty.",
    "Alcuni risultati sono fuori dall'intervallo che il programma può mostrare (da circa "
    "4.9e-324 a 1.8e308): le loro caselle restano vuote."};
}  // namespace

const Bilingual& resultsOutOfRangeMessage(int emptyBoxes) {
  return emptyBoxes > 1 ? severalResultsOutOfRange : resultOutOfRangeMessage;
}

const Bilingual resultBeyondRangeMessage = {
    "[H+] or [OH-] is beyond the largest value this program can calculate with (about "
    "1.8e308 mol/L): every result box is left empty.",
    "[H+] o [OH-] supera il valore più grande con cui il programma può calcolare (circa "
    "1.8e308 mol/L): tutte le caselle dei risultati restano vuote."};

const Bilingual valueTooLargeMessage = {
    "A concentration or a constant is too large to calculate with: it is out of the range this "
    "program can calculate with (about 2.2e-308 to 1.8e308). Check the values entered!",
    "Una concentrazione o una costante è troppo grande per il calcolo: è fuori dall'intervallo "
    "con cui il programma può calcolare (da circa 2.2e-308 a 1.8e308). Controlla i valori "
    "inseriti!"};

}  // namespace ionvestra
