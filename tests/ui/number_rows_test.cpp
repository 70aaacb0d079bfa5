// The rows of boxes that hold one value together (a mantissa, its power of
// ten, the pK beside them): a power box holds a power of ten only, and a
// text that comes into any box of a row, by any way, leaves the row one
// value, undone and redone whole in the box it came into.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app_driver.h"
#include "ui/controls.h"

#include <QApplication>
#include <QComboBox>

namespace {

using ionvestra::app::TextBox;
using ionvestra::test::TabDriver;

struct Row {
  const char* form;
  int tab;
  const char *mantissa, *power, *pK;  // pK nullptr: a concentration
};
constexpr Row kRows[] = {
    {"Form1", 0, "Text1", "Text2", nullptr},          // pH Acid-Base, C
    {"Form1", 0, "Text3", "Text4", "Text5"},          // pH Acid-Base, K1
    {"Form1", 1, "Text23", "Text22", nullptr},        // pH Hydrolysis, C
    {"Form1", 1, "bas(0)", "esp(0)", "logr(0)"},      // pH Hydrolysis, Kb
    {"Form1", 3, "cappa(1)", "esp2(1)", "logr2(1)"},  // Titration, Ka1
    {"Form3", 2, "cappa(1)", "esp2(1)", "logr2(1)"},  // pH Mixture
    {"Form3", 6, "kappa(1)", "esp3(1)", "logr3(1)"},  // Buffers, K1
    {"Form4", 7, "kappa(0)", "esp3(0)", "logr3(0)"},  // Solubility, Ksp
};

std::string rowName(const Row& r) {
  std::string name = std::string(r.form) + "_tab" + std::to_string(r.tab) + "_" + r.power;
  for (char& ch : name)
    if (ch == '(' || ch == ')') ch = '_';
  return name;
}

ionvestra::app::TextBox* box(TabDriver& t, const Row& r, const char* name) {
  return qobject_cast<ionvestra::app::TextBox*>(
      t.app.control(QString::fromLatin1(r.form), QString::fromLatin1(name)));
}

// The texts of a row's boxes, the pK's empty where it has none.
std::vector<QString> rowShown(TabDriver& t, const Row& r) {
  return {t.text(r.mantissa), t.text(r.power), r.pK != nullptr ? t.text(r.pK) : QString()};
}

void ctrl(QWidget* w, Qt::Key key) {
  QTest::keyClick(w, key, Qt::ControlModifier);
}

void ctrlV(QWidget* w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  ctrl(w, Qt::Key_V);
}

// --- a power box holds a power of ten -----------------------------------------

struct PowerPaste {
  const char* pasted;
  const char* shown;  // nullptr: refused, the box as it was
};
constexpr PowerPaste kPowerPastes[] = {
    {"-5", "-5"},      {"1e-5", "-5"},  {"10⁻⁵", "-5"},    {"×10⁻⁵", "-5"}, {"E-5", "-5"},
    {"1E+3", "3"},    {"10^-12", "-12"}, {"12", "12"},    {"1.8e-5", nullptr},
    {"2.5", nullptr},  {"-1.8e-5", nullptr}, {"0.1", nullptr}, {"2e3", nullptr},
};

class PowerBox : public testing::TestWithParam<Row> {};

TEST_P(PowerBox, TakesAPowerOfTenOnly) {
  const Row& r = GetParam();
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QString::fromLatin1(r.form), r.tab, language);
    for (const PowerPaste& p : kPowerPastes) {
      SCOPED_TRACE(p.pasted);
      auto* power = box(t, r, r.power);
      power->clear();
      t.app.messages().clear();
      ctrlV(power, QString::fromUtf8(p.pasted));
      if (p.shown != nullptr) {
        EXPECT_EQ(power->text(), QString::fromUtf8(p.shown));
        EXPECT_TRUE(t.app.messages().empty());
      } else {
        EXPECT_EQ(power->text(), QString());
        ASSERT_EQ(t.app.messages().texts().size(), 1u);
        EXPECT_TRUE(t.app.messages().texts().front().contains(
            QString::fromUtf8(language == std::string("eng") ? "power of ten only"
                                                             : "solo la potenza di dieci")));
      }
    }
  }
}

