// The Balance tab's balancing half: pasting a reaction, Find Coefficients
// with its captions and colours, amounts and the limiting reagent, the
// brute-force dialog and the Calculator dialog.
#include "balance/balance_tab.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "../support/time_limit.h"
#include "app/forms.h"
#include "app_driver.h"
#include "balance/brute_force.h"
#include "balance/brute_force_dialog.h"
#include "balance/reaction_entry.h"
#include "guard_support.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/dialogs.h"

namespace {

using ionvestra::balance::SplitReaction;
using ionvestra::test::AppDriver;

QColor textColour(AppDriver& app, const char* name) {
  return app.get<QWidget>("Form1", name)->palette().color(QPalette::WindowText);
}

void paste(AppDriver& app, const char* reaction) {
  app.setText("Form1", "Text44", reaction);
  app.click("Form1", "Command13");
}

TEST(BalanceTab, PasteFindCoefficientsCaptionsInBlue) {
  AppDriver app;
  app.start();
  paste(app, "KMnO4+HCl=KCl+MnCl2+H2O+Cl2");
  EXPECT_EQ(app.text("Form1", "R2"), "HCl");
  EXPECT_EQ(app.text("Form1", "P4"), "Cl2");
  EXPECT_EQ(textColour(app, "CR(0)"), QColor(255, 0, 0));
  app.click("Form1", "Command9");
  const char* expected[][2] = {{"CR(0)", "2"},    {"CR(1)", " + 16"}, {"CR(8)", " = 2"},
                               {"CR(9)", " + 2"}, {"CR(10)", " + 8"}, {"CR(11)", " + 5"}};
  for (const auto& [name, caption] : expected) {
    EXPECT_EQ(app.text("Form1", name), caption) << name;
    EXPECT_EQ(textColour(app, name), QColor(0, 0, 255)) << name;
  }
  EXPECT_TRUE(app.messages().empty());
  // A formula edit turns the coefficients red again.
  app.type("Form1", "R1", "4");
  EXPECT_EQ(textColour(app, "CR(1)"), QColor(255, 0, 0));
}

// A catalyst written on both sides: "This program can not balance this
// reaction" said nothing of why. It is named, left out with 0 on both
// sides, and the rest balanced in blue; the amounts follow that balance.
TEST(BalanceTab, SpeciesOnBothSidesIsNamedAndLeftOut) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    paste(app, "H2O2+MnO2=H2O+O2+MnO2");
    app.setText("Form1", "Rmoli(0)", "2");
    app.click("Form1", "Command9");
    const bool en = std::string(language) == "eng";
    ASSERT_EQ(app.messages().texts().size(), 1u) << language;
    EXPECT_EQ(app.messages().texts()[0].toStdString(),
              en ? "MnO2 stands on both sides of the reaction. A catalyst or an excess is left "
                   "out of a balance: the coefficients shown balance the reaction without it"
                 : "MnO2 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso "
                   "resta fuori dal bilanciamento: i coefficienti mostrati bilanciano la reazione "
                   "senza di essa");
    const char* expected[][2] = {{"CR(0)", "2"},    {"CR(1)", " + 0"}, {"CR(8)", " = 2"},
                                 {"CR(9)", " + 1"}, {"CR(10)", " + 0"}};
    for (const auto& [name, caption] : expected) {
      EXPECT_EQ(app.text("Form1", name), caption) << language << " " << name;
      EXPECT_EQ(textColour(app, name), QColor(0, 0, 255)) << language << " " << name;
    }
    // 2 mol of peroxide give 2 of water and 1 of oxygen.
    EXPECT_EQ(app.text("Form1", "Pmoli(0)").toStdString().substr(0, 1), "2") << language;
    EXPECT_EQ(app.text("Form1", "Pmoli(1)").toStdString().substr(0, 1), "1") << language;
  }
}

TEST(BalanceTab, RefusedReactionShowsWhy) {
  AppDriver app;
  app.start();
  paste(app, "NaCl+H2O=NaOH+HCl2");
  app.click("Form1", "Command9");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], "This program can not balance this reaction");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
}

// Regression: "2 CO + -1 C = 1 CO2" was shown in blue as a balance. The
// one balance needs C on the other side: no coefficient is written, and
// the message names it in the language chosen.
TEST(BalanceTab, NegativeCoefficientIsNoBalance) {
  const struct {
    const char* settings;
    const char* message;
  } kLanguages[] = {
      {"eng\r\n",
       "The reaction as written has no balance: C would need a negative coefficient, so it "
       "belongs on the other side of the '=' sign"},
      {"ita\r\n",
       "La reazione così come è scritta non si può bilanciare: C richiederebbe un coefficiente "
       "negativo, quindi va scritta dall'altra parte del segno '='"},
  };
  for (const auto& language : kLanguages) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", language.settings);
    app.start();
    paste(app, "CO+C=CO2");
    app.type("Form1", "Rmoli(0)", "2");
    app.click("Form1", "Command9");
    ASSERT_EQ(app.messages().texts().size(), 1u) << language.settings;
    EXPECT_EQ(app.messages().texts()[0], QString::fromUtf8(language.message));
    for (const char* name : {"CR(0)", "CR(1)", "CR(8)"}) {
      EXPECT_FALSE(app.text("Form1", name).contains(QLatin1Char('-'))) << name;
      EXPECT_EQ(textColour(app, name), QColor(255, 0, 0)) << name;
    }
    EXPECT_EQ(app.text("Form1", "CR(1)"), " + ? ");
    EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "");
    EXPECT_EQ(app.text("Form1", "PW(0)"), "");
  }
}

// Regression: the hydrate held one water, and 249.6846 g of it "gave"
// 177.6238 g of CuSO4 and its water.
TEST(BalanceTab, PastedHydrateBalancesWithItsWater) {
  AppDriver app;
  app.start();
  paste(app, "CuSO4\u00b75H2O=CuSO4+H2O");
  EXPECT_EQ(app.text("Form1", "R1"), QStringLiteral("CuSO4\u00b75H2O"));
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), "249.6846");
  app.type("Form1", "Rmoli(0)", "1");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "1");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " = 1");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " + 5");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "1.596e+02");
  EXPECT_EQ(app.text("Form1", "Pmoli(1)"), "5.0000");
  EXPECT_TRUE(app.messages().empty());
}

// Regression: the half water of plaster of Paris counted one whole, so
// the box showed 154.1558 and the reaction balanced 1 = 1 + 1.
TEST(BalanceTab, HemihydrateBalancesWithItsHalfWater) {
  AppDriver app;
  app.start();
  paste(app, "CaSO4\u00b72H2O=CaSO4\u00b70.5H2O+H2O");
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), "172.171");
  EXPECT_EQ(app.text("Form1", "Ppm(0)"), "145.1482");
  app.type("Form1", "Rmoli(0)", "2");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "2");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " = 2");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " + 3");
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "2.0000");
  EXPECT_EQ(app.text("Form1", "Pmoli(1)"), "3.0000");
  EXPECT_TRUE(app.messages().empty());
}

TEST(BalanceTab, EmptyReactionBoxOffersTheExample) {
  AppDriver app;
  app.start();
  app.messages().scriptQuestion(false);
  app.click("Form1", "Command13");
  EXPECT_EQ(app.text("Form1", "Text44"), "");
  app.click("Form1", "Command13");  // the script is empty now: Yes
  EXPECT_EQ(app.text("Form1", "Text44"),
            "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O");
  EXPECT_EQ(app.text("Form1", "R1"), "");
  app.click("Form1", "Command13");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "10");
  EXPECT_EQ(app.text("Form1", "CR(13)"), " + 188");
}

TEST(BalanceTab, TypedGramsGiveMolesAndEveryAmount) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "RW(0)", "4,0316");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "4.0316");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "2.0000");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "1.0000");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "31.9988");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "36.0304");
  EXPECT_TRUE(app.messages().empty());
}

// Deletes a box's text key by key, as a user would, and types anew.
void retype(AppDriver& app, const char* box, const char* text) {
  for (qsizetype i = app.text("Form1", box).size(); i > 0; --i)
    app.key("Form1", box, Qt::Key_Backspace);
  app.type("Form1", box, text);
}

// The amounts computed go on from what the user gave, not from the
// 4-decimal moles shown for it.
TEST(BalanceTab, TypedGramsKeptBehindTheirDisplay) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "RW(0)", "0.02026");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "0.0101");
  // A key that changes nothing converts again: the grams take the display
  // pattern, the amount behind them stays.
  app.key("Form1", "Rmoli(0)", Qt::Key_Left);
  EXPECT_EQ(app.text("Form1", "RW(0)"), "0.0203");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "0.0203");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "0.1811");
  // Again with no change: every shown amount counts as given, each at the
  // value behind it, and nothing drifts.
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "0.1811");
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "5.025e-03");
  EXPECT_EQ(textColour(app, "Rmoli(0)"), QColor(255, 0, 0));
  // Moles the user types count as typed, also where the display was.
  retype(app, "Rmoli(0)", "0.0101");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "0.0204");
  EXPECT_TRUE(app.messages().empty());
}

