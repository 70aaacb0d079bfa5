// The real message boxes: text and buttons only, no icon.
#include "ui/message_sink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

using ionvestra::app::DialogMessageSink;

struct Shown {
  bool seen = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Opens a box through `open`, reads it while it is up, and answers with
// `answer`.
Shown whileShown(const std::function<void()>& open, QMessageBox::StandardButton answer) {
  Shown shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = {true, box->icon(), box->text(), box->standardButtons()};
    box->button(answer)->click();
  });
  open();
  return shown;
}

TEST(DialogMessageSink, OkBoxHasNoIcon) {
  DialogMessageSink sink;
  const Shown s = whileShown([&] { sink.message(QStringLiteral("Enter at least a Reactant")); },
                             QMessageBox::Ok);
  ASSERT_TRUE(s.seen);
  EXPECT_EQ(s.icon, QMessageBox::NoIcon);
  EXPECT_EQ(s.text, "Enter at least a Reactant");
  EXPECT_EQ(s.buttons, QMessageBox::Ok);
}

TEST(DialogMessageSink, YesNoBoxHasNoIcon) {
  DialogMessageSink sink;
  bool yes = true;
  const Shown s =
      whileShown([&] { yes = sink.question(QStringLiteral("Do you want try?")); }, QMessageBox::No);
  ASSERT_TRUE(s.seen);
  EXPECT_EQ(s.icon, QMessageBox::NoIcon);
  EXPECT_EQ(s.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_FALSE(yes);
}

}  // namespace
