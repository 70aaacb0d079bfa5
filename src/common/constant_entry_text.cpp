#include "common/constant_entry.h"

namespace ionvestra {

const Bilingual negativeConstantMessage = {
    "A constant of ionization can't be negative. Check the constants entered!",
    "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"};

const Bilingual constantOutOfRangeMessage = {
    "A constant is out of the range this program can calculate with (about 1e-308 to 1e308). "
    "Check the constants entered!",
    "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 1e-308 a "
    "1e308). Controlla le costanti inserite!"};

const Bilingual concentrationOutOfRangeMessage = {
    "A concentration is out of the range this program can calculate with (about 1e-308 to "
    "1e308). Check the concentrations entered!",
    "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
    "1e-308 a 1e308). Controlla le concentrazioni inserite!"};

const Bilingual unreadableListedConstantMessage = {
    "The list gives no readable constant for the acid or base chosen. Enter its constant!",
    "La lista non dà una costante leggibile per l'acido o la base scelti. Inserisci la sua "
    "costante!"};

const Bilingual noPhMessage = {
    "No pH can be calculated from these values. Check the constants and the concentrations!",
    "Non è possibile calcolare il pH con questi valori. Controlla le costanti e le "
    "concentrazioni!"};

const Bilingual resultOutOfRangeMessage = {
    "A result is out of the range this program can show (about 1e-308 to 1e308): its box is "
    "left empty.",
    "Un risultato è fuori dall'intervallo che il programma può mostrare (da circa 1e-308 a "
    "1e308): la sua casella resta vuota."};

const Bilingual valueTooLargeMessage = {
    "A concentration or a constant is too large to calculate with. Check the values entered!",
    "Una concentrazione o una costante è troppo grande per il calcolo. Controlla i valori "
    "inseriti!"};

}  // namespace ionvestra
