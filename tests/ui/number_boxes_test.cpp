// Every box that takes a number reads a value the same way however the
// user enters it. Most boxes acted on a key release only, so a pasted
// value was read otherwise than the same text typed: "5,3e-2" pasted into
// pH Mixture's Text21 was computed as 5 mol/L, and grams pasted into
// Balance's RW(0) were lost to Find Coefficients.
//
// The boxes are found on the windows themselves, not listed here, so a
// new box cannot be missed: each page is set up (options that enable its
// boxes, a problem its button can solve), then every enabled box gets a
// decimal-comma text, by keys in one fresh run and by the context menu's
// Paste in another, the page's button is pressed, and every box, label
// and message of the two runs must agree.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_driver.h"
#include "common/constant_entry.h"
#include "ui/boxes.h"
#include "ui/number_roles.h"
#include "common/written_unit.h"
#include "ui/controls.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::MainWindow;
using ionvestra::app::TextBox;
using ionvestra::test::TabDriver;

// Boxes that take no number, or that nothing reads.
bool exempt(const QString& form, const QString& name) {
  // Balance's formula boxes R1..R8 and P1..P8, and its reaction line
  // Text44, take formulas.
  static const QRegularExpression formula(QStringLiteral("^([RP][1-8]|Text44)$"));
  if (form == QLatin1String("Form1") && formula.match(name).hasMatch()) return true;
  // The Concentration tab's Text1 takes the solute's formula.
  if (form == QLatin1String("Form3") && name == QLatin1String("Text1")) return true;
  // The Calculator's results Text8 and Text9 are written by its key
  // releases and read by nothing ("Done" computes afresh); Text2, the
  // species' slot, is never shown.
  return form == QLatin1String("Form2") &&
         (name == QLatin1String("Text8") || name == QLatin1String("Text9") ||
          name == QLatin1String("Text2"));
}
// The edit fields of the editable lists (the reference lists) pick a
// name, and read-only boxes show results: neither is a TextBox the user
// can enter a number in, and numberBoxes() passes them over.

struct Step {
  enum Kind { Click, Type, DblClick } kind;
  const char* form;
  const char* control;
  const char* text = nullptr;
};
Step click(const char* form, const char* control) {
  return {Step::Click, form, control};
}
Step type(const char* form, const char* box, const char* text) {
  return {Step::Type, form, box, text};
}

struct Page {
  const char* name;
  const char* form;  // the window whose boxes are entered
  int tab;           // the page of its tab strip; -1 for a dialog: the whole window
  int tabOnForm1;    // the tab the user starts from
  std::vector<Step> setUp;
  const char* button;  // on `form`, pressed after the entry; nullptr for none
  const char* entered;
};

// A page of a main window, reached by its tab.
Page onTab(const char* name, const char* form, int tab, const char* button, const char* entered,
           std::vector<Step> setUp) {
  return {name, form, tab, tab, std::move(setUp), button, entered};
}
// The Calculator for water, opened from the Balance tab as the user does.
Page calculator(const char* name, std::vector<Step> setUp) {
  setUp.insert(setUp.begin(),
               {type("Form1", "R1", "H2O"), {Step::DblClick, "Form1", "Rmoli(0)", nullptr}});
  return {name, "Form2", -1, 4, std::move(setUp), "Command1", "0,25"};
}

