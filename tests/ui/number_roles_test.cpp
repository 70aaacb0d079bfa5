// Every box of every window that takes a number has one role, and the
// role table names no box that is not there.
#include <gtest/gtest.h>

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

}  // namespace