// Pasted beside a mantissa of 1.8, "1e-5" made C = 18 (10 to its first
// digit): the row computes 1.8e-5.
TEST(PowerBox, ConcentrationPowerPastedIsComputedAsItsExponent) {
  TabDriver t("Form1", 0);
  t.type("Text1", "1.8");
  t.paste("Text2", "1e-5");
  EXPECT_EQ(t.text("Text2"), "-5");
  t.type("Text3", "1.8");
  t.type("Text4", "-5");
  t.click("Command1");
  EXPECT_EQ(t.text("Text1"), "1.800");
  EXPECT_EQ(t.text("Text2"), "-05");
}

// Typed key by key, "-2.5" went into a power box whole, and the pK beside
// a mantissa of 1 showed 2.00: the digit after the point is dropped,
// saying why at the box. "-2." is -2, as "-2.000" pasted is; the "5"
// after a dropped point no longer makes -25 of it either.
TEST_P(PowerBox, TypedPointIsDroppedSayingWhy) {
  const Row& r = GetParam();
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QString::fromLatin1(r.form), r.tab, language);
    t.type(r.mantissa, "1");
    auto* power = box(t, r, r.power);
    power->setFocus();
    QTest::keyClicks(power, "-2.");
    EXPECT_EQ(power->text(), QStringLiteral("-2."));
    EXPECT_TRUE(power->droppedKeyHint().isEmpty());
    QTest::keyClicks(power, "5");
    EXPECT_EQ(power->text(), QStringLiteral("-2."));
    EXPECT_TRUE(power->droppedKeyHint().contains(QString::fromUtf8(
        language == std::string("eng") ? "power of ten only" : "solo la potenza di dieci")))
        << power->droppedKeyHint().toStdString();
    if (r.pK != nullptr) {
      EXPECT_EQ(t.text(r.pK).toDouble(), 2.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PowerBox, testing::ValuesIn(kRows),
                         [](const auto& i) { return rowName(i.param); });

// --- a paste leaves the row one value, undone and redone whole -------------

struct RowPaste {
  Row row;
  const char* mantissa;  // typed first
  const char* power;     // typed next
  const char* pasted;    // at the mantissa's end
  const char *mantissaAfter, *powerAfter, *pkAfter;
};
constexpr RowPaste kRowPastes[] = {
    {kRows[4], "1.8", "", "×10⁻⁵", "1.8", "-5", "4.745"},
    {kRows[4], "1.8", "-3", "×10⁻⁵", "1.8", "-5", "4.745"},
    {kRows[5], "1.8", "", "×10⁻⁵", "1.8", "-5", "4.745"},
    {kRows[7], "2", "-5", "e-10", "2", "-10", "9.699"},
    {kRows[1], "1.8", "", "e-5", "1.8", "-5", "4.745"},
    {kRows[3], "1.8", "", "e-5", "1.8", "-5", "4.74"},
    {kRows[6], "1.8", "", "e-5", "1.8", "-5", "4.745"},
    {kRows[0], "1.8", "-3", "e-5", "1.8", "-5", nullptr},
    {kRows[2], "1", "", "e-1", "1", "-1", nullptr},
};

class RowStaysOneValue : public testing::TestWithParam<RowPaste> {};

TEST_P(RowStaysOneValue, PasteUndoRedo) {
  const RowPaste& p = GetParam();
  const Row& r = p.row;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  t.type(r.mantissa, p.mantissa);
  if (*p.power != 0) t.type(r.power, p.power);
  auto* mantissa = box(t, r, r.mantissa);
  const auto shown = [&] { return rowShown(t, r); };
  const auto before = shown();
  mantissa->setFocus();
  mantissa->setCursorPosition(static_cast<int>(mantissa->text().size()));
  ctrlV(mantissa, QString::fromUtf8(p.pasted));
  const auto after = shown();
  EXPECT_EQ(after[0], p.mantissaAfter);
  EXPECT_EQ(after[1], p.powerAfter);
  if (r.pK != nullptr) {
    EXPECT_EQ(after[2], p.pkAfter);
  }
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(mantissa->cursorPosition(), mantissa->text().size());
  ctrl(mantissa, Qt::Key_Y);
  EXPECT_EQ(shown(), after);
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_EQ(shown(), before);
  // The typing before the paste is the undo step after it, in whichever
  // box of the row it was: the power's, then the mantissa's.
  if (*p.power != 0) {
    ctrl(mantissa, Qt::Key_Z);
    EXPECT_EQ(t.text(r.mantissa), QString::fromUtf8(p.mantissa));
    EXPECT_TRUE(t.text(r.power).isEmpty());
  }
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_NE(t.text(r.mantissa), QString::fromUtf8(p.mantissa));
  EXPECT_TRUE(t.app.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RowStaysOneValue, testing::ValuesIn(kRowPastes),
                         [](const auto& i) {
                           return rowName(i.param.row) + "_" + std::to_string(i.index);
                         });

// A paste over a selection that the row took as an insertion beside it
// ("8." over the 8 of "185" is a point put in) joined the keys typed
// before, and Ctrl+Z emptied the box: it gives back the typed text.
TEST_P(PowerBox, PasteOverASelectionIsUndoneAlone) {
  const Row& r = GetParam();
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  auto* mantissa = box(t, r, r.mantissa);
  mantissa->setFocus();
  QTest::keyClicks(mantissa, "185");
  mantissa->setSelection(1, 1);
  ctrlV(mantissa, QStringLiteral("8."));
  EXPECT_EQ(mantissa->text(), QStringLiteral("18.5"));
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_EQ(mantissa->text(), QStringLiteral("185"));
  ctrl(mantissa, Qt::Key_Y);
  EXPECT_EQ(mantissa->text(), QStringLiteral("18.5"));
}

// --- a split by every way in is one undo step -------------------------------

// A number with its power of ten that comes into a mantissa beside a typed
// one, by each way a text comes in: the row takes both boxes, and one
// Ctrl+Z in the mantissa gives the whole row back, one Ctrl+Y the split.
enum class Way { CtrlV, ShiftInsert, Menu, Drop, Insert, Paste };
class SplitByEveryWay : public testing::TestWithParam<Row> {};
TEST_P(SplitByEveryWay, UndoneAndRedoneWhole) {
  const Row& r = GetParam();
  for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::Drop, Way::Insert,
                        Way::Paste}) {
    for (const char* pasted : {"×10⁻⁵", "e-5"}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(way)) + " " + pasted);
      TabDriver t(QString::fromLatin1(r.form), r.tab);
      t.type(r.mantissa, "1.8");
      t.type(r.power, "-3");
      auto* mantissa = box(t, r, r.mantissa);
      const auto shown = [&] { return rowShown(t, r); };
      const auto before = shown();
      mantissa->setFocus();
      mantissa->setCursorPosition(3);
      const QString text = QString::fromUtf8(pasted);
      QGuiApplication::clipboard()->setText(text);
      switch (way) {
        case Way::CtrlV: ctrl(mantissa, Qt::Key_V); break;
        case Way::ShiftInsert: QTest::keyClick(mantissa, Qt::Key_Insert, Qt::ShiftModifier); break;
        case Way::Menu: mantissa->pasteFitting(); break;
        case Way::Drop: t.drop(r.mantissa, text); break;
        case Way::Insert: mantissa->insert(text); break;
        case Way::Paste: mantissa->paste(); break;
      }
      const auto after = shown();
      EXPECT_EQ(after[0], "1.8");
      EXPECT_EQ(after[1], "-5");
      ctrl(mantissa, Qt::Key_Z);
      EXPECT_EQ(shown(), before);
      ctrl(mantissa, Qt::Key_Y);
      EXPECT_EQ(shown(), after);
      EXPECT_TRUE(t.app.messages().empty());
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, SplitByEveryWay, testing::ValuesIn(kRows),
                         [](const auto& i) { return rowName(i.param); });

