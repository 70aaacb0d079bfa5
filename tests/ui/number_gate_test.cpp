// Every way a text comes into a number box meets one gate: the text the
// box would hold with it must be one number as a person writes it (the
// box's own unit may follow), or it is refused whole, the box, its caret,
// its selection and its undo and redo history as they were. Before, a
// text that came by Ctrl+Shift+Insert or an insertion from code was taken
// back after it went in, and Ctrl+Y brought it again ("1,2,3" shown as
// "1.2.3" and computed as 1.2); "0.1 M" was read as 0.1 beside a power of
// ten, "12⏎34" as 12, full-width digits as nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "../support/typed_number.h"
#include "app_driver.h"
#include "ui/boxes.h"
#include "ui/number_box.h"

namespace {

using ionvestra::test::TabDriver;
using ionvestra::test::triggerMenuAction;

// LineEditPaste is the line edit's own paste, called by no way the box
// looks at first: what the toolkit runs for Ctrl+Shift+Insert on X11,
// where that key pastes the selection (the test platform binds no such
// key, and the key event then changes nothing).
enum class Route {
  CtrlV,
  ShiftInsert,
  CtrlShiftInsert,
  Menu,
  Drop,
  InputMethod,
  Insert,
  LineEditPaste
};
constexpr Route kRoutes[] = {Route::CtrlV,       Route::ShiftInsert, Route::CtrlShiftInsert,
                             Route::Menu,        Route::Drop,        Route::InputMethod,
                             Route::Insert,      Route::LineEditPaste};
const char* routeName(Route r) {
  static const char* const names[] = {"Ctrl+V", "Shift+Insert", "Ctrl+Shift+Insert", "menu",
                                      "drop",   "input method", "insert",            "paste()"};
  return names[static_cast<int>(r)];
}
// Whether Ctrl+Shift+Insert pastes on this platform's key bindings.
bool ctrlShiftInsertPastes() {
  return QKeySequence::keyBindings(QKeySequence::Paste)
      .contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
}

// The context menu's Paste, as the user picks it: the menu the box opens
// on a QContextMenuEvent, its Paste action triggered.
void pasteByMenu(QLineEdit* box) { EXPECT_TRUE(triggerMenuAction(box, "edit-paste", "&Paste")); }

// `text` brought into the box by `route` at its caret or over its
// selection (a drop at its end). False where this platform has no such way.
bool bring(TabDriver& t, const QString& form, const QString& name, Route route,
           const QString& text) {
  auto* box = t.app.get<QLineEdit>(form, name);
  box->setFocus();
  switch (route) {
    case Route::CtrlV:
      QGuiApplication::clipboard()->setText(text);
      t.app.key(form, name, Qt::Key_V, Qt::ControlModifier);
      return true;
    case Route::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      t.app.key(form, name, Qt::Key_Insert, Qt::ShiftModifier);
      return true;
    case Route::CtrlShiftInsert:
      if (!ctrlShiftInsertPastes()) return false;
      QGuiApplication::clipboard()->setText(text, QGuiApplication::clipboard()->supportsSelection()
                                                      ? QClipboard::Selection
                                                      : QClipboard::Clipboard);
      t.app.key(form, name, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
      return true;
    case Route::Menu:
      QGuiApplication::clipboard()->setText(text);
      pasteByMenu(box);
      return true;
    case Route::Drop:
      t.app.drop(form, name, text);
      return true;
    case Route::InputMethod:
      t.app.commit(form, name, text);
      return true;
    case Route::Insert:
      box->insert(text);  // the program's own insertion, by no way the box looks at first
      return true;
    case Route::LineEditPaste:
      QGuiApplication::clipboard()->setText(text);
      box->paste();
      return true;
  }
  return false;
}

QString message(const ionvestra::Bilingual& text, bool english = true) {
  return QString::fromUtf8(english ? text.english : text.italian);
}

// Refused by every way in: the text, the caret or selection, and the
// history as they were. A redo step left by an undo is still there
// (Ctrl+Y gives what a plain line edit's redo gives), whatever way the
// refused text came by: the box keeps its history itself.
TEST(NumberGate, EveryWayInRefusesWholeAndKeepsTheHistory) {
  struct Box {
    const char* form;
    int tab;
    const char* name;
  };
  for (const Box& where : {Box{"Form3", 2, "Text29"}, Box{"Form1", 0, "Text3"},
                           Box{"Form1", 0, "Text5"}, Box{"Form3", 6, "Text26"}}) {
    const QString form = QString::fromLatin1(where.form), name = QString::fromLatin1(where.name);
    TabDriver t(form, where.tab);
    auto* b = t.app.get<QLineEdit>(form, name);
    for (const Route route : kRoutes) {
      for (const bool selection : {false, true}) {
        if (route == Route::Drop && selection) continue;  // a drop goes in over no selection
        SCOPED_TRACE(name.toStdString() + " by " + routeName(route) +
                     (selection ? " over a selection" : ""));
        QLineEdit plain;
        b->setText(QString());
        for (QLineEdit* e : {static_cast<QLineEdit*>(b), &plain}) {
          QTest::keyClicks(e, QStringLiteral("12.5"));
          e->selectAll();
          QTest::keyClicks(e, QStringLiteral("7"));
          QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);  // "12.5", its redo "7" waiting
        }
        ASSERT_EQ(b->text(), QStringLiteral("12.5"));
        const int caret = route == Route::Drop ? 4 : 2;
        if (selection)
          b->setSelection(1, 2);
        else
          b->setCursorPosition(caret);
        t.app.messages().clear();
        if (!bring(t, form, name, route, QStringLiteral("1,2,3"))) continue;
        EXPECT_EQ(b->text().toStdString(), "12.5");
        if (selection) {
          EXPECT_EQ(b->selectionStart(), 1);
          EXPECT_EQ(b->selectedText().toStdString(), "2.");
        } else {
          EXPECT_EQ(b->cursorPosition(), caret);
          EXPECT_FALSE(b->hasSelectedText());
        }
        EXPECT_EQ(t.app.messages().texts(),
                  std::vector<QString>{message(ionvestra::app::unreadableSeparators)});
        t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
        plain.redo();
        EXPECT_EQ(b->text().toStdString(), plain.text().toStdString()) << "the waiting redo";
        t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(b->text().contains(QStringLiteral("1.2.3")));
        t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_FALSE(b->text().contains(QStringLiteral("1.2.3")));
      }
    }
  }
}

// The cases that went wrong, each by a way that brought it: Ctrl+Y after
// a refused text, a piece that completes the box's number, a mantissa
// and its power in one step.
TEST(NumberGate, RedoNeverBringsARefusedTextBack) {
  TabDriver t(QStringLiteral("Form1"), 0);
  t.type(QStringLiteral("Text3"), QStringLiteral("4.2"));
  for (const Route route : {Route::CtrlShiftInsert, Route::Insert, Route::LineEditPaste}) {
    SCOPED_TRACE(routeName(route));
    if (!bring(t, QStringLiteral("Form1"), QStringLiteral("Text3"), route,
               QStringLiteral("1,2,3")))
      continue;
    t.key(QStringLiteral("Text3"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.text(QStringLiteral("Text3")).toStdString(), "4.2");
  }
  // "," inserted into "12.5" made "12..5", computed as 12, once redone.
  t.app.setText(QStringLiteral("Form1"), QStringLiteral("Text3"), QString());
  t.type(QStringLiteral("Text3"), QStringLiteral("12.5"));
  auto* b = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text3"));
  b->setCursorPosition(3);
  b->insert(QStringLiteral(","));
  EXPECT_EQ(b->text().toStdString(), "12.5");
  t.key(QStringLiteral("Text3"), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(b->text().toStdString(), "12.5");
}

TEST(NumberGate, APieceIsReadWithTheTextAroundIt) {
  TabDriver t(QStringLiteral("Form1"), 0);
  auto* c = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text1"));
  t.type(QStringLiteral("Text1"), QStringLiteral("0.1"));
  c->setCursorPosition(0);
  t.app.messages().clear();
  bring(t, QStringLiteral("Form1"), QStringLiteral("Text1"), Route::CtrlV, QStringLiteral("\u2212"));
  EXPECT_EQ(c->text().toStdString(), "-0.1");
  EXPECT_TRUE(t.app.messages().empty());
  // "×10⁻³" after "5" in a mantissa: the mantissa 5, the power -3 beside it.
  c->setText(QString());
  t.type(QStringLiteral("Text1"), QStringLiteral("5"));
  bring(t, QStringLiteral("Form1"), QStringLiteral("Text1"), Route::Menu,
        QStringLiteral("\u00d710\u207b\u00b3"));
  EXPECT_EQ(c->text().toStdString(), "5");
  EXPECT_EQ(t.text(QStringLiteral("Text2")).toStdString(), "-3");
  EXPECT_TRUE(t.app.messages().empty());
  // A lone minus pasted is no number: refused, where a typed one stays.
  c->setText(QString());
  bring(t, QStringLiteral("Form1"), QStringLiteral("Text1"), Route::CtrlV, QStringLiteral("\u2212"));
  EXPECT_EQ(c->text().toStdString(), "");
  EXPECT_EQ(t.app.messages().texts(),
            std::vector<QString>{message(ionvestra::app::unreadableWords).arg(u"\u2212")});
}

// A paste that fills a mantissa and its power box is one step: one Ctrl+Z
// in the mantissa takes both back, one Ctrl+Y brings both, and the pK
// follows each, as for the values typed.
TEST(NumberGate, OneUndoForAMantissaAndItsPower) {
  TabDriver t(QStringLiteral("Form1"), 0);
  t.type(QStringLiteral("Text3"), QStringLiteral("0.2"));
  t.type(QStringLiteral("Text4"), QStringLiteral("-3"));
  auto* pK = t.app.get<QLineEdit>(QStringLiteral("Form1"), QStringLiteral("Text5"));
  const QString typedPk = pK->text();
  t.paste(QStringLiteral("Text3"), QStringLiteral("1.8e-5"), /*replace=*/true);
  EXPECT_EQ(t.text(QStringLiteral("Text3")).toStdString(), "1.8");
  EXPECT_EQ(t.text(QStringLiteral("Text4")).toStdString(), "-5");
  EXPECT_NEAR(ionvestra::app::readBox(pK), -std::log10(1.8e-5), 0.001);
  for (int round = 0; round < 2; ++round) {
    t.key(QStringLiteral("Text3"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.text(QStringLiteral("Text3")).toStdString(), "0.2");
    EXPECT_EQ(t.text(QStringLiteral("Text4")).toStdString(), "-3");
    // The pK as typing left it, its digits too.
    EXPECT_EQ(pK->text(), typedPk);
    EXPECT_NEAR(ionvestra::app::readBox(pK), -std::log10(0.2e-3), 0.002);
    t.key(QStringLiteral("Text3"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.text(QStringLiteral("Text3")).toStdString(), "1.8");
    EXPECT_EQ(t.text(QStringLiteral("Text4")).toStdString(), "-5");
    EXPECT_NEAR(ionvestra::app::readBox(pK), -std::log10(1.8e-5), 0.001);
  }
  EXPECT_TRUE(t.app.messages().empty());
}

// A paste longer than the box is read whole before anything is cut: "0.5",
// 32,800 zeros and "e1" is 5, not the 0.5 its first 32,767 characters
// read; 40,000 digits are refused as too long, in either language.
TEST(NumberGate, ALongPasteIsReadWholeFirst) {
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QStringLiteral("Form3"), 2, language);
    auto* b = t.app.get<QLineEdit>(QStringLiteral("Form3"), QStringLiteral("Text29"));
    t.paste(QStringLiteral("Text29"),
            QStringLiteral("0.5") + QString(32'800, u'0') + QStringLiteral("e1"), true);
    EXPECT_EQ(b->text().toStdString(), "0.5e1");
    EXPECT_DOUBLE_EQ(ionvestra::app::readBox(b), 5.0);
    EXPECT_TRUE(t.app.messages().empty());
    t.paste(QStringLiteral("Text29"), QString(40'000, u'1'), true);
    EXPECT_EQ(b->text().toStdString(), "0.5e1");
    const bool english = std::string(language) == "eng";
    EXPECT_EQ(t.app.messages().texts(),
              std::vector<QString>{message(ionvestra::app::textTooLong, english)
                                       .arg(qobject_cast<ionvestra::app::TextBox*>(b)->maxLength())});
  }
}

// --- random texts by every way into every kind of box ----------------------

// A number written as people write it, built from parts whose value is
// known: what the box must compute, written plainly for strtod.
struct Built {
  QString text;
  std::string plain;  // empty: refused
  bool power = false;
};

QString inScript(const std::string& ascii, char32_t zero) {
  QString out;
  for (const char c : ascii) {
    if (c >= '0' && c <= '9')
      out += QString::fromUcs4(std::u32string(1, zero + static_cast<char32_t>(c - '0')).c_str());
    else
      out += QLatin1Char(c);
  }
  return out;
}

Built build(std::mt19937& random, const QString& unit) {
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::string whole(1, static_cast<char>('1' + pick(9)));
  for (int l = pick(7); l > 0; --l) whole += static_cast<char>('0' + pick(10));
  std::string decimals;
  for (int l = pick(3) == 0 ? 0 : pick(4) + 1; l > 0; --l)
    decimals += static_cast<char>('0' + pick(10));
  const bool negative = pick(3) == 0;
  // Grouping in threes: blanks or apostrophes any time, "," or "." where
  // it cannot be taken for the decimal separator (decimals follow in the
  // other kind, or two groups or more).
  const char* const groupings[] = {"", " ", "'", ",", "."};
  std::string grouping = whole.size() > 3 ? groupings[pick(5)] : "";
  const bool decimalKind = grouping == "," || grouping == ".";
  if (decimalKind && decimals.empty() && whole.size() < 7) grouping.clear();
  std::string point = grouping == "," ? "." : grouping == "." ? "," : (pick(2) ? "." : ",");
  std::string written;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (k > 0 && !grouping.empty() && (whole.size() - k) % 3 == 0) written += grouping;
    written += whole[k];
  }
  if (!decimals.empty()) written += point + decimals;
  const int power = pick(41) - 20;
  const int powerStyle = pick(4);  // none, e, ×10^, E
  std::string powerText;
  if (powerStyle == 1) powerText = "e" + std::to_string(power);
  if (powerStyle == 2) powerText = "x10^" + std::to_string(power);
  if (powerStyle == 3) powerText = "E" + std::to_string(power);
  const char32_t zeros[] = {U'0', 0xFF10, 0x0660};
  const char32_t zero = zeros[pick(3)];
  QString text = inScript(written + powerText, zero);
  if (zero == 0x0660 && point == ".") text.replace(u'.', QChar(0x066B));  // Arabic decimal point
  if (negative) text.prepend(pick(2) ? QStringLiteral("-") : QStringLiteral("\u2212"));
  const char* const around[] = {"", " ", "\n", "\r\n", "\t"};
  text = QString::fromLatin1(around[pick(5)]) + text;
  if (!unit.isEmpty() && pick(3) == 0) text += QLatin1Char(' ') + unit;
  text += QString::fromLatin1(around[pick(5)]);
  Built b;
  b.plain = (negative ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals) +
            (powerStyle != 0 ? "e" + std::to_string(power) : "");
  b.power = powerStyle != 0;
  // One time in two, something no box takes comes with it.
  const char* const spoilers[] = {" abc", "\n34", " mol", "/2", "e5", "^3", " lb", "12,34,5"};
  switch (pick(2) == 0 ? pick(10) : -1) {
    case -1:
      break;
    case 8:
      b.text = QStringLiteral("N/A");
      b.plain.clear();
      return b;
    case 9:
      b.text = QStringLiteral("\u00bd");
      b.plain.clear();
      return b;
    default: {
      const char* spoiler = spoilers[pick(8)];
      if (QString::fromLatin1(spoiler).trimmed() == unit) spoiler = " abc";
      if (std::string(spoiler) == "e5" && !b.power) spoiler = "\n34";
      if (std::string(spoiler) == "^3" && b.power) spoiler = "/2";
      text = text.trimmed() + QString::fromLatin1(spoiler);
      b.plain.clear();
    }
  }
  b.text = text;
  return b;
}

// A text the box shows after any step, undo and redo: empty, or a number
// as the program writes it.
bool plainNumber(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^-?[0-9]*\\.?[0-9]*(e-?[0-9]+)?$"));
  return form.match(text).hasMatch();
}

TEST(NumberGate, RandomTextsByEveryWayIntoEveryKindOfBox) {
  struct Kind {
    const char* name;
    const char* form;
    int tab;
    const char* box;
    const char* power;  // the mantissa's power box, or nullptr
    const char* unit;   // what the box's caption shows after it
    std::vector<const char*> setUp;
  };
  const Kind kinds[] = {
      {"single", "Form3", 2, "Text29", nullptr, "mol/L", {}},
      {"mantissa", "Form1", 0, "Text3", "Text4", "", {}},
      {"power", "Form1", 0, "Text4", nullptr, "", {}},
      {"balance_amount", "Form1", 4, "RW(0)", nullptr, "g", {"R1"}},
      {"buffer", "Form3", 6, "Text26", nullptr, "M", {}},
      {"solubility", "Form4", 7, "logr3(0)", nullptr, "", {}},
  };
  std::mt19937 random(56);
  int taken = 0, refused = 0;
  for (const Kind& k : kinds) {
    const QString form = QString::fromLatin1(k.form), name = QString::fromLatin1(k.box);
    TabDriver t(form, k.tab);
    for (const char* formula : k.setUp) t.type(QString::fromLatin1(formula), QStringLiteral("H2"));
    auto* b = t.app.get<QLineEdit>(form, name);
    auto* power = k.power != nullptr ? t.app.get<QLineEdit>(form, QString::fromLatin1(k.power))
                                     : nullptr;
    const QString unit = QString::fromUtf8(k.unit);
    ASSERT_EQ(ionvestra::app::unitBeside(b), unit) << k.name;
    for (int step = 0; step < 60; ++step) {
      const Route route = kRoutes[std::uniform_int_distribution<int>(0, 7)(random)];
      const Built built = build(random, unit);
      SCOPED_TRACE(std::string(k.name) + " step " + std::to_string(step) + " by " +
                   routeName(route) + ": " + built.text.toStdString());
      // From a value typed, replaced whole; a drop lands in an empty box.
      b->setText(QString());
      if (route != Route::Drop) QTest::keyClicks(b, QStringLiteral("7"));
      b->selectAll();
      const QString before = b->text();
      const double powerBefore = power != nullptr ? ionvestra::app::readBox(power) : 0;
      t.app.messages().clear();
      if (!bring(t, form, name, route, built.text)) continue;
      // A power box holds a power of ten only: an integer, or a power
      // whose mantissa is 1, taken as its exponent.
      std::string plain = built.plain;
      if (k.name == std::string("power") && !plain.empty()) {
        static const std::regex whole("^([+-]?[0-9]+)(\\.0*)?$");
        static const std::regex ofTen("^\\+?1(\\.0*)?e([+-]?[0-9]+)$");
        std::smatch m;
        if (std::regex_match(plain, m, whole))
          plain = m[1];
        else if (std::regex_match(plain, m, ofTen))
          plain = m[2];
        else
          plain.clear();
      }
      if (plain.empty()) {
        ++refused;
        EXPECT_EQ(b->text(), before);
        EXPECT_EQ(t.app.messages().texts().size(), 1u);
      } else {
        ++taken;
        EXPECT_TRUE(t.app.messages().empty());
        const double expected = std::strtod(plain.c_str(), nullptr);
        double computed = ionvestra::app::readBox(b);
        if (power != nullptr)
          computed *= std::pow(10.0, ionvestra::app::readBox(power) -
                                          (built.power ? 0.0 : powerBefore));
        EXPECT_NEAR(computed, expected, std::abs(expected) * 1e-12);
      }
      const QString after = b->text();
      EXPECT_TRUE(plainNumber(after)) << after.toStdString();
      t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(plainNumber(b->text())) << "undone: " << b->text().toStdString();
      t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
      EXPECT_TRUE(plainNumber(b->text())) << "redone: " << b->text().toStdString();
      EXPECT_EQ(b->text(), after) << "redone";
    }
  }
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 100);
}

// --- typing key by key ------------------------------------------------------

// A key that would leave the box with a text that typing more can no
// longer make one number is dropped: the box shows what the kept keys
// make, and computes it. Before, "1.2.3" showed so and computed 1.2,
// "0.1" typed after "0.1" showed "0.10.1" and computed 0.1. The keys
// typed in its place after a key dropped after a digit are dropped too:
// "1.2.3" made 1.23, "1e5e3" 1e53 and "1.5e-.3" 1.5e-3, numbers nobody
// wrote.
TEST(TypedKeys, AKeyThatMakesNoNumberIsDropped) {
  struct Case {
    const char* start;
    int caret;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {"", 0, "1.2.3", "1.2"},     {"0.1", 3, "0.1", "0.10"},   {"", 0, "1e5e3", "1e5"},
      {"", 0, "1-2", "1"},         {"12.5", 1, ".", "12.5"},    {"1.5", 3, "e-.3", "1.5e-"}, 
      {"2", 0, "-.5", "-.52"},     {"7", 0, "-", "-7"},         {"7", 1, "-", "7"},
      {"1.234", 5, ".567", "1.234"},
  };
  struct Box {
    const char* form;
    int tab;
    const char* name;
  };
  // Boxes that take "e" and "-" as keys: a concentration, a power, a pK.
  for (const Box& where : {Box{"Form3", 2, "Text29"}, Box{"Form1", 0, "Text4"},
                           Box{"Form1", 0, "Text5"}}) {
    const QString form = QString::fromLatin1(where.form), name = QString::fromLatin1(where.name);
    TabDriver t(form, where.tab);
    auto* b = t.app.get<QLineEdit>(form, name);
    for (const Case& c : cases) {
      const std::string keys = c.keys;
      // The power and the pK take no "e": their cases without one only.
      if (where.name != std::string("Text29") && keys.find('e') != std::string::npos) continue;
      // A power of ten is an integer: its box takes no point either.
      if (where.name == std::string("Text4") &&
          (keys.find('.') != std::string::npos || std::string(c.start).find('.') != std::string::npos))
        continue;
      SCOPED_TRACE(name.toStdString() + ": \"" + c.keys + "\" typed into \"" + c.start + '"');
      b->setText(QString::fromLatin1(c.start));
      b->setFocus();
      b->setCursorPosition(c.caret);
      t.app.messages().clear();
      QTest::keyClicks(b, QString::fromLatin1(c.keys));
      EXPECT_EQ(b->text().toStdString(), c.shown);
      // A text typing passes through ("1.5e-") is no number yet: read as
      // an empty box, not as its leading number.
      char* end = nullptr;
      const double whole = std::strtod(c.shown, &end);
      EXPECT_DOUBLE_EQ(ionvestra::app::readBox(b), *end == 0 ? whole : 0.0);
      EXPECT_EQ(ionvestra::app::textOf(b).empty(), *end != 0);
      EXPECT_TRUE(t.app.messages().empty()) << "a mistyped key is dropped without a word";
    }
  }
}

// Random keys typed at random places, over random selections, with
// deletions, undo and redo, into every kind of box, beside a plain line
// edit that gets only the keys the box keeps by an independent rule: the
// two show the same text after every step (a dropped key leaves text,
// caret, selection, undo and redo as they were), and the box computes the
// number it shows.
TEST(TypedKeys, RandomTypingKeepsOneNumberAndItsHistory) {
  struct Kind {
    const char* name;
    const char* form;
    int tab;
    const char* box;
    const char* keys;  // keys its filter takes as they are
    std::vector<const char*> setUp;  // formulas typed (one with a letter first) or ticks
  };
  const Kind kinds[] = {
      {"single", "Form3", 2, "Text29", "0123456789.e", {}},
      {"mantissa", "Form1", 0, "Text3", "0123456789.", {}},
      {"power", "Form1", 0, "Text4", "0123456789-", {}},
      {"pK", "Form1", 0, "Text5", "0123456789.-", {}},
      {"balance_amount", "Form1", 4, "RW(0)", "0123456789.", {"R1"}},
      {"buffer", "Form3", 6, "Text26", "0123456789.", {}},
      {"solubility", "Form4", 7, "Text41", "0123456789.-", {"idrolisi", "forcepH"}},
      {"titration_volume", "Form3", 3, "Text30", "0123456789.-", {}},
      {"concentration", "Form3", 5, "molarity", "0123456789.", {}},
  };
  std::mt19937 random(5602);
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  int dropped = 0, kept = 0;
  for (const Kind& k : kinds) {
    const QString form = QString::fromLatin1(k.form), name = QString::fromLatin1(k.box);
    TabDriver t(form, k.tab);
    for (const char* formula : k.setUp) {
      if (std::string(formula).size() == 2)
        t.type(QString::fromLatin1(formula), QStringLiteral("H2"));
      else
        t.click(QString::fromLatin1(formula));
    }
    auto* b = t.app.get<QLineEdit>(form, name);
    ASSERT_TRUE(b->isEnabled()) << k.name;
    b->setText(QString());
    b->setFocus();
    QLineEdit plain;
    plain.setMaxLength(b->maxLength());
    const std::string keys = k.keys;
    // A key dropped after a digit, anywhere before the caret: the text and
    // the caret then. The keys
    // typed there after it are dropped too, until another key.
    std::optional<std::pair<std::string, int>> waiting;
    for (int step = 0; step < 300; ++step) {
      SCOPED_TRACE(std::string(k.name) + " step " + std::to_string(step) + " from \"" +
                   b->text().toStdString() + '"');
      const int size = static_cast<int>(b->text().size());
      const int action = pick(20);
      if (action < 14) {
        // A key at a random place, over a random selection one time in four.
        const int at = pick(size + 1);
        const int length = pick(4) == 0 ? pick(size - at + 1) : 0;
        const char key = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
        for (QLineEdit* e : {b, &plain}) {
          if (length > 0)
            e->setSelection(at, length);
          else
            e->setCursorPosition(at);
        }
        std::string after = b->text().toStdString();
        after.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(length), 1, key);
        // A key over a selection of the same character changes nothing,
        // and the box keeps no step for it (the line edit keeps one that
        // an undo then takes back to the same text).
        if (after == b->text().toStdString()) continue;
        const std::string before = b->text().toStdString();
        const bool waits = length == 0 && waiting && waiting->first == before &&
                           waiting->second == at;
        const bool takes = !waits && ionvestra::test::typingAnywhereMayStand(after);
        (takes ? kept : dropped) += 1;
        if (takes)
          waiting.reset();
        else if (length == 0 && std::any_of(before.begin(), before.begin() + at, [](char c) {
                   return std::isdigit(static_cast<unsigned char>(c)) != 0;
                 }))
          waiting = std::pair(before, at);
        QTest::keyClick(b, key);
        if (takes) QTest::keyClick(&plain, key);
        if (!takes) {
          EXPECT_EQ(b->cursorPosition(), plain.cursorPosition()) << "caret kept";
          EXPECT_EQ(b->selectedText(), plain.selectedText()) << "selection kept";
        }
      } else if (action < 16) {
        waiting.reset();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(&plain, Qt::Key_Backspace);
      } else if (action < 18) {
        waiting.reset();
        t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier);
        plain.undo();
      } else {
        waiting.reset();
        t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
        plain.redo();
      }
      ASSERT_EQ(b->text().toStdString(), plain.text().toStdString());
      const std::string shown = b->text().toStdString();
      if (ionvestra::test::readsToTheEnd(shown)) {
        EXPECT_DOUBLE_EQ(ionvestra::app::readBox(b), std::strtod(shown.c_str(), nullptr));
      }
    }
    EXPECT_TRUE(t.app.messages().empty());
  }
  EXPECT_GT(dropped, 100);
  EXPECT_GT(kept, 300);
}

}  // namespace
