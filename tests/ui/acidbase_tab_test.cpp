// The pH Acid-Base tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "app_driver.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form1");

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr) : TabDriver(F, 0, language) {}

  // Picks the list item whose text starts with `name`.
  void pick(const char* list, const char* name) {
    auto* combo = app.get<QComboBox>(F, list);
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) {
      if (combo->itemText(i).startsWith(QString::fromUtf8(name))) {
        app.pick(F, list, i);
        return;
      }
    }
    FAIL() << name << " is not in " << list;
  }
};

TEST(AcidBaseTab, MantissaAndPowerKeepThePkInStep) {
  Tab t;
  t.type("Text4", "-5");
  t.type("Text3", "1.8");
  EXPECT_EQ(t.text("Text5"), "4.745");  // row K1 from its mantissa: three decimals
  t.type("Text7", "-5");
  t.type("Text6", "1.8");
  EXPECT_EQ(t.text("Text8"), "4.74");
  // Typing the power: two decimals. A power of ten is an integer: its box
  // drops a digit after the typed point, where the fraction was ignored
  // as it stood; "1." is 1, and the 5 no longer joins the 1 into 15.
  t.type("Text10", "1.5");
  EXPECT_EQ(t.text("Text10"), "1.");
  t.type("Text9", "2");
  EXPECT_EQ(t.text("Text11"), "-1.30");
}

TEST(AcidBaseTab, PkFillsMantissaAndPower) {
  Tab t;
  t.type("Text5", "4.756");
  EXPECT_EQ(t.text("Text3"), "1.754");
  EXPECT_EQ(t.text("Text4"), "-05");
  t.type("Text14", "-3");
  EXPECT_EQ(t.text("Text12"), "1.000");
  EXPECT_EQ(t.text("Text13"), "+03");
}

// A mantissa that reads as 0 or less writes nothing: the pK and the power
// stay as they stand, typed (0 on the way to 0.5, a lone ".") or pasted
// (a negative, a trailing point, zeros; letters are refused before they go
// in). Regression: a typed 0 emptied the pK box.
// (A pasted power of ten goes into the power box as well, so "1e-400" is a
// constant of its own, beyond a double's range.)
struct NotAboveZeroCase {
  const char* name;
  const char* text;
  bool pasted;
};
constexpr NotAboveZeroCase kNotAboveZero[] = {
    {"zero", "0", false},
    {"zero_point", "0.", false},
    {"zeros", "0.000", false},
    {"double_zero", "00", false},
    {"point", ".", false},
    {"pasted_negative", "-1.8", true},
    {"pasted_minus_zero", "-0", true},
    {"pasted_zero_point", "0.", true},
    {"pasted_zeros", "0.00", true},
};
constexpr std::array<std::array<const char*, 3>, 4> kRowBoxes = {{{"Text3", "Text4", "Text5"},
                                                                  {"Text6", "Text7", "Text8"},
                                                                  {"Text9", "Text10", "Text11"},
                                                                  {"Text12", "Text13", "Text14"}}};