TEST(BalanceTab, TypedGramsOfTheExampleStayAsTyped) {
  AppDriver app;
  app.start();
  paste(app, "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O");
  app.type("Form1", "RW(0)", "10");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "0.0271");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "10.0000");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "0.0271");
  // Again: every ratio is the same one, so the first species limits.
  app.click("Form1", "Command9");
  EXPECT_EQ(textColour(app, "Rmoli(0)"), QColor(255, 0, 0));
  EXPECT_EQ(app.text("Form1", "RW(0)"), "10.0000");
}

TEST(BalanceTab, FormulaEditConvertsTheWeightGiven) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "RW(0)", "0.02026");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "0.0203");
  // H2 to H4: the moles follow the 0.02026 g given, not 0.0203 g. The
  // pasted formula shows its start; the user goes to its end first.
  app.key("Form1", "R1", Qt::Key_End);
  app.key("Form1", "R1", Qt::Key_Backspace);
  app.type("Form1", "R1", "4");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "5.025e-03");
}

// A formula pasted, dropped or undone is a formula edit as a typed one:
// the moles follow the grams. Regression: they stayed those of the old
// formula, and Find Coefficients went on from them.
TEST(BalanceTab, PastedFormulaConvertsTheWeightGiven) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "RW(0)", "10");
  app.paste("Form1", "R1", QStringLiteral("NaOH"), /*replace=*/true);
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "0.2500");
  app.get<ionvestra::app::TextBox>("Form1", "R1")->undo();  // the context menu's Undo: H2 again
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "4.9608");
}

TEST(BalanceTab, OverflowingAmountEmptiesItsPartner) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "Rmoli(1)", "1e40");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "3.200e+41");
  app.type("Form1", "Rmoli(1)", "0");
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "1e400");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "");
}

// A decimal comma pasted into an amount box reads as a point, as a typed
// one does. Regression: "1,5" pasted counted as 1 mol.
TEST(BalanceTab, PastedDecimalCommaReadsAsAPoint) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  for (const char* column : {"RW", "Rmoli", "PW", "Pmoli"}) {
    for (int i = 0; i < 8; ++i) {
      const QString box = QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i);
      app.setText("Form1", box, QStringLiteral("2,5"));
      EXPECT_EQ(app.text("Form1", box), "2.5") << box.toStdString();
      app.setText("Form1", box, {});
    }
  }
  ionvestra::test::pasteByKeys(app.get<QLineEdit>("Form1", "Rmoli(0)"), QStringLiteral("1,5"));
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "1.5");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "3.0237");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "1.5000");
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "1.5000");
  EXPECT_TRUE(app.messages().empty());
}

// Grams pasted from the context menu (no key released in the box) are
// converted as typed ones, and Find Coefficients goes on from them.
// Regression: it went on from the old moles, overwrote the user's
// 14.0316 g with 4.0316 and showed 36.0304 g of water, not 125.4004.
TEST(BalanceTab, PastedGramsAreTheAmountGoneOnFrom) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "Rmoli(0)", "2");
  app.type("Form1", "Rmoli(1)", "10");
  app.paste("Form1", "RW(0)", QStringLiteral("14,0316"), /*replace=*/true);
  EXPECT_EQ(app.text("Form1", "RW(0)"), "14.0316");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "6.9608");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "14.0316");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "1.254e+02");  // 125.4004 g
  EXPECT_TRUE(app.messages().empty());
}

// Every comma of a paste turns into a point in one change, however many
// there are, never once per comma, which on a long paste would nest one
// call per comma: the paste is read on its way in, and goes in with its
// points, one change.
TEST(BalanceTab, PastedCommasTurnIntoPointsInOneChange) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  auto* box = app.get<QLineEdit>("Form1", "PW(0)");
  int changes = 0;
  QObject::connect(box, &QLineEdit::textChanged, [&] { ++changes; });
  // One number, its decimal a comma and 30,000 zeros after it: 1 g.
  ionvestra::test::pasteByKeys(app.get<QLineEdit>("Form1", "PW(0)"),
                               QStringLiteral("1,") + QString(30000, u'0'));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box->text(), QStringLiteral("1.") + QString(30000, u'0'));
  EXPECT_EQ(box->cursorPosition(), 30002);
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "0.0555");
}

// Find Coefficients blackens every amount box before its first check.
// Given a new palette whatever colour a box had, each line edit laid out
// and drew its whole text again: with 30,000 characters in the 32 boxes
// the window blocked 100 ms and more before saying that no reaction was
// entered, against well under a millisecond with the boxes empty.
TEST(BalanceTab, FindCoefficientsCostsTheSameWhateverTheAmountsHold) {
  using Clock = std::chrono::steady_clock;
  const auto firstPress = [](bool full) {
    AppDriver app;
    app.start();
    if (full)
      for (const char* side : {"Rmoli", "RW", "Pmoli", "PW"})
        for (int k = 0; k < 8; ++k)
          app.setText("Form1", QStringLiteral("%1(%2)").arg(QLatin1String(side)).arg(k),
                      QStringLiteral("1") + QString(29999, u'0'));
    app.window("Form1")->show();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    app.click("Form1", "Command9");
    QCoreApplication::processEvents();  // the repaints the press brings
    const auto took = Clock::now() - start;
    EXPECT_EQ(app.messages().texts().size(), 1u);  // no reaction entered
    return took;
  };
  // The best of three, against a busy machine.
  Clock::duration empty = Clock::duration::max(), full = Clock::duration::max();
  for (int run = 0; run < 3; ++run) {
    empty = std::min(empty, firstPress(false));
    full = std::min(full, firstPress(true));
  }
  EXPECT_LT(full, empty + ionvestra::testing_support::limit(std::chrono::milliseconds(25)))
      << std::chrono::duration<double, std::milli>(full).count() << " ms against "
      << std::chrono::duration<double, std::milli>(empty).count() << " ms";
}

// Grams beyond a double's range leave the moles box empty; Find
// Coefficients then balances the reaction and says why no amount follows.
// Regression: the amounts stayed empty without a word; and grams below
// the range, pasted, were taken as no amount at all, without a word.
TEST(BalanceTab, AmountBeyondRangeSaysWhyNoneFollows) {
  for (const char* language : {"eng", "ita"}) {
    for (const char* grams : {"1e400", "1e-400", "1e-320"}) {
      AppDriver app;
      app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
      app.start();
      paste(app, "H2+O2=H2O");
      if (grams == std::string("1e400")) {
        app.type("Form1", "RW(0)", grams);
        EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "");
      } else {
        app.paste("Form1", "RW(0)", QString::fromLatin1(grams));
      }
      app.messages().clear();
      app.click("Form1", "Command9");
      EXPECT_EQ(app.text("Form1", "CR(8)"), " = 2");
      EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "");
      ASSERT_EQ(app.messages().texts().size(), 1u) << language << " " << grams;
      EXPECT_EQ(app.messages().texts()[0],
                language == std::string("eng")
                    ? "The amounts cannot be computed: an amount is out of the range this program "
                      "can calculate with (about 2.3e-308 to 1.7e308)"
                    : "Le quantità non si possono calcolare: una quantità è fuori dall'intervallo "
                      "con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308)");
    }
  }
}

// The reaction is balanced whatever the amount stands beside: the
// coefficients stay, no amount is written, and the message says why.
TEST(BalanceTab, AmountBesideNoFormulaKeepsTheCoefficients) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    paste(app, "H2+O2=H2O");
    app.type("Form1", "Rmoli(2)", "5");
    app.click("Form1", "Command9");
    const char* expected[][2] = {{"CR(0)", "2"}, {"CR(1)", " + 1"}, {"CR(8)", " = 2"}};
    for (const auto& [name, caption] : expected) {
      EXPECT_EQ(app.text("Form1", name), caption) << name;
      EXPECT_EQ(textColour(app, name), QColor(0, 0, 255)) << name;
    }
    for (const char* box : {"Rmoli(0)", "RW(0)", "Rmoli(1)", "Pmoli(0)", "PW(0)", "RW(2)"})
      EXPECT_EQ(app.text("Form1", box), "") << box;
    EXPECT_EQ(app.text("Form1", "Rmoli(2)"), "5");
    ASSERT_EQ(app.messages().texts().size(), 1u) << language;
    EXPECT_EQ(app.messages().texts()[0],
              language == std::string("eng")
                  ? "The amount in row 3 of the Reactants stands beside no formula of the "
                    "reaction, so no amount can be computed from it"
                  : "La quantità nella riga 3 dei Reagenti non sta accanto a nessuna formula "
                    "della reazione, quindi non se ne può calcolare nessuna quantità");
  }
}