// --- a text worked out into the row is one undo step -------------------------

// A pK or a power pasted into its box, by each way a text comes in, over
// the row the user typed: the boxes beside it follow, and one Ctrl+Z there
// gives back the row as typed, one Ctrl+Y the row after. Undone as typing
// is, the pK taken back worked out a mantissa of its own ("1.820" for the
// "1.8" typed): another value than the one the row held.
struct WorkedOut {
  bool intoPk;  // else into the power box
  const char* pasted;
  double value;  // the constant the row holds after, computed here
};
constexpr WorkedOut kWorkedOut[] = {{true, "3,5", 3.1622776601683795e-4},
                                    {true, "7", 1e-7},
                                    {false, "10⁻³", 1.8e-3},
                                    {false, "E-8", 1.8e-8}};

class WorkedOutIntoTheRow : public testing::TestWithParam<Row> {};
TEST_P(WorkedOutIntoTheRow, UndoneAndRedoneWhole) {
  const Row& r = GetParam();
  for (const WorkedOut& w : kWorkedOut) {
    for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::Insert, Way::Paste}) {
      SCOPED_TRACE(std::string(w.pasted) + " way " + std::to_string(static_cast<int>(way)));
      TabDriver t(QString::fromLatin1(r.form), r.tab);
      t.type(r.mantissa, "1.8");
      t.type(r.power, "-5");
      const auto shown = [&] {
        const auto texts = rowShown(t, r);
        return (texts[0] + u'|' + texts[1] + u'|' + texts[2]).toStdString();
      };
      const auto before = shown();
      auto* into = box(t, r, w.intoPk ? r.pK : r.power);
      into->setFocus();
      into->selectAll();
      const QString text = QString::fromUtf8(w.pasted);
      QGuiApplication::clipboard()->setText(text);
      switch (way) {
        case Way::CtrlV:
          ctrl(into, Qt::Key_V);
          break;
        case Way::ShiftInsert:
          QTest::keyClick(into, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Way::Menu:
          into->pasteFitting();
          break;
        case Way::Drop:
          break;
        case Way::Insert:
          into->insert(text);
          break;
        case Way::Paste:
          into->paste();
          break;
      }
      const auto after = shown();
      const auto texts = rowShown(t, r);
      const double held = texts[0].toDouble() * std::pow(10.0, texts[1].toDouble());
      EXPECT_NEAR(held / w.value, 1.0, 2e-3) << after;
      EXPECT_NEAR(texts[2].toDouble(), -std::log10(w.value), 0.006) << after;
      ctrl(into, Qt::Key_Z);
      EXPECT_EQ(shown(), before);
      // The user's own ways give the caret back too; the program's insert
      // and paste find the selection taken away already.
      if (way != Way::Insert && way != Way::Paste) {
        EXPECT_EQ(into->cursorPosition(), into->text().size());
      }
      ctrl(into, Qt::Key_Y);
      EXPECT_EQ(shown(), after);
      ctrl(into, Qt::Key_Z);
      EXPECT_EQ(shown(), before);
      EXPECT_TRUE(t.app.messages().empty());
    }
  }
}
const Row kConstantRows[] = {kRows[1], kRows[3], kRows[4], kRows[5], kRows[6], kRows[7]};
INSTANTIATE_TEST_SUITE_P(Table, WorkedOutIntoTheRow, testing::ValuesIn(kConstantRows),
                         [](const auto& i) { return rowName(i.param); });