class MantissaNotAboveZero : public testing::TestWithParam<NotAboveZeroCase> {};
TEST_P(MantissaNotAboveZero, WritesNothing) {
  const auto& p = GetParam();
  Tab t;
  t.click("tetrap");
  for (const auto& [mantissa, power, pK] : kRowBoxes) {
    t.type(pK, "4.75");
    ASSERT_EQ(t.text(mantissa), "1.778");
    if (p.pasted) {
      t.paste(mantissa, p.text, /*replace=*/true);
    } else {
      t.set(mantissa, "");  // as typed over it: a write from code runs nothing
      t.type(mantissa, p.text);
    }
    EXPECT_EQ(t.text(mantissa), p.text) << mantissa;
    EXPECT_EQ(t.text(pK), "4.75") << mantissa;
    EXPECT_EQ(t.text(power), "-05") << mantissa;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, MantissaNotAboveZero, testing::ValuesIn(kNotAboveZero),
                         [](const auto& i) { return std::string(i.param.name); });

// Random mantissas typed over a row's earlier value, from a fixed seed: one
// above 0 writes the pK of mantissa x 10^power (K1 with three decimals, the
// others with two), one that reads as 0 leaves the pK as it was.
TEST(AcidBaseTab, TypedMantissaWritesThePkOnlyAboveZero) {
  std::mt19937 rng(2103);
  Tab t;
  t.click("tetrap");
  for (int trial = 0; trial < 120; ++trial) {
    const int row = static_cast<int>(rng() % 4);
    const auto& [mantissa, power, pK] = kRowBoxes[static_cast<std::size_t>(row)];
    t.set(pK, "");
    t.type(pK, QString::number(1 + rng() % 12));
    const int exponent = static_cast<int>(rng() % 41) - 20;
    t.set(power, "");
    t.type(power, QString::number(exponent));
    const QString before = t.text(pK);
    QString typed;
    const int digits = static_cast<int>(rng() % 4);
    if (rng() % 3 == 0) {
      typed = QStringLiteral("0.") + QString(digits, u'0');
    } else {
      typed = QString::number(rng() % 10) + u'.';
      for (int d = 0; d < digits; ++d) typed += QString::number(rng() % 10);
    }
    t.set(mantissa, "");
    t.type(mantissa, typed);
    const double m = typed.toDouble();
    const std::string where = "trial " + std::to_string(trial) + " " + typed.toStdString() + "e" +
                              std::to_string(exponent);
    if (m > 0) {
      // The pK rounded to its decimals: within half a unit of the last.
      const int decimals = row == 0 ? 3 : 2;
      const QString shown = t.text(pK);
      EXPECT_EQ(shown.size() - shown.indexOf(u'.') - 1, decimals) << where;
      EXPECT_LE(std::fabs(shown.toDouble() + std::log10(m) + exponent),
                0.5 * std::pow(10.0, -decimals) + 1e-9)
          << where << " shows " << shown.toStdString();
    } else {
      EXPECT_EQ(t.text(pK), before) << where;
    }
  }
}

// Calculate reads the mantissa first: 0 there is a strong monoprotic acid,
// and the pK box keeps its earlier text.
TEST(AcidBaseTab, ZeroMantissaIsAStrongAcidBesideItsOldPk) {
  Tab t;
  t.type("Text1", "1");
  t.type("Text2", "-1");
  t.type("Text5", "4.75");
  t.set("Text3", "");
  t.type("Text3", "0");
  EXPECT_EQ(t.text("Text5"), "4.75");
  t.click("Command1");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text16"), "1.000");
  EXPECT_EQ(t.text("perc2(1)"), "100.00%");
  EXPECT_EQ(t.text("Text5"), "4.75");
}

// Under a decimal comma every row writes and reads with a point, as row
// K1 always did: row K2's pK 8.2 wrote "6,310", the power then read it as
// 6 and the pK showed -0,78 while Calculate used 6.31e-9.
TEST(AcidBaseTab, EveryRowWritesAPointUnderADecimalComma) {
  Tab t;
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.click("tetrap");
  const std::array<std::array<const char*, 3>, 4> rows = {{{"Text3", "Text4", "Text5"},
                                                           {"Text6", "Text7", "Text8"},
                                                           {"Text9", "Text10", "Text11"},
                                                           {"Text12", "Text13", "Text14"}}};
  for (const auto& row : rows) {
    t.type(row[2], "8.2");
    EXPECT_EQ(t.text(row[0]), "6.310") << row[2];
    EXPECT_EQ(t.text(row[1]), "-09") << row[2];
    t.set(row[1], "");
    t.type(row[1], "-9");
    EXPECT_EQ(t.text(row[2]), "8.20") << row[1];
  }
  t.type("Text1", "1");
  t.type("Text2", "-2");
  t.set("Text3", "");
  t.set("Text4", "");
  t.set("Text5", "");
  t.type("Text5", "3");
  t.click("Command1");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(t.text("Text3"), "1.000");
  EXPECT_EQ(t.text("Text8"), "8.20");
  EXPECT_EQ(t.text("Text14"), "8.20");
  EXPECT_EQ(t.text("Text1"), "1,000");  // the concentration, as formatted
}

TEST(AcidBaseTab, KeyFilters) {
  Tab t;
  t.type("Text3", "a-1,5 ");
  EXPECT_EQ(t.text("Text3"), "1.5");
  t.type("Text4", "-x2");
  EXPECT_EQ(t.text("Text4"), "-2");
}

TEST(AcidBaseTab, TypedWeakAcidThenCalculate) {
  Tab t;
  t.type("Text1", "1");
  t.type("Text2", "-1");
  t.type("Text3", "1.8");
  t.type("Text4", "-5");
  t.click("Command1");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text1"), "1.000");
  EXPECT_EQ(t.text("Text2"), "-01");
  EXPECT_EQ(t.text("Text5"), "4.74");
  EXPECT_EQ(t.text("Text15"), "1.333e-03");
  EXPECT_EQ(t.text("Text16"), "2.875");
  EXPECT_EQ(t.text("Text17"), "9.867e-02");
  EXPECT_EQ(t.text("Text18"), "1.333e-03");
  EXPECT_EQ(t.text("perc2(0)"), "98.67%");
  EXPECT_EQ(t.text("perc2(1)"), "1.33%");

  // Clear All empties the shares too: they stayed beside emptied species.
  t.click("Command2");
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(t.text(qPrintable(QStringLiteral("Text%1").arg(i))), "");
  for (int j = 0; j < 5; ++j) EXPECT_EQ(t.text(qPrintable(QStringLiteral("perc2(%1)").arg(j))), "");
}

// Strong bases as the boxes show them: the closed form lost digits from
// 0.5 mol/L on (2 mol/L showed pH 14.311) and [H+] 0 from about 11.5.
struct StrongBaseCase {
  const char* name;
  const char* mantissa;
  const char* power;
  const char* hydrogen;
  const char* pH;
};
constexpr StrongBaseCase kStrongBases[] = {
    {"two_molar", "2", "0", "5.000e-15", "14.301"},
    {"ten_molar", "1", "1", "1.000e-15", "15.000"},
    {"twelve_molar", "1.2", "1", "8.333e-16", "15.079"},
    {"beyond_1e154", "1", "200", "1.000e-214", "214.000"},
    // Kw/[OH-] below a double's normal range, from logarithms: the double
    // showed 9.980e-322 and 2.717e-322.
    {"below_the_normal_range", "1", "307", "1.000e-321", "321.000"},
    {"near_the_smallest_double", "3.7", "307", "2.703e-322", "321.568"},
};
class StrongBase : public testing::TestWithParam<StrongBaseCase> {};
TEST_P(StrongBase, ShowsTheClosedFormWithoutCancellation) {
  const auto& p = GetParam();
  Tab t;
  t.click("Base");
  t.type("Text1", p.mantissa);
  t.type("Text2", p.power);
  t.click("Command1");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text15"), p.hydrogen);
  EXPECT_EQ(t.text("Text16"), p.pH);
}
INSTANTIATE_TEST_SUITE_P(Table, StrongBase, testing::ValuesIn(kStrongBases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AcidBaseTab, OptionsLayOutTheSpeciesRows) {
  Tab t;
  EXPECT_TRUE(t.app.visible(F, "indissociata(0)"));
  EXPECT_FALSE(t.app.visible(F, "Text19"));
  EXPECT_FALSE(t.app.visible(F, "Label24"));
  t.type("Text9", "1");
  t.type("Text12", "1");
  t.click("tetrap");
  EXPECT_TRUE(t.app.visible(F, "IoneIV(0)"));
  EXPECT_TRUE(t.app.visible(F, "perc2(4)"));
  EXPECT_EQ(t.text("Text12"), "1");
  t.click("trip");
  EXPECT_EQ(t.text("Text12"), "");  // the row above the type is emptied
  EXPECT_EQ(t.text("Text9"), "1");
  EXPECT_EQ(t.text("Label23"), "H  A");
  EXPECT_EQ(t.text("Label24"), "3");
  EXPECT_TRUE(t.app.visible(F, "indissociata(2)"));
  EXPECT_FALSE(t.app.visible(F, "Text21"));
  t.click("Base");
  EXPECT_EQ(t.text("Text9"), "1");  // a change of kind empties nothing
  EXPECT_EQ(t.text("Label23"), "B(OH)");
  EXPECT_EQ(t.text("Label24"), "          3");
  EXPECT_TRUE(t.app.visible(F, "indissociata(6)"));
  EXPECT_TRUE(t.app.visible(F, "IoneIII(2)"));
  EXPECT_FALSE(t.app.visible(F, "indissociata(2)"));
}

TEST(AcidBaseTab, PickedAcidThenCalculate) {
  Tab t;
  t.pick("Acidi", "Pyrophosphoric");
  EXPECT_TRUE(t.app.get<QAbstractButton>(F, "tetrap")->isChecked());
  EXPECT_EQ(t.text("Text3"), "1.199");
  EXPECT_EQ(t.text("Text4"), "-01");
  EXPECT_EQ(t.text("Text5"), "0.921");
  t.pick("Acidi", "Acetic");
  EXPECT_TRUE(t.app.get<QAbstractButton>(F, "monop")->isChecked());
  EXPECT_EQ(t.text("Text3"), "1.754");
  EXPECT_EQ(t.text("Text4"), "-05");
  EXPECT_EQ(t.text("Text5"), "4.756");
  EXPECT_EQ(t.text("Text12"), "");
  t.type("Text1", "1");
  t.type("Text2", "-1");
  t.click("Command1");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text15"), "1.316e-03");
  EXPECT_EQ(t.text("Text16"), "2.881");
  EXPECT_EQ(t.text("Text5"), "4.76");  // rewritten from mantissa and power
}

TEST(AcidBaseTab, PickedStrongDiproticAcid) {
  Tab t;
  t.pick("Acidi", "Sulphoric");
  EXPECT_TRUE(t.app.get<QAbstractButton>(F, "dip")->isChecked());
  EXPECT_EQ(t.text("Text3"), "1.000");
  EXPECT_EQ(t.text("Text4"), "+03");
  EXPECT_EQ(t.text("Text5"), "-3.00");
}

// A paste from the context menu releases no key: its comma waited for the
// next key in the box, and the pK beside it stayed as it was.
TEST(AcidBaseTab, PastedCommaTurnsIntoAPointAtOnce) {
  Tab t;
  t.type("Text4", "-5");
  t.app.paste(F, "Text3", "1,8");
  EXPECT_EQ(t.text("Text3"), "1.8");
  EXPECT_EQ(t.text("Text5"), "4.745");
  t.click("Command4");  // "C" of row K2 leaves row K1 alone
  EXPECT_EQ(t.text("Text3"), "1.8");
  t.click("Command3");
  EXPECT_EQ(t.text("Text3"), "");
  EXPECT_EQ(t.text("Text5"), "");
}

// A picked base used to keep the earlier solution's shares beside the
// emptied species; either list now empties them.
TEST(AcidBaseTab, PickedAcidOrBaseEmptiesTheShares) {
  for (const char* list : {"Basi", "Acidi"}) {
    Tab t;
    t.type("Text1", "1");
    t.click("Command1");  // strong acid
    EXPECT_EQ(t.text("perc2(1)"), "100.00%");
    t.pick(list, list == std::string("Basi") ? "Ammonia" : "Acetic");
    EXPECT_EQ(t.text("perc2(1)"), "") << list;
    EXPECT_EQ(t.text("Text1"), "1.000");  // the concentration stays
  }
}

struct MessageCase {
  const char* name;
  const char* type;  // option
  const char* concentration;
  const char* boxes[2];  // box, text
  const char* english;
  const char* italian;
};
constexpr MessageCase kMessages[] = {
    {"no_concentration",
     "monop",
     "",
     {"Text3", "1"},
     "Initial Concentration can't be null or negative",
     "La concentrazione iniziale non può essere nulla o negativa"},
    // 1 x 10^1200 was refused as "null or negative".
    {"too_large",
     "monop",
     "1",
     {"Text2", "1200"},
     "A concentration or a constant is too large to calculate with: it is out of the range this "
     "program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
     "Una concentrazione o una costante è troppo grande per il calcolo: è fuori dall'intervallo "
     "con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori "
     "inseriti!"},
    // Rewritten to 4.941e-324 and computed with, while a constant of that
    // size was refused; a strong acid of 1e-310 mol/L showed it with no word.
    {"concentration_below_the_normal_range",
     "monop",
     "4.9",
     {"Text2", "-324"},
     "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
     "1.7e308). Check the concentrations entered!",
     "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
     "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
    {"strong_acid_below_the_normal_range",
     "monop",
     "1",
     {"Text2", "-310"},
     "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
     "1.7e308). Check the concentrations entered!",
     "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
     "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
    {"mismatch",
     "monop",
     "1",
     {"Text8", "4"},
     "Acid type doesn't match with the number of constants entered. Select right type or correct "
     "the values of ionization constants.",
     "Il numero di costanti introdotte non è corretto per il tipo di acido selezionato. Seleziona "
     "il giusto tipo di acido o correggi i valori delle costanti di ionizzazione."},
    {"diprotic_second",
     "dip",
     "1",
     {"Text3", "1"},
     "You select a diprotic acid or base. Enter a value for the second ionization constant.",
     "Hai selezionato una acido o una base diprotici. Inserisci un valore per la seconda costante "
     "di ionizzazione"},
    {"tetraprotic_first",
     "tetrap",
     "1",
     {"Text6", "1"},
     "You select a tetraprotic acid or base. Enter a value for the first ionization constant.",
     "Hai selezionato una acido o una base tetraprotici. Inserisci un valore per la prima "
     "costante di ionizzazione"},
    // K = 1e-400 read as 0, "not given": the acid was computed as strong.
    {"pk_too_large",
     "monop",
     "1",
     {"Text5", "400"},
     ionvestra::test::kOutOfRangeEn,
     ionvestra::test::kOutOfRangeIt},
    {"pk_too_small",
     "dip",
     "1",
     {"Text8", "-400"},
     ionvestra::test::kOutOfRangeEn,
     ionvestra::test::kOutOfRangeIt},
};

// Calculate shows the one message of the language and no result.
void expectOnlyMessage(Tab& t, const char* language, const char* english, const char* italian) {
  ASSERT_EQ(t.app.messages().texts().size(), 1u) << language;
  EXPECT_EQ(t.app.messages().texts()[0],
            QString::fromUtf8(language == std::string("eng") ? english : italian))
      << language;
  EXPECT_EQ(t.text("Text15"), "");
  EXPECT_EQ(t.text("Text16"), "");
}

class AcidBaseMessage : public testing::TestWithParam<MessageCase> {};
TEST_P(AcidBaseMessage, InTheChosenLanguage) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.click(p.type);
    t.type("Text1", p.concentration);
    t.type(p.boxes[0], p.boxes[1]);
    t.click("Command1");
    expectOnlyMessage(t, language, p.english, p.italian);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, AcidBaseMessage, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

// After a refused Calculate the earlier solution's shares stayed beside
// the emptied species, whatever the refusal.
struct StaleCase {
  const char* name;
  const char* type;
  std::array<const char*, 16> boxes;  // name, text pairs set after a first result
};
const StaleCase kStale[] = {
    {"no_concentration", "monop", {"Text1", "", "Text2", ""}},
    {"concentration_too_large", "monop", {"Text2", "1200", "Text3", "1.8"}},
    {"type_mismatch", "monop", {"Text8", "4", "Text3", "1.8"}},
    {"missing_constant", "dip", {"Text3", "1.8", "Text6", ""}},
    {"negative_constant", "monop", {"Text3", "-1.8", "Text5", ""}},
};
// A first result, acetic acid at 0.1 mol/L, whose shares a later press
// must not leave standing.
void firstResult(Tab& t) {
  t.type("Text1", "1");
  t.type("Text2", "-1");
  t.type("Text3", "1.8");
  t.type("Text4", "-5");
  t.click("Command1");
  ASSERT_EQ(t.text("perc2(1)"), "1.33%");
}

class AcidBaseStale : public testing::TestWithParam<StaleCase> {};
TEST_P(AcidBaseStale, RefusalLeavesNoShares) {
  const auto& p = GetParam();
  Tab t;
  firstResult(t);
  t.click(p.type);
  if (p.type == std::string("tetrap")) {
    t.set("Text11", "6");
    t.set("Text14", "8");
  }
  for (std::size_t i = 0; i < p.boxes.size() && p.boxes[i]; i += 2)
    t.set(p.boxes[i], p.boxes[i + 1]);
  t.click("Command1");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(t.text(qPrintable(QStringLiteral("perc2(%1)").arg(j))), "") << j;
  EXPECT_EQ(t.text("Text16"), "");
}
INSTANTIATE_TEST_SUITE_P(Table, AcidBaseStale, testing::ValuesIn(kStale),
                         [](const auto& i) { return std::string(i.param.name); });

// Boxes set as a paste would leave them, then Calculate: only a message.
struct RefusedCase {
  const char* name;
  const char* type;
  std::array<const char*, 12> boxes;  // name, text pairs
  const char* english;
  const char* italian;
};
const RefusedCase kRefused[] = {
    // A pasted negative mantissa counted as "not given": pH 1.000, strong.
    {"negative_mantissa",
     "monop",
     {"Text1", "1", "Text2", "-1", "Text3", "-1.8", "Text4", "-5", "Text5", "", "Text6", ""},
     "A constant of ionization can't be negative. Check the constants entered!",
     "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"},
};
class AcidBaseRefused : public testing::TestWithParam<RefusedCase> {};
TEST_P(AcidBaseRefused, ShowsOnlyTheMessage) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.click(p.type);
    for (std::size_t i = 0; i < p.boxes.size(); i += 2) t.set(p.boxes[i], p.boxes[i + 1]);
    t.click("Command1");
    expectOnlyMessage(t, language, p.english, p.italian);
    EXPECT_EQ(t.text("Text17"), "");
  }
}
INSTANTIATE_TEST_SUITE_P(Table, AcidBaseRefused, testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.name); });