const std::vector<Page>& pages() {
  static const std::vector<Page> table = {
      onTab("acidbase", "Form1", 0, "Command1", "0,25",
            {type("Form1", "Text1", "1"), type("Form1", "Text2", "-1"),
             type("Form1", "Text3", "1.8"), type("Form1", "Text4", "-5")}),
      onTab("hydrolysis", "Form1", 1, "Command17", "0,25",
            {click("Form1", "IdrolisiMista"), click("Form1", "H3Ameno"),
             type("Form1", "Text23", "1"), type("Form1", "Text22", "-1"),
             type("Form1", "bas(0)", "1.8"), type("Form1", "esp(0)", "-5"),
             type("Form1", "bas(1)", "7.5"), type("Form1", "esp(1)", "-3")}),
      onTab("mixture", "Form3", 2, "Command12", "0,05",
            {type("Form3", "Text29", "0.1"), type("Form3", "cappa(5)", "1.8"),
             type("Form3", "esp2(5)", "-5"), type("Form3", "Text21", "0.02")}),
      // The acid analyte shows rows 1 to 5, the base analyte 0 and 6 to 9.
      onTab("titration_acid", "Form1", 3, "Command8", "0,25",
            {click("Form1", "H4"), type("Form1", "Text28", "0.1"), type("Form1", "Text29", "0.1"),
             type("Form1", "cappa(1)", "1.8"), type("Form1", "esp2(1)", "-5")}),
      onTab("titration_base", "Form1", 3, "Command8", "0,25",
            {click("Form1", "titrBase"), click("Form1", "H4"), type("Form1", "Text28", "0.1"),
             type("Form1", "Text29", "0.1"), type("Form1", "cappa(0)", "1.8"),
             type("Form1", "esp2(0)", "-5")}),
      onTab("balance", "Form1", 4, "Command9", "12,5",
            {type("Form1", "R1", "H2"), type("Form1", "R2", "O2"), type("Form1", "P1", "H2O"),
             type("Form1", "RW(0)", "4"), type("Form1", "RW(1)", "16")}),
      // Without a solute the mixer's boxes refuse a value, and without a
      // concentration and an amount of it they warn at each key typed (a
      // paste, one edit, warns once): each set-up gives a whole solution,
      // by % w/w and mass, or by molarity and volume, which the dilution
      // can dilute and the mixer mix with Solution 2. The Concentration tab
      // has no button of its own: what shows after the entry is compared.
      onTab("concentration", "Form3", 5, nullptr, "0,25",
            {type("Form3", "Text1", "NaCl"), type("Form3", "wsuw", "5"),
             type("Form3", "mass2", "1")}),
      onTab("dilution", "Form3", 5, "Command1", "0,25",
            {type("Form3", "Text1", "NaCl"), type("Form3", "molarity", "1"),
             type("Form3", "volum", "1")}),
      onTab("mixer", "Form3", 5, nullptr, "0,25",
            {type("Form3", "Text1", "NaCl"), type("Form3", "molarity", "1"),
             type("Form3", "volum", "1"), type("Form3", "Text15", "0.5")}),
      // Each way Calculate goes: from a pH and a total to the composition
      // and the stock volumes; from two stocks mixed; from the final
      // concentrations with activities (the Davies constants and an imposed
      // ionic strength enabled); and Add on a buffer given by its pH.
      onTab("buffer_from_ph", "Form3", 6, "Command23", "4,5",
            {type("Form3", "logr3(1)", "4.75"), type("Form3", "Text26", "1"),
             type("Form3", "Text32", "1"), type("Form3", "Text33", "0.2"),
             type("Form3", "Text35", "5")}),
      onTab("buffer_from_stocks", "Form3", 6, "Command23", "0,25",
            {type("Form3", "logr3(1)", "4.75"), type("Form3", "Text26", "1"),
             type("Form3", "Text30", "0.05"), type("Form3", "Text32", "1"),
             type("Form3", "Text31", "0.05")}),
      onTab("buffer_activity", "Form3", 6, "Command23", "0,25",
            {click("Form3", "forzaIonica"), click("Form3", "forceIS"),
             type("Form3", "logr3(1)", "4.75"), type("Form3", "Text36", "0.1"),
             type("Form3", "Text37", "0.1"), type("Form3", "Text41", "0.5")}),
      onTab("buffer_add", "Form3", 6, "Command26", "0,05",
            {type("Form3", "logr3(1)", "4.75"), type("Form3", "Text33", "0.2"),
             type("Form3", "Text35", "5"), type("Form3", "Text42", "0.01")}),
      onTab("solubility", "Form4", 7, "Command1", "0,25",
            {click("Form4", "idrolisi"), click("Form4", "forcepH"), click("Form4", "forzaIonica"),
             click("Form4", "forceIS"), type("Form4", "kappa(0)", "1.8"),
             type("Form4", "esp3(0)", "-10"), type("Form4", "logr3(1)", "4.75")}),
      // Once with a gas and once with a solution: a box of the other group
      // empties the first.
      calculator("calculator_gas", {type("Form2", "Text3", "1"), type("Form2", "Text4", "22.4"),
                                    type("Form2", "Text5", "25")}),
      calculator("calculator_solution",
                 {type("Form2", "Text6", "2"), type("Form2", "Text7", "0.1")}),
  };
  return table;
}

QWidget* pageWidget(ionvestra::test::AppDriver& app, const QString& form, int tab) {
  QWidget* window = app.window(form);
  if (tab < 0) return window;
  auto* main = qobject_cast<MainWindow*>(window);
  main->SSTab1->buildAllPages();
  return main->SSTab1->page(tab);
}

bool takesNumbers(const QString& form, const QLineEdit* box) {
  return qobject_cast<const TextBox*>(box) != nullptr && !box->isReadOnly() &&
         !qobject_cast<const QComboBox*>(box->parentWidget()) && !exempt(form, box->objectName());
}

bool isPowerBox(const QWidget* box) {
  const auto role = ionvestra::app::roleOf(box);
  return role && role->role == ionvestra::app::NumberRole::PowerOfTen;
}

// The boxes a user can enter a number in now: shown and enabled.
std::vector<QString> numberBoxes(const QString& form, QWidget* page, bool powers = false) {
  std::vector<QString> names;
  for (const QLineEdit* box : page->findChildren<QLineEdit*>())
    // A power box takes a power of ten only, where these take any number:
    // the rows' own tests.
    if (takesNumbers(form, box) && box->isVisibleTo(page->window()) && box->isEnabled() &&
        (powers || !isPowerBox(box)))
      names.push_back(box->objectName());
  return names;
}

void setUp(TabDriver& t, const Page& p) {
  for (const Step& s : p.setUp) {
    const QString form = QString::fromLatin1(s.form), control = QString::fromLatin1(s.control);
    switch (s.kind) {
      case Step::Click:
        t.app.click(form, control);
        break;
      case Step::Type:
        t.app.type(form, control, QString::fromLatin1(s.text));
        break;
      case Step::DblClick:
        t.app.dblClick(form, control);
        break;
    }
  }
}

using Snapshot = std::map<QString, QString>;

// Every box and label of the windows the page works on, and the messages.
Snapshot snapshot(TabDriver& t, const Page& p) {
  Snapshot s;
  for (const char* form : {"Form1", p.form}) {
    QWidget* window = t.app.window(QString::fromLatin1(form));
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
      if (!box->objectName().isEmpty())
        s[QString::fromLatin1(form) + ':' + box->objectName()] = box->text();
    for (const QLabel* label : window->findChildren<QLabel*>())
      if (!label->objectName().isEmpty())
        s[QString::fromLatin1(form) + ':' + label->objectName()] = label->text();
  }
  int k = 0;
  for (const auto& r : t.app.messages().records())
    s[QStringLiteral("message %1").arg(k++)] = r.text;
  return s;
}

