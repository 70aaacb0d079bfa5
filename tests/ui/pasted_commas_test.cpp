// Long pastes into the boxes that turn commas into points. The Buffer
// boxes and the Solubility pK boxes turned the first comma into a point
// and set the text, which ran the same change handler again: one nested
// call per comma, each laying out the whole text. 10,000 pasted commas
// overflowed the stack; 100 kB froze the program for seconds. Every comma
// now goes in one write: the box's text changes twice, the paste and the
// write, whatever it holds.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app_driver.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;
using ionvestra::test::TabDriver;

struct PastedBox {
  const char* name;
  const char* form;
  int tab;
  const char* option;  // clicked first, where the box waits for it
  const char* box;
  const char* power = nullptr;  // a constant's mantissa: the power of ten beside it
  bool powerOfTen = false;      // the box is itself a power of ten
};
constexpr PastedBox kBoxes[] = {
    {"buffer_amount", "Form3", 6, nullptr, "Text26"},
    {"buffer_ph", "Form3", 6, nullptr, "Text35"},
    {"buffer_add", "Form3", 6, nullptr, "Text42"},
    {"buffer_pk", "Form3", 6, nullptr, "logr3(1)"},
    {"buffer_mantissa", "Form3", 6, nullptr, "kappa(2)", "esp3(2)"},
    {"buffer_power", "Form3", 6, nullptr, "esp3(1)", nullptr, true},
    {"solubility_pksp", "Form4", 7, nullptr, "logr3(0)"},
    {"solubility_pka", "Form4", 7, "idrolisi", "logr3(2)"},
    {"solubility_mantissa", "Form4", 7, nullptr, "kappa(0)", "esp3(0)"},
    {"acidbase_pk", "Form1", 0, nullptr, "Text5"},
    {"hydrolysis_pk", "Form1", 1, nullptr, "logr(0)"},
    {"titration_power", "Form1", 3, nullptr, "esp2(1)", nullptr, true},
    {"titration_pk", "Form1", 3, nullptr, "logr2(1)"},
    {"mixture_mantissa", "Form3", 2, nullptr, "cappa(5)", "esp2(5)"},
};