// --- one history of whole rows ------------------------------------------------

using Shown = std::vector<QString>;
std::string str(const Shown& row) {
  std::string s;
  for (const QString& t : row) s += (s.empty() ? "" : " | ") + t.toStdString();
  return s;
}

// Every undo and redo in any box of a row walks one list of whole rows:
// the K1 row typed 2 and -3, "1.8e-5" pasted over the 2, two Ctrl+Z and
// two Ctrl+Y show the rows the screen showed, in turn, and never
// 1.8 / -3 / 2.745, a constant nobody had; Calculate then uses the row shown.
TEST(RowHistory, UndoAndRedoWalkWholeRows) {
  const Row& r = kRows[1];
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  auto* mantissa = box(t, r, r.mantissa);
  t.type(r.mantissa, "2");
  const Shown typedMantissa = rowShown(t, r);
  t.type(r.power, "-3");
  const Shown typedPower = rowShown(t, r);
  mantissa->setFocus();
  mantissa->selectAll();
  ctrlV(mantissa, QStringLiteral("1.8e-5"));
  const Shown pasted = rowShown(t, r);
  EXPECT_EQ(str(pasted), "1.8 | -5 | 4.745");
  const Shown never{QStringLiteral("1.8"), QStringLiteral("-3"), QStringLiteral("2.745")};
  const std::vector<std::pair<Qt::Key, Shown>> walk = {
      {Qt::Key_Z, typedPower}, {Qt::Key_Z, typedMantissa}, {Qt::Key_Y, typedPower},
      {Qt::Key_Y, pasted}};
  for (const auto& [key, expected] : walk) {
    ctrl(mantissa, key);
    EXPECT_EQ(str(rowShown(t, r)), str(expected));
    EXPECT_NE(str(rowShown(t, r)), str(never));
  }
  t.click("Command1");
  EXPECT_EQ(str(rowShown(t, r)), str(pasted));
  // The same walk from the power box.
  auto* power = box(t, r, r.power);
  ctrl(power, Qt::Key_Z);
  EXPECT_EQ(str(rowShown(t, r)), str(typedPower));
  ctrl(power, Qt::Key_Y);
  EXPECT_EQ(str(rowShown(t, r)), str(pasted));
}