// A negative amount of a substance stands for nothing: it converts into
// no partner value, and Find Coefficients refuses it, writing nothing.
// Regression: -1 mol of O2 gave -3.200e+01 g and, after Find
// Coefficients, -2.000e+00 mol of H2.
struct NegativeAmountCase {
  const char* name;
  const char* box;
  const char* partner;
  const char* english;
  const char* italian;
};
const NegativeAmountCase kNegativeAmounts[] = {
    {"reactant_moles", "Rmoli(1)", "RW(1)",
     "The amount in row 2 of the Reactants is negative: enter an amount greater than zero",
     "La quantità nella riga 2 dei Reagenti è negativa: inserisci una quantità maggiore di zero"},
    {"product_grams", "PW(0)", "Pmoli(0)",
     "The amount in row 1 of the Products is negative: enter an amount greater than zero",
     "La quantità nella riga 1 dei Prodotti è negativa: inserisci una quantità maggiore di zero"},
};
class NegativeAmount : public testing::TestWithParam<NegativeAmountCase> {};
TEST_P(NegativeAmount, ConvertsIntoNothingAndIsRefused) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    paste(app, "H2+O2=H2O");
    app.type("Form1", "Rmoli(0)", "2");
    app.type("Form1", p.box, "1");
    EXPECT_NE(app.text("Form1", p.partner), "");
    app.key("Form1", p.box, Qt::Key_Home);
    QTest::keyClick(app.control("Form1", p.box), '-');
    EXPECT_EQ(app.text("Form1", p.box), "-1");
    EXPECT_EQ(app.text("Form1", p.partner), "") << language;
    app.click("Form1", "Command9");
    ASSERT_EQ(app.messages().texts().size(), 1u) << language;
    EXPECT_EQ(app.messages().texts()[0], language == std::string("eng") ? p.english : p.italian);
    EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
    EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "2");
    EXPECT_EQ(app.text("Form1", p.box), "-1");
    for (const char* box : {"Rmoli(1)", "Pmoli(0)"}) {
      if (box == std::string(p.box)) continue;
      EXPECT_EQ(app.text("Form1", box), "") << box;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, NegativeAmount, testing::ValuesIn(kNegativeAmounts),
                         [](const auto& i) { return std::string(i.param.name); });

// Regression: H2O + H2O2 = H2O and NaOH = NaOH + H2 were shown in blue as
// 1, 0, 1 and 1, 1, 0. The one balance leaves a species out, so the
// reaction as written has none: no coefficient is written, no amount
// follows, and the message names the species in the language chosen.
struct ZeroCoefficientCase {
  const char* name;
  const char* reaction;
  const char* molesBox;  // an amount typed before Find Coefficients
  const char* english;
  const char* italian;
};
const ZeroCoefficientCase kZeroCoefficients[] = {
    {"peroxide_given", "H2O+H2O2=H2O", "Rmoli(1)",
     "The reaction as written has no balance: H2O2 can take part only with the coefficient 0, "
     "so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2O2 può prendervi parte solo con "
     "coefficiente 0, quindi va tolta dalla reazione"},
    {"hydrogen_product", "NaOH=NaOH+H2", "Rmoli(0)",
     "The reaction as written has no balance: H2 can take part only with the coefficient 0, so "
     "it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2 può prendervi parte solo con "
     "coefficiente 0, quindi va tolta dalla reazione"},
    {"first_reactant", "H2+NaOH=NaOH", "Rmoli(1)",
     "The reaction as written has no balance: H2 can take part only with the coefficient 0, so "
     "it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2 può prendervi parte solo con "
     "coefficiente 0, quindi va tolta dalla reazione"},
};
class ZeroCoefficient : public testing::TestWithParam<ZeroCoefficientCase> {};
TEST_P(ZeroCoefficient, IsNoBalance) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    paste(app, p.reaction);
    app.type("Form1", p.molesBox, "1");
    app.click("Form1", "Command9");
    ASSERT_EQ(app.messages().texts().size(), 1u) << language;
    EXPECT_EQ(app.messages().texts()[0], language == std::string("eng") ? p.english : p.italian);
    for (const char* name : {"CR(0)", "CR(1)", "CR(8)", "CR(9)"}) {
      EXPECT_FALSE(app.text("Form1", name).contains(QLatin1Char('0'))) << name;
      EXPECT_EQ(textColour(app, name), QColor(255, 0, 0)) << name;
    }
    EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
    EXPECT_EQ(app.text("Form1", p.molesBox), "1");
    for (const char* box : {"Rmoli(0)", "Rmoli(1)", "Pmoli(0)", "Pmoli(1)"}) {
      if (box == std::string(p.molesBox)) continue;
      EXPECT_EQ(app.text("Form1", box), "") << box;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, ZeroCoefficient, testing::ValuesIn(kZeroCoefficients),
                         [](const auto& i) { return std::string(i.param.name); });

// Regression: Fe0.947O + O2 = Fe2O3 (4000, 841, 1894) said only "Sorry. I
// cannot balance the reaction!", as if it had no balance.
// Regression too: a count a millionth off a whole number needs a million,
// and said "This program can not balance this reaction"; one off in its
// fourteenth decimal or further, which a double rounds to 1, showed 1, 2,
// 1, 2 in blue.
TEST(BalanceTab, MultiplierAboveTheLimitIsNamed) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    for (const char* reaction :
         {"Fe0.947O+O2=Fe2O3", "C1.000001H4+O2=CO2+H2O", "Fe0.999999O+O2=Fe2O3",
          "C1.00000000000001H4+O2=CO2+H2O", "C1.000000000000000000001H4+O2=CO2+H2O"}) {
      app.messages().clear();
      paste(app, reaction);
      app.click("Form1", "Command9");
      ASSERT_EQ(app.messages().texts().size(), 1u) << language << " " << reaction;
      EXPECT_EQ(app.messages().texts()[0],
                language == std::string("eng")
                    ? "Sorry. I cannot balance the reaction! Its whole coefficients need a "
                      "multiplier greater than 1000, the largest this program tries"
                    : "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione! I suoi "
                      "coefficienti interi richiedono un moltiplicatore maggiore di 1000, il "
                      "massimo che Ionvestra prova")
          << reaction;
      EXPECT_EQ(app.text("Form1", "CR(8)"), " = ? ") << reaction;
    }
  }
}

// Regression: after H2O + H2O2 = H2O and Find Coefficients, loading H2 + H2
// + O2 = H2O left " = 1" beside its water, which the load wrote unchanged,
// and kept it after the "can not balance" message. Whatever the reaction
// before, a loaded one shows "?" for every species and nothing for the
// slots it leaves empty.
struct ReloadCase {
  const char* name;
  const char* before;
  const char* loaded;
};
const ReloadCase kReloads[] = {
    {"water_kept_in_its_box", "H2+O2=H2O", "H2+H2+O2=H2O"},
    {"same_reaction_again", "H2+O2=H2O", "H2+O2=H2O"},
    {"fewer_species", "KMnO4+HCl=KCl+MnCl2+H2O+Cl2", "KMnO4+HCl=KCl+MnCl2"},
    {"more_species", "CH4+O2=CO2+H2O", "CH4+O2+N2=CO2+H2O+NO2"},
    {"after_a_refusal", "CO+C=CO2", "CO+O2=CO2"},
};
class Reload : public testing::TestWithParam<ReloadCase> {};
TEST_P(Reload, ShowsNoCoefficientOfTheReactionBefore) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  paste(app, p.before);
  app.click("Form1", "Command9");
  paste(app, p.loaded);
  const SplitReaction split = ionvestra::balance::splitReaction(p.loaded);
  for (int s = 0; s < 16; ++s) {
    const QString name = QStringLiteral("CR(%1)").arg(s);
    const char* expected = split.pieces[s].empty() ? ""
                           : s == 0                ? "? "
                           : s == 8                ? " = ? "
                                                   : " + ? ";
    EXPECT_EQ(app.text("Form1", name), expected) << s;
    if (!split.pieces[s].empty()) {
      EXPECT_EQ(app.get<QWidget>("Form1", name)->palette().color(QPalette::WindowText),
                QColor(255, 0, 0))
          << s;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Reload, testing::ValuesIn(kReloads),
                         [](const auto& i) { return std::string(i.param.name); });

// A reaction with no single balance: hydrogen burning to water and to
// peroxide in any proportion.
TEST(BalanceTab, ReloadThenRefusedKeepsTheQuestionMarks) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.click("Form1", "Command9");
  paste(app, "H2+O2=H2O+H2O2");
  app.click("Form1", "Command9");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], "This program can not balance this reaction");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " = ? ");
}