enum class Entry { Keys, Paste };

// A fresh program, the page set up, `box` entered over its whole text,
// then the page's button: what shows after the entry and after the button.
std::pair<Snapshot, Snapshot> enter(const Page& p, const QString& box, Entry how) {
  TabDriver t(QString::fromLatin1(p.form), p.tabOnForm1);
  setUp(t, p);
  const QString form = QString::fromLatin1(p.form);
  auto* b = t.app.get<QLineEdit>(form, box);
  b->selectAll();
  const QString text = QString::fromLatin1(p.entered);
  if (how == Entry::Keys) {
    QTest::keyClicks(b, text);
  } else {
    QGuiApplication::clipboard()->setText(text);
    b->paste();  // what the context menu's Paste runs: no key in the box
  }
  const Snapshot entered = snapshot(t, p);
  if (p.button != nullptr) t.app.click(form, QString::fromLatin1(p.button));
  return {entered, snapshot(t, p)};
}

void expectSame(const Snapshot& keys, const Snapshot& pasted, const QString& box,
                const char* when) {
  for (const auto& [name, text] : keys) {
    const auto other = pasted.find(name);
    const QString pastedText = other == pasted.end() ? QStringLiteral("(none)") : other->second;
    EXPECT_EQ(text.toStdString(), pastedText.toStdString())
        << box.toStdString() << ", " << when << ": " << name.toStdString();
  }
  for (const auto& [name, text] : pasted)
    EXPECT_TRUE(keys.contains(name)) << box.toStdString() << ", " << when << ": only pasted "
                                     << name.toStdString() << " " << text.toStdString();
}

class NumberBoxes : public testing::TestWithParam<Page> {};

TEST_P(NumberBoxes, PastedReadsAsTyped) {
  const Page& p = GetParam();
  std::vector<QString> boxes;
  {
    TabDriver t(QString::fromLatin1(p.form), p.tabOnForm1);
    setUp(t, p);
    boxes = numberBoxes(QString::fromLatin1(p.form),
                        pageWidget(t.app, QString::fromLatin1(p.form), p.tab));
  }
  ASSERT_FALSE(boxes.empty());
  for (const QString& box : boxes) {
    const auto [keysEntered, keysAfter] = enter(p, box, Entry::Keys);
    const auto [pastedEntered, pastedAfter] = enter(p, box, Entry::Paste);
    expectSame(keysEntered, pastedEntered, box, "entered");
    expectSame(keysAfter, pastedAfter, box, "after the button");
    // The comma reached the box as a point, typed or pasted.
    QString points = QString::fromLatin1(p.entered);
    points.replace(u',', u'.');
    const QString key = QString::fromLatin1(p.form) + ':' + box;
    EXPECT_EQ(keysEntered.at(key).toStdString(), points.toStdString()) << box.toStdString();
  }
}
// Undo and redo over every number box: a paste, typing, and a drop each
// make one step, their commas made points as part of it, and a pasted
// text whose separators cannot be told apart is refused and leaves the
// history as it was. The box's text from code (its set-up, a conversion
// from a neighbour) is where each run starts.
TEST_P(NumberBoxes, UndoTakesBackAnEntryWhole) {
  const Page& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  std::vector<QString> boxes;
  {
    TabDriver t(form, p.tabOnForm1);
    setUp(t, p);
    boxes = numberBoxes(form, pageWidget(t.app, form, p.tab));
  }
  const QString refusal = QString::fromUtf8(ionvestra::app::unreadableSeparators.english);
  for (const QString& name : boxes) {
    SCOPED_TRACE(name.toStdString());
    TabDriver t(form, p.tabOnForm1);
    setUp(t, p);
    auto* b = t.app.get<QLineEdit>(form, name);
    const auto undo = [&] { t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier); };
    const auto redoY = [&] { t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier); };
    const auto redoShiftZ = [&] {
      t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const QString before = b->text();

    t.app.paste(form, name, QStringLiteral("4,2"), /*replace=*/true);
    EXPECT_EQ(b->text().toStdString(), "4.2");
    undo();
    EXPECT_EQ(b->text().toStdString(), before.toStdString()) << "pasted, then undone";
    redoY();
    EXPECT_EQ(b->text().toStdString(), "4.2") << "redone by Ctrl+Y";
    undo();
    EXPECT_EQ(b->text().toStdString(), before.toStdString()) << "undone again";
    redoShiftZ();
    EXPECT_EQ(b->text().toStdString(), "4.2") << "redone by Ctrl+Shift+Z";

    b->selectAll();
    QTest::keyClicks(b, QStringLiteral("1,5"));
    EXPECT_EQ(b->text().toStdString(), "1.5");
    undo();
    EXPECT_EQ(b->text().toStdString(), "4.2") << "typed, then undone";
    redoShiftZ();
    EXPECT_EQ(b->text().toStdString(), "1.5") << "typing redone";

    // Dropped after the last typed key, where the line edit alone would
    // join the drop to the typing.
    b->selectAll();
    QTest::keyClicks(b, QStringLiteral("1"));
    t.app.drop(form, name, QStringLiteral(",25"));
    EXPECT_EQ(b->text().toStdString(), "1.25");
    undo();
    EXPECT_EQ(b->text().toStdString(), "1") << "dropped, then undone";
    redoY();
    EXPECT_EQ(b->text().toStdString(), "1.25") << "drop redone";

    t.app.messages().clear();
    t.app.paste(form, name, QStringLiteral("1,23.4"), /*replace=*/true);
    EXPECT_EQ(b->text().toStdString(), "1.25") << "a refused paste is taken back";
    EXPECT_EQ(t.app.messages().texts(), std::vector<QString>{refusal});
    undo();
    EXPECT_EQ(b->text().toStdString(), "1") << "the drop is still the last step";
  }
}

