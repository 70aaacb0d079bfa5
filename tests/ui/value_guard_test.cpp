// Every value readable whole, in both languages: the guard over what the
// boxes and lists hold rather than over their captions.
//  - each box the program writes is measured, with the text it holds after
//    real calculations with long results (negative, many digits, exponent
//    form), against the room its line edit gives the text: a box that
//    scrolls shows only part of a number, and a reader takes "-499" cut to
//    "499" or "3993" cut to "993" for the whole;
//  - every item of every closed list is picked in turn, on every layout
//    the tab's options give, and measured against the list's room;
//  - a box written from code shows the start of its text (sign, first
//    digit) even where the text were too long.
// The suite runs it at scale 1; ctest runs it again at QT_SCALE_FACTOR=2
// and on a 1366 x 768 screen, where the windows shrink to fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <functional>
#include <set>

#include "app/forms.h"
#include "app/program.h"
#include "app_driver.h"
#include "guard_support.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::MainWindow;
using ionvestra::test::AppDriver;
using ionvestra::test::kOwner;

// The width a line edit's text needs and the width it has, as the line
// edit itself reckons them when it decides whether to scroll.
struct Fit {
  int needed = 0;
  int room = 0;
};

Fit fitIn(const QLineEdit* box, const QString& text) {
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.rect = box->rect();
  opt.lineWidth = box->hasFrame()
                      ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box)
                      : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
  r = r.marginsRemoved(box->textMargins());
  constexpr int horizontalMargin = 2;  // the line edit's own blank on either side
  // The text and the caret's pixel after it: past that the box scrolls.
  // (The line edit also allows for the widest overhang of any glyph of the
  // face, which only decides how a text that fits is aligned.)
  return {int(std::lround(QFontMetricsF(box->font()).horizontalAdvance(text))) + 1,
          r.width() - 2 * horizontalMargin};
}

// GUARD_SHOTS=<folder> keeps each window as the guard saw it.
void keep(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("GUARD_SHOTS");
  if (folder.isEmpty()) return;
  QString file = name;
  file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
  window->grab().save(QStringLiteral("%1/values_%2.png").arg(folder, file));
}

class Guard {
 public:
  Guard(AppDriver& app, QString language) : m_app(app), m_language(std::move(language)) {}

  // Every box of the window with a text shows it whole.
  void boxes(const QWidget* window, const QString& after) {
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
      if (!box->isVisibleTo(window) || box->text().isEmpty()) continue;
      if (qobject_cast<QComboBox*>(box->parentWidget()) != nullptr) continue;
      const Fit fit = fitIn(box, box->text());
      if (fit.needed > fit.room)
        fault(window, box, box->text(),
              QStringLiteral("needs %1 px, its box has %2 (after %3)")
                  .arg(fit.needed)
                  .arg(fit.room)
                  .arg(after));
    }
  }

  // A closed list shows what it holds whole.
  void list(const QWidget* window, QComboBox* list, const QString& after) {
    Fit fit;
    QString shown;
    if (QLineEdit* edit = list->lineEdit()) {
      shown = edit->text();
      fit = fitIn(edit, shown);
    } else {
      shown = list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
      fit = {int(std::ceil(QFontMetricsF(list->font()).horizontalAdvance(shown))),
             ionvestra::test::listRoom(list)};
    }
    if (fit.needed > fit.room)
      fault(window, list, shown,
            QStringLiteral("needs %1 px, the closed list has %2 (after %3)")
                .arg(fit.needed)
                .arg(fit.room)
                .arg(after));
  }

  // Every visible list of the page: every item picked in turn, as a user
  // picks it, each then measured with every box the pick filled.
  void pickEveryItem(const QString& form, QWidget* page, const QString& after) {
    QWidget* window = page->window();
    for (QComboBox* l : page->findChildren<QComboBox*>()) {
      if (!l->isVisibleTo(window) || !l->isEnabled()) continue;
      list(window, l, after);
      for (int i = 0; i < l->count(); ++i) {
        m_app.pick(form, l->objectName(), i);
        QApplication::processEvents();
        if (!l->isVisibleTo(window)) break;
        const QString picked = QStringLiteral("%1, %2 item %3").arg(after, l->objectName()).arg(i);
        list(window, l, picked);
        boxes(window, picked);
      }
    }
  }

  // Each option of the page clicked in turn, and the lists swept on each
  // layout it gives (pH Hydrolysis shows its acid list only for a salt of
  // a weak acid).
  void everyLayout(int tab) {
    const QString form = QStringLiteral("Form%1").arg(kOwner[tab]);
    auto* window = qobject_cast<MainWindow*>(m_app.window(form));
    QWidget* page = window->SSTab1->page(tab);
    pickEveryItem(form, page, QStringLiteral("tab %1 opened").arg(tab));
    QStringList options;
    for (const QRadioButton* o : page->findChildren<QRadioButton*>())
      options << o->objectName();
    for (const QString& name : options) {
      auto* option = page->findChild<QRadioButton*>(name);
      if (option == nullptr || !option->isVisibleTo(window) || !option->isEnabled()) continue;
      m_app.click(form, name);
      QApplication::processEvents();
      pickEveryItem(form, page, name);
      keep(window, QStringLiteral("%1_tab%2_%3").arg(m_language).arg(tab).arg(name));
    }
  }

  std::set<QString> faults;

 private:
  // One fault per control and text, however many layouts show it.
  void fault(const QWidget* window, const QWidget* w, const QString& text, const QString& what) {
    const QString key =
        QStringLiteral("%1 %2.%3: \"%4\"").arg(m_language, window->objectName(), w->objectName(), text);
    if (m_seen.insert(key).second) faults.insert(QStringLiteral("%1 %2").arg(key, what));
  }
  std::set<QString> m_seen;

  AppDriver& m_app;
  QString m_language;
};

