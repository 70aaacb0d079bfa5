// A text typing passes through on its way to a number ("1e-", "10^-",
// "-", ".") is no number yet, in every number box of every tab as the role
// table lists it: the boxes that follow it never show what its leading
// number ("1" of "1e-", "10" of "10^-") works out, and the tab's main
// command names the box and computes nothing, where it used to compute
// with the leading number without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app_driver.h"
#include "role_boxes.h"
#include "ui/controls.h"
#include "ui/number_roles.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::NumberRole;
using ionvestra::app::TextBox;
using ionvestra::test::RoleBox;
using ionvestra::test::TabDriver;
using ionvestra::test::typeAsKeyboard;

// Unfinished texts, each with the number a reader of its leading digits
// takes from it ("" where there is none), as the user leaves them half
// typed. A sign or a point alone has always read as 0 to what follows
// its box (a pK of "-" gives 1.000 and +00), and keeps that reading; the
// command names it all the same.
struct Half {
  const char* text;
  const char* leading;
};
bool signOrPointAlone(const Half& half) {
  return std::string_view(half.text).find_first_not_of("-.") == std::string_view::npos;
}
const Half kPowerHalves[] = {{"10^-", "10"},  {"1e-", "1"},           {"10^", "10"}, {"1e", "1"},
                             {"10^(-", "10"}, {"\u00d710\u207b", ""}, {"-", ""}};
const Half kOtherHalves[] = {{"1.8e", "1.8"}, {"1e-", "1"}, {"-", ""}, {".", ""}, {"-.", ""}};

// The command each tab computes with, on the window that shows the tab.
const std::map<int, const char*> kCommand = {{0, "Command1"},  {1, "Command17"}, {2, "Command12"},
                                             {3, "Command8"},  {4, "Command9"},  {5, "Command1"},
                                             {6, "Command23"}, {7, "Command1"}};


// Emptied as the user empties a box, so that what follows the box runs.
void emptyByKeys(TextBox* box) {
  if (box == nullptr || box->text().isEmpty()) return;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
}

void emptyRow(const std::vector<TextBox*>& row) {
  for (auto box = row.rbegin(); box != row.rend(); ++box) emptyByKeys(*box);
}

// Every text the tab's page shows beside the box: boxes and captions.
std::map<QObject*, QString> shownBeside(const QWidget* page, const TextBox* box) {
  std::map<QObject*, QString> shown;
  for (auto* edit : page->findChildren<QLineEdit*>())
    if (edit != box) shown[edit] = edit->text();
  for (auto* label : page->findChildren<QLabel*>()) shown[label] = label->text();
  return shown;
}