// The side clear buttons empty their side's amounts only: the other
// side, the formulas, the coefficients and every colour stay, so the
// limiting reagent's boxes stay red. Each button says "canc" in Italian.
TEST(BalanceTab, ClearButtonsEmptyOneSidesAmounts) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    const QString caption = language == std::string("eng") ? "clear" : "canc";
    EXPECT_EQ(app.text("Form1", "Command15"), caption);
    EXPECT_EQ(app.text("Form1", "Command18"), caption);
    paste(app, "H2+O2=H2O");
    app.type("Form1", "Rmoli(0)", "4");
    app.type("Form1", "Rmoli(1)", "1");
    app.click("Form1", "Command9");
    ASSERT_EQ(app.text("Form1", "Pmoli(0)"), "2.0000");
    app.click("Form1", "Command15");
    for (const char* box : {"RW(0)", "Rmoli(0)", "RW(1)", "Rmoli(1)"})
      EXPECT_EQ(app.text("Form1", box), "") << box << language;
    EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "2.0000");
    EXPECT_EQ(app.text("Form1", "PW(0)"), "36.0304");
    EXPECT_EQ(app.text("Form1", "R1"), "H2");
    EXPECT_EQ(app.text("Form1", "CR(1)"), " + 1");
    EXPECT_EQ(textColour(app, "CR(1)"), QColor(0, 0, 255));
    EXPECT_EQ(textColour(app, "Rmoli(1)"), QColor(255, 0, 0));
    // An amount typed there next shows red until Find Coefficients.
    app.type("Form1", "Rmoli(1)", "3");
    EXPECT_EQ(textColour(app, "Rmoli(1)"), QColor(255, 0, 0));

    app.click("Form1", "Command18");
    for (const char* box : {"PW(0)", "Pmoli(0)"})
      EXPECT_EQ(app.text("Form1", box), "") << box << language;
    EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "3");
    EXPECT_EQ(app.text("Form1", "P1"), "H2O");
    // What is left, 3 mol of O2 alone, gives every amount again.
    app.click("Form1", "Command9");
    EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "6.0000");
    EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "6.0000");
    EXPECT_TRUE(app.messages().empty()) << language;
  }
}

TEST(BalanceTab, LimitingReagentTurnsRed) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "Rmoli(0)", "4");
  app.type("Form1", "Rmoli(1)", "1");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "2.0000");
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "2.0000");
  EXPECT_EQ(textColour(app, "Rmoli(1)"), QColor(255, 0, 0));
  EXPECT_EQ(textColour(app, "RW(1)"), QColor(255, 0, 0));
  EXPECT_EQ(textColour(app, "Rmoli(0)"), QColor(0, 0, 0));
  paste(app, "H2+O2=H2O");
  EXPECT_EQ(textColour(app, "Rmoli(1)"), QColor(0, 0, 0));
}

TEST(BalanceTab, HelpPanelToggles) {
  AppDriver app;
  app.start();
  EXPECT_FALSE(app.visible("Form1", "Text45"));
  app.click("Form1", "Image11");
  EXPECT_TRUE(app.visible("Form1", "Text45"));
  EXPECT_TRUE(app.text("Form1", "Text45").contains("Balancing chemical reactions"));
  app.click("Form1", "Text45");
  EXPECT_FALSE(app.visible("Form1", "Text45"));
  app.click("Form1", "Image11");
  EXPECT_TRUE(app.visible("Form1", "Text45"));
}

bool searching(AppDriver& app) {
  auto* dialog = app.program().userForm1().findChild<ionvestra::balance::BruteForceDialog*>();
  return dialog != nullptr && dialog->searching();
}

// Pastes the reaction, ticks "Brute Force" answering `max`, and runs Find
// Coefficients: the dialog is then ready, Go! offered.
void setUpBruteForce(AppDriver& app, const char* reaction, const char* max) {
  paste(app, reaction);
  app.messages().scriptInput(QString::fromUtf8(max));
  app.click("Form1", "Check1");
  app.click("Form1", "Command9");
}

// The same, then Go!: the search is running.
void startBruteForce(AppDriver& app, const char* reaction, const char* max) {
  setUpBruteForce(app, reaction, max);
  app.click("UserForm1", "Command2");
}

// A species on both sides that takes part is one species with a net
// amount. Regression: "H2O stands on both sides… the reaction without it
// has no balance" where the reaction has its one balance; the brute force
// gave CH4 + O2 = CO2 + H2O + CH4 as 2, 2, 1, 2, 1 where the linear path
// gave 1, 2, 1, 2, 0; subscripts on one side only made "can not balance".
struct NetCase {
  const char* name;
  const char* reaction;
  std::vector<const char*> captions;  // CR(0).. then CR(8)..
  std::vector<const char*> bruteCaptions;
  const char* english;
};
const NetCase kNetCases[] = {
    // The dot of a hydrate is no atom, whichever dot: regression, the
    // brute force gave 2, 1, 1, 1 without a word where the linear path
    // could not balance.
    {"hydrate_written_two_ways",
     "C6H12O6.H2O=C6H12O6+H2O+C6H12O6\xc2\xb7" "H2O",
     {"1", " = 1", " + 1", " + 0"},
     {" 1", " =  1", " +  1", " +  0"},
     "C6H12O6.H2O stands on both sides of the reaction: its net amount is shown on the side "
     "where it is positive, 0 on the other"},
    {"water_takes_part",
     "FeCl3+H2O=Fe(OH)3+HCl+H2O",
     {"1", " + 3", " = 1", " + 3", " + 0"},
     {" 1", " +  3", " =  1", " +  3", " +  0"},
     "H2O stands on both sides of the reaction: its net amount is shown on the side where it is "
     "positive, 0 on the other"},
    {"methane_on_both_sides",
     "CH4+O2=CO2+H2O+CH4",
     {"1", " + 2", " = 1", " + 2", " + 0"},
     {" 1", " +  2", " =  1", " +  2", " +  0"},
     "CH4 stands on both sides of the reaction: its net amount is shown on the side where it is "
     "positive, 0 on the other"},
    {"catalyst_in_subscripts",
     "H₂O₂+MnO₂=H₂O+O₂+MnO2",
     {"2", " + 0", " = 2", " + 1", " + 0"},
     {" 2", " +  0", " =  2", " +  1", " +  0"},
     "MnO₂ stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it"},
    {"water_formed",
     "KMnO4+HCl+H2O=KCl+MnCl2+H2O+Cl2",
     {"2", " + 16", " + 0", " = 2", " + 2", " + 8", " + 5"},
     {" 2", " +  16", " +  0", " =  2", " +  2", " +  8", " +  5"},
     "H2O stands on both sides of the reaction: its net amount is shown on the side where it is "
     "positive, 0 on the other"},
};
class NetAmount : public testing::TestWithParam<NetCase> {};
TEST_P(NetAmount, LinearPathAndBruteForceShowTheSameBalance) {
  const auto& p = GetParam();
  const auto split = ionvestra::balance::splitReaction(p.reaction);
  std::vector<std::string> names;
  for (int s = 0; s < 16; ++s)
    if (!split.pieces[static_cast<std::size_t>(s)].empty())
      names.push_back("CR(" + std::to_string(s) + ")");
  ASSERT_EQ(names.size(), p.captions.size());
  for (const bool brute : {false, true}) {
    AppDriver app;
    app.start();
    if (brute) {
      startBruteForce(app, p.reaction, "16");
      ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 20000));
    } else {
      paste(app, p.reaction);
      app.click("Form1", "Command9");
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(app.text("Form1", names[i].c_str()),
                QString::fromUtf8(brute ? p.bruteCaptions[i] : p.captions[i]))
          << names[i] << (brute ? " brute force" : "");
      EXPECT_EQ(textColour(app, names[i].c_str()), QColor(0, 0, 255)) << names[i];
    }
    ASSERT_EQ(app.messages().texts().size(), 1u);
    EXPECT_EQ(app.messages().texts()[0], QString::fromUtf8(p.english));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, NetAmount, testing::ValuesIn(kNetCases),
                         [](const auto& i) { return std::string(i.param.name); });

// In Italian the message says the same.
TEST(BalanceTab, NetAmountSaidInItalian) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", "ita\r\n");
  app.start();
  paste(app, "Zn+HCl=ZnCl2+H2+HCl");
  app.click("Form1", "Command9");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0].toStdString(),
            "HCl sta da entrambe le parti della reazione: la sua quantità netta è mostrata dalla "
            "parte in cui è positiva, 0 dall'altra");
  EXPECT_EQ(app.text("Form1", "CR(1)"), " + 2");
  EXPECT_EQ(app.text("Form1", "CR(10)"), " + 0");
}

