// The five help panels, in both languages: each shows its whole text,
// line for line, without a scroll bar when it is shown over its tab.
#include "app/forms.h"
#include "app_driver.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using ionvestra::app::MainWindow;
using ionvestra::test::AppDriver;

// One help box checked in one language: the window that owns the box, the tab that shows it, the
// box's object name, the language written to Ionvestra.ini and the exact text the box must hold.
struct HelpCase {
  const char* window;
  int tab;
  // The object name of the QTextEdit, looked up in `window`; it also names the test case together
  // with the language.
  const char* box;
  const char* language;
  const char* text;  // lines end in "\n" here; the box may hold "\r\n"
};

// Ten cases: each of the five help boxes once in English and once in Italian. Every string must
// match the box character for character, with its leading blanks, its blank lines and its trailing
// newline or lack of one. Because of that, some entries end in "\n" and others do not. Tabs 2, 5
// and 6 sit on Form3 and tabs 3 and 4 on Form1, as kOwner in guard_support.h also records.
const HelpCase kHelp[] = {
    {"Form1", 4, "Text45", "eng",
      "                                                                              Balancing chemical reactions\n"
      "\n"
      "Enter hydrated salts as CuSO4(H2O)5. NOT as CuSO4*5(H2O)\n"
      "Enter 'Ph' for Phenyl radical; 'Et' for Ethyl and 'Me' for Methyl.\n"
      "Enter exponential number as 3.2e-5 (this means 3.2 x 10^-5)\n"
      "\n"
      "If you enter Weights or moles, then amounts of all reagents and products will be calculated (only if reaction is balanced).\n"
      "\n"
      "If you enter more than one value, then program checks if there is a limiting reagent. If so this value is used for the stoichiometric calculation and its value displayed in red.\n"
      "\n"
      "If you have a gas or a solution and you don't know its weight or its number of moles, you can calculate them double clicking over 'weight or mole textbox' (only if you have entered a formula). You have to enter Pressure, Volume and Temperature for a gas, Volume and Concentration for a solution.\n"
      "\n"
      "Program balances the reaction and finds the coefficients, by solving a system of n equation, with n = (n reagents + n products)\n"
      "If program fails to balance, you can try 'Brute Force Method'. Be careful because it could take a long time."},
    {"Form1", 4, "Text45", "ita",
      "                                                                              Bilanciamento reazioni chimiche\n"
      "\n"
      "\n"
      "Scrivi i sali idratati come CuSO4(H2O)5.         NON come CuSO4*5(H2O)\n"
      "Per il radicale Fenile scrivi 'Ph'; per l'Etile 'Et' e per il Metile 'Me'.\n"
      "Scrivi i numeri esponenziali come 3.2e-5 (equivalente a 3.2 x 10^-5)\n"
      "Se inserisci Pesi e numero di moli, verranno calcolate le quantità di tutti i reagenti e prodotti (solo se la reazione è bilanciata).\n"
      "\n"
      "Se introduci più di un valore, Ionvestra controlla se esiste un reagente limitante. In questo caso usa tale valore (evidenziato in rosso) per calcolare tutti gli altri.\n"
      "\n"
      "Se una delle specie chimiche è un gas o un soluto e non ne conosci il peso o le moli, puoi calcolarle con un doppio clic sulle caselle 'Peso' o 'moli' (solo se è stata inserita una formula chimica). Puoi inserire Pressione, Volume e Temperatura per i gas, Volume e Concentrazione per una soluzione.\n"
      "\n"
      "Ionvestra bilancia la reazione e trova i coefficienti, risolvendo un sistema di n equazioni, con n = (n reagenti + n prodotti)\n"
      "Se Ionvestra non è in grado di bilanciare, puoi tentare con l'opzione 'Forza bruta'. Attenzione poichè può richiedere tempi di calcolo molto lunghi."},
    {"Form1", 3, "Text33", "eng",
      "                              Acid-Base Titration\n"
      "\n"
      "\n"
      "Enter concentration as decimal number (0.053) or as exponential number (5.3e-2 this means 5.3 x 10^-2, that is 0.053)\n"
      "\n"
      "For strong monoprotic acid leave its constant of ionization (k1) blank\n"
      "For strong  base leave its constant of ionization (kb) blank\n"
      "For weak  acid or base enter k or pk (or select it from list)\n"},
    {"Form1", 3, "Text33", "ita",
      "                              Titolazione Acido-Base\n"
      "\n"
      "\n"
      "Scrivi la concentrazione come numero decimale (ex 0.053) o come numero esponenziale (ex 5.3e-2 equivalente a 5.3 x 10^-2, cioè 0.053)\n"
      "\n"
      "Per gli acidi monoprotici forti lascia in bianco la costante di ionizzazione (k1)\n"
      "Per le basi forti lascia in bianco la costante di ionizzazione  (kb)\n"
      "Per acidi e basi deboli inserisci k o pk (o selezionali dal menù a discesa)\n"},
    {"Form3", 5, "Text20", "eng",
      "                                          Concentration: calculate - convert - dilute - mix\n"
      "\n"
      "\n"
      "When you enter a formula, the molar mass is automatically calculated. If you don't know the formula, you can enter the molar mass directly. If the molecule you have entered is present in 'density database', the maximum tabled value of concentration (as % w/w) is displayed in red and the density of solution automatically estimated.\n"
      "If 'Evaluate density' is checked, Ionvestra tries to calculate the density for each concentration using built-in database\n"
      "If 'Extrapolate density' is checked, Ionvestra extrapolates values outside maximum tabled value. If it isn't, the max tabled value of density is used for calculation.\n"
      "If the molecule you have entered is not present in database and you do not enter any value for density, Ionvestra uses a default density = 1 g/mL (water density).\n"
      "You can choose molecule directly from density database drop-down menu.\n"
      "If you enter number of moles (or mass) of solute and volume (or mass of solution), concentration is automatically calculated.\n"
      "\n"
      "DILUTION SECTION - Here you can dilute previous solution. You can calculate: a) initial volume; b) final volume; c) water added; d) final concentration. Enter two of these variables and calculate the other two.\n"
      "\n"
      "MIXER SECTION - Here you can mix previous solution with a different concentration solution (same solute) and calculate final volume, mass, concentration and density."},
    {"Form3", 5, "Text20", "ita",
      "                                            Concentrazione: calcolo - conversione - diluizione - miscelazione\n"
      "Mentre digiti una formula viene automaticamente calcolato (e mostrato) il suo peso molare. Se non conosci la formula  puoi scrivere direttamente il peso molare del composto. Se la molecola inserita è presente nel Database delle densità, viene mostrato (in rosso) il massimo valore di concentrazione tabulato(come % w/w) e viene automaticamente calcolata la densità della soluzione.\n"
      "Se l'opzione 'valuta densità' è attiva, Ionvestra cerca di calcolare la densità per ogni concentrazione usando il database interno\n"
      "Se l'opzione 'Estrapola densità' è attiva, Ionvestra estrapola valori al di fuori del massimo valore tabulato nel database. Se l'opzione è disattivata, Ionvestra usa per il calcolo il massimo valore di densità tabulato.\n"
      "Se la molecola inserita non è presente nel database e non viene immesso un valore di densità, Ionvestra usa come densità di default 1 g/mL (densità dell'acqua).\n"
      "E' possibile selezionare direttamente le molecole direttamente dal menù a discesa del Database.\n"
      "Se viene inserito il numero di moli (o la massa) del soluto ed il volume (o la massa) della soluzione), Ionvestra calcola automaticamente la concentrazione.\n"
      "\n"
      "Sezione DILUISCI - Quì è possibile diluire la soluzione precedentemente inserita. E' possibile calcolare: a) volume iniziale; b) volume finale; c) acqua aggiunta; d) concentrazione finale. Immettendo due di queste variabili è possibile calcolare le altre due.\n"
      "\n"
      "Sezione MISCELA - Quì è possibile miscelare la soluzione precedentemente inserita con una soluzione (stesso soluto) di differente concentrazione), calcolando il volume, la massa, la concentrazione e la densità finali."},
    {"Form3", 2, "Text22", "eng",
      "                                          pH Mixture\n"
      "\n"
      "\n"
      "To mix a strong acid or base leave blank the constants of ionization (k1, k2, k3, k4).\n"
      "For weak  acids or bases enter k or pk (or select it from list).\n"
      "You can add new acids/bases to list or modify pk values editing 'pka.txt' and 'pkb.txt' files.\n"
      "Enter concentration as decimal number (0.053) or as exponential number 5.3e-2 (this means 5.3 x 10^-2, that is 0.053)\n"},
    {"Form3", 2, "Text22", "ita",
      "                                          pH Miscele\n"
      "\n"
      "\n"
      "Per miscelare un acido ed una base forti lascia in bianco le costanti di ionizzazione (k1, k2, k3, k4).\n"
      "per acidi e basi deboli inserisci i relativi k o pk (o selezionali dal menù).\n"
      "Puoi aggiungere altri acidi/basi alla lista o modificarne i valori di pk editando i file 'pka.txt' e 'pkb.txt'.\n"
      "Immetti la concentrazione come numero decimale (ex 0.053) o come numero esponenziale(ex 5.3e-2 corrispondente a 5.3 x 10^-2, cioè 0.053)\n"},
    {"Form3", 6, "Text44", "eng",
      "                                                                                     Buffers\n"
      "\n"
      "Enter A) buffer composition (acid and conjugated base concentration) and calculate  B) pH and total concentration or  viceversa. Ionvestra doesn't use Henderson-Hasselbach equation, but solves a sixth degree equation.\n"
      "Check Ionic Strength option if you want consider activities.\n"
      "Coefficients of activities are estimated using Davies equation. You can set its parameters\n"
      "WARNING! High Ionic Strength values (>0.1) can generate unreliable results.\n"
      "Enter concentration as decimal number (0.053) or as exponential number 5.3e-2 (this means 5.3 x 10^-2, that is 0.053)\n"},
    {"Form3", 6, "Text44", "ita",
      "                                                                                     Tamponi\n"
      "\n"
      "Inserisci A) la composizione del Tampone (concentrazione dell'acido e della base coniugata) e calcola  B) il pH e la concentrazione totale. O viceversa. Ionvestra non usa l'equazione di Henderson-Hasselbach, ma risolve in modo esatto un'equazione di sesto grado.\n"
      "Attiva l'opzione 'Forza Ionica' se vuoi tener conto delle attività.\n"
      "I coefficienti di attività sono stimati usando l'equazione di Davies di cui è possibile modificare i parametri.\n"
      "ATTENZIONE! Valori elevati di Forza Ionica (>0.1) possono generare risultati non affidabili.\n"
      "Immetti la concentrazione come numero decimale (ex 0.053) o come numero esponenziale(ex 5.3e-2 corrispondente a 5.3 x 10^-2, cioè 0.053)\n"},
};