// [H+] of an acid or [OH-] of a base past the largest double: only a box
// that would show it stays empty. A tetraprotic base of 1.79e308 mol/L
// with every Kb 1.79e308 was withheld whole, for an [OH-] no box shows;
// an acid's pH and species are doubles beside its [H+], which is not.
TEST(AcidBaseTab, PastTheLargestDoubleOnlyThatBoxIsEmpty) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    // Its shares once stayed beside a refusal of these values.
    firstResult(t);
    t.click("tetrap");
    for (auto [box, text] : {std::pair{"Text1", "1.7"}, {"Text2", "308"}, {"Text3", ""},
                             {"Text5", "-308.2"}, {"Text8", "-308.2"}, {"Text11", "-308.2"},
                             {"Text14", "-308.2"}})
      t.set(box, text);
    t.click("Command1");
    EXPECT_NE(t.text("perc2(1)"), "1.33%");
    EXPECT_EQ(t.text("Text15"), "");
    EXPECT_TRUE(t.text("Text16").startsWith("-308.")) << t.text("Text16").toStdString();
    for (const char* species : {"Text17", "Text18", "Text19", "Text20", "Text21"})
      EXPECT_FALSE(t.text(species).isEmpty()) << species;
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts().front(),
              ionvestra::test::resultOutOfRangeText(language));
  }
  for (const char* type : {"trip", "tetrap"}) {
    Tab t("eng");
    t.click("Base");
    t.click(type);
    for (auto [box, text] : {std::pair{"Text1", "1.79"}, {"Text2", "308"}, {"Text5", "-308.25"},
                             {"Text8", "-308.25"}, {"Text11", "-308.25"}})
      t.set(box, text);
    if (type == std::string("tetrap")) t.set("Text14", "-308.25");
    t.click("Command1");
    EXPECT_TRUE(t.app.messages().empty())
        << type << ": " << t.app.messages().texts().front().toStdString();
    EXPECT_TRUE(t.text("Text15").contains("e-32")) << t.text("Text15").toStdString();
    EXPECT_TRUE(t.text("Text16").startsWith("322.")) << t.text("Text16").toStdString();
    EXPECT_FALSE(t.text("Text17").isEmpty());
  }
}

