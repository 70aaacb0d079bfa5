// Every number box of every tab, as the role table lists it, edited at
// random by every way a text comes in: after each step every box shows a
// text a person reads as a number (or one typing can still complete), a
// power box an integer, the boxes of a row one value, and Calculate, where
// the tab writes back what it computed with, the value the screen showed.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_driver.h"
#include "role_boxes.h"
#include "ui/controls.h"
#include "ui/number_roles.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::NumberBoxRole;
using ionvestra::app::NumberRole;
using ionvestra::app::TextBox;
using ionvestra::test::TabDriver;
using ionvestra::test::Tab;
using ionvestra::test::kTabs;
using ionvestra::test::boxesOf;
using Box = ionvestra::test::RoleBox;

struct Param {
  Tab tab;
  const char* language;
};
std::vector<Param> params() {
  std::vector<Param> all;
  for (const Tab& t : kTabs)
    for (const char* language : {"eng", "ita"}) all.push_back({t, language});
  return all;
}

// --- the test's own reading, as a person reads a box ------------------------

const QRegularExpression& wholeNumber() {
  static const QRegularExpression re(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  return re;
}
// A text typing can still make a number of, a key at a time anywhere in
// it: what typing passes through ("-", ".", "1.", "1e-"), and what a
// deletion in the middle of a number leaves ("1.8-5" of "1.8e-5").
const QRegularExpression& onTheWay() {
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d*\\.?\\d*([eE]?[+-]?\\d*)?$"));
  return re;
}
// What a person reads in a box at a glance: a number, empty, or on its
// way to a number, in a box of a unit with that unit after it, whole or
// on its way ("2 m" of "2 mL"); or the word the program writes where a
// quantity has no value.
bool reads(const QString& shown, const QString& unit) {
  // Blanks around a number are no part of what a person reads.
  const QString text = shown.trimmed();
  if (text.isEmpty() || wholeNumber().match(text).hasMatch() || onTheWay().match(text).hasMatch())
    return true;
  if (text == QLatin1String("uncalculable") || text == QLatin1String("uncalc.")) return true;
  if (unit.isEmpty()) return false;
  QString unitOnTheWay;
  for (const QChar c : unit) unitOnTheWay += QRegularExpression::escape(QString(c)) + u'?';
  const QRegularExpression withUnit(QStringLiteral("^(.*?)\\s*") + unitOnTheWay + u'$');
  const QString number = withUnit.match(text).captured(1);
  return number != text &&
         (wholeNumber().match(number).hasMatch() || onTheWay().match(number).hasMatch());
}

// A power of ten being typed, not yet whole: its 1, if written, then an
// "e", a sign of times and 10, or 10 and "^" or a superscript, and the
// start of its exponent.
const QRegularExpression& powerOnTheWay() {
  static const QRegularExpression re(QString::fromUtf8(
      "^\\s*[+-]?(1(\\.0*)?)?\\s*([eE]|[x×*·⋅]\\s*1?0?|10)"
      "(\\^?\\(?[+-]?\\d*\\)?|[⁺⁻]?[⁰¹²³⁴⁵⁶⁷⁸⁹]*)\\s*$"));
  return re;
}

std::optional<double> readNumber(const QString& text) {
  if (!wholeNumber().match(text).hasMatch()) return std::nullopt;
  return std::stod(text.toStdString());
}
int decimals(const QString& text) {
  const auto point = text.indexOf(u'.');
  return point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
}

// A row of mantissa, integer power and pK, each shown whole, agrees:
// pK = -log10(mantissa x 10^power) within the digits shown.
void expectAgrees(const QString& m, const QString& p, const QString& k, const std::string& trace) {
  static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,3}$"));
  // An emptied box leaves the others as they were.
  if (!plain.match(m).hasMatch() || !plain.match(k).hasMatch() || !integer.match(p).hasMatch())
    return;
  const double mantissa = std::stod(m.toStdString());
  if (mantissa <= 0) return;
  const double pK = std::stod(k.toStdString());
  const double expected = -(std::log10(mantissa) + std::stod(p.toStdString()));
  if (std::abs(expected) > 290) return;
  const double slack = 0.5 * std::pow(10.0, -decimals(k)) +
                       std::log10(1 + 0.5 * std::pow(10.0, -decimals(m)) / mantissa) + 1e-9;
  EXPECT_NEAR(pK, expected, slack) << trace << " row " << m.toStdString() << " | "
                                   << p.toStdString() << " | " << k.toStdString();
}

// A mantissa beside its power, as the screen shows it: nullopt for a text
// that is not a positive number and an integer power.
std::optional<double> rowValue(const QString& m, const QString& p) {
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,3}$"));
  const auto mantissa = readNumber(m);
  if (!mantissa || *mantissa <= 0 || m.contains(u'e') || m.contains(u'E')) return std::nullopt;
  if (!p.isEmpty() && !integer.match(p).hasMatch()) return std::nullopt;
  return *mantissa * std::pow(10.0, p.isEmpty() ? 0 : std::stod(p.toStdString()));
}

