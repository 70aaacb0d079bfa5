// Every dialog opens centred over the window it belongs to, whichever
// window was active a moment before: another program's, a box just
// answered, or none.
#include "app_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using ionvestra::test::AppDriver;

// A box seen while it was up: its kind and whether it stood centred over
// `over`, the window it belongs to.
struct SeenBox {
  std::string kind;
  QPoint centre;
};

// Runs `act`, answering every modal box that comes up meanwhile (Yes, OK)
// and noting where it stood.
std::vector<SeenBox> answering(const std::function<void()>& act) {
  std::vector<SeenBox> seen;
  QWidget* last = nullptr;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || box == last || !box->isVisible()) return;
    last = box;
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      seen.push_back({"message", message->frameGeometry().center()});
      QAbstractButton* yes = message->button(QMessageBox::Yes);
      (yes != nullptr ? yes : message->buttons().front())->click();
    } else if (auto* input = qobject_cast<QInputDialog*>(box)) {
      seen.push_back({"input", input->frameGeometry().center()});
      input->accept();
    }
  });
  timer.start();
  act();
  timer.stop();
  return seen;
}

// Another program's window, active before each box.
struct Elsewhere {
  QWidget window;
  Elsewhere() {
    window.setGeometry(1300, 800, 200, 120);
    window.show();
    activate();
  }
  void activate() {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
  }
};

constexpr int slack = 1;  // a pixel of rounding either way

void expectOver(const QPoint& centre, const QWidget* owner, const std::string& what) {
  const QPoint want = owner->frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - want.x()), slack) << what << " x " << centre.x() << " / "
                                                    << want.x();
  EXPECT_LE(std::abs(centre.y() - want.y()), slack) << what << " y " << centre.y() << " / "
                                                    << want.y();
}

// The windows stand in a corner, far from the screen's centre, where a
// box parented to no window would open.
TEST(DialogPlace, EveryBoxOverItsOwnWindow) {
  AppDriver app(true);
  app.start();
  QWidget* form1 = app.window("Form1");
  form1->move(20, 30);
  Elsewhere other;

  // A message of the Balance tab: nothing to balance.
  auto seen = answering([&] { app.click("Form1", "Command9"); });
  ASSERT_EQ(seen.size(), 1u);
  expectOver(seen[0].centre, form1, "message");

  // The brute-force question, then its input box, opened just as the
  // question closed, when no window is active.
  app.setText("Form1", "Text44", QStringLiteral("H2+O2=H2O"));
  app.click("Form1", "Command13");
  other.activate();
  seen = answering([&] { app.click("Form1", "Check1"); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, "message");
  expectOver(seen[0].centre, form1, "question");
  EXPECT_EQ(seen[1].kind, "input");
  expectOver(seen[1].centre, form1, "input");

  // The progress dialog, set up by Find Coefficients.
  other.activate();
  (void)answering([&] { app.click("Form1", "Command9"); });
  QWidget* progress = app.window("UserForm1");
  ASSERT_TRUE(progress->isVisible());
  expectOver(progress->frameGeometry().center(), form1, "progress");
  app.click("UserForm1", "Command1");

  // The Calculator takes the place of the window it hides.
  other.activate();
  app.dblClick("Form1", "Rmoli(0)");
  QWidget* calculator = app.window("Form2");
  ASSERT_TRUE(calculator->isVisible());
  expectOver(calculator->frameGeometry().center(), form1, "calculator");
  app.click("Form2", "Command1");

  // A message of another main window, over that window.
  (void)answering([&] { app.selectTab("Form1", 9); });
  QWidget* form4 = app.window("Form4");
  ASSERT_TRUE(form4->isVisible());
  form4->move(900, 500);
  other.activate();
  const auto clickOption = [&](const char* name) {
    QWidget* option = app.control("Form4", name);
    return answering([&] { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, 4)); });
  };
  seen = clickOption("ita");
  ASSERT_EQ(seen.size(), 1u);
  expectOver(seen[0].centre, form4, "language notice");
  (void)clickOption("eng");
}

}  // namespace