// At the top of a double the balance's terms overflowed (2·C past 1e308):
// "No pH" for every weak or polyprotic species from 5e307 mol/L.
TEST(AcidBaseTab, TetraproticAtTheLargestDoubleHasItsPh) {
  Tab t("eng");
  t.click("tetrap");
  for (auto [box, text] : {std::pair{"Text1", "1.7"}, {"Text2", "308"}, {"Text5", "-300"},
                           {"Text8", "-300"}, {"Text11", "6"}, {"Text14", "8"}})
    t.set(box, text);
  t.click("Command1");
  EXPECT_EQ(t.text("Text16"), "-304.115");
}

TEST(AcidBaseTab, ItalianCaptions) {
  Tab t("ita");
  EXPECT_EQ(t.text("Command1"), "Calcola");
  EXPECT_EQ(t.text("Acid"), "Acido");
  EXPECT_EQ(t.text("Base"), "Base");
  EXPECT_EQ(t.text("Acidi"), "Seleziona un Acido");
}

}  // namespace

namespace {
// Under a decimal comma: rows from the constants as typed (K 1e20 was
// capped for the walk: [HA] 9,091e-19), K2 = 1e300 after K1 = 1e10 ("No
// pH"), whose [H2A] of 4e-313 lies below a double's normal range and is
// shown from logarithms (it was withheld); and K 1e308 at 1e-300 mol/L,
// whose [HA] of 1e-615 no double holds: an empty box, and a message
// saying why beside the pH.
TEST(AcidBaseTab, EdgesOfADoubleUnderADecimalComma) {
  {
    Tab t("eng");
    ionvestra::app::setRegionalDecimalSeparator(',');
    t.type("Text1", "1");
    t.type("Text2", "-1");
    t.type("Text3", "1");
    t.type("Text4", "20");
    t.click("Command1");
    ionvestra::app::setRegionalDecimalSeparator('.');
    EXPECT_TRUE(t.app.messages().empty());
    EXPECT_EQ(t.text("Text16"), "1,000");
    EXPECT_EQ(t.text("Text17"), "1,000e-22");
  }
  {
    Tab t("eng");
    ionvestra::app::setRegionalDecimalSeparator(',');
    t.click("dip");
    t.type("Text1", "1");
    t.type("Text2", "-1");
    t.type("Text3", "1");
    t.type("Text4", "10");
    t.type("Text6", "1");
    t.type("Text7", "300");
    t.click("Command1");
    ionvestra::app::setRegionalDecimalSeparator('.');
    EXPECT_EQ(t.text("Text16"), "0,699");
    EXPECT_EQ(t.text("Text17"), "4,000e-313");
    EXPECT_EQ(t.text("Text18"), "2,000e-302");
    EXPECT_EQ(t.text("Text19"), "1,000e-01");
    EXPECT_EQ(t.text("perc2(2)"), "100,00%");
    EXPECT_TRUE(t.app.messages().empty());
  }
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    ionvestra::app::setRegionalDecimalSeparator(',');
    t.type("Text1", "1");
    t.type("Text2", "-300");
    t.type("Text3", "1");
    t.type("Text4", "308");
    t.click("Command1");
    ionvestra::app::setRegionalDecimalSeparator('.');
    EXPECT_EQ(t.text("Text16"), "7,000");
    EXPECT_EQ(t.text("Text17"), "");
    EXPECT_EQ(t.text("Text18"), "1,000e-300");
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts().front(),
              ionvestra::test::resultOutOfRangeText(language));
  }
}
}  // namespace
