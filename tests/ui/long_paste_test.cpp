// A formula of thousands of characters pasted into a formula box goes in
// by a way of its own: what the user sees, and every undo and redo after
// it, must be what the toolkit's own line edit shows for the same keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms.h"
#include "app_driver.h"
#include "ui/number_box.h"

namespace {

using ionvestra::test::AppDriver;
using ionvestra::test::triggerMenuAction;

enum class Act { Type, Key, Paste, Drop, Undo, Redo };
struct Step {
  Act act;
  QString text;  // typed or pasted
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  int at = 0;  // where a drop lands
};

Step type(const char* text) { return {Act::Type, QString::fromUtf8(text)}; }
Step key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Act::Key, {}, k, m}; }
Step paste(const QString& text) { return {Act::Paste, text}; }
// Dropped from elsewhere onto the character at `at`.
Step drop(const QString& text, int at) { return {Act::Drop, text, Qt::Key_unknown, {}, at}; }
Step undo() { return {Act::Undo, {}}; }
Step redo() { return {Act::Redo, {}}; }

// The line edit's own redo is Ctrl+Shift+Z; the box takes Ctrl+Y too,
// used every other time.
void run(QLineEdit* edit, const Step& s, bool ourBox, int count) {
  switch (s.act) {
    case Act::Type:
      QTest::keyClicks(edit, s.text);
      break;
    case Act::Key:
      QTest::keyClick(edit, s.key, s.modifiers);
      break;
    case Act::Paste:
      QGuiApplication::clipboard()->setText(s.text);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      break;
    case Act::Drop: {
      QMimeData data;
      data.setText(s.text);
      const int caret = edit->cursorPosition();
      edit->setCursorPosition(s.at);
      const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      edit->setCursorPosition(caret);
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(edit, &enter);
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(edit, &move);
      QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(edit, &dropped);
      break;
    }
    case Act::Undo:
      QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
      break;
    case Act::Redo:
      if (ourBox && count % 2 == 1)
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
      else
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      break;
  }
}

// The same caret and the same selection in the box as in the line edit.
void expectSamePlace(const QLineEdit& box, const QLineEdit& reference, const std::string& step) {
  EXPECT_EQ(box.cursorPosition(), reference.cursorPosition()) << step;
  EXPECT_EQ(box.selectionStart(), reference.selectionStart()) << step;
  EXPECT_EQ(box.selectedText().size(), reference.selectedText().size()) << step;
}

struct FormulaBox {
  const char* form;
  const char* box;
  const char* massBox;
};
constexpr FormulaBox kFormulaBoxes[] = {
    {"Form1", "P7", "Ppm(6)"},
    {"Form3", "Text1", "PesoMolare"},
    // Their neighbours take long pastes so too.
    {"Form1", "R3", "Rpm(2)"},
    {"Form1", "P1", "Ppm(0)"},
};

// The program started, and the box under test found.
class LongPaste : public testing::TestWithParam<FormulaBox> {
 protected:
  void SetUp() override {
    app.start();
    box = app.get<ionvestra::app::TextBox>(GetParam().form, GetParam().box);
    ASSERT_NE(box, nullptr);
  }
  AppDriver app;
  ionvestra::app::TextBox* box = nullptr;
};

