// The same text typed key by key and pasted, into every number box of
// every tab as the role table lists it: where the paste takes the text,
// the row typed ends as the row pasted (or, where the box's key filter
// cannot let the text be typed, with the reason shown at the box); where
// the paste refuses it, the text typed ends refused, unfinished or with
// the reason shown, never as another number in silence.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_driver.h"
#include "role_boxes.h"
#include "ui/controls.h"
#include "common/number_text.h"
#include "common/written_unit.h"
#include "ui/number_gate.h"
#include "ui/number_roles.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::NumberRole;
using ionvestra::app::TextBox;
using ionvestra::test::RoleBox;
using ionvestra::test::TabDriver;

// A mantissa typed on past its number into its power ("1.8e-5" typed in
// the mantissa ending as 1.8 and -5): the mantissa moves on at its "e",
// and the keys after it go to the power box, where the focus is.
constexpr bool kMantissaMovesOnAtItsPower = true;

// Texts of every kind a chemist writes or copies into a box.
const char* const kTexts[] = {
    // powers of ten, every way
    "1e-5", "1E-5", "10^-5", "10^(-5)", "E-5", "e-5", "\u00d710\u207b\u2075", "x10^-5", "*10^-5",
    "\u00b710\u207b\u2075", "10\u207b\u2075", "1\u00d710\u207b\u2075", "1.0e-5", "1e5",
    // signs of every script
    "\u22125", "\u20135", "\uff0d\uff15", "-5", "+3", "5", "-2.5", "\u22122.5", "--5", "5-",
    // numbers with their power
    "1.8e-5", "1.8E-5", "1.8\u00d710\u207b\u2075", "1.8x10^-5", "1.8 \u00d7 10^-5", "5.e-3",
    "6.2e-8", "3e-2", "1.8 E-5", "1e5e3", "2e-5",
    // separators and digits of other scripts
    "1.000", "1,5", "1 234,5", "1,234.5", "1.234,5", "0.000 001", "1,000,000", "1.2.3", "12..5",
    "0.25", "\uff12.\uff15", "\u0664\u0662", "1\u066b5", "2.", ".5", "1 23",
    // units
    "25 mL", "0.1 M", "5 kg", "5 g", "25 %", "1 mol/L", "3 mol",
    // words, fractions, powers not of ten, two numbers
    "abc", "1/2", "\u00bd", "2^3", "2\u00b3", "1e5 3", "pH 7"};

// Keys as a keyboard sends them, any character whatever its script: the
// toolkit's own keyClicks sends Latin-1 alone. Whether the box said why
// at any key it dropped.
bool typeText(TextBox* box, const QString& text) {
  bool said = false;
  for (const QChar c : text) {
    // Where the focus is, as a keyboard sends them: a mantissa moves on
    // to its power box at an "e".
    auto* at = qobject_cast<TextBox*>(box->window()->focusWidget());
    if (at == nullptr) at = box;
    ionvestra::test::sendCharacter(at, c);
    said = said || !at->droppedKeyHint().isEmpty();
  }
  return said;
}

// A whole number as a person reads it at a glance.
bool wholeNumber(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  return re.match(text).hasMatch();
}

// Two rows alike: the same texts, or the same whole numbers ("+3" and
// "3", "1E-5" and "1e-5").
bool alike(const std::vector<QString>& a, const std::vector<QString>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !(wholeNumber(a[i]) && wholeNumber(b[i]) &&
                          std::stod(a[i].trimmed().toStdString()) ==
                              std::stod(b[i].trimmed().toStdString())))
      return false;
  return true;
}

// A box's text with its own unit at the end left out, in any writing of
// it ("0.1 M" in mol/L reads 0.1): typed, the unit stands in the box as
// the user wrote it; pasted, the number is kept alone.
QString withoutOwnUnit(const TextBox* box, const QString& text) {
  const std::string written = text.toStdString();
  const auto unit = ionvestra::unitAtEnd(written);
  const auto own = ionvestra::readUnit(ionvestra::app::unitOf(box).toStdString());
  if (!unit || !own || !ionvestra::sameUnit(unit->unit, *own)) return text;
  return QString::fromStdString(written.substr(0, unit->at));
}

std::vector<QString> rowOf(const RoleBox& b) {
  std::vector<QString> row{b.box->text()};
  for (const TextBox* partner : {b.power, b.pK})
    if (partner != nullptr) row.push_back(partner->text());
  return row;
}

std::string shown(const std::vector<QString>& row) {
  std::string s;
  for (const QString& t : row) s += (s.empty() ? "" : " | ") + t.toStdString();
  return s;
}

void emptyRow(const RoleBox& b) {
  for (TextBox* box : {b.box, b.power, b.pK})
    if (box != nullptr) box->setText(QString());
}

class TypedAsPasted : public testing::TestWithParam<ionvestra::test::Tab> {};