// A species is its formula as written. Regression: isomers beside a
// catalyst were taken for one species, "CH3CH2CH2CH3 and AlCl3 stand on
// both sides… no single balance" with "?" everywhere; a species written
// twice on one side gave "This program can not balance this reaction".
// Through the boxes, in both languages, by the linear path and the brute
// force: the captions, the message, and the amounts with the limiting
// reagent that follow.
struct SameSpeciesUiCase {
  const char* name;
  const char* reaction;
  std::vector<std::pair<const char*, const char*>> typed;  // moles box, amount
  std::vector<std::pair<const char*, const char*>> captions;
  std::vector<const char*> bruteCaptions;  // the same boxes in the search's form
  std::vector<std::pair<const char*, const char*>> amounts;
  const char* limiting;  // the moles box turned red, or none
  const char* english;
  const char* italian;
};
const SameSpeciesUiCase kSameSpeciesUi[] = {
    {"isomers_beside_a_catalyst",
     "CH3CH2CH2CH3+AlCl3=CH3CH(CH3)CH3+AlCl3",
     {{"Rmoli(0)", "2"}},
     {{"CR(0)", "1"}, {"CR(1)", " + 0"}, {"CR(8)", " = 1"}, {"CR(9)", " + 0"}},
     {" 1", " +  0", " =  1", " +  0"},
     {{"Rmoli(0)", "2.0000"}, {"Pmoli(0)", "2.0000"}},
     nullptr,
     "AlCl3 stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it",
     "AlCl3 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori "
     "dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa"},
    {"oxygen_twice_on_one_side",
     "CH4+O2+O\xE2\x82\x82=CO2+H2O",
     {{"Rmoli(0)", "1"}, {"Rmoli(1)", "1"}},
     {{"CR(0)", "1"}, {"CR(1)", " + 2"}, {"CR(2)", " + 0"}, {"CR(8)", " = 1"}, {"CR(9)", " + 2"}},
     {" 1", " +  2", " +  0", " =  1", " +  2"},
     {{"Rmoli(0)", "0.5000"}, {"Rmoli(1)", "1.0000"}, {"Pmoli(0)", "0.5000"},
      {"Pmoli(1)", "1.0000"}},
     "Rmoli(1)",
     "O2 stands more than once on one side of the reaction: its whole amount is shown in its "
     "first place, 0 in the others",
     "O2 sta più di una volta dalla stessa parte della reazione: la sua quantità totale è "
     "mostrata al suo primo posto, 0 negli altri"},
};
class SameSpeciesUi : public testing::TestWithParam<SameSpeciesUiCase> {};
// A reaction balanced with amounts typed first, by Find Coefficients or
// by the brute force up to `max`.
void balanceWith(AppDriver& app, const char* reaction, const char* max,
                 const std::vector<std::pair<const char*, const char*>>& typed, bool brute) {
  if (brute) {
    setUpBruteForce(app, reaction, max);
  } else {
    paste(app, reaction);
  }
  for (const auto& [box, amount] : typed) app.type("Form1", box, amount);
  if (brute) {
    app.click("UserForm1", "Command2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 20000));
  } else {
    app.click("Form1", "Command9");
  }
}
// The reactants' moles boxes: the limiting reagent's red, every other black.
void expectLimiting(AppDriver& app, const char* limiting, const std::string& where) {
  for (int i = 0; i < 8; ++i) {
    const std::string box = "Rmoli(" + std::to_string(i) + ")";
    const bool red = limiting != nullptr && box == limiting;
    EXPECT_EQ(textColour(app, box.c_str()), red ? QColor(255, 0, 0) : QColor(0, 0, 0))
        << where << " " << box;
  }
}
TEST_P(SameSpeciesUi, CaptionsMessageAndAmounts) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    for (const bool brute : {false, true}) {
      const std::string where = std::string(language) + (brute ? " brute force" : "");
      AppDriver app;
      app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
      app.start();
      ASSERT_NO_FATAL_FAILURE(balanceWith(app, p.reaction, "4", p.typed, brute));
      for (std::size_t i = 0; i < p.captions.size(); ++i) {
        const auto& [box, caption] = p.captions[i];
        EXPECT_EQ(app.text("Form1", box), QString::fromUtf8(brute ? p.bruteCaptions[i] : caption))
            << where << " " << box;
        EXPECT_EQ(textColour(app, box), QColor(0, 0, 255)) << where << " " << box;
      }
      ASSERT_EQ(app.messages().texts().size(), 1u) << where;
      EXPECT_EQ(app.messages().texts()[0].toStdString(),
                std::string(language) == "eng" ? p.english : p.italian)
          << where;
      for (const auto& [box, amount] : p.amounts)
        EXPECT_EQ(app.text("Form1", box), QString::fromUtf8(amount)) << where << " " << box;
      expectLimiting(app, p.limiting, where);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, SameSpeciesUi, testing::ValuesIn(kSameSpeciesUi),
                         [](const auto& i) { return std::string(i.param.name); });

// A species written twice on one side is one species, so what its places
// are given is its amount. Regression: 1 mol of O2 typed in each of its
// places was taken as 1 mol, the second place's amount dropped without a
// word (CH4 0.5 mol, O2 limiting); typed in its second place only it was
// "takes no part in the reaction".
struct RepeatAmountCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> typed;  // box, amount
  std::vector<std::pair<const char*, const char*>> amounts;
  const char* limiting;  // the moles box turned red, or none
};
const RepeatAmountCase kRepeatAmounts[] = {
    {"moles_in_both_places",
     {{"Rmoli(0)", "1"}, {"Rmoli(1)", "1"}, {"Rmoli(2)", "1"}},
     {{"Rmoli(0)", "1.0000"}, {"Rmoli(1)", "2.0000"}, {"Rmoli(2)", "0.000e+00"},
      {"Pmoli(0)", "1.0000"}, {"Pmoli(1)", "2.0000"}},
     "Rmoli(0)"},
    {"moles_in_the_second_place_only",
     {{"Rmoli(2)", "3"}},
     {{"Rmoli(0)", "1.5000"}, {"Rmoli(1)", "3.0000"}, {"Rmoli(2)", "0.000e+00"},
      {"Pmoli(0)", "1.5000"}, {"Pmoli(1)", "3.0000"}},
     nullptr},
    {"grams_in_the_second_place_with_methane",
     {{"Rmoli(0)", "2"}, {"RW(1)", "31.9988"}, {"RW(2)", "31.9988"}},
     {{"Rmoli(0)", "1.0000"}, {"Rmoli(1)", "2.0000"}, {"Rmoli(2)", "0.000e+00"},
      {"Pmoli(1)", "2.0000"}},
     "Rmoli(1)"},
};
class RepeatAmount : public testing::TestWithParam<RepeatAmountCase> {};
TEST_P(RepeatAmount, IsTheSumOfItsPlaces) {
  const auto& p = GetParam();
  for (const bool brute : {false, true}) {
    const std::string where = brute ? "brute force" : "linear path";
    AppDriver app;
    app.start();
    ASSERT_NO_FATAL_FAILURE(balanceWith(app, "CH4+O2+O2=CO2+H2O", "3", p.typed, brute));
    ASSERT_EQ(app.messages().texts().size(), 1u) << where;
    EXPECT_TRUE(app.messages().texts()[0].startsWith("O2 stands more than once")) << where;
    for (const auto& [box, amount] : p.amounts)
      EXPECT_EQ(app.text("Form1", box), QString::fromUtf8(amount)) << where << " " << box;
    expectLimiting(app, p.limiting, where);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, RepeatAmount, testing::ValuesIn(kRepeatAmounts),
                         [](const auto& i) { return std::string(i.param.name); });

// Sixteen boxes of one formula of 4,000 characters: the message names it
// by its first 40, and a press costs what a short formula's does.
// Regression: the message quoted all sixteen whole, 224,143 characters.
TEST(BalanceTab, LongFormulaOnBothSidesNamedShortAndFast) {
  std::string formula;
  while (formula.size() < 4000) formula += "HPF6.6H2O.";
  formula.pop_back();
  AppDriver app;
  app.start();
  for (int i = 1; i <= 8; ++i) {
    app.setText("Form1", ("R" + std::to_string(i)).c_str(), formula.c_str());
    app.setText("Form1", ("P" + std::to_string(i)).c_str(), formula.c_str());
  }
  const auto started = std::chrono::steady_clock::now();
  app.click("Form1", "Command9");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, ionvestra::testing_support::limitSeconds(0.05));
  ASSERT_EQ(app.messages().texts().size(), 1u);
  const QString message = app.messages().texts()[0];
  EXPECT_LT(message.size(), 300);
  EXPECT_TRUE(message.startsWith(QString::fromStdString(formula.substr(0, 40)) + QChar(0x2026)))
      << message.toStdString();
}

TEST(BruteForceDialog, GoFindsTheFirstHit) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.messages().scriptInput(QStringLiteral("5"));
  app.click("Form1", "Check1");
  EXPECT_EQ(app.text("Form1", "max2"), "5");
  app.click("Form1", "Command9");
  ASSERT_TRUE(app.visible("UserForm1", "UserForm1"));
  EXPECT_EQ(app.text("UserForm1", "Label1"), "125. combinations to be tested");
  EXPECT_EQ(app.text("UserForm1", "FrameProgress"), "0% of 125.combinations tested.");
  app.click("UserForm1", "Command2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
  EXPECT_FALSE(app.window("UserForm1")->isVisible());
  EXPECT_EQ(app.text("Form1", "CR(0)"), " 2");
  EXPECT_EQ(app.text("Form1", "CR(1)"), " +  1");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " =  2");
  // Only the two questions of the tick: Yes/No and the maximum.
  EXPECT_TRUE(app.messages().texts().empty());
}

// An average formula with whole counts after its decimal one is read the
// same by the brute-force search: C17.4H32O2 burns as 5, 122, 87, 80.
TEST(BruteForceDialog, AverageFormulaBurnsAsTheLinearPathSays) {
  AppDriver app;
  app.start();
  startBruteForce(app, "C17.4H32O2+O2=CO2+H2O", "122");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
  EXPECT_EQ(app.text("Form1", "CR(0)"), " 5");
  EXPECT_EQ(app.text("Form1", "CR(1)"), " +  122");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " =  87");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " +  80");
  EXPECT_TRUE(app.messages().texts().empty());
}