// The program started in a language, driven by `drive` under a guard,
// then every fault the guard found listed; none expected.
void guarded(const char* language, const char* what,
             const std::function<void(AppDriver&, Guard&)>& drive) {
  AppDriver app;
  ionvestra::test::startIn(app, language);
  Guard guard(app, QString::fromLatin1(language));
  drive(app, guard);
  ionvestra::test::expectNone(guard.faults, language, what);
}

// One thing the user does on a calculation's window: a button or option
// clicked, a box cleared and typed into key by key, a box written whole
// (its key handlers skipped), or a list item picked.
struct Step {
  enum Kind { Click, Type, Write, Pick } kind;
  const char* control;
  const char* text;
  int item;
};
Step click(const char* control) { return {Step::Click, control, nullptr, 0}; }
Step type(const char* box, const char* text) { return {Step::Type, box, text, 0}; }
Step write(const char* box, const char* text) { return {Step::Write, box, text, 0}; }
Step pick(const char* list, int item) { return {Step::Pick, list, nullptr, item}; }

// A calculation with long results: what the user does, on which window,
// and what it is called in a fault.
struct Calculation {
  const char* name;
  const char* form;
  int tab;
  std::vector<Step> steps;
};

void perform(AppDriver& app, const Calculation& c) {
  for (const Step& s : c.steps) switch (s.kind) {
      case Step::Click:
        app.click(c.form, s.control);
        break;
      case Step::Type:
        if (auto* edit = app.get<QLineEdit>(c.form, s.control)) edit->clear();
        app.type(c.form, s.control, s.text);
        break;
      case Step::Write:
        app.setText(c.form, s.control, s.text);
        break;
      case Step::Pick:
        app.pick(c.form, s.control, s.item);
        break;
    }
}