TEST_P(TypedAsPasted, EveryBoxEndsAsThePasteOrSaysWhy) {
  const ionvestra::test::Tab& tab = GetParam();
  TabDriver t(QString::fromLatin1(tab.form), tab.tab, "eng");
  const auto [window, page] = ionvestra::test::shownTab(t.app.window(tab.form));
  ASSERT_NE(window, nullptr);
  std::vector<RoleBox> boxes = ionvestra::test::boxesOf(window, tab.form, page);
  if (tab.tab == 4) {
    // The Balance tab's Calculator, opened as the user opens it.
    t.type("R1", "H2");
    t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
    const auto calculator =
        ionvestra::test::boxesOf(t.app.window(QStringLiteral("Form2")), "Form2", nullptr);
    boxes.insert(boxes.end(), calculator.begin(), calculator.end());
  }
  int compared = 0, taken = 0, equal = 0, awaitingMoveOn = 0;
  for (const RoleBox& b : boxes) {
    if (!b.box->isEnabled() || !b.box->isVisibleTo(b.box->window()) || b.box->isReadOnly())
      continue;
    const bool power = b.role.role == NumberRole::PowerOfTen;
    for (const char* written : kTexts) {
      const QString text = QString::fromUtf8(written);
      const std::string trace = std::string(tab.form) + " tab " + std::to_string(tab.tab) + " " +
                                b.box->objectName().toStdString() + " \"" + written + "\"";
      b.box->window()->activateWindow();
      b.box->setFocus();

      emptyRow(b);
      const auto start = rowOf(b);
      t.app.messages().clear();
      QGuiApplication::clipboard()->setText(text);
      b.box->pasteFitting();
      const auto pasted = rowOf(b);
      const bool refused = pasted == start && !t.app.messages().empty();

      emptyRow(b);
      t.app.messages().clear();
      b.box->setFocus();
      const bool hinted = typeText(b.box, text);
      auto typed = rowOf(b);
      typed[0] = withoutOwnUnit(b.box, typed[0]);
      const bool said = hinted || !t.app.messages().empty();
      const std::string both = trace + " typed " + shown(typed) + " pasted " + shown(pasted) +
                               (said ? " (said why)" : "");
      ++compared;
      if (!refused) ++taken;
      if (alike(typed, pasted)) {
        if (!refused) ++equal;
        continue;
      }
      if (refused) {
        // Nothing taken, or a text that is no number yet, or the reason shown.
        EXPECT_TRUE(typed == start || said || !wholeNumber(typed[0])) << both;
        continue;
      }
      const bool splitsIntoPower =
          b.role.role == NumberRole::Mantissa && b.power != nullptr && pasted[1] != start[1];
      // Moved on at its "e" (or "×", "x"), the row typed holds the same
      // constant, its pK as the box typed last writes it (a power typed
      // writes two decimals where the K1 mantissa writes three). A power
      // the mantissa cannot move on at ("10^-5", "10⁻⁵") says why.
      if (splitsIntoPower && typed[0] == pasted[0] && typed[1] == pasted[1] &&
          std::abs(typed[2].toDouble() - pasted[2].toDouble()) < 0.006) {
        ++equal;
        continue;
      }
      if (splitsIntoPower) {
        ++awaitingMoveOn;
        EXPECT_TRUE(said) << both;
        continue;
      }
      // A power box's filter lets every writing of a power through: typed,
      // it ends as pasted. Elsewhere a key the filter drops says why.
      EXPECT_FALSE(power || splitsIntoPower) << both;
      EXPECT_TRUE(said) << both;
    }
  }
  EXPECT_GT(compared, 40 * 3);
  // Of the texts a paste takes, many end alike typed (near half: the
  // units, blanks and signs of times the filters stop are many).
  EXPECT_GT(equal, taken / 3) << taken << " taken";
  if (kMantissaMovesOnAtItsPower) {
    EXPECT_LT(awaitingMoveOn, compared / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTab, TypedAsPasted, testing::ValuesIn(ionvestra::test::kTabs),
                         [](const auto& i) { return "tab" + std::to_string(i.param.tab); });

// The writings of a power of ten its refusal offers, and those a paste
// reads, typed into Titration's power box beside 1.8: the power is -5 and
// the pK 4.74, as for 1.8e-5; "1e-5" made 15 and a constant of 1.8e15.
TEST(TypedPower, EveryWritingEndsAsItsExponent) {
  struct Case {
    const char* typed;
    const char* power;
  };
  const Case cases[] = {{"1e-5", "-5"},
                        {"10^-5", "-5"},
                        {"E-5", "-5"},
                        {"\u00d710\u207b\u2075", "-5"},
                        {"\u22125", "-5"},
                        {"10^(-5)", "-5"},
                        {"1e-50", "-50"},
                        {"1.000", "1.000"},
                        {"1,000", "1.000"},
                        {"1.0000", "1.0000"}};
  TabDriver t(QStringLiteral("Form1"), 3, "eng");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    t.set("cappa(1)", "");
    t.set("esp2(1)", "");
    t.type("cappa(1)", "1.8");
    auto* box = t.app.get<TextBox>(QStringLiteral("Form1"), QStringLiteral("esp2(1)"));
    box->setFocus();
    typeText(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(t.text("esp2(1)"), QString::fromUtf8(c.power));
    EXPECT_EQ(t.text("cappa(1)"), QStringLiteral("1.8"));
    EXPECT_TRUE(box->droppedKeyHint().isEmpty()) << box->droppedKeyHint().toStdString();
    if (std::string(c.power) == "-5") {
      EXPECT_NEAR(t.text("logr2(1)").toDouble(), 4.745, 0.006);
    }
  }
}

// A key dropped is not the end of a number: the digits typed after it in
// its place would join those before it ("1.2.3" as 1.23, "1.5" in a
// power box as 15). They are dropped too, and the reason stays at the
// box, until the caret moves.
TEST(TypedAfterADroppedKey, DigitsWaitTillTheCaretMoves) {
  TabDriver t(QStringLiteral("Form1"), 3, "eng");
  auto* box = t.app.get<TextBox>(QStringLiteral("Form1"), QStringLiteral("Text28"));
  box->setFocus();
  typeText(box, QStringLiteral("1.2.3"));
  EXPECT_EQ(box->text(), QStringLiteral("1.2"));
  EXPECT_TRUE(box->droppedKeyHint().contains(QStringLiteral("one decimal point")))
      << box->droppedKeyHint().toStdString();
  EXPECT_TRUE(box->droppedKeyHint().contains(QStringLiteral("move the caret")));
  QTest::keyClick(box, Qt::Key_Left);
  QTest::keyClick(box, Qt::Key_Right);
  typeText(box, QStringLiteral("3"));
  EXPECT_EQ(box->text(), QStringLiteral("1.23"));
  EXPECT_TRUE(box->droppedKeyHint().isEmpty());

  auto* power = t.app.get<TextBox>(QStringLiteral("Form1"), QStringLiteral("esp2(1)"));
  t.type("cappa(1)", "1");
  power->setFocus();
  typeText(power, QStringLiteral("1.5"));
  EXPECT_EQ(power->text(), QStringLiteral("1."));
  EXPECT_TRUE(power->droppedKeyHint().contains(QStringLiteral("power of ten only")))
      << power->droppedKeyHint().toStdString();

  // A box whose filter takes no "e": "1e-5" made 15.
  auto* signedBox = t.app.get<TextBox>(QStringLiteral("Form1"), QStringLiteral("Text30"));
  t.set("Text30", "");
  signedBox->setFocus();
  typeText(signedBox, QStringLiteral("1e-5"));
  EXPECT_EQ(signedBox->text(), QStringLiteral("1"));
  EXPECT_TRUE(signedBox->droppedKeyHint().contains(QStringLiteral("does not take \"e\"")))
      << signedBox->droppedKeyHint().toStdString();
}

}  // namespace

namespace {

// The Balance tab's Calculator takes letters typed: its box's own unit,
// in every writing a paste reads, typed key by key after the number, is
// the number the paste gives, with no word ("0.1 M" in mol/L, "2 l" in L,
// "760 torr" in mmHg); its first letters stand on the way to it. They
// were dropped at the first letter that was not the unit's usual writing
// ("M", "l", "t"), with "the box would hold no number". Another unit
// stays refused, with the reason shown.
TEST(TypedOwnUnit, EndsAsThePasteInEveryWriting) {
  struct Case {
    const char* option;
    const char* box;
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"molilitro", "Text7", "0.1 M", true},    {"molilitro", "Text7", "0.1M", true},
      {"molilitro", "Text7", "0.1 mol/l", true}, {"molilitro", "Text7", "0.1 mol dm-3", true},
      {"molilitro", "Text7", "0.1 mM", false},  {"litri", "Text4", "2 l", true},
      {"litri", "Text4", "2 dm3", true},        {"litri", "Text4", "2 mL", false},
      {"cc", "Text4", "25 ml", true},           {"cc", "Text4", "25 cm3", true},
      {"mm", "Text3", "760 torr", true},        {"mm", "Text3", "760 Torr", true},
      {"pascal", "Text3", "101325 pascal", true}, {"atm", "Text3", "1 bar", false},
      {"celsius", "Text5", "25 *C", true},      {"kelvin", "Text5", "25 \u00b0C", false}};
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QStringLiteral("Form1"), 4, language);
    t.type("R1", "H2");
    t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
    const QString calculator = QStringLiteral("Form2");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + " " + c.option + " " + c.box + " \"" + c.text + "\"");
      t.app.click(calculator, QString::fromLatin1(c.option));
      auto* box = t.app.get<TextBox>(calculator, QString::fromLatin1(c.box));
      ASSERT_NE(box, nullptr);
      box->setText(QString());
      t.app.messages().clear();
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
      box->pasteFitting();
      const QString pasted = box->text();
      EXPECT_EQ(t.app.messages().empty(), c.taken);
      box->setText(QString());
      box->window()->activateWindow();
      box->setFocus();
      const bool said = typeText(box, QString::fromUtf8(c.text));
      if (c.taken) {
        EXPECT_FALSE(said) << box->droppedKeyHint().toStdString();
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(ionvestra::readNumber(box->text().toStdString()), pasted.toDouble());
        EXPECT_FALSE(ionvestra::app::unfinishedNumber(box));
      } else {
        EXPECT_TRUE(said);
      }
    }
  }
}

}  // namespace