TEST(BruteForceDialog, ExitStopsALongSearchAndCloses) {
  AppDriver app;
  app.start();
  setUpBruteForce(app, "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", "30000");
  app.click("UserForm1", "Command2");
  EXPECT_TRUE(searching(app));
  EXPECT_FALSE(app.visible("UserForm1", "Command2"));
  // A second Find Coefficients meanwhile is refused.
  app.click("Form1", "Command9");
  EXPECT_EQ(app.messages().texts().size(), 1u);
  app.click("UserForm1", "Command1");
  EXPECT_FALSE(app.window("UserForm1")->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 2000));
  EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
  EXPECT_EQ(app.messages().texts().size(), 1u);
}

TEST(BruteForceDialog, ClosingTheProgramEndsASearch) {
  AppDriver app;
  app.start();
  setUpBruteForce(app, "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", "30000");
  app.click("UserForm1", "Command2");
  ASSERT_TRUE(searching(app));
  app.close("Form1");
  EXPECT_TRUE(app.program().closed());
  EXPECT_FALSE(searching(app) && app.window("UserForm1")->isVisible());
}

// After a hit the amounts come from the boxes as they are then, not as
// Find Coefficients read them at the set-up. Regression: 2 mol of H2 typed
// after the set-up wrote nothing; 3 mol of O2 retyped as 1 was rewritten
// "3.0000" and H2O showed 6 mol.
struct AmountsAfterHitCase {
  const char* name;
  const char* atSetUp;  // moles of O2 typed before the set-up, "" for none
  const char* box;      // typed after the set-up
  const char* typed;
  const char* o2;   // Rmoli(1) after the hit
  const char* h2o;  // Pmoli(0) after the hit
};
const AmountsAfterHitCase kAmountsAfterHit[] = {
    {"typed_after_set_up", "", "Rmoli(0)", "2", "1.0000", "2.0000"},
    {"retyped_after_set_up", "3", "Rmoli(1)", "1", "1.0000", "2.0000"},
};
class BruteForceAmounts : public testing::TestWithParam<AmountsAfterHitCase> {};
TEST_P(BruteForceAmounts, ReadWhenTheHitIsShown) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "Rmoli(1)", p.atSetUp);
  app.messages().scriptInput(QStringLiteral("5"));
  app.click("Form1", "Check1");
  app.click("Form1", "Command9");
  retype(app, p.box, p.typed);
  app.click("UserForm1", "Command2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
  EXPECT_EQ(app.text("Form1", "CR(8)"), " =  2");
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), p.o2);
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), p.h2o);
  EXPECT_TRUE(app.messages().texts().empty());
}
INSTANTIATE_TEST_SUITE_P(Table, BruteForceAmounts, testing::ValuesIn(kAmountsAfterHit),
                         [](const auto& i) { return std::string(i.param.name); });

// A hit belongs to the reaction the search was started on: when a formula
// has changed meanwhile, no coefficient is shown and the message says
// why. Regression: the old coefficients stood in blue beside the new
// formula.
TEST(BruteForceDialog, HitOfAReactionChangedDuringTheSearchIsNotShown) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    startBruteForce(app, "H2+O2=H2O", "5");
    app.type("Form1", "Rmoli(0)", "2");
    // The hit is shown from the event loop, so this edit comes first.
    app.setText("Form1", "R2", "O3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
    EXPECT_FALSE(app.window("UserForm1")->isVisible());
    EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
    EXPECT_EQ(app.text("Form1", "CR(1)"), " + ? ");
    EXPECT_EQ(textColour(app, "CR(0)"), QColor(255, 0, 0));
    EXPECT_EQ(app.text("Form1", "RW(0)"), "4.0316");
    EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "");
    ASSERT_EQ(app.messages().texts().size(), 1u) << language;
    EXPECT_EQ(app.messages().texts()[0],
              language == std::string("eng")
                  ? "The reaction was changed during the search, so its coefficients are not "
                    "shown"
                  : "La reazione è stata modificata durante la ricerca, quindi i suoi "
                    "coefficienti non vengono mostrati");
  }
}

// A search that ends without a hit leaves a whole sentence, not the count
// emptied to its decimal point. Regression: ". combinations to be tested".
TEST(BruteForceDialog, ExhaustedSearchSaysAllWereTested) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    startBruteForce(app, "NaCl+H2O=NaOH+HCl2", "3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
    EXPECT_EQ(app.text("UserForm1", "Label1"), language == std::string("eng")
                                                   ? "All combinations tested"
                                                   : "Tutte le combinazioni testate");
    EXPECT_EQ(app.text("UserForm1", "FrameProgress"), language == std::string("eng")
                                                          ? "100% of 81.combinations tested."
                                                          : "100% di 81.combinazioni testate.");
  }
}

// Go! checks the reaction again: a formula edited after Find Coefficients
// gets Find Coefficients' own message and no search. Regression: with P1
// emptied the search ran on H2 + O2 = (nothing), showing "-100.
// combinations to be tested", "500% of 25.combinations tested." and a bar
// five times its frame's width.
struct EditBeforeGoCase {
  const char* name;
  const char* box;
  const char* text;
  const char* message;
};
const EditBeforeGoCase kEditsBeforeGo[] = {
    {"product_emptied", "P1", "", "Enter at least a Product"},
    {"reactant_emptied", "R1", "",
     "Please, write Reactants in sequence. Not leave voids between the Reactants"},
    {"bad_formula", "R2", "O2(", "Formula of Reactant n. 2 is incorrect"},
    {"element_on_one_side", "R2", "N2",
     "Only Reagents contain N atoms. Atoms cannot appear or vanish in chemical process. Please, "
     "correct!"},
};
class BruteForceEditBeforeGo : public testing::TestWithParam<EditBeforeGoCase> {};
TEST_P(BruteForceEditBeforeGo, RefusedWithFindCoefficientsMessage) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  setUpBruteForce(app, "H2+O2+H2O2=H2O", "5");
  ASSERT_TRUE(app.messages().texts().empty());
  app.setText("Form1", p.box, p.text);
  app.click("UserForm1", "Command2");
  EXPECT_FALSE(searching(app));
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], p.message);
  // The dialog stays as the set-up left it, Go! still offered.
  EXPECT_TRUE(app.visible("UserForm1", "Command2"));
  EXPECT_EQ(app.text("UserForm1", "Label1"), "625. combinations to be tested");
  EXPECT_EQ(app.text("UserForm1", "FrameProgress"), "0% of 625.combinations tested.");
  EXPECT_EQ(app.text("Form1", "CR(0)"), p.box == std::string("R1") ? "" : "? ");
}
INSTANTIATE_TEST_SUITE_P(Table, BruteForceEditBeforeGo, testing::ValuesIn(kEditsBeforeGo),
                         [](const auto& i) { return std::string(i.param.name); });

// K4Fe(CN)6 + KMnO4 + H2SO4 = ... balances its masses at 1, 10, 5 = 2, 3,
// 4, 1, 6, 2 with Fe and Mn out of balance. Regression: the dialog showed
// those coefficients in blue; up to MAX 10 no set balances every element,
// so the search now ends without a hit.
TEST(BruteForceDialog, MassOnlyCoincidenceIsNoHit) {
  AppDriver app;
  app.start();
  setUpBruteForce(app, "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", "10");
  app.click("UserForm1", "Command2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 60000));
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0],
            "Ionvestra can not balance the reaction. You can try to increase 'MAX' value");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " + ? ");
}

// Exit followed at once by a new set-up: the old search has ended, so the
// set-up is not refused and Go! starts a new search. Regression: the
// hidden search could run on, and Find Coefficients and Go! were refused
// until it ended.
TEST(BruteForceDialog, SetUpRightAfterExitStartsAfresh) {
  AppDriver app;
  app.start();
  setUpBruteForce(app, "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", "30000");
  app.click("UserForm1", "Command2");
  ASSERT_TRUE(searching(app));
  app.click("UserForm1", "Command1");
  EXPECT_FALSE(searching(app));
  app.click("Form1", "Command9");
  EXPECT_TRUE(app.messages().texts().empty());
  EXPECT_TRUE(app.visible("UserForm1", "Command2"));
  app.click("UserForm1", "Command2");
  EXPECT_TRUE(searching(app));
  // Whatever the first search still had queued does not end the second.
  QTest::qWait(100);
  EXPECT_TRUE(searching(app));
  EXPECT_TRUE(app.window("UserForm1")->isVisible());
  app.click("UserForm1", "Command1");
  EXPECT_FALSE(searching(app));
  EXPECT_TRUE(app.messages().texts().empty());
}

TEST(BruteForceDialog, MaximumBelowTwoIsRefused) {
  AppDriver app;
  app.start();
  setUpBruteForce(app, "H2+O2=H2O", "1.6");
  app.click("UserForm1", "Command2");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], "MAX value can not be 0 or 1");
  EXPECT_TRUE(app.visible("UserForm1", "Command2"));
}