// Pasted texts as every number box reads them, as a person reads them:
// digit groups of one kind repeated, or by blanks, apostrophes or
// underscores, are thousands, one comma or point alone is the decimal
// separator, a typeset minus is a minus, a power of ten written with "×10"
// is the exponent, a unit after a number is left after it; a text whose
// separators tell no reading is refused, the box as it was, with the
// message of its refusal. "1,2,3" is refused too: shown as 1.2.3 it was
// computed as 1.2.
struct PastedText {
  const char* pasted;
  const char* read;  // nullptr: refused
  const ionvestra::Bilingual* refusal = &ionvestra::app::unreadableSeparators;
  const char* quoted = nullptr;  // the words the refusal quotes
};
const PastedText kPastedTexts[] = {
    {"1,234,567", "1234567"},
    {"1.234.567", "1234567"},
    {"12,000,000", "12000000"},
    {"1,000,000", "1000000"},
    {"1,234,567.8", "1234567.8"},
    {"1.234.567,8", "1234567.8"},
    {"1,234.5", "1234.5"},
    {"1.234,5", "1234.5"},
    {"1,234", "1.234"},
    {"1.234", "1.234"},
    {"4,5", "4.5"},
    {"1 234 567", "1234567"},
    {"1 000", "1000"},
    {"1\u00a0234,5", "1234.5"},
    {"1\u202f234,5", "1234.5"},
    {"1'234'567.8", "1234567.8"},
    {"1_000", "1000"},
    {"1,000,000\n", "1000000"},
    {"1,234.5\r\n", "1234.5"},
    {"\u22122", "-2"},
    {"\u20132", "-2"},
    // A word or a unit after the number that no box's caption shows is
    // refused, quoted: "0.5 M" was computed as 0.5 beside a power of ten.
    {"0.5 M", nullptr, &ionvestra::app::unreadableWords, "M"},
    {"1,234,567 lb", nullptr, &ionvestra::app::unreadableWords, "lb"},
    {"1,234.5 lb", nullptr, &ionvestra::app::unreadableWords, "lb"},
    {"12,000,000e-9", "12000000e-9"},
    {"1.8\u00d710\u22125", "1.8e-5"},
    // Each power another, so that each paste into a mantissa changes its power box.
    {"1.8 \u00d7 10^-6", "1.8e-6"},
    {"1.8x10-7", "1.8e-7"},
    {"1.8\u00b710\u207b\u2074", "1.8e-4"},
    {"1,23.4", nullptr},
    {"1.2.3,4", nullptr},
    {"1,2,3", nullptr},
    {"1.2.3", nullptr},
    {"1,23,456", nullptr},
    {"1,234,5", nullptr},
    {"12,34,567", nullptr},
    {"1 23 4", nullptr},
    {"1,234,567,8", nullptr},
    {"0,001,5", nullptr},
    {"1.8\u00d7105", nullptr, &ionvestra::app::unreadablePowerOfTen},
};

TEST_P(NumberBoxes, PastedTextsReadWholeOrRefused) {
  const Page& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  TabDriver t(form, p.tabOnForm1);
  setUp(t, p);
  const std::vector<QString> names = numberBoxes(form, pageWidget(t.app, form, p.tab), true);
  for (const QString& name : numberBoxes(form, pageWidget(t.app, form, p.tab))) {
    auto* b = t.app.get<QLineEdit>(form, name);
    for (const PastedText& c : kPastedTexts) {
      SCOPED_TRACE(name.toStdString() + " <- " + c.pasted);
      const QString before = b->text();
      std::map<QString, QString> others;
      for (const QString& other : names) others[other] = t.app.text(form, other);
      t.app.messages().clear();
      t.app.paste(form, name, QString::fromUtf8(c.pasted), /*replace=*/true);
      const std::vector<QString> messages = t.app.messages().texts();
      const auto own = ionvestra::readUnit(ionvestra::app::unitOf(b).toStdString());
      const auto written =
          c.quoted != nullptr ? ionvestra::readUnit(c.quoted) : std::optional<ionvestra::WrittenUnit>{};
      if (c.read == nullptr && own && written) {
        if (own->quantity == written->quantity && own->scale == written->scale) {
          // The box's own unit, however written: its number goes in.
          EXPECT_EQ(b->text(), QString::fromUtf8(c.pasted).section(u' ', 0, 0));
          EXPECT_TRUE(messages.empty());
        } else {
          // Another unit: refused, named.
          EXPECT_EQ(b->text().toStdString(), before.toStdString());
          ASSERT_EQ(messages.size(), 1u);
          EXPECT_TRUE(messages.front().contains(u'"' + QString::fromUtf8(c.quoted) + u'"'));
        }
        continue;
      }
      if (c.read == nullptr) {
        EXPECT_EQ(b->text().toStdString(), before.toStdString());
        QString message = QString::fromUtf8(c.refusal->english);
        if (c.quoted != nullptr) message = message.arg(QString::fromUtf8(c.quoted));
        EXPECT_EQ(messages, std::vector<QString>{message});
        continue;
      }
      const std::string read = c.read;
      const auto e = read.find('e');
      if (e != std::string::npos && b->text().toStdString() == read.substr(0, e)) {
        // A constant's mantissa: the power of ten went into its own box.
        const QString power = QString::fromStdString(read.substr(e + 1));
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const QString& other) {
                                  return other != name && others[other] != power &&
                                         t.app.text(form, other) == power;
                                }))
            << "no box took the power " << power.toStdString();
      } else {
        EXPECT_EQ(b->text().toStdString(), read);
      }
      EXPECT_TRUE(std::none_of(messages.begin(), messages.end(), [](const QString& m) {
        return m == QString::fromUtf8(ionvestra::app::unreadableSeparators.english) ||
               m == QString::fromUtf8(ionvestra::app::unreadablePowerOfTen.english);
      }));
    }
  }
}

