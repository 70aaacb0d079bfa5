// Every box of every window that takes a number has one role, and the
// role table names no box that is not there.
#include <gtest/gtest.h>

#include <string_view>

#include <QApplication>
#include <QRegularExpression>
#include <map>
#include <set>
#include <string>

#include "app_driver.h"
#include "ui/number_box.h"
#include "ui/number_roles.h"

namespace {

using ionvestra::test::AppDriver;

// Each window, every tab of it shown once, so that every box is built.
std::map<std::string, const ionvestra::app::TextBox*> numberBoxes(AppDriver& app) {
  std::map<std::string, const ionvestra::app::TextBox*> found;
  for (int tab = 0; tab < 10; ++tab) app.selectTab(QStringLiteral("Form1"), tab);
  // The Balance tab's Calculator, opened as the user opens it.
  app.selectTab(QStringLiteral("Form1"), 4);
  app.type(QStringLiteral("Form1"), QStringLiteral("R1"), QStringLiteral("H2"));
  app.dblClick(QStringLiteral("Form1"), QStringLiteral("Rmoli(0)"));
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  for (const char* form : {"Form1", "Form2", "Form3", "Form4"}) {
    QWidget* window = app.window(QString::fromLatin1(form));
    if (window == nullptr) {
      ADD_FAILURE() << form << " is not there";
      continue;
    }
    for (const auto* box : window->findChildren<const ionvestra::app::TextBox*>()) {
      if (!box->readsIncoming) continue;  // a formula box, a result box
      const QString base = box->objectName().remove(index);
      found.emplace(std::string(form) + "/" + base.toStdString(), box);
    }
  }
  return found;
}

TEST(NumberRoles, EveryNumberBoxHasOneRoleAndTheTableNamesOnlyBoxesThatAre) {
  AppDriver app;
  app.start();
  app.messages().scriptQuestion(true);
  const auto boxes = numberBoxes(app);
  ASSERT_GT(boxes.size(), 50u);
  std::set<std::string> named;
  for (const auto& role : ionvestra::app::numberBoxRoles()) {
    const std::string key = std::string(role.window) + "/" + role.box;
    EXPECT_TRUE(named.insert(key).second) << key << " has more than one role";
    EXPECT_TRUE(boxes.contains(key)) << key << " is in the table, and no such box takes a number";
  }
  for (const auto& [key, box] : boxes) {
    EXPECT_TRUE(named.contains(key)) << key << " takes a number and has no role";
    EXPECT_TRUE(ionvestra::app::roleOf(box).has_value()) << key;
  }
}

// What the test expects a key set to let through: its own list, not the
// filter's code.
int expectedKey(ionvestra::app::KeySet keys, int code) {
  using ionvestra::app::KeySet;
  if (keys == KeySet::Any || code < 32 || (code >= '0' && code <= '9')) return code;
  if (code == '.' || code == ',') return '.';
  if (code == '-') return keys == KeySet::Signed || keys == KeySet::Exponent ||
                          keys == KeySet::Power ? code : 0;
  if (code == 'e') return keys == KeySet::Exponent || keys == KeySet::Power ? code : 0;
  // A power of ten in every writing: "1E-5", "10^(-5)", "+5", "x10-5",
  // "*10^-5".
  if (keys == KeySet::Power && std::string_view("E^()+xX*").find(static_cast<char>(code)) !=
                                   std::string_view::npos)
    return code;
  return 0;
}

// Every box the table names, each index of an array, has what its line
// says: its key set's filter (the tab's own where the line says so), the
// gate of every text that comes in, and, beside a mantissa, the row its
// line names, one value with it.
TEST(NumberRoles, EveryBoxHasTheKeysGateAndRowItsLineGives) {
  using ionvestra::app::KeySet;
  using ionvestra::app::TextBox;
  AppDriver app;
  app.start();
  app.messages().scriptQuestion(true);
  numberBoxes(app);  // every page built, the Calculator open
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  int rows = 0;
  for (const auto& role : ionvestra::app::numberBoxRoles()) {
    QWidget* window = app.window(QString::fromLatin1(role.window));
    ASSERT_NE(window, nullptr) << role.window;
    int found = 0;
    for (TextBox* box : window->findChildren<TextBox*>()) {
      if (QString(box->objectName()).remove(index) != QLatin1String(role.box)) continue;
      ++found;
      const std::string name = std::string(role.window) + "/" + box->objectName().toStdString();
      EXPECT_TRUE(box->readsIncoming && box->takesTyped) << name << " has no gate";
      if (role.keys == KeySet::Own) {
        EXPECT_TRUE(box->onKeyPress) << name << " has not its tab's own filter";
      } else {
        for (int code = 0; code < 128; ++code) {
          const int passed = box->onKeyPress ? box->onKeyPress(code) : code;
          EXPECT_EQ(passed, expectedKey(role.keys, code)) << name << " key " << code;
        }
      }
      if (role.row.power == nullptr) continue;
      const QString at = index.match(box->objectName()).captured();
      auto* power = window->findChild<TextBox*>(QLatin1String(role.row.power) + at);
      ASSERT_NE(power, nullptr) << name;
      TextBox* pK = role.row.pK != nullptr
                        ? window->findChild<TextBox*>(QLatin1String(role.row.pK) + at)
                        : nullptr;
      if (role.row.pK != nullptr) {
        ASSERT_NE(pK, nullptr) << name;
      }
      // A number with its power of ten, put into the mantissa, fills the
      // row: the power, and the pK of 2 x 10^-3.
      ASSERT_TRUE(box->putsIncoming) << name << " is in no row";
      box->clear();
      box->putsIncoming(QStringLiteral("2e-3"), 0, 0);
      EXPECT_EQ(box->text(), QStringLiteral("2")) << name;
      EXPECT_EQ(power->text().toInt(), -3) << name;
      if (pK != nullptr) {
        EXPECT_NEAR(pK->text().toDouble(), 2.699, 0.006)
            << name << " pK " << pK->text().toStdString();
      }
      ++rows;
    }
    EXPECT_GT(found, 0) << role.window << "/" << role.box;
  }
  EXPECT_GT(rows, 30);
}

}  // namespace