TEST(CalculatorDialog, GasAmountsWrittenBackOnDone) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.dblClick("Form1", "Rmoli(1)");
  ASSERT_TRUE(app.window("Form2")->isVisible());
  EXPECT_FALSE(app.window("Form1")->isVisible());
  EXPECT_EQ(app.text("Form2", "Text1"), "31.9988");
  EXPECT_EQ(app.text("Form2", "Text2"), "1");
  app.type("Form2", "Text3", "1");
  app.type("Form2", "Text4", "22.4");
  app.type("Form2", "Text5", "0");
  EXPECT_EQ(app.text("Form2", "Text8"), "1.0001");
  // A unit change rewrites the box, not the working value.
  app.click("Form2", "mm");
  EXPECT_EQ(app.text("Form2", "Text3"), "760");
  EXPECT_EQ(app.text("Form2", "Text8"), "1.0001");
  app.click("Form2", "Command1");
  EXPECT_FALSE(app.window("Form2")->isVisible());
  EXPECT_TRUE(app.window("Form1")->isVisible());
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "1.0001");
}

// Done hands the tab the amount as computed, behind its 4-decimal text,
// so Find Coefficients goes on from it. Regression: 1 atm, 0.25 L, 25 C
// of H2 gave 0.1838 g of water from the shown 0.0102 mol (right 0.1842).
// A quantity pasted into one group empties the other group, and is then
// stored as a typed one is. Regression: the emptied group's volume box
// zeroed the pasted volume after the paste had stored it, and the
// solution gave no amount.
TEST(CalculatorDialog, PastedQuantityOutlastsTheOtherGroupEmptied) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.dblClick("Form1", "Rmoli(1)");
  app.type("Form2", "Text3", "1");
  app.type("Form2", "Text4", "22.4");
  app.type("Form2", "Text5", "0");
  app.paste("Form2", "Text6", QStringLiteral("2"));
  EXPECT_EQ(app.text("Form2", "Text4"), "");
  app.type("Form2", "Text7", "0,1");
  EXPECT_EQ(app.text("Form2", "Text8"), "0.2000");
  app.paste("Form2", "Text4", QStringLiteral("22,4"));
  app.paste("Form2", "Text3", QStringLiteral("1"));
  app.paste("Form2", "Text5", QStringLiteral("0"));
  EXPECT_EQ(app.text("Form2", "Text4"), "22.4");
  EXPECT_EQ(app.text("Form2", "Text8"), "1.0001");
  app.click("Form2", "Command1");
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "1.0001");
}

TEST(CalculatorDialog, DoneHandsOnTheUnroundedAmount) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.dblClick("Form1", "Rmoli(0)");
  app.type("Form2", "Text3", "1");
  app.type("Form2", "Text4", "0.25");
  app.type("Form2", "Text5", "25");
  app.click("Form2", "Command1");
  EXPECT_EQ(app.text("Form1", "Rmoli(0)"), "0.0102");
  EXPECT_EQ(app.text("Form1", "RW(0)"), "0.0206");
  app.click("Form1", "Command9");
  EXPECT_EQ(app.text("Form1", "Pmoli(0)"), "0.0102");
  EXPECT_EQ(app.text("Form1", "PW(0)"), "0.1842");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "0.1636");
  EXPECT_TRUE(app.messages().empty());
}

// A molar mass wider than its box reads whole, from its first digit, as
// the Balance tab's own molar-mass boxes do (it showed its first digits).
TEST(CalculatorDialog, WideMolarMassShowsItsBeginning) {
  AppDriver app;
  app.start();
  app.type("Form1", "R1", "(C6H12O6)3111111111111111");
  app.dblClick("Form1", "Rmoli(0)");
  auto* box = app.get<QLineEdit>("Form2", "Text1");
  ASSERT_TRUE(box->text().startsWith(QStringLiteral("5.6048")));
  // Wider than the box at the dialog's size, it reads whole at a smaller one.
  EXPECT_GT(QFontMetrics(box->parentWidget()->font()).horizontalAdvance(box->text()),
            box->contentsRect().width());
  EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->contentsRect().width());
  EXPECT_EQ(box->cursorPosition(), 0);
}

TEST(CalculatorDialog, TemperatureReadingZeroEmptiesTheResults) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.dblClick("Form1", "Rmoli(1)");
  app.click("Form2", "celsius");
  app.type("Form2", "Text3", "1");
  app.type("Form2", "Text4", "22.4");
  app.type("Form2", "Text5", "-300");
  EXPECT_EQ(app.text("Form2", "Text8"), "");
  app.click("Form2", "kelvin");
  EXPECT_EQ(app.text("Form2", "Text5"), "Wrong Temperature");
  // Regression: read back as 0 K, the results kept the amounts of -300 C.
  app.key("Form2", "Text5", Qt::Key_End);
  EXPECT_EQ(app.text("Form2", "Text8"), "");
  EXPECT_EQ(app.text("Form2", "Text9"), "");
}

// A pressure, volume, concentration or absolute temperature of 0 or below
// gives no amount: the results stay empty and Done writes nothing.
// Regression: -2 L of solution or -5 K gave negative moles and grams, and
// Done wrote them into the Balance tab.
struct NonPositiveInputCase {
  const char* name;
  const char* unit;      // the option chosen first, "" for the design units
  const char* boxes[5];  // Text3..Text7, typed in this order where not empty
};
const NonPositiveInputCase kNonPositiveInputs[] = {
    {"solution_volume_minus_2_litres", "", {"", "", "", "-2", "0.5"}},
    {"solution_concentration_negative", "", {"", "", "", "2", "-0.5"}},
    {"solution_concentration_zero", "glitro", {"", "", "", "2", "0"}},
    {"gas_minus_5_kelvin", "kelvin", {"1", "22.4", "-5", "", ""}},
    {"gas_zero_kelvin", "kelvin", {"1", "22.4", "0", "", ""}},
    {"gas_below_absolute_zero_in_celsius", "celsius", {"1", "22.4", "-300", "", ""}},
    {"gas_pressure_negative", "", {"-1", "22.4", "25", "", ""}},
    {"gas_volume_negative", "cc", {"1", "-22.4", "25", "", ""}},
};
class CalculatorNonPositive : public testing::TestWithParam<NonPositiveInputCase> {};
TEST_P(CalculatorNonPositive, NoAmountsAndDoneWritesNothing) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.type("Form1", "Rmoli(1)", "3");
  app.dblClick("Form1", "Rmoli(1)");
  if (*p.unit != '\0') app.click("Form2", p.unit);
  const char* names[] = {"Text3", "Text4", "Text5", "Text6", "Text7"};
  for (int i = 0; i < 5; ++i)
    if (*p.boxes[i] != '\0') app.type("Form2", names[i], p.boxes[i]);
  EXPECT_EQ(app.text("Form2", "Text8"), "");
  EXPECT_EQ(app.text("Form2", "Text9"), "");
  app.click("Form2", "Command1");
  EXPECT_TRUE(app.window("Form1")->isVisible());
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "3");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "95.9964");
}
INSTANTIATE_TEST_SUITE_P(Table, CalculatorNonPositive, testing::ValuesIn(kNonPositiveInputs),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CalculatorDialog, RegionalCommaShownInTheDialogNotInTheAmounts) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  ionvestra::app::setRegionalDecimalSeparator(',');
  app.dblClick("Form1", "Rmoli(1)");
  app.click("Form2", "atm");
  app.click("Form2", "litri");
  app.click("Form2", "celsius");
  app.type("Form2", "Text3", "1");
  app.type("Form2", "Text4", "22.4");
  app.type("Form2", "Text5", "0");
  app.click("Form2", "psi");
  app.click("Form2", "Command1");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(app.text("Form2", "Text1"), "31,9988");
  EXPECT_EQ(app.text("Form2", "Text8"), "1,0001");
  EXPECT_EQ(app.text("Form2", "Text3"), "14,6959487755134");
  // The amount boxes keep a point: the Balance tab reads up to a comma.
  EXPECT_EQ(app.text("Form1", "Rmoli(1)"), "1.0001");
  EXPECT_EQ(app.text("Form1", "RW(1)"), "32.0012");
}

TEST(CalculatorDialog, WindowManagerCloseShowsForm1Again) {
  AppDriver app;
  app.start();
  paste(app, "H2+O2=H2O");
  app.dblClick("Form1", "PW(0)");
  ASSERT_FALSE(app.window("Form1")->isVisible());
  app.close("Form2");
  EXPECT_FALSE(app.window("Form2")->isVisible());
  EXPECT_TRUE(app.window("Form1")->isVisible());
  EXPECT_FALSE(app.program().closed());
}

TEST(CalculatorDialog, NoFormulaNoDialog) {
  AppDriver app;
  app.start();
  app.dblClick("Form1", "RW(3)");
  EXPECT_FALSE(app.program().isSetUp("Form2") && app.window("Form2")->isVisible());
  EXPECT_TRUE(app.window("Form1")->isVisible());
}

}  // namespace