// --- the steps ----------------------------------------------------------------

// Numbers, powers, units of every writing, words and separators.
const char* const kPieces[] = {
    "1.8",  "2",      "0.5", "12", "1,5",   "1 234,5", "e-5",   "E-3",   "×10⁻⁵", "10⁻³",
    "1e-5", "1.8e-5", "-3",  "+2", "4.75",  "−2",      "mol/L", " M",    "abc",   ";",
    "..",   "-",      " ",   "5.", "2.5",   "1/2",     "%",     "mL",    "9",     "0",
    "e",    "x10^-7", " g",  "kg", " L",    "mol/kg",  "g/mL",  " atm",  "°C",    " K",
    " m³",  "cm3",    "due", "'",  "1.000", "2·10^3",  "\t",    "0,001", "7e+2",  "ppm"};
const char kKeys[] = "0123456789.,-e+x aM%";

void ctrl(QWidget* w, Qt::Key key) {
  QTest::keyClick(w, key, Qt::ControlModifier);
}

// A box's text made `text` as a person does it: all of it selected and
// erased, then typed key by key.
void retype(TextBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

QString randomText(std::mt19937& random) {
  QString text;
  for (int n = 1 + static_cast<int>(random() % 2); n > 0; --n)
    text += QString::fromUtf8(kPieces[random() % std::size(kPieces)]);
  return text;
}

class RandomEditsOfEveryBox : public testing::TestWithParam<Param> {};

TEST_P(RandomEditsOfEveryBox, EveryBoxReadsAndEveryRowAgrees) {
  const Param& param = GetParam();
  const Tab& tab = param.tab;
  TabDriver t(QString::fromLatin1(tab.form), tab.tab, param.language);
  t.app.messages().scriptQuestion(true);
  const auto [window, page] = ionvestra::test::shownTab(t.app.window(tab.form));
  ASSERT_NE(window, nullptr);
  std::vector<Box> boxes = boxesOf(window, tab.form, page);
  const bool acidBase = tab.tab == 0;
  // Four constants: every row given is one Calculate takes.
  if (acidBase) t.click("tetrap");
  if (tab.tab == 4) {
    // The Balance tab's Calculator, opened as the user opens it.
    t.type("R1", "H2");
    t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
    const auto calculator = boxesOf(t.app.window(QStringLiteral("Form2")), "Form2", nullptr);
    EXPECT_EQ(calculator.size(), 5u);
    boxes.insert(boxes.end(), calculator.begin(), calculator.end());
  }
  ASSERT_GE(boxes.size(), 5u);

  std::mt19937 random(20261213 + static_cast<unsigned>(tab.tab));
  const auto pick = [&](std::size_t n) { return static_cast<int>(random() % n); };
  std::map<const TextBox*, std::optional<QString>> lastShown;
  int calculated = 0;
  int edited = 0;
  const int steps = 150 * static_cast<int>(boxes.size());
  for (int step = 0; step < steps; ++step) {
    std::vector<const Box*> reachable;
    for (const Box& b : boxes)
      if (b.box->isEnabled() && b.box->isVisibleTo(b.box->window()) && !b.box->isReadOnly())
        reachable.push_back(&b);
    ASSERT_FALSE(reachable.empty());
    const Box& chosen = *reachable[static_cast<std::size_t>(pick(reachable.size()))];
    TextBox* b = chosen.box;
    // The texts of the box's row, or its own alone.
    const auto rowTexts = [&] {
      std::vector<QString> texts{b->text()};
      for (const TextBox* partner : {chosen.power, chosen.pK})
        if (partner != nullptr) texts.push_back(partner->text());
      return texts;
    };
    const auto rowBefore = rowTexts();
    b->window()->activateWindow();
    b->setFocus();
    const int size = static_cast<int>(b->text().size());
    if (pick(3) == 0 && size > 0) {
      const int from = pick(static_cast<std::size_t>(size));
      b->setSelection(from, 1 + pick(static_cast<std::size_t>(size - from)));
    } else {
      b->setCursorPosition(pick(static_cast<std::size_t>(size) + 1));
    }
    const QString text = randomText(random);
    const QString before = b->text();
    const std::string selection = b->hasSelectedText()
                                      ? " selection " + std::to_string(b->selectionStart()) + "+" +
                                            std::to_string(b->selectedText().size())
                                      : " caret " + std::to_string(b->cursorPosition());
    const int route = pick(10);
    const std::string trace = std::string(tab.form) + " tab " + std::to_string(tab.tab) + " " +
                              param.language + " step " + std::to_string(step) + " box " +
                              b->objectName().toStdString() + " route " + std::to_string(route) +
                              " text " + text.toStdString() + " over " + before.toStdString() +
                              selection;
    switch (route) {
      case 0:
      case 1:
        QTest::keyClick(b, kKeys[pick(sizeof kKeys - 1)]);
        break;
      case 2:
        QGuiApplication::clipboard()->setText(text);
        ctrl(b, Qt::Key_V);
        break;
      case 3:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case 4:
        QGuiApplication::clipboard()->setText(text);
        b->pasteFitting();  // the context menu's Paste
        break;
      case 5:
        t.app.drop(b->window()->objectName(), b->objectName(), text);
        break;
      case 6:
        b->insert(text);  // the program's own insert
        break;
      case 7:
        ctrl(b, Qt::Key_Z);
        break;
      case 8:
        ctrl(b, Qt::Key_Y);
        break;
      default:
        QTest::keyClick(b, Qt::Key_Backspace);
        break;
    }
    if (b->text() != before) ++edited;
    // A text that came in by any way is undone whole, and redone whole: a
    // split over a mantissa and its power in both boxes, another in its
    // own box, the others following it as on a key.
    // A text that left the box as it was is no step of its own there (its
    // row's follow-ups may still have run): an undo goes to the step before.
    const auto after = rowTexts();
    const bool split = chosen.power != nullptr && after[1] != rowBefore[1];
    if (route >= 2 && route <= 6 && (after[0] != rowBefore[0] || split) && pick(2) == 0) {
      const auto compared = [&](const std::vector<QString>& texts) {
        return split ? texts : std::vector{texts[0]};
      };
      const std::string taken =
          " to " + after[0].toStdString() + " caret " + std::to_string(b->cursorPosition());
      ctrl(b, Qt::Key_Z);
      EXPECT_EQ(compared(rowTexts()), compared(rowBefore)) << trace << taken << " undone";
      ctrl(b, Qt::Key_Y);
      EXPECT_EQ(compared(rowTexts()), compared(after)) << trace << " redone";
    }

    for (const Box& each : boxes) {
      const QString shown = each.box->text();
      // A text checked once is told once, not at every step it stands.
      QString rowShown = shown;
      if (each.power != nullptr && each.pK != nullptr)
        rowShown += u'|' + each.power->text() + u'|' + each.pK->text();
      auto& last = lastShown[each.box];
      if (last == rowShown) continue;
      last = rowShown;
      const std::string name = each.box->objectName().toStdString();
      // Nothing a person cannot read as a number, or typing finish; in a
      // power box an integer ("-2." as typed is -2, "+." a deletion
      // leaves), or a power of ten on
      // its way as typed
      // ("1e-", "×10⁻", "10^"), which typing on makes an integer.
      const bool powerBox = each.role.role == NumberRole::PowerOfTen;
      if (!powerBox || !powerOnTheWay().match(shown).hasMatch()) {
        EXPECT_TRUE(reads(shown, ionvestra::app::unitOf(each.box)))
            << trace << ": " << name << " shows " << shown.toStdString();
      }
      if (powerBox) {
        static const QRegularExpression integer(QStringLiteral("^[+-]?\\d*\\.?0*$"));
        EXPECT_TRUE(integer.match(shown).hasMatch() || powerOnTheWay().match(shown).hasMatch())
            << trace << ": power " << name << " shows " << shown.toStdString();
      }
      if (each.power != nullptr && each.pK != nullptr)
        expectAgrees(shown, each.power->text(), each.pK->text(), trace);
    }

    // On pH Acid-Base Calculate writes back, in each box of a row, the
    // value it computed with: it is the one the screen showed.
    if (acidBase && step % 5 == 4) {
      // A row that holds no value takes one, typed as a person corrects
      // it, so that Calculate has every row it needs; the others keep
      // what the steps left in them.
      std::vector<std::pair<const Box*, std::optional<double>>> rows;
      for (const Box& each : boxes) {
        if (each.power == nullptr || !each.box->isVisibleTo(window)) continue;
        auto shown = rowValue(each.box->text(), each.power->text());
        if (!shown || *shown < 1e-20 || *shown > 1) {
          retype(each.box, each.pK != nullptr ? QStringLiteral("2") : QStringLiteral("1"));
          retype(each.power, each.pK != nullptr ? QString::number(-3 - 2 * (int)rows.size())
                                                : QStringLiteral("-1"));
          shown = rowValue(each.box->text(), each.power->text());
        }
        rows.emplace_back(&each, shown);
      }
      t.app.messages().clear();
      t.click("Command1");
      if (t.app.messages().empty()) {
        ++calculated;
        for (const auto& [row, shown] : rows) {
          if (!shown || *shown < 1e-200 || *shown > 1e200) continue;
          const auto computed = rowValue(row->box->text(), row->power->text());
          ASSERT_TRUE(computed) << trace << " " << row->box->objectName().toStdString();
          EXPECT_NEAR(*computed / *shown, 1.0, 1e-3)
              << trace << " " << row->box->objectName().toStdString() << " computed with "
              << row->box->text().toStdString() << "e" << row->power->text().toStdString();
        }
      }
    }
    t.app.messages().clear();
  }
  EXPECT_GT(edited, steps / 6);
  if (acidBase) {
    EXPECT_GT(calculated, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTab, RandomEditsOfEveryBox, testing::ValuesIn(params()),
                         [](const auto& i) {
                           return "tab" + std::to_string(i.param.tab.tab) + "_" + i.param.language;
                         });

}  // namespace