const std::vector<Calculation>& calculations() {
  static const std::vector<Calculation> all = {
      // pH Acid-Base: a tetraprotic acid so dilute that water rules.
      {"acid-base, dilute H4A", "Form1", 0,
       {click("tetrap"), type("Text5", "2.5"), type("Text8", "6.7"), type("Text11", "9.9"),
        type("Text14", "12.8"), type("Text1", "1"), type("Text2", "-9"), click("Command1")}},
      // pH Hydrolysis: a salt of a weak diprotic acid and a weak base, so
      // dilute that water rules.
      {"hydrolysis, dilute weak-weak salt", "Form1", 1,
       {click("IdrolisiMista"), click("A2meno"), pick("selAcido", 28), pick("selBase", 1),
        type("Text23", "1"), type("Text22", "-9"), click("Command17")}},
      // pH Mixture: two weak acids, one of them tetraprotic.
      {"mixture, weak acids", "Form3", 2,
       {pick("selAcido", 28), pick("selAcido2", 14), type("Text29", "0.000001"),
        type("Text21", "0.0000003"), click("Command12")}},
      // Balance: propane burnt, a large weight given.
      {"balance, propane", "Form1", 4,
       {write("Text44", "C3H8+O2=CO2+H2O"), click("Command13"), click("Command9"),
        type("RW(0)", "123456.789"), click("Command9")}},
      // Concentration: a trace of a heavy solute in a large volume.
      {"concentration, trace", "Form3", 5,
       {type("Text1", "C6H12O6"), type("moles", "0.000000012345"), type("volum", "987.654")}},
      // Solubility: each of the first salts of the list.
      {"solubility, listed salt", "Form4", 7, {pick("selSale", 17), click("Command1")}},
      // Titration: a third of the analyte's volume and fifteen digits.
      {"titration, 33.3 mL", "Form1", 3,
       {type("Text28", "0.1"), type("Text29", "0.3"), type("cappa(1)", "1.8"),
        type("esp2(1)", "-5"), click("Command8")}},
      // Titration: a titrant fourteen hundred times weaker.
      {"titration, weak titrant", "Form1", 3,
       {type("Text28", "0.3"), type("Text29", "0.00021"), click("Command8")}},
      // Titration: a titrant four hundred times stronger.
      {"titration, strong titrant", "Form1", 3,
       {type("Text28", "0.007"), type("Text29", "3"), click("Command8")}},
      // Titration: volumes of hundredths and thousandths of a millilitre.
      {"titration, hundredths of a mL", "Form1", 3,
       {type("Text28", "0.001"), type("Text29", "3"), click("Command8")}},
      {"titration, thousandths of a mL", "Form1", 3,
       {type("Text28", "0.0001"), type("Text29", "3"), click("Command8")}},
      // Titration: millions of millilitres, and volumes with three-digit
      // exponents, in the exponent form.
      {"titration, millions of mL", "Form1", 3,
       {type("Text28", "0.1"), type("Text29", "7e-6"), click("Command8")}},
      {"titration, 3.33333E+298 mL", "Form1", 3,
       {type("Text28", "0.1"), type("Text29", "3e-300"), click("Command8")}},
      // Dilution: 0.5 mol of NaCl in 1 L brought to 0.5 L: water taken away.
      {"dilution, water taken away", "Form3", 5,
       {type("Text1", "NaCl"), type("moles", "0.5"), type("volum", "1"), type("Text5", "0.5"),
        click("Command1")}},
      // Dilution: tenfold.
      {"dilution, tenfold", "Form3", 5, {click("Command3"), type("Text5", "5"), click("Command1")}},
      // Buffer: a share of millions of per cent after adding a strong acid.
      {"buffer, huge share", "Form3", 6,
       {type("logr3(1)", "7"), type("Text36", "5e-6"), type("Text37", "5e-6"),
        click("Command23"), type("Text42", "1"), click("Command26")}},
      // Buffer: the capacity at pH -10.
      {"buffer, pH -10", "Form3", 6,
       {click("Command24"), click("Command25"), type("logr3(1)", "7"), type("Text33", "0.1"),
        type("Text35", "-10"), click("Command23")}},
  };
  return all;
}

class ValueGuard : public testing::TestWithParam<const char*> {};

// Each calculation's results, then its window, measured box by box.
TEST_P(ValueGuard, LongResultsShowWhole) {
  guarded(GetParam(), "values cut", [](AppDriver& app, Guard& guard) {
    QString shown = QStringLiteral("Form1");
    for (const Calculation& c : calculations()) {
      app.selectTab(shown, c.tab);
      shown = QString::fromLatin1(c.form);
      perform(app, c);
      QApplication::processEvents();
      guard.boxes(app.window(shown), QString::fromLatin1(c.name));
      keep(app.window(shown), QStringLiteral("%1_%2").arg(GetParam(), c.name));
    }
  });
}

// Every list item picked, on every layout of every tab.
TEST_P(ValueGuard, EveryListItemShowsWhole) {
  guarded(GetParam(), "list items or values cut", [](AppDriver& app, Guard& guard) {
    QString shown = QStringLiteral("Form1");
    for (int tab = 0; tab < 9; ++tab) {
      app.selectTab(shown, tab);
      shown = QStringLiteral("Form%1").arg(kOwner[tab]);
      guard.everyLayout(tab);
    }
  });
}
INSTANTIATE_TEST_SUITE_P(Languages, ValueGuard, testing::Values("eng", "ita"));

