// The real message boxes: text and buttons only, no icon.
#include "ui/message_sink.h"

#include "app/program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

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

// The captions of the buttons of the box that is up, in the order they
// stand, sorted, without the "&" of a key letter; answered No or Cancel
// where the box has such a button, else by its one button.
std::vector<QString> captionsWhileShown(const std::function<void()>& open) {
  std::vector<QString> captions;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    auto* buttons = box->findChild<QDialogButtonBox*>();
    if (buttons == nullptr) return;
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : buttons->buttons()) {
      QString caption = b->text();
      captions.push_back(caption.remove(QLatin1Char('&')));
      const auto role = buttons->buttonRole(b);
      if (role == QDialogButtonBox::RejectRole || role == QDialogButtonBox::NoRole) chosen = b;
    }
    if (chosen == nullptr && !buttons->buttons().isEmpty()) chosen = buttons->buttons().front();
    if (chosen != nullptr) chosen->click();
  });
  open();
  std::sort(captions.begin(), captions.end());
  return captions;
}

enum class Box { Message, Question, Input };

struct ButtonCase {
  const char* name;
  bool italian;
  Box box;
  std::vector<QString> captions;  // sorted
};

const ButtonCase kButtonCases[] = {
    {"message_eng", false, Box::Message, {"OK"}},
    {"question_eng", false, Box::Question, {"No", "Yes"}},
    {"input_eng", false, Box::Input, {"Cancel", "OK"}},
    {"message_ita", true, Box::Message, {"OK"}},
    {"question_ita", true, Box::Question, {"No", QStringLiteral("S\u00ec")}},
    {"input_ita", true, Box::Input, {"Annulla", "OK"}},
};

void open(ionvestra::app::MessageSink& sink, Box box) {
  switch (box) {
    case Box::Message:
      sink.message(QStringLiteral("text"));
      break;
    case Box::Question:
      (void)sink.question(QStringLiteral("text?"));
      break;
    case Box::Input:
      (void)sink.input(QStringLiteral("prompt"), QStringLiteral("title"), QStringLiteral("5"));
      break;
  }
}

class ButtonCaptions : public testing::TestWithParam<ButtonCase> {};

// Every box's buttons in the language the sink is asked for as it opens.
TEST_P(ButtonCaptions, InTheProgramsLanguage) {
  const ButtonCase& c = GetParam();
  bool italian = !c.italian;
  DialogMessageSink sink([&] { return italian; });
  italian = c.italian;  // asked when the box opens, not when the sink is made
  const auto captions = captionsWhileShown([&] { open(sink, c.box); });
  EXPECT_EQ(captions, c.captions);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonCaptions, testing::ValuesIn(kButtonCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The program's own boxes follow its language flag: started in Italian
// from its settings file, its question says "Sì" and "No" and its input
// box "OK" and "Annulla".
TEST(DialogMessageSink, ProgramStartedInItalianAnswersInItalian) {
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ionvestra-buttons-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Ionvestra.ini", std::ios::binary) << "ita\r\n";
  {
    ionvestra::app::Program program(ionvestra::app::Program::Options{dir, nullptr});
    (void)program.form4();
    ASSERT_FALSE(program.english());
    EXPECT_EQ(captionsWhileShown([&] { open(program.messages(), Box::Question); }),
              (std::vector<QString>{"No", QStringLiteral("S\u00ec")}));
    EXPECT_EQ(captionsWhileShown([&] { open(program.messages(), Box::Input); }),
              (std::vector<QString>{"Annulla", "OK"}));
    program.closeProgram();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