// Typing, a paste, Ctrl+Z, Ctrl+Y and a refused paste, in every order, in
// every number box, against a plain line edit given the same keys and the
// pasted text as the box reads it, and never the refused one: after each
// step both hold the same text. A paste is its own undo step, whatever
// was typed at the caret before it, and a refusal leaves the box, and
// what an undo or a redo then brings, as if the paste had never come.
TEST_P(NumberBoxes, UndoStepsAsInAPlainField) {
  const Page& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  TabDriver t(form, p.tabOnForm1);
  setUp(t, p);
  enum Step { Type, Paste, PasteByKeys, Undo, Redo, Refused };
  // Each order is followed by undoing and redoing whatever it left. A
  // paste comes after no point, where "3,5" could only be refused.
  const std::vector<Step> steps = {Type, Paste, Undo, Refused};
  const std::vector<Step> after = {Undo, Undo, Redo, Redo, Type, Undo, Undo, Redo};
  const char* const stepNames[] = {"type", "paste", "Ctrl+V", "Ctrl+Z", "Ctrl+Y", "refused"};
  for (const QString& name : numberBoxes(form, pageWidget(t.app, form, p.tab))) {
    auto* b = t.app.get<QLineEdit>(form, name);
    std::vector<Step> order = steps;
    bool byKeys = false;
    do {
      // The edit menu's Paste and Ctrl+V, by turns.
      byKeys = !byKeys;
      QLineEdit plain;
      b->setText(QString());
      plain.setText(b->text());
      b->setCursorPosition(static_cast<int>(b->text().size()));
      plain.setCursorPosition(static_cast<int>(plain.text().size()));
      std::string done;
      std::vector<Step> run = order;
      run.insert(run.end(), after.begin(), after.end());
      for (Step step : run) {
        if (step == Paste && byKeys) step = PasteByKeys;
        done += std::string(done.empty() ? "" : ", ") + stepNames[step];
        switch (step) {
          case Type:
            QTest::keyClicks(b, QStringLiteral("12"));
            QTest::keyClicks(&plain, QStringLiteral("12"));
            break;
          case Paste:
          case PasteByKeys:
            if (step == Paste) {
              t.app.paste(form, name, QStringLiteral("3,5"));
            } else {
              QGuiApplication::clipboard()->setText(QStringLiteral("3,5"));
              t.app.key(form, name, Qt::Key_V, Qt::ControlModifier);
            }
            QGuiApplication::clipboard()->setText(QStringLiteral("3.5"));
            plain.paste();
            break;
          case Undo:
            t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier);
            plain.undo();
            break;
          case Redo:
            t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
            plain.redo();
            break;
          case Refused:
            t.app.paste(form, name, QStringLiteral("1,23.4"));
            break;
        }
        ASSERT_EQ(b->text().toStdString(), plain.text().toStdString())
            << name.toStdString() << ": " << done;
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Every way a text comes into a box: the edit menu's Paste, Ctrl+V,
// Shift+Insert, a drop, an input method's text and, where the desktop has
// a selection, the middle button. A refused text leaves the text, the
// caret and the undo and redo history as they were (Ctrl+Y after it
// brings nothing back: "12..5" came back, computed as 12), against a
// plain line edit given the same keys without it; a taken one goes in as
// the box reads it, one undo step.
enum class WayIn { Menu, CtrlV, ShiftInsert, Drop, InputMethod, MiddleButton };
constexpr WayIn kWaysIn[] = {WayIn::Menu, WayIn::CtrlV,       WayIn::ShiftInsert,
                             WayIn::Drop, WayIn::InputMethod, WayIn::MiddleButton};
const char* const kWayNames[] = {"menu", "Ctrl+V",       "Shift+Insert",
                                 "drop", "input method", "middle button"};

// Whether `way` can bring a text into `box` here: the middle button
// pastes only where the desktop keeps a selection.
bool bring(ionvestra::test::AppDriver& app, const QString& form, const QString& name, WayIn way,
           const QString& text) {
  auto* box = app.get<QLineEdit>(form, name);
  switch (way) {
    case WayIn::Menu:
      app.paste(form, name, text);
      return true;
    case WayIn::CtrlV:
      QGuiApplication::clipboard()->setText(text);
      app.key(form, name, Qt::Key_V, Qt::ControlModifier);
      return true;
    case WayIn::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      app.key(form, name, Qt::Key_Insert, Qt::ShiftModifier);
      return true;
    case WayIn::Drop:
      app.drop(form, name, text);
      return true;
    case WayIn::InputMethod:
      app.commit(form, name, text);
      return true;
    case WayIn::MiddleButton: {
      if (!QGuiApplication::clipboard()->supportsSelection()) return false;
      QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
      const QPoint end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QTest::mouseClick(box, Qt::MiddleButton, {}, end);
      return true;
    }
  }
  return false;
}

TEST_P(NumberBoxes, EveryWayInReadsOrRefusesWhole) {
  const Page& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  TabDriver t(form, p.tabOnForm1);
  setUp(t, p);
  const QString separators = QString::fromUtf8(ionvestra::app::unreadableSeparators.english);
  const std::vector<QString> names = numberBoxes(form, pageWidget(t.app, form, p.tab));
  std::size_t untyped = 0, tried = 0;
  for (const QString& name : names) {
    auto* b = t.app.get<QLineEdit>(form, name);
    for (const WayIn way : kWaysIn) {
      // A drop lands after the last character, the others at the caret.
      const bool atEnd = way == WayIn::Drop;
      for (const char* refused : {"1,2,3", ",", "1 23 4", "\u22121,234,5"}) {
        if (atEnd && std::string(refused) == ",") continue;  // "12.5." reads 12.5
        SCOPED_TRACE(name.toStdString() + " <- " + refused + " by " +
                     kWayNames[static_cast<int>(way)]);
        QLineEdit plain;
        b->setText(QString());
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("12.5"));
        QTest::keyClicks(&plain, QStringLiteral("12.5"));
        // The rows a page's choice leaves unused take no constant, typed
        // or pasted.
        if (b->text() != plain.text()) {
          ++untyped;
          continue;
        }
        const int caret = atEnd ? 4 : 2;
        b->setCursorPosition(caret);
        plain.setCursorPosition(caret);
        t.app.messages().clear();
        if (!bring(t.app, form, name, way, QString::fromUtf8(refused))) continue;
        ++tried;
        EXPECT_EQ(b->text().toStdString(), "12.5");
        EXPECT_EQ(b->cursorPosition(), caret);
        EXPECT_FALSE(b->hasSelectedText());
        EXPECT_EQ(t.app.messages().texts(), std::vector<QString>{separators});
        // Nothing to redo: the refused text never went in.
        t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(b->text().toStdString(), "12.5");
        t.app.key(form, name, Qt::Key_Z, Qt::ControlModifier);
        plain.undo();
        EXPECT_EQ(b->text().toStdString(), plain.text().toStdString());
        t.app.key(form, name, Qt::Key_Y, Qt::ControlModifier);
        plain.redo();
        EXPECT_EQ(b->text().toStdString(), plain.text().toStdString());
      }
      {
        // Taken, as the box reads it: one step, undone alone.
        SCOPED_TRACE(name.toStdString() + " <- a copied cell by " +
                     kWayNames[static_cast<int>(way)]);
        QLineEdit plain;
        b->setText(QString());
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("7"));
        QTest::keyClicks(&plain, QStringLiteral("7"));
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        plain.selectAll();
        QTest::keyClick(&plain, Qt::Key_Delete);
        t.app.messages().clear();
        if (b->text() != plain.text()) continue;
        // The page's value, as a copied cell brings it: every box takes it.
        const QString cell = QStringLiteral(" %1\r\n").arg(QString::fromLatin1(p.entered));
        QString read = QString::fromLatin1(p.entered);
        read.replace(u',', u'.');
        if (!bring(t.app, form, name, way, cell)) continue;
        // A box whose page refuses a value there by its own rule (the
        // dilution panel's, with no amount of the solution given) says so,
        // as for the value typed; the reading refused nothing.
        const std::vector<QString> said = t.app.messages().texts();
        if (b->text().isEmpty() && !said.empty()) {
          EXPECT_TRUE(std::none_of(said.begin(), said.end(),
                                   [&](const QString& m) { return m == separators; }));
          continue;
        }
        if (way == WayIn::InputMethod) {
          // An input method's text is undone as the plain field undoes it.
          QInputMethodEvent commit;
          commit.setCommitString(read);
          QCoreApplication::sendEvent(&plain, &commit);
        } else {
          QGuiApplication::clipboard()->setText(read);
          plain.paste();
        }
        EXPECT_EQ(b->text().toStdString(), read.toStdString());
        for (const bool undo : {true, true, false, false}) {
          t.app.key(form, name, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
          undo ? plain.undo() : plain.redo();
          EXPECT_EQ(b->text().toStdString(), plain.text().toStdString()) << undo;
        }
      }
    }
    // The reading is the pasted text's own: ".000" after the "1.000" a
    // box was written is no digit group of "1.000.000", computed as 1.
    b->setText(QStringLiteral("1.000"));
    if (b->text() != QLatin1String("1.000")) continue;
    b->setCursorPosition(5);
    t.app.messages().clear();
    t.app.paste(form, name, QStringLiteral(".000"));
    EXPECT_EQ(b->text().toStdString(), "1.000") << name.toStdString();
    EXPECT_EQ(t.app.messages().texts(), std::vector<QString>{separators}) << name.toStdString();
  }
  // Most boxes of every page take a number.
  EXPECT_GT(tried, untyped);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberBoxes, testing::ValuesIn(pages()),
                         [](const auto& i) { return std::string(i.param.name); });

// The user's own typing and deletions before a paste stay their own undo
// steps, however the paste comes: a value typed, cleared and typed anew,
// then a paste. Refused, the box holds the last typed value and Calculate
// computes with it, as if nothing had been pasted (the value cleared
// before it came back); taken, Ctrl+Z undoes the paste alone. A plain
// line edit given the same keys, and the taken paste, is the reference.
enum class Way { Menu, Keys, Drop, Long, Insert };
struct TypedThenPasted {
  const char* name;
  const char* page;
  const char* box;
  Way way;
};
constexpr TypedThenPasted kTypedThenPasted[] = {
    {"mixture_menu", "mixture", "Text29", Way::Menu},
    {"mixture_keys", "mixture", "Text29", Way::Keys},
    {"mixture_drop", "mixture", "Text29", Way::Drop},
    {"mixture_long", "mixture", "Text29", Way::Long},
    {"mixture_insert", "mixture", "Text29", Way::Insert},
    {"titration_menu", "titration_acid", "Text28", Way::Menu},
    {"titration_insert", "titration_acid", "Text28", Way::Insert},
    {"constant_row_keys", "acidbase", "Text3", Way::Keys},
    {"constant_row_drop", "acidbase", "Text3", Way::Drop},
    {"constant_row_insert", "acidbase", "Text3", Way::Insert},
    {"constant_row_pk_menu", "acidbase", "Text5", Way::Menu},
};

const Page& pageNamed(const char* name) {
  for (const Page& p : pages())
    if (std::string(p.name) == name) return p;
  throw std::logic_error(name);
}

class TypedThenPastedBoxes : public testing::TestWithParam<TypedThenPasted> {};
TEST_P(TypedThenPastedBoxes, OnlyThePasteIsTakenBackOrUndone) {
  const TypedThenPasted& c = GetParam();
  const Page& p = pageNamed(c.page);
  const QString form = QString::fromLatin1(p.form), name = QString::fromLatin1(c.box);
  const QString refusal = QString::fromUtf8(ionvestra::app::unreadableSeparators.english);
  const auto typeClearType = [](QLineEdit* box) {
    QTest::keyClicks(box, QStringLiteral("0.5"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QStringLiteral("0.2"));
  };
  // Ctrl+Z (true) and Ctrl+Y (false) in the box, undo and redo in the
  // plain field, the texts compared after each.
  const auto undoRedo = [&](TabDriver& t, const QLineEdit* b, QLineEdit& plain,
                            std::initializer_list<bool> undos) {
    for (const bool undo : undos) {
      t.app.key(form, name, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
      undo ? plain.undo() : plain.redo();
      EXPECT_EQ(b->text().toStdString(), plain.text().toStdString())
          << (undo ? "undone" : "redone");
    }
  };
  // Typed, cleared, typed anew; then, in one run, the paste.
  const auto run = [&](TabDriver& t, QLineEdit& plain, const QString* pasted) {
    setUp(t, p);
    auto* b = t.app.get<QLineEdit>(form, name);
    b->setText(QString());
    typeClearType(b);
    typeClearType(&plain);
    if (pasted == nullptr) return b;
    switch (c.way) {
      case Way::Menu:
      case Way::Long:
        t.app.paste(form, name, *pasted);
        break;
      case Way::Keys:
        QGuiApplication::clipboard()->setText(*pasted);
        t.app.key(form, name, Qt::Key_V, Qt::ControlModifier);
        break;
      case Way::Drop:
        t.app.drop(form, name, *pasted);
        break;
      case Way::Insert:
        b->insert(*pasted);  // text that comes by no way the box looks at first
        break;
    }
    return b;
  };

  {
    // Refused: the box and what Calculate makes of it as after the typing.
    const QString refused = QStringLiteral("1,23.4");
    TabDriver typedOnly(form, p.tabOnForm1), pasted(form, p.tabOnForm1);
    QLineEdit plain, unused;
    run(typedOnly, plain, nullptr);
    auto* b = run(pasted, unused, &refused);
    EXPECT_EQ(b->text().toStdString(), plain.text().toStdString());
    const std::vector<QString> messages = pasted.app.messages().texts();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), refusal), 1);
    pasted.app.messages().clear();
    // Undone and redone back to the typed value, as in the plain field.
    QLineEdit reference;
    typeClearType(&reference);
    undoRedo(pasted, b, reference, {true, true, false, false});
    for (TabDriver* t : {&typedOnly, &pasted}) t->app.click(form, QString::fromLatin1(p.button));
    expectSame(snapshot(typedOnly, p), snapshot(pasted, p), name, "after a refused paste");
  }
  if (c.way == Way::Insert) return;  // no paste of the box's own: the line edit's steps
  {
    // Taken: Ctrl+Z undoes the paste alone, then the typing, as in a plain field.
    // A paste longer than the box is read whole first: "5" and 40,000
    // zeros after "0.2" is 0.25, and goes in as "0.25".
    const QString taken =
        c.way == Way::Long ? QStringLiteral("5") + QString(40'000, u'0') : QStringLiteral("5");
    TabDriver t(form, p.tabOnForm1);
    QLineEdit plain;
    auto* b = run(t, plain, &taken);
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    plain.paste();
    EXPECT_EQ(b->text().toStdString(), plain.text().toStdString()) << "pasted";
    undoRedo(t, b, plain, {true, true, true, false, false, false});
  }
}
INSTANTIATE_TEST_SUITE_P(Table, TypedThenPastedBoxes, testing::ValuesIn(kTypedThenPasted),
                         [](const auto& i) { return std::string(i.param.name); });

// A concentration past a double's range gets the same message however it
// is written: with a power of ten, or as a long decimal, 1e-330 as "0."
// and 329 zeros then 1; too small and too large get messages of their own.
struct RangeBox {
  const char* page;
  const char* mantissa;
  const char* power;  // nullptr: the box takes the exponent itself
};
constexpr RangeBox kRangeBoxes[] = {
    {"acidbase", "Text1", "Text2"},
    {"hydrolysis", "Text23", "Text22"},
    {"mixture", "Text29", nullptr},
    {"mixture", "Text21", nullptr},
    {"titration_acid", "Text28", nullptr},
    {"titration_acid", "Text29", nullptr},
};

TEST(NumberBoxes, PastTheRangeTheSameMessageHoweverWritten) {
  for (const RangeBox& r : kRangeBoxes) {
    const Page& p = pageNamed(r.page);
    const QString form = QString::fromLatin1(p.form);
    SCOPED_TRACE(std::string(r.page) + " " + r.mantissa);
    const auto messages = [&](const std::string& mantissa, int power) {
      TabDriver t(form, p.tabOnForm1);
      setUp(t, p);
      std::string written = mantissa;
      if (r.power != nullptr)
        t.app.paste(form, QString::fromLatin1(r.power),
                    power == 0 ? QString() : QString::number(power), /*replace=*/true);
      else if (power != 0)
        written += "e" + std::to_string(power);
      t.app.paste(form, QString::fromLatin1(r.mantissa), QString::fromStdString(written),
                  /*replace=*/true);
      t.app.messages().clear();
      t.app.click(form, QString::fromLatin1(p.button));
      return t.app.messages().texts();
    };
    const std::vector<QString> small = messages("1", -330), large = messages("1", 400);
    ASSERT_EQ(small.size(), 1u);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_NE(small, large);
    EXPECT_EQ(small.front().toStdString(), ionvestra::concentrationOutOfRangeMessage.english);
    EXPECT_EQ(messages("0." + std::string(329, '0') + "1", 0), small);
    EXPECT_EQ(messages("0.00" + std::string(329, '0') + "1", 2), small);
    EXPECT_EQ(messages("1" + std::string(400, '0'), 0), large);
    EXPECT_EQ(messages("25" + std::string(399, '0') + ".5", 0), large);
  }
}

// Every box of every page that could take a number is entered by some
// set-up of the table above, or is exempt: a new box, or a page that
// gains one, fails here until the table reaches it.
TEST(NumberBoxes, EveryBoxIsReached) {
  std::map<std::pair<QString, int>, std::set<QString>> reached;
  for (const Page& p : pages()) {
    TabDriver t(QString::fromLatin1(p.form), p.tabOnForm1);
    setUp(t, p);
    for (const QString& box :
         numberBoxes(QString::fromLatin1(p.form),
                     pageWidget(t.app, QString::fromLatin1(p.form), p.tab), /*powers=*/true))
      reached[{QString::fromLatin1(p.form), p.tab}].insert(box);
  }
  // Every window, the dialogs opened as the user opens them.
  TabDriver t(QStringLiteral("Form1"), 4);
  t.type("R1", "H2O");
  t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
  std::vector<std::pair<QString, int>> all = {{"Form2", -1}, {"UserForm1", -1}};
  for (int tab = 0; tab < ionvestra::app::SSTab::tabCount; ++tab)
    all.push_back({t.app.program().ownerOfTab(tab).objectName(), tab});
  for (const auto& page : all) {
    QWidget* w = pageWidget(t.app, page.first, page.second);
    for (const QLineEdit* box : w->findChildren<QLineEdit*>())
      if (takesNumbers(page.first, box)) {
        EXPECT_TRUE(reached[page].contains(box->objectName()))
            << page.first.toStdString() << " tab " << page.second << ": "
            << box->objectName().toStdString() << " is entered by no set-up";
      }
  }
}

// The program's own insert after a typed key joined it in one undo step,
// and Ctrl+Z emptied the box ("3" typed, "4.75" put in, undone to ""):
// the insert is undone alone, as a paste is, and redone.
struct InsertAfterTyping {
  const char* form;
  int tab;
  const char* box;
};
constexpr InsertAfterTyping kInsertsAfterTyping[] = {
    {"Form1", 3, "Text28"}, {"Form1", 4, "max2"},  {"Form3", 2, "Text21"},
    {"Form3", 6, "Text26"}, {"Form4", 7, "Text1"},
};
class InsertAfterTypingIsAStep : public testing::TestWithParam<InsertAfterTyping> {};
TEST_P(InsertAfterTypingIsAStep, UndoneAlone) {
  const auto& p = GetParam();
  ionvestra::test::TabDriver t(QString::fromLatin1(p.form), p.tab);
  auto* box =
      t.app.get<ionvestra::app::TextBox>(QString::fromLatin1(p.form), QString::fromLatin1(p.box));
  ASSERT_NE(box, nullptr);
  box->setEnabled(true);
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, "3");
  box->insert(QStringLiteral("4.75"));
  EXPECT_EQ(box->text(), QStringLiteral("34.75"));
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("3"));
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("34.75"));
}
INSTANTIATE_TEST_SUITE_P(Table, InsertAfterTypingIsAStep, testing::ValuesIn(kInsertsAfterTyping),
                         [](const auto& i) {
                           return std::string(i.param.form) + "_" + i.param.box;
                         });

}  // namespace