// 100 kB of what a careless paste brings: numbers with decimal commas,
// letters, signs, blanks. No number: refused whole.
QString mixedText() {
  QString text;
  while (text.size() < 100'000) text += QStringLiteral("3,14e-2 ab,c;-,9 x,,1 ");
  return text;
}

class PastedCommas : public testing::TestWithParam<PastedBox> {};
TEST_P(PastedCommas, AllBecomePointsInOneWrite) {
  const PastedBox& p = GetParam();
  const QString commas(30'000, u',');
  // One number 30,002 characters long, its decimal a comma: 1.
  const QString one = QStringLiteral("1,") + QString(30'000, u'0');
  for (const QString& pasted : {one, commas, mixedText()}) {
    TabDriver t(QString::fromLatin1(p.form), p.tab);
    if (p.option != nullptr) t.click(p.option);
    auto* box = t.app.get<QLineEdit>(QString::fromLatin1(p.form), QString::fromLatin1(p.box));
    ASSERT_NE(box, nullptr);
    int changes = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    t.paste(p.box, pasted, /*replace=*/true);
    if (pasted != one) {
      // No number: refused whole, once, before the line edit takes any
      // of it; the box has not changed.
      EXPECT_EQ(changes, 0) << pasted.size();
      EXPECT_EQ(t.app.messages().texts().size(), 1u) << pasted.size();
      continue;
    }
    QString points = pasted;
    points.replace(u',', u'.');
    // A power box holds the power of ten as an integer: the 1 read whole.
    if (p.powerOfTen) points = QStringLiteral("1");
    EXPECT_TRUE(box->text() == points) << box->text().left(20).toStdString();
    // Read on its way in, the paste goes in with its points: one change.
    EXPECT_EQ(changes, 1) << pasted.size();
    EXPECT_TRUE(t.app.messages().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, PastedCommas, testing::ValuesIn(kBoxes),
                         [](const auto& i) { return std::string(i.param.name); });

// A number pasted with commas and points both: the last is its decimal
// separator and the other stands between groups of three digits, or the
// paste is refused, with one message in the program's language that
// names its cause, and the box keeps what it held. A box takes one number
// and its own unit: words, another unit, a fraction, two numbers, a power
// not of ten are refused whole; other scripts' digits are digits.
struct SeparatorPaste {
  const char* name;
  const char* form;
  int tab;
  const char* box;
  const char* pasted;
  const char* shown;  // nullptr: refused
  const char* language = nullptr;
  const char* quoted = nullptr;  // refused for these words
  const ionvestra::Bilingual* why = nullptr;  // the refusal, if not of separators or words
};
using ionvestra::app::twoNumbers;
using ionvestra::app::unreadablePowerOfTen;
constexpr SeparatorPaste kSeparatorPastes[] = {
    {"acidbase_points_grouped", "Form1", 0, "Text1", "1.234,5", "1234.5"},
    {"acidbase_short_group", "Form1", 0, "Text1", "1,23.4", nullptr},
    // The concentration's power of ten goes into its own box, Text22.
    {"hydrolysis_exponent", "Form1", 1, "Text23", "1,234.5e-3", "1234.5"},
    {"titration_exponent", "Form1", 3, "Text28", "1,234.5e-3", "1234.5e-3"},
    {"titration_two_groups", "Form1", 3, "Text28", "1,234,567.5", "1234567.5"},
    {"titration_points_ungrouped", "Form1", 3, "Text28", "1.2.3,4", nullptr, "ita"},
    {"balance_grams", "Form1", 4, "RW(0)", "1,234.5", "1234.5"},
    // A number followed by the unit its column's heading shows is read as
    // its number, read whole; a unit of another quantity is refused,
    // named beside the box's own: "3 mol" in this box was 3 g.
    {"balance_unit_after", "Form1", 4, "RW(0)", "1,234.5 g", "1234.5"},
    {"balance_other_quantity", "Form1", 4, "RW(0)", "3 mol", nullptr, "ita", "mol",
     &ionvestra::app::otherQuantity},
    {"titration_own_unit", "Form1", 3, "Text30", "25 mL", "25"},
    {"mixture_pk_grouped", "Form3", 2, "logr2(5)", "4.750,0", "4750.0"},
    {"mixture_pk_short_group", "Form3", 2, "logr2(5)", "4.75,0", nullptr},
    {"buffer_amount", "Form3", 6, "Text26", "2.500,25", "2500.25"},
    {"buffer_ph", "Form3", 6, "Text35", "1,2.5", nullptr, "ita"},
    {"solubility_pksp", "Form4", 7, "logr3(0)", "-1,000.5", "-1000.5"},
    {"solubility_mantissa", "Form4", 7, "kappa(0)", "0,123.4", nullptr},
    {"balance_comma_groups", "Form1", 4, "RW(0)", "1,234,567", "1234567"},
    {"hydrolysis_million", "Form1", 1, "Text23", "1,000,000", "1000000"},
    {"hydrolysis_point_groups", "Form1", 1, "Text23", "1.234.567", "1234567"},
    {"buffer_comma_groups_decimal", "Form3", 6, "Text26", "1,234,567.8", "1234567.8"},
    // Shown as 1.2.3 and computed as 1.2, it gave a wrong result.
    {"buffer_every_comma", "Form3", 6, "Text33", "1,2,3", nullptr},
    {"buffer_blank_groups", "Form3", 6, "Text26", "1 234 567", "1234567"},
    {"titration_blank_thousand", "Form1", 3, "Text30", "1 000", "1000"},
    {"mixture_narrow_no_break", "Form3", 2, "Text29", "1\u202f234,5", "1234.5"},
    {"hydrolysis_apostrophes_line_break", "Form1", 1, "Text23", "1'234'567.8\n", "1234567.8"},
    {"balance_grouped_unit", "Form1", 4, "RW(0)", "1,234,567 g", "1234567"},
    {"acidbase_cell_line_break", "Form1", 0, "Text1", "1,234.5\r\n", "1234.5"},
    {"acidbase_typeset_minus_power", "Form1", 0, "Text4", "\u22125", "-5"},
    {"titration_two_digit_groups", "Form1", 3, "Text28", "12,34,567", nullptr},
    {"hydrolysis_blank_short_groups", "Form1", 1, "Text23", "1 23 4", nullptr, "ita"},
    {"balance_last_group_short", "Form1", 4, "RW(0)", "1,234,567,8", nullptr},
    {"mixture_comma_groups_short", "Form3", 2, "Text29", "1,234,5", nullptr},
    // "0.1 M" beside a power of ten was computed as 0.1, not 1e-3; M is
    // the chemist's symbol of the mol/L its caption shows: the number goes
    // in alone.
    {"hydrolysis_molar", "Form1", 1, "Text23", "0.1 M", "0.1", "ita"},
    {"hydrolysis_own_unit", "Form1", 1, "Text23", "0.1 mol/L", "0.1"},
    {"acidbase_temperature", "Form1", 0, "Text3", "1.8 (25 \u00b0C)", nullptr, nullptr,
     "(25 \u00b0C)"},
    {"balance_letters_joined", "Form1", 4, "RW(0)", "12abc", nullptr, nullptr, "abc"},
    {"balance_fraction", "Form1", 4, "RW(0)", "1/2", nullptr, "ita", "1/2"},
    {"buffer_words_first", "Form3", 6, "Text35", "pH 7.4", nullptr, nullptr, "pH"},
    {"mixture_not_available", "Form3", 2, "Text29", "N/A", nullptr, nullptr, "N/A"},
    {"mixture_two_cells", "Form3", 2, "Text29", "12\n34", nullptr, nullptr, nullptr, &twoNumbers},
    {"mixture_two_exponents", "Form3", 2, "Text29", "1.8e5e3", nullptr, "ita", nullptr,
     &twoNumbers},
    {"mixture_caret_not_ten", "Form3", 2, "Text29", "2^3", nullptr, nullptr, nullptr,
     &unreadablePowerOfTen},
    {"mixture_superscript_not_ten", "Form3", 2, "Text29", "2\u00b3", nullptr, "ita", nullptr,
     &unreadablePowerOfTen},
    // A point with no decimals before a power of ten, as typing leaves it.
    {"mixture_point_then_exponent", "Form3", 2, "Text29", "4.e3", "4.e3"},
    {"titration_point_then_exponent", "Form1", 3, "Text28", "5.e-3", "5.e-3"},
    {"mixture_point_then_e_alone", "Form3", 2, "Text29", "4.e", nullptr, nullptr, nullptr,
     &unreadablePowerOfTen},
    // A power of ten is whole: not "more than one number".
    {"titration_fraction_of_a_power", "Form1", 3, "Text28", "1e-5.5", nullptr, nullptr, nullptr,
     &unreadablePowerOfTen},
    {"titration_fraction_of_a_power_it", "Form1", 3, "Text28", "1e-5.5", nullptr, "ita",
     nullptr, &unreadablePowerOfTen},
    // A minus between digits, a range, is named: it holds no separator.
    {"titration_minus_inside", "Form1", 3, "Text28", "1-5", nullptr, nullptr, "1-5",
     &ionvestra::app::minusInside},
    {"titration_range", "Form1", 3, "Text28", "25-5", nullptr, "ita", "25-5",
     &ionvestra::app::minusInside},
    {"mixture_range", "Form3", 2, "Text29", "4–7", nullptr, nullptr, "4–7",
     &ionvestra::app::minusInside},
    {"mixture_si_decimals", "Form3", 2, "Text29", "0.000 001", "0.000001"},
    {"acidbase_full_width_pk", "Form1", 0, "Text5", "\uff14.\uff17\uff15", "4.75"},
    {"mixture_arabic_indic", "Form3", 2, "Text29", "\u0661\u0662\u0663", "123"},
    {"mixture_arabic_decimal", "Form3", 2, "Text29", "1\u066b5", "1.5"},
};

class PastedSeparators : public testing::TestWithParam<SeparatorPaste> {};
TEST_P(PastedSeparators, ReadAsWrittenOrRefused) {
  const SeparatorPaste& p = GetParam();
  const QString form = QString::fromLatin1(p.form), box = QString::fromLatin1(p.box);
  TabDriver t(form, p.tab, p.language);
  t.app.type(form, box, QStringLiteral("3"));
  t.app.messages().clear();
  t.app.paste(form, box, QString::fromUtf8(p.pasted), /*replace=*/true);
  if (p.shown != nullptr) {
    EXPECT_EQ(t.app.text(form, box).toStdString(), p.shown);
    EXPECT_TRUE(t.app.messages().empty());
    return;
  }
  EXPECT_EQ(t.app.text(form, box).toStdString(), "3");
  const auto& refusal = p.why != nullptr      ? *p.why
                        : p.quoted != nullptr ? ionvestra::app::unreadableWords
                                              : ionvestra::app::unreadableSeparators;
  QString expected = QString::fromUtf8(p.language != nullptr ? refusal.italian : refusal.english);
  if (p.quoted != nullptr) expected = expected.arg(QString::fromUtf8(p.quoted));
  if (p.why == &ionvestra::app::otherQuantity) expected = expected.arg(QStringLiteral("g"));
  EXPECT_EQ(t.app.messages().texts(), std::vector<QString>{expected});
}
INSTANTIATE_TEST_SUITE_P(Table, PastedSeparators, testing::ValuesIn(kSeparatorPastes),
                         [](const auto& i) { return std::string(i.param.name); });

// A comma typed key by key is a decimal comma, as the key filters make
// it, whatever the box holds before it: in a box that takes any key,
// "1,5" typed reads 1.5, with no message, and undoes with the keys typed
// before it; a second separator typed after it is dropped, as no number
// has two.
TEST(PastedSeparators, TypedCommaStaysADecimalComma) {
  TabDriver t(QStringLiteral("Form4"), 7);
  t.click(QStringLiteral("forzaIonica"));
  t.click(QStringLiteral("forceIS"));
  auto* box = t.app.get<QLineEdit>(QStringLiteral("Form4"), QStringLiteral("Text23"));
  ASSERT_NE(box, nullptr);
  const QString before = box->text();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("1,5,"));
  EXPECT_EQ(box->text().toStdString(), "1.5");
  EXPECT_TRUE(t.app.messages().empty());
  t.key(QStringLiteral("Text23"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text().toStdString(), before.toStdString());
}

// Grams pasted with a thousands separator are the grams Find Coefficients
// goes on from: 1234.5 g of hydrogen, not the 1.234 g that "1.234.5" read.
TEST(PastedSeparators, BalanceGoesOnFromTheGroupedGrams) {
  AppDriver app;
  app.start();
  app.setText("Form1", "Text44", QStringLiteral("H2+O2=H2O"));
  app.click("Form1", "Command13");
  app.paste("Form1", "RW(0)", QStringLiteral("1,234.5"), /*replace=*/true);
  EXPECT_EQ(app.text("Form1", "RW(0)").toStdString(), "1234.5");
  app.click("Form1", "Command9");
  // 2 H2 + O2 = 2 H2O: as many moles of water as of hydrogen.
  const double hydrogen = 2 * 1.00794, water = 2 * 1.00794 + 15.9994;
  const double moles = 1234.5 / hydrogen;
  EXPECT_EQ(app.text("Form1", "RW(0)").toStdString(), "1.234e+03");
  EXPECT_NEAR(ionvestra::app::readBox(app.get<QLineEdit>("Form1", "Rmoli(0)")), moles,
              moles * 1e-3);
  EXPECT_NEAR(ionvestra::app::readBox(app.get<QLineEdit>("Form1", "Pmoli(0)")), moles,
              moles * 1e-3);
  EXPECT_NEAR(ionvestra::app::readBox(app.get<QLineEdit>("Form1", "PW(0)")), moles * water,
              moles * water * 1e-3);
  EXPECT_TRUE(app.messages().empty());
}

}  // namespace