namespace {

TEST(BalanceTab, ItalianCaptionsAndMessages) {
  ionvestra::test::AppDriver app;
  app.writeFile("Ionvestra.ini", "ita\r\n");
  app.start();
  EXPECT_EQ(app.text("Form1", "Frame15"), "4 - Calcola i Coefficienti");
  EXPECT_EQ(app.text("Form1", "Command16"), "canc");
  EXPECT_TRUE(app.text("Form1", "Text45").contains("Bilanciamento reazioni chimiche"));
  app.setText("Form1", "Text44", "H2+O2");
  app.click("Form1", "Command13");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], "Reagenti e Prodotti vanno separati con un segno '='");
}

}  // namespace

namespace {

TEST(BruteForceDialog, TickAnsweredNoOrCancelled) {
  ionvestra::test::AppDriver app;
  app.start();
  app.messages().scriptQuestion(false);
  app.click("Form1", "Check1");
  EXPECT_FALSE(app.get<QAbstractButton>("Form1", "Check1")->isChecked());
  // Yes, then Cancel in the input box: the box stays ticked, MAX reads 0.
  app.messages().scriptQuestion(true);
  app.messages().scriptInput(std::nullopt);
  app.click("Form1", "Check1");
  EXPECT_TRUE(app.get<QAbstractButton>("Form1", "Check1")->isChecked());
  EXPECT_EQ(app.text("Form1", "max2"), "0");
  const auto& asked = app.messages().records().back();
  EXPECT_EQ(asked.kind, ionvestra::app::RecordingMessageSink::Kind::Input);
  EXPECT_EQ(asked.title, "Brute Force Attack");
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.click("Form1", "Command9");
  ASSERT_EQ(app.messages().texts().size(), 1u);
  EXPECT_EQ(app.messages().texts()[0], "MAX value can not be 0 or 1");
  EXPECT_FALSE(app.program().isSetUp("UserForm1") && app.window("UserForm1")->isVisible());
}

}  // namespace

namespace {
// A search that ends without a hit fills the bar: the whole bar stays
// inside its frame's border.
TEST(BruteForceDialog, FullBarStaysInsideItsFrame) {
  AppDriver app;
  app.start();
  startBruteForce(app, "NaCl+H2O=NaOH+HCl2", "3");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 5000));
  QApplication::processEvents();
  auto* bar = app.get<QWidget>("UserForm1", "LabelProgress");
  auto* frame = app.get<QWidget>("UserForm1", "FrameProgress");
  ASSERT_GT(bar->width(), frame->width() / 2);
  const QRect inside = frame->rect().adjusted(2, 2, -2, -2);
  EXPECT_TRUE(inside.contains(bar->geometry()))
      << bar->x() << " " << bar->width() << " of " << frame->width();
}

// The dialog opens ready with a one-per-cent sliver of bar beside its
// "0%", in both languages, and the sliver stays inside the frame.
TEST(BruteForceDialog, OpensWithTheOnePerCentBar) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    setUpBruteForce(app, "H2+O2=H2O", "5");
    ASSERT_TRUE(app.visible("UserForm1", "UserForm1")) << language;
    QApplication::processEvents();
    auto* bar = app.get<QWidget>("UserForm1", "LabelProgress");
    auto* frame = app.get<QWidget>("UserForm1", "FrameProgress");
    EXPECT_TRUE(bar->isVisible()) << language;
    // The whole bar runs between the same margins on either side.
    const double full = frame->width() - 2.0 * bar->x();
    EXPECT_GE(bar->width(), 1) << language;
    EXPECT_NEAR(bar->width(), 0.01 * full, 1.0) << language << " of " << full;
    EXPECT_TRUE(frame->rect().adjusted(2, 2, -2, -2).contains(bar->geometry())) << language;
  }
}
}  // namespace

namespace {
// Every column heading and unit stands over its column, in both languages.
TEST(BalanceTab, ColumnHeadingsStandOverTheirColumns) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    struct Heading {
      const char* label;
      std::array<const char*, 4> columns;
    };
    for (const Heading& h : {Heading{"Label41", {"R1", "Rpm(0)", "RW(0)", "Rmoli(0)"}},
                             Heading{"Label50", {"R1", "Rpm(0)", "RW(0)", "Rmoli(0)"}},
                             Heading{"Label51", {"P1", "Ppm(0)", "PW(0)", "Pmoli(0)"}},
                             Heading{"Label60", {"P1", "Ppm(0)", "PW(0)", "Pmoli(0)"}}}) {
      auto* caption = app.get<ionvestra::app::SpacedCaption>("Form1", h.label);
      ASSERT_NE(caption, nullptr) << h.label;
      const QStringList parts =
          caption->text().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
      ASSERT_EQ(parts.size(), 4) << h.label;
      qsizetype from = 0;
      for (int k = 0; k < 4; ++k) {
        from = caption->text().indexOf(parts[k], from);
        const qreal left = caption->x() + caption->xOf(from);
        const qreal right = caption->x() + caption->xOf(from + parts[k].size());
        const QWidget* column = app.control("Form1", h.columns[static_cast<std::size_t>(k)]);
        const std::string where = std::string(language) + " " + h.label + " " + std::to_string(k);
        EXPECT_GE(left, column->x() - 2) << where;
        EXPECT_LE(right, column->x() + column->width() + 2) << where;
        from += parts[k].size();
      }
    }
  }
}
}  // namespace

namespace {
// The last number of a progress text, its count: grouped in thousands or
// written with an exponent.
QRegularExpressionMatch countMatch(const QString& text) {
  static const QRegularExpression number(QStringLiteral("-?[0-9][0-9.,]*(e[+-][0-9]+)?"));
  QRegularExpressionMatch last;
  for (auto it = number.globalMatch(text); it.hasNext();) last = it.next();
  return last;
}

double countIn(const QString& text) {
  QString count = countMatch(text).captured();
  const QChar separator = QLatin1Char(ionvestra::app::regionalDecimalSeparator());
  if (!count.contains(QLatin1Char('e')))
    count.remove(separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
  count.replace(separator, QLatin1Char('.'));
  return count.toDouble();
}

// Every count the brute-force dialog shows reads whole, at every scale and
// in both languages: each caption fits its room, keeps the count grouped
// in thousands wherever that fits, and otherwise writes it with an
// exponent, exact to six significant digits at least. Regression: a nine
// species reaction with a maximum of 30000 (a count of 41 digits) showed
// "…362,944." and "combinations teste", the rest cut at the right.
TEST(BruteForceCaptionGuard, EveryCountReadsWhole) {
  constexpr const char* kNine = "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O";
  for (const char* language : {"eng", "ita"}) {
    for (const char* max : {"5", "40", "200", "1000", "3000", "9999", "29999", "30000"}) {
      AppDriver app;
      app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
      app.start();
      setUpBruteForce(app, kNine, max);
      auto* label = app.get<QLabel>("UserForm1", "Label1");
      auto* frame = app.get<QGroupBox>("UserForm1", "FrameProgress");
      const double total = std::pow(std::stod(max), 9);
      auto look = [&](const char* when, double left) {
        QApplication::processEvents();
        const std::string where = std::string(language) + " max " + max + " " + when + ": ";
        // GUARD_SHOTS=<folder> keeps the dialog as the test saw it.
        if (const QString folder = qEnvironmentVariable("GUARD_SHOTS"); !folder.isEmpty())
          app.program().userForm1().grab().save(
              QStringLiteral("%1/brute_%2_%3_%4.png")
                  .arg(folder, QLatin1String(language), QLatin1String(max), QLatin1String(when))
                  .replace(QLatin1Char(' '), QLatin1Char('_')));
        // The title may run to the frame's right edge, no further.
        const int titleRoom = frame->width() - ionvestra::test::frameTitle(frame).left() - 2;
        struct Shown {
          QString text;
          QFont font;
          int room;
          double count;
        };
        for (const Shown& s :
             {Shown{label->text(), label->font(), label->contentsRect().width(), left},
              Shown{frame->title(), frame->font(), titleRoom, total}}) {
          const QFontMetrics fm(s.font);
          const std::string shown = where + s.text.toStdString();
          EXPECT_LE(fm.horizontalAdvance(s.text), s.room) << shown;
          EXPECT_NEAR(countIn(s.text), s.count, 5e-6 * s.count) << shown;
          const QString grouped = QString::fromStdString(ionvestra::balance::groupedCount(
              s.count, ionvestra::app::regionalDecimalSeparator()));
          if (s.text.contains(grouped)) continue;
          const QRegularExpressionMatch m = countMatch(s.text);
          const QString whole =
              QString(s.text).replace(m.capturedStart(), m.capturedLength(), grouped);
          EXPECT_GT(fm.horizontalAdvance(whole), s.room) << shown << " though the whole count fits";
        }
      };
      look("set up", total);
      // A small maximum's search shows its own steps at once; from 40 on
      // the first step (40^8 combinations) outlasts the test.
      if (std::stod(max) < 40) continue;
      app.click("UserForm1", "Command2");
      ASSERT_TRUE(searching(app)) << max;
      look("Go!", total);
      app.program().userForm1().findChild<ionvestra::balance::BruteForceDialog*>()->showStep(1);
      look("a step", total - 1);
      app.click("UserForm1", "Command1");
      ASSERT_TRUE(QTest::qWaitFor([&] { return !searching(app); }, 2000));
    }
  }
}
}  // namespace