// Every power box of a constant row shows every power whole, listed or
// typed, "+00" to "-99" and the four characters of "+308" or "-324" (a pK
// of -308 writes "+308"), whatever the scale.
TEST(ValueGuardPowers, EveryPowerShowsWhole) {
  AppDriver app;
  app.start();
  int boxes = 0;
  for (const char* form : {"Form1", "Form3", "Form4"})
    for (const QLineEdit* box : app.window(QString::fromLatin1(form))->findChildren<QLineEdit*>()) {
      if (!box->objectName().startsWith(QLatin1String("esp"))) continue;
      ++boxes;
      for (const char sign : {'+', '-'})
        for (int n = 0; n <= 324; ++n) {
          const QString power = QString::asprintf("%c%02d", sign, n);
          const Fit fit = fitIn(box, power);
          EXPECT_LE(fit.needed, fit.room)
              << form << "." << box->objectName().toStdString() << " " << power.toStdString();
        }
    }
  EXPECT_GT(boxes, 20);
}

// Every box of every window, written from code with a text longer than it,
// shows the text's start; the same text written again too. Typing keeps the
// caret after what is typed.
TEST(ValueGuardCaret, WrittenFromCodeShowsTheStart) {
  AppDriver app;
  app.start();
  const QString longText = QStringLiteral("-1.234567890123456789e+300");
  int boxes = 0;
  for (const char* form : {"Form1", "Form3", "Form4"})
    for (auto* box : app.window(QString::fromLatin1(form))->findChildren<ionvestra::app::TextBox*>()) {
      box->setText(longText);
      EXPECT_EQ(box->cursorPosition(), 0) << form << "." << box->objectName().toStdString();
      box->setCursorPosition(int(longText.size()));
      ionvestra::app::setBox(box, -1.5, "0.000e+00");
      ionvestra::app::setBox(box, -1.5, "0.000e+00");
      EXPECT_EQ(box->cursorPosition(), 0) << form << "." << box->objectName().toStdString();
      ++boxes;
    }
  EXPECT_GT(boxes, 100);
  auto* typed = app.get<QLineEdit>("Form1", "Text28");
  typed->clear();
  app.type("Form1", "Text28", "0.125");
  EXPECT_EQ(typed->text(), "0.125");
  EXPECT_EQ(typed->cursorPosition(), 5);
}

// Every molar-mass box shows the longest molar mass the formulas give
// whole, fifteen digits in either form, whatever the scale: the Balance
// tab's sixteen, the Concentration tab's and the Calculator's.
TEST(ValueGuardMolarMass, LongestMolarMassesShowWhole) {
  // "14026499986.9814" and "1.40265000000004E+15".
  for (const char* formula : {"C999999999H1999999999", "C99999999999999H199999999999999O3"}) {
    AppDriver app;
    app.start();
    const QString f = QString::fromLatin1(formula);
    const auto expectWhole = [&](const QString& form, const QString& name) {
      auto* box = app.get<QLineEdit>(form, name);
      ASSERT_NE(box, nullptr) << name.toStdString();
      ASSERT_GE(box->text().size(), 16) << name.toStdString() << " \"" << box->text().toStdString() << "\"";
      const Fit fit = fitIn(box, box->text());
      EXPECT_LE(fit.needed, fit.room) << form.toStdString() << "." << name.toStdString() << " \""
                                      << box->text().toStdString() << "\"";
    };
    app.selectTab("Form1", 4);
    for (int i = 0; i < 8; ++i) {
      app.setText("Form1", QStringLiteral("R%1").arg(i + 1), f);
      app.setText("Form1", QStringLiteral("P%1").arg(i + 1), f);
      expectWhole("Form1", QStringLiteral("Rpm(%1)").arg(i));
      expectWhole("Form1", QStringLiteral("Ppm(%1)").arg(i));
    }
    app.dblClick("Form1", "Rmoli(0)");
    expectWhole("Form2", "Text1");
    app.click("Form2", "Command1");
    app.selectTab("Form1", 5);
    app.setText("Form3", "Text1", f);
    expectWhole("Form3", "PesoMolare");
  }
}

}  // namespace