// Typed steps, long pastes over a selection and at the caret, and undo and
// redo through all of them, against a plain line edit given the same keys:
// the same text, caret and selection after every key, and the box's molar
// mass that of the text it shows.
TEST_P(LongPaste, UndoAndRedoAsTheToolkitsOwn) {
  const auto& p = GetParam();
  QLineEdit reference;
  reference.setMaxLength(box->maxLength());
  const QString water = QStringLiteral("H2O").repeated(40000);
  const QString carbon = QStringLiteral("CO2").repeated(3000);
  const std::vector<Step> steps = {
      type("NaCl"), key(Qt::Key_Home), type("K2"), key(Qt::Key_End), type("O4"),
      key(Qt::Key_A, Qt::ControlModifier), paste(water), type("x"),
      undo(), undo(), undo(), undo(), undo(), undo(), undo(),
      redo(), redo(), redo(), redo(), redo(), redo(), redo(),
      undo(), undo(), undo(), type("y"), redo(), redo(), undo(), undo(),
      key(Qt::Key_Home), key(Qt::Key_Right), key(Qt::Key_Right), paste(carbon),
      key(Qt::Key_Left), type("Fe"), undo(), undo(), undo(), redo(), redo(), redo(),
      key(Qt::Key_End, Qt::ShiftModifier), paste(water), undo(), undo(), redo(),
      key(Qt::Key_Home), key(Qt::Key_End, Qt::ShiftModifier), key(Qt::Key_Delete), undo(),
      undo(), undo(), redo(), redo(), redo(),
  };
  // A fresh box given the same text from code: the molar mass to show.
  auto* fresh = app.get<QLineEdit>("Form1", "R1");
  int redoCount = 0;
  std::vector<QString> pastedTexts;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.act == Act::Redo) ++redoCount;
    run(box, s, true, redoCount);
    run(&reference, s, false, redoCount);
    ASSERT_EQ(box->text(), reference.text()) << i;
    // A redo of the toolkit's own can put the caret back where a later
    // move of it stood, or select again what a later paste replaced: a
    // step redone after a long paste has the caret after the part that
    // changed. The paste redone has it where the paste left it.
    if (s.act == Act::Paste) pastedTexts.push_back(box->text());
    const bool pasteRedone = std::find(pastedTexts.begin(), pastedTexts.end(), box->text()) !=
                             pastedTexts.end();
    if (s.act != Act::Redo || pasteRedone) {
      expectSamePlace(*box, reference, std::to_string(i));
    }
    fresh->setText(box->text());
    EXPECT_EQ(app.text(p.form, p.massBox), app.text("Form1", "Rpm(0)")) << i;
  }
}

