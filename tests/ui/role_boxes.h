#pragma once
// Every number box of a tab as the role table lists it, found on the
// screen: the tests that go over every box (random edits, the same text
// typed and pasted) take their boxes from here.

#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "ui/controls.h"
#include "ui/number_roles.h"
#include "ui/sstab.h"

namespace ionvestra::test {

// Each tab as the user reaches it from the first window, and the window
// that then shows it.
struct Tab {
  int tab;
  const char* form;
};
inline constexpr Tab kTabs[] = {{0, "Form1"}, {1, "Form1"}, {2, "Form3"}, {3, "Form1"},
                                {4, "Form1"}, {5, "Form3"}, {6, "Form3"}, {7, "Form4"}};

// The window a driver opened on a tab, and the page of the tab it shows
// (both null where the window holds no tab strip).
struct ShownTab {
  app::MainWindow* window = nullptr;
  QWidget* page = nullptr;
};
inline ShownTab shownTab(QWidget* window) {
  auto* main = qobject_cast<app::MainWindow*>(window);
  if (main == nullptr) return {};
  return {main, main->SSTab1->page(main->SSTab1->Tab())};
}

// A box of the tab, with its line of the table, and the boxes its line
// names beside it as its row.
struct RoleBox {
  app::TextBox* box = nullptr;
  app::NumberBoxRole role;
  app::TextBox* power = nullptr;
  app::TextBox* pK = nullptr;
};

inline QString arrayBaseName(const QString& name) {
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  return QString(name).remove(index);
}
inline QString arrayIndexOf(const QString& name) {
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  return index.match(name).captured();
}

// Every box a line of the table names on `form`, each index of an array,
// that lies under `within` (the tab's page; the whole window where null).
inline std::vector<RoleBox> boxesOf(QWidget* window, const char* form, const QWidget* within) {
  std::vector<RoleBox> found;
  for (const app::NumberBoxRole& role : app::numberBoxRoles()) {
    if (std::string(role.window) != form) continue;
    for (app::TextBox* box : window->findChildren<app::TextBox*>()) {
      if (arrayBaseName(box->objectName()) != QLatin1String(role.box)) continue;
      if (within != nullptr && !within->isAncestorOf(box)) continue;
      RoleBox b{box, role};
      const auto partner = [&](const char* name) -> app::TextBox* {
        if (name == nullptr) return nullptr;
        return window->findChild<app::TextBox*>(QLatin1String(name) +
                                                arrayIndexOf(box->objectName()));
      };
      b.power = partner(role.row.power);
      b.pK = partner(role.row.pK);
      found.push_back(b);
    }
  }
  return found;
}

}  // namespace ionvestra::test