// Keys typed in a run that end on the row they began from ("10^-5" typed
// over a power of -5, which the box shows as -5 again) left a state the
// same as the one below it: one Ctrl+Z then showed no change at all.
TEST(RowHistory, RunEndingOnTheRowItBeganFromIsNoStep) {
  const Row& r = kRows[1];
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  t.type(r.mantissa, "2");
  const Shown typedMantissa = rowShown(t, r);
  t.type(r.power, "-5");
  const Shown typedPower = rowShown(t, r);
  auto* power = box(t, r, r.power);
  power->setFocus();
  power->selectAll();
  QTest::keyClicks(power, QStringLiteral("10^-5"));
  ASSERT_EQ(str(rowShown(t, r)), str(typedPower));
  ctrl(power, Qt::Key_Z);
  EXPECT_EQ(str(rowShown(t, r)), str(typedMantissa));
  ctrl(power, Qt::Key_Y);
  EXPECT_EQ(str(rowShown(t, r)), str(typedPower));
}

// Two pastes into one mantissa, each with its power, and two Ctrl+Z: the
// row as it was before both, never an empty mantissa beside the power of
// the first paste, which the next mantissa typed would silently take.
TEST_P(PowerBox, TwoPastesUndoneToTheRowBefore) {
  const Row& r = GetParam();
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  auto* mantissa = box(t, r, r.mantissa);
  const Shown start = rowShown(t, r);
  mantissa->setFocus();
  ctrlV(mantissa, QStringLiteral("1.8e-5"));
  const Shown first = rowShown(t, r);
  mantissa->selectAll();
  ctrlV(mantissa, QStringLiteral("2e-4"));
  EXPECT_EQ(t.text(r.mantissa), "2");
  EXPECT_EQ(t.text(r.power), "-4");
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_EQ(str(rowShown(t, r)), str(first));
  ctrl(mantissa, Qt::Key_Z);
  EXPECT_EQ(str(rowShown(t, r)), str(start));
  ctrl(mantissa, Qt::Key_Y);
  ctrl(mantissa, Qt::Key_Y);
  EXPECT_EQ(t.text(r.mantissa), "2");
  EXPECT_EQ(t.text(r.power), "-4");
}

// "1.8e-5" typed key by key into a mantissa ends as it ends pasted: the
// "e" moves on to the power box, as a date field moves on at its
// separator, and the pK follows. Keys go where the focus is, as a
// keyboard sends them.
TEST_P(PowerBox, ExponentTypedMovesOnToThePowerBox) {
  const Row& r = GetParam();
  for (const char* typed : {"1.8e-5", "1.8E-5", "1.8×-5"}) {
    SCOPED_TRACE(typed);
    TabDriver typedRow(QString::fromLatin1(r.form), r.tab), pastedRow(QString::fromLatin1(r.form), r.tab);
    auto* mantissa = box(typedRow, r, r.mantissa);
    mantissa->window()->activateWindow();
    mantissa->setFocus();
    for (const QChar c : QString::fromUtf8(typed)) {
      QWidget* focus = mantissa->window()->focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, QString(c));
    }
    auto* other = box(pastedRow, r, r.mantissa);
    other->setFocus();
    ctrlV(other, QStringLiteral("1.8e-5"));
    // The same constant; the pK as the box typed last writes it (a power
    // typed writes two decimals where the K1 mantissa writes three).
    const Shown typedShown = rowShown(typedRow, r), pastedShown = rowShown(pastedRow, r);
    EXPECT_EQ(typedShown[0], pastedShown[0]);
    EXPECT_EQ(typedShown[1], pastedShown[1]);
    EXPECT_NEAR(typedShown[2].toDouble(), pastedShown[2].toDouble(), 0.006);
    EXPECT_EQ(typedRow.text(r.power), "-5");
    // One Ctrl+Z in the power box takes back the power typed.
    ctrl(box(typedRow, r, r.power), Qt::Key_Z);
    EXPECT_EQ(typedRow.text(r.mantissa), "1.8");
    EXPECT_TRUE(typedRow.text(r.power).isEmpty());
  }
}