// The fixture has no setup of its own; each case builds and starts its own application, so no
// language or window state carries over from one case to the next.
class HelpPanel : public testing::TestWithParam<HelpCase> {};

// The case checks the text first and the fit second, so a wrong text is reported even if that text
// would also fit.
TEST_P(HelpPanel, ShowsItsWholeTextWithoutAScrollBar) {
  const HelpCase& h = GetParam();
  // A fresh driver per case, so that the ini file below is the one the program reads when it
  // starts.
  AppDriver app;
  // The ini file holds only the language code and a CRLF. It must be written before start(),
  // because the language is taken when the program starts.
  app.writeFile("Ionvestra.ini", std::string(h.language) + "\r\n");
  app.start();
  // The tab is always selected through Form1, even when the box belongs to Form3; HeadingColumns
  // does the same when it reaches Form4's controls by selecting tab 7 on Form1.
  app.selectTab("Form1", h.tab);
  // A typed lookup by window and object name. ASSERT_NE ends the case here if the box is not
  // found, so nothing below ever touches a null pointer.
  auto* box = app.get<QTextEdit>(h.window, h.box);
  ASSERT_NE(box, nullptr);
  // The whole text as the user would read it, without formatting, taken before the box is shown.
  QString shown = box->toPlainText();
  // The expected strings use "\n" alone. Removing every carriage return lets a box that stores
  // "\r\n" compare equal: for example "Buffers\r\n\r\nEnter" becomes "Buffers\n\nEnter".
  shown.remove(QLatin1Char('\r'));
  // The comparison is done on std::string so that a mismatch prints both texts in full in the
  // failure message.
  EXPECT_EQ(shown.toStdString(), std::string(h.text));
  // The panel stays hidden until here, just as it does for a user until the help is asked for.
  // Showing it lays the panel out at its real size over the page.
  box->show();
  // raise() puts the panel above its tab's page, as it stands when a user opens it.
  box->raise();
  // Pending events run first so that show() and raise() take effect, and the scroll bar's range
  // reflects the shown panel before it is read.
  QApplication::processEvents();
  // A maximum of 0 leaves the vertical scroll bar no room to move, which means every line of the
  // text fits in the box as shown.
  EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
  // The panel is hidden again, returning it to its state before the check.
  box->hide();
}

// Each case is named from its box and language, for example "Text45_eng". Every box appears
// exactly once per language in kHelp, so all ten names are distinct, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, HelpPanel, testing::ValuesIn(kHelp), [](const auto& i) {
  return std::string(i.param.box) + "_" + i.param.language;
});

}  // namespace