// The box's menu offers Undo and Redo where the history holds a step, and
// takes it: the text before a long paste and the paste again.
TEST_P(LongPaste, MenuUndoAndRedo) {
  QTest::keyClicks(box, "NaCl");
  QTest::keyClick(box, Qt::Key_Left);
  const QString water = QStringLiteral("H2O").repeated(40000);
  QGuiApplication::clipboard()->setText(water);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  const QString pasted = QStringLiteral("NaC") + water.left(box->maxLength() - 4) + "l";
  ASSERT_EQ(box->text(), pasted);
  const auto menuStep = [this](const char* caption, bool& enabled) {
    const bool undo = caption == std::string_view("&Undo");
    enabled = triggerMenuAction(box, undo ? "edit-undo" : "edit-redo", caption);
  };
  bool enabled = false;
  menuStep("&Redo", enabled);
  EXPECT_FALSE(enabled);
  menuStep("&Undo", enabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(box->text(), "NaCl");
  EXPECT_EQ(box->cursorPosition(), 3);
  menuStep("&Redo", enabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(box->text(), pasted);
  menuStep("&Undo", enabled);
  menuStep("&Undo", enabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(box->text(), "");
  menuStep("&Undo", enabled);
  EXPECT_FALSE(enabled);
}

// The menu's Delete and Cut over part of a long paste are steps of the
// box's one history: undone, the part comes back, then the text before
// the paste.
TEST_P(LongPaste, MenuDeleteAndCutAmongLongPastes) {
  const QString water = QStringLiteral("H2O").repeated(2000);
  for (const auto& [name, caption] : {std::pair{"edit-delete", "Delete"},
                                      std::pair{"edit-cut", "Cu&t"}}) {
    box->clear();
    QTest::keyClicks(box, "NaCl");
    QGuiApplication::clipboard()->setText(water);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = box->text();
    box->setSelection(2, 100);
    EXPECT_TRUE(triggerMenuAction(box, name, caption)) << name;
    EXPECT_EQ(box->text().size(), pasted.size() - 100) << name;
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(box->text() == pasted) << name;
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "NaCl") << name;
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->text().size(), pasted.size() - 100) << name;
  }
}

// Short step lists that once went wrong, each against a plain line edit
// given the same keys: the same text after each, the same caret and
// selection after each but a redo.
struct StepList {
  const char* name;
  std::vector<Step> steps;
};

std::vector<StepList> regressions() {
  // A formula of repeated groups, the box left with room for 7 more.
  const QString sulphate = QStringLiteral("Fe2(SO4)3").repeated(3640);
  return {
      // A paste cut to the room left went in where the text beside it
      // repeats it, further on, and the caret with it.
      {"cut_to_room",
       {paste(sulphate), key(Qt::Key_Home), paste(sulphate), type("H"), undo(), undo()}},
      // A selection made leftwards, pasted over, came back from an undo
      // with the caret at its other end.
      {"over_leftward_selection", {type("NaClO"), key(Qt::Key_Left, Qt::ShiftModifier),
                                   key(Qt::Key_Left, Qt::ShiftModifier), paste("Br"), undo(),
                                   paste(QStringLiteral("H2O").repeated(2000)), undo()}},
      // Drops from elsewhere, long and short, with undo and redo after.
      // (The line edit joins a drop and the keys typed right after it in
      // one step, the box does not: the caret moves between.)
      {"drops", {type("NaCl"), drop(QStringLiteral("H2O").repeated(2000), 2), key(Qt::Key_End),
                 key(Qt::Key_Left), type("O"), undo(),
                 undo(), undo(), redo(), redo(), drop("K", 1), undo(), undo(), redo()}},
  };
}

TEST_P(LongPaste, StepsThatWentWrong) {
  for (const StepList& list : regressions()) {
    box->clear();
    QLineEdit reference;
    reference.setMaxLength(box->maxLength());
    reference.setFont(box->font());
    reference.resize(box->size());
    for (std::size_t i = 0; i < list.steps.size(); ++i) {
      run(box, list.steps[i], true, 0);
      run(&reference, list.steps[i], false, 0);
      ASSERT_TRUE(box->text() == reference.text()) << list.name << " " << i;
      // The toolkit's own redo leaves the caret where a later step had it.
      if (list.steps[i].act == Act::Redo) continue;
      expectSamePlace(*box, reference, list.name + (" " + std::to_string(i)));
    }
  }
}

// Random keys of every kind the user has for the box, pastes at and about
// the length that goes in as one write and past the box's room among
// them, against a plain line edit given the same keys: the same text after
// every key, the same caret and selection after every key but a redo, the
// same Undo and Redo on offer, and the box's molar mass that of its text
// written into a fresh box.
TEST_P(LongPaste, RandomKeysAsTheToolkitsOwn) {
  const auto& p = GetParam();
  QLineEdit reference;
  reference.setMaxLength(box->maxLength());
  auto* fresh = app.get<QLineEdit>("Form1", "R1");
  // A formula's repeated groups: a paste cut to the room left matches
  // the text beside it.
  const QString unit = QStringLiteral("Fe2(SO4)3");
  const auto longText = [&unit](qsizetype n) { return unit.repeated(n / unit.size() + 1).left(n); };
  constexpr qsizetype kLengths[] = {1, 3, 4095, 4096, 4097, 8200, 40000};
  // No lone digit: a Balance box empties itself of one.
  constexpr const char* kTyped[] = {"H", "H2", "O", "Na", "Cl", "(", ")", "l", ")3"};
  constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
      {Qt::Key_Home, Qt::NoModifier},    {Qt::Key_End, Qt::NoModifier},
      {Qt::Key_Left, Qt::NoModifier},    {Qt::Key_Right, Qt::NoModifier},
      {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},
      {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Backspace, Qt::NoModifier},
      {Qt::Key_Delete, Qt::NoModifier},  {Qt::Key_X, Qt::ControlModifier},
      {Qt::Key_A, Qt::ControlModifier},  {Qt::Key_C, Qt::ControlModifier},
  };
  std::mt19937 random(20261214u + static_cast<unsigned>(p.box[0]));
  const auto any = [&random](const auto& table) {
    return table[random() % std::size(table)];
  };
  int redoCount = 0;
  for (int i = 0; i < 160; ++i) {
    Step s;
    const auto pick = random() % 100;
    if (pick < 18) {
      s = type(any(kTyped));
    } else if (pick < 32) {
      s = paste(longText(any(kLengths)));
    } else if (pick < 58) {
      const auto k = any(kKeys);
      s = key(k.first, k.second);
    } else if (pick < 80) {
      s = undo();
    } else {
      s = redo();
      ++redoCount;
    }
    const QString before = box->text();
    run(box, s, true, redoCount);
    run(&reference, s, false, redoCount);
    ASSERT_TRUE(box->text() == reference.text()) << i;
    EXPECT_EQ(box->canUndo(), reference.isUndoAvailable()) << i;
    EXPECT_EQ(box->canRedo(), reference.isRedoAvailable()) << i;
    if (s.act != Act::Redo) {
      expectSamePlace(*box, reference, std::to_string(i));
    }
    // A redo of the toolkit's own puts the caret where a later step had
    // it, at times past the end of the text (where a paste then pads the
    // text with a space); the box's, after a long paste, where the step
    // redone left it. Both go to the end, to go on from one place.
    if (s.act == Act::Redo && (box->cursorPosition() != reference.cursorPosition() ||
                               box->selectionStart() != reference.selectionStart() ||
                               reference.cursorPosition() > reference.text().size())) {
      QTest::keyClick(box, Qt::Key_End);
      QTest::keyClick(&reference, Qt::Key_End);
    }
    if (box->text() != before) {
      fresh->setText(box->text());
      EXPECT_EQ(app.text(p.form, p.massBox), app.text("Form1", "Rpm(0)")) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, LongPaste, testing::ValuesIn(kFormulaBoxes),
                         [](const auto& i) {
                           return std::string(i.param.form) + "_" + i.param.box;
                         });

// A write from code ends the box's history, as it ends the line edit's,
// even where the text it writes is the one shown: the Balance tab's Clear
// over a long paste undone, and a reaction loaded with the formula the box
// holds. Undo and Redo then have nothing to take.
TEST(LongPasteHistory, EndsWithAWriteFromCode) {
  AppDriver app;
  app.start();
  auto* box = app.get<ionvestra::app::TextBox>("Form1", "R1");
  ASSERT_NE(box, nullptr);
  const QString water = QStringLiteral("H2O").repeated(2000);
  QGuiApplication::clipboard()->setText(water);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(box->text().isEmpty());
  app.click("Form1", "Command16");
  EXPECT_FALSE(box->canRedo());
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(box->text().isEmpty());

  QTest::keyClicks(box, "Na");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  const QString pasted = QStringLiteral("Na") + water;
  app.setText("Form1", "Text44", pasted + "=H2");
  app.click("Form1", "Command13");
  ASSERT_TRUE(box->text() == pasted);
  EXPECT_FALSE(box->canUndo());
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(box->text() == pasted);
}

// The language changed over a long paste: the box keeps its history, and
// the menu's Undo and Redo, in Italian, take its steps.
TEST(LongPasteHistory, KeptOverALanguageSwitch) {
  AppDriver app;
  app.start();
  auto* box = app.get<ionvestra::app::TextBox>("Form1", "P7");
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, "NaCl");
  const QString pasted = QStringLiteral("NaCl") + QStringLiteral("H2O").repeated(2000);
  QGuiApplication::clipboard()->setText(QStringLiteral("H2O").repeated(2000));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(box->text() == pasted);
  const QString mass = app.text("Form1", "Ppm(6)");
  app.program().form4().ita->click();
  EXPECT_TRUE(triggerMenuAction(box, "edit-undo", "&Undo"));
  EXPECT_EQ(box->text(), "NaCl");
  app.program().form4().eng->click();
  EXPECT_TRUE(triggerMenuAction(box, "edit-redo", "&Redo"));
  EXPECT_TRUE(box->text() == pasted);
  EXPECT_EQ(app.text("Form1", "Ppm(6)"), mass);
  app.program().form4().ita->click();
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "");
  EXPECT_FALSE(triggerMenuAction(box, "edit-undo", "&Undo"));
  EXPECT_TRUE(triggerMenuAction(box, "edit-redo", "&Redo"));
  EXPECT_EQ(box->text(), "NaCl");
  app.program().form4().eng->click();
}

}  // namespace