// After the program empties a row (pH Mixture's "C" button, Titration's
// kind options, Clear All), Ctrl+Z never brings back the mantissa alone
// beside an emptied power: "1.754" / "" / -0.244 after a list pick of
// acetic acid was a constant 10⁵ too large.
struct Emptying {
  const char* name;
  Row row;
  const char* list;
  std::vector<const char*> clicks;  // the program's writes, in turn
};
const Emptying kEmptyings[] = {
    {"mixture_C", kRows[5], "selAcido2", {"Command19"}},
    {"mixture_clear_all", kRows[5], "selAcido2", {"Command2"}},
    {"titration_kind", kRows[4], "selAcido2", {"titrBase", "titrAcido"}},
};
class RowEmptied : public testing::TestWithParam<Emptying> {};
TEST_P(RowEmptied, UndoNeverShowsAMantissaAlone) {
  const Emptying& e = GetParam();
  const Row& r = e.row;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  auto* list = t.app.get<QComboBox>(QString::fromLatin1(r.form), QString::fromLatin1(e.list));
  ASSERT_NE(list, nullptr);
  int acetic = -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).contains(QStringLiteral("cetic"))) acetic = i;
  ASSERT_GT(acetic, 0);
  auto* mantissa = box(t, r, r.mantissa);
  mantissa->setFocus();
  QTest::keyClicks(mantissa, QStringLiteral("3"));
  t.app.pick(QString::fromLatin1(r.form), QString::fromLatin1(e.list), acetic);
  const Shown listed = rowShown(t, r);
  ASSERT_FALSE(listed[1].isEmpty()) << str(listed);
  for (const char* click : e.clicks) t.click(QString::fromLatin1(click));
  const Shown cleared = rowShown(t, r);
  for (TextBox* b : {mantissa, box(t, r, r.power), box(t, r, r.pK)}) {
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Z, Qt::Key_Y}) {
      ctrl(b, key);
      const Shown now = rowShown(t, r);
      EXPECT_TRUE(now == cleared || now == listed) << str(now);
      EXPECT_FALSE(!now[0].isEmpty() && now[1].isEmpty() && !listed[1].isEmpty()) << str(now);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, RowEmptied, testing::ValuesIn(kEmptyings),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

// --- a single box keeps the same rule --------------------------------------

// A tab's rule that empties a lone minus as it is typed ("-" over a
// selected "1") rewrote the box inside the user's change, and the write,
// returning after the change had settled, ended the box's history:
// Ctrl+Z no longer gave the "1" back.
struct LoneMinus {
  const char* form;
  int tab;
  const char* box;
};
constexpr LoneMinus kLoneMinus[] = {
    {"Form1", 3, "Text28"}, {"Form3", 2, "Text21"}, {"Form3", 5, "volum"}, {"Form3", 5, "chi"}};
TEST(SingleBoxHistory, LoneMinusEmptiedIsUndoneToTheTextBefore) {
  for (const LoneMinus& c : kLoneMinus) {
    SCOPED_TRACE(c.box);
    TabDriver t(QString::fromLatin1(c.form), c.tab);
    auto* b = t.app.get<TextBox>(QString::fromLatin1(c.form), QString::fromLatin1(c.box));
    ASSERT_NE(b, nullptr);
    b->setFocus();
    QTest::keyClicks(b, QStringLiteral("1"));
    b->selectAll();
    QTest::keyClicks(b, QStringLiteral("-"));
    EXPECT_EQ(b->text(), QString());
    ctrl(b, Qt::Key_Z);
    EXPECT_EQ(b->text(), QStringLiteral("1"));
    ctrl(b, Qt::Key_Y);
    EXPECT_EQ(b->text(), QString());
  }
}