// Each box of `boxes` that the user can type in, half typed with each
// unfinished text its filter lets stand: what `page` shows beside it is
// what it shows with the box emptied, and `command` names the text.
void everyBoxHalfTyped(TabDriver& t, const QWidget* page, const std::vector<RoleBox>& boxes,
                       QAbstractButton* command, const std::string& where, int& checked,
                       int& followed) {
  for (const RoleBox& b : boxes) {
    if (!b.box->isEnabled() || !b.box->isVisibleTo(b.box->window()) || b.box->isReadOnly())
      continue;
    const bool power = b.role.role == NumberRole::PowerOfTen;
    const auto& halves = power
                             ? std::vector<Half>(std::begin(kPowerHalves), std::end(kPowerHalves))
                             : std::vector<Half>(std::begin(kOtherHalves), std::end(kOtherHalves));
    // The box's row, whichever box of it this is; a power beside its
    // mantissa, 1.8, so that its leading number makes a constant and a pK.
    std::vector<TextBox*> row{b.box, b.power, b.pK};
    TextBox* mantissa = nullptr;
    TextBox* rowPk = nullptr;
    for (const RoleBox& m : boxes)
      if (m.power == b.box || m.pK == b.box) {
        row = {m.box, m.power, m.pK};
        if (power) mantissa = m.box, rowPk = m.pK;
      }
    for (const Half& half : halves) {
      const QString text = QString::fromUtf8(half.text);
      const std::string trace =
          where + " " + b.box->objectName().toStdString() + " \"" + half.text + "\"";
      // What the leading number alone works out beside the box, and what
      // is left when the box is emptied after it (or holds 0, for a sign or
      // a point alone): the model of a text that is no number yet, which
      // the tab reads as an empty box.
      emptyRow(row);
      if (mantissa != nullptr) typeAsKeyboard(mantissa, QStringLiteral("1.8"));
      const auto before = shownBeside(page, b.box);
      typeAsKeyboard(b.box, QString::fromUtf8(half.leading));
      const auto ofLeading = shownBeside(page, b.box);
      emptyRow(row);
      if (mantissa != nullptr) typeAsKeyboard(mantissa, QStringLiteral("1.8"));
      const bool asZero = signOrPointAlone(half);
      if (asZero) typeAsKeyboard(b.box, QStringLiteral("0"));
      const auto ofModel = shownBeside(page, b.box);
      emptyRow(row);
      if (mantissa != nullptr) typeAsKeyboard(mantissa, QStringLiteral("1.8"));
      typeAsKeyboard(b.box, text);
      const auto clear = [&row] {
        for (TextBox* box : row)
          if (box != nullptr) box->setText(QString());
      };
      if (b.box->text() != text) {  // the filter or a move on took it elsewhere
        clear();
        continue;
      }
      ++checked;
      const auto ofHalf = shownBeside(page, b.box);
      for (const auto& [other, shown] : ofHalf) {
        if (ofLeading.at(other) != before.at(other)) ++followed;
        // A box that shows the same text (a copy of it elsewhere on the
        // page) and the pK a power left half typed empties stand apart.
        if (shown == text || (power && !asZero && other == rowPk)) continue;
        EXPECT_EQ(shown, ofModel.at(other))
            << trace << ": " << other->objectName().toStdString() << " for \"" << half.leading
            << "\" shows \"" << ofLeading.at(other).toStdString()
            << (asZero ? "\", as 0 \"" : "\", emptied \"") << ofModel.at(other).toStdString()
            << '"';
      }
      if (rowPk != nullptr && !asZero) {
        EXPECT_TRUE(rowPk->text().isEmpty()) << trace << ": pK " << rowPk->text().toStdString();
      }
      // The command names the text and puts the caret in its box.
      t.app.messages().clear();
      command->click();
      ASSERT_FALSE(t.app.messages().empty()) << trace << ": computed";
      const QString said = t.app.messages().records().back().text;
      const bool italian = where.ends_with("ita");
      EXPECT_TRUE(said.contains(italian ? QStringLiteral("non è un numero finito: completalo")
                                        : QStringLiteral("is not a finished number: finish it")) &&
                  said.contains(u'"' + text + u'"'))
          << trace << ": " << said.toStdString();
      // In the box, or in a copy of it the page shows first.
      auto* focused = qobject_cast<QLineEdit*>(b.box->window()->focusWidget());
      EXPECT_TRUE(focused != nullptr && focused->text() == text) << trace;
      clear();
    }
  }
}

class UnfinishedText : public testing::TestWithParam<ionvestra::test::Tab> {};

TEST_P(UnfinishedText, IsNoNumberToWhatFollowsNorToTheCommand) {
  const ionvestra::test::Tab& tab = GetParam();
  TabDriver t(QString::fromLatin1(tab.form), tab.tab, "eng");
  const auto [window, page] = ionvestra::test::shownTab(t.app.window(tab.form));
  ASSERT_NE(window, nullptr);
  const std::vector<RoleBox> boxes = ionvestra::test::boxesOf(window, tab.form, page);
  auto* command = page->findChild<QAbstractButton*>(QLatin1String(kCommand.at(tab.tab)));
  ASSERT_NE(command, nullptr);
  // The Balance tab's amounts follow each other once a species weighs.
  if (tab.tab == 4) t.type("R1", "H2");
  int checked = 0, followed = 0;
  everyBoxHalfTyped(t, page, boxes, command,
                    std::string(tab.form) + " tab " + std::to_string(tab.tab), checked, followed);
  EXPECT_GT(checked, 5);
  // The boxes beside that the leading number would have changed.
  EXPECT_GT(followed, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTab, UnfinishedText, testing::ValuesIn(ionvestra::test::kTabs),
                         [](const auto& i) { return "tab" + std::to_string(i.param.tab); });

// The Balance tab's Calculator, opened as the user opens it: its amounts
// follow its boxes, and "Done" names a half-typed one, in Italian too.
TEST(UnfinishedTextInTheCalculator, IsNoNumberToItsAmountsNorToDone) {
  for (const char* language : {"eng", "ita"}) {
    TabDriver t(QStringLiteral("Form1"), 4, language);
    t.type("R1", "H2");
    t.app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
    QWidget* dialog = t.app.window(QStringLiteral("Form2"));
    ASSERT_TRUE(dialog->isVisible());
    const auto boxes = ionvestra::test::boxesOf(dialog, "Form2", nullptr);
    auto* done = dialog->findChild<QAbstractButton*>(QStringLiteral("Command1"));
    ASSERT_NE(done, nullptr);
    int checked = 0, followed = 0;
    everyBoxHalfTyped(t, dialog, boxes, done, std::string("Form2 ") + language, checked, followed);
    EXPECT_GT(checked, 5);
    EXPECT_TRUE(dialog->isVisible());
  }
}

}  // namespace
