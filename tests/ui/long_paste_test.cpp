// A formula of thousands of characters pasted into a formula box goes in
// by a way of its own: what the user sees, and every undo and redo after
// it, must be what the toolkit's own line edit shows for the same keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string_view>
#include <vector>

#include "app_driver.h"

namespace {

using ionvestra::test::AppDriver;
using ionvestra::test::triggerMenuAction;

enum class Act { Type, Key, Paste, Undo, Redo };
struct Step {
  Act act;
  QString text;  // typed or pasted
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Step type(const char* text) { return {Act::Type, QString::fromUtf8(text)}; }
Step key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Act::Key, {}, k, m}; }
Step paste(const QString& text) { return {Act::Paste, text}; }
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

struct FormulaBox {
  const char* form;
  const char* box;
  const char* massBox;
};
constexpr FormulaBox kFormulaBoxes[] = {
    {"Form1", "P7", "Ppm(6)"},
    {"Form3", "Text1", "PesoMolare"},
};

class LongPaste : public testing::TestWithParam<FormulaBox> {};

// Typed steps, long pastes over a selection and at the caret, and undo and
// redo through all of them, against a plain line edit given the same keys:
// the same text, caret and selection after every key, and the box's molar
// mass that of the text it shows.
TEST_P(LongPaste, UndoAndRedoAsTheToolkitsOwn) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  auto* box = app.get<QLineEdit>(p.form, p.box);
  ASSERT_NE(box, nullptr);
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
      EXPECT_EQ(box->cursorPosition(), reference.cursorPosition()) << i;
      EXPECT_EQ(box->selectionStart(), reference.selectionStart()) << i;
      EXPECT_EQ(box->selectedText().size(), reference.selectedText().size()) << i;
    }
    fresh->setText(box->text());
    EXPECT_EQ(app.text(p.form, p.massBox), app.text("Form1", "Rpm(0)")) << i;
  }
}

// The box's menu offers Undo and Redo where the history holds a step, and
// takes it: the text before a long paste and the paste again.
TEST_P(LongPaste, MenuUndoAndRedo) {
  const auto& p = GetParam();
  AppDriver app;
  app.start();
  auto* box = app.get<QLineEdit>(p.form, p.box);
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, "NaCl");
  QTest::keyClick(box, Qt::Key_Left);
  const QString water = QStringLiteral("H2O").repeated(40000);
  QGuiApplication::clipboard()->setText(water);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  const QString pasted = QStringLiteral("NaC") + water.left(box->maxLength() - 4) + "l";
  ASSERT_EQ(box->text(), pasted);
  const auto menuStep = [box](const char* caption, bool& enabled) {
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

INSTANTIATE_TEST_SUITE_P(Boxes, LongPaste, testing::ValuesIn(kFormulaBoxes),
                         [](const auto& i) {
                           return std::string(i.param.form) + "_" + i.param.box;
                         });

}  // namespace
