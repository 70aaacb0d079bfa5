#pragma once
// The program as a whole: its five windows, set up at first touch, the
// start-up chain, the language flag and the closing chain.
//
// This is also the test entry point: a test constructs a Program with a
// working directory of its own and a RecordingMessageSink, calls start(),
// drives the windows by name and calls closeProgram(). See README.md.

#include "tables/reference_tables.h"
#include "ui/message_sink.h"
#include "ui/tab_host.h"

#include <QString>

#include <filesystem>
#include <memory>

class QWidget;

namespace ionvestra::app {

class Form1;
class Form3;
class Form4;
class Form2;
class UserForm1;
class MainWindow;
class StandardTexts;

class Program final : public TabHost {
 public:
  struct Options {
    // Where Ionvestra.ini and the data files are looked for: the current
    // directory of the running program.
    std::filesystem::path workDir = std::filesystem::current_path();
    // The message boxes; nullptr means the real dialogs.
    MessageSink* messages = nullptr;
  };

  explicit Program(Options options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Sets up Form1 (which sets up Form4 first) and shows it on "Balance".
  void start();
  [[nodiscard]] bool startupFinished() const { return m_started; }

  // Each accessor is a touch: a window not yet set up is set up first.
  Form1& form1();
  Form3& form3();
  Form4& form4();
  Form2& form2() override;
  UserForm1& userForm1() override;
  // The main window that holds tab 0..9.
  MainWindow& ownerOfTab(int tab);
  // A window by its name ("Form1" .. "Form4", "UserForm1"); touches it and
  // builds every page it has not built yet, so any control can be found.
  QWidget* window(const QString& name) override;
  // Whether a window has been set up, without touching it.
  [[nodiscard]] bool isSetUp(const QString& name) const;

  // The language flag: Form4's option "English" selected.
  [[nodiscard]] bool english() override;
  MessageSink& messages() override { return *m_messages; }
  // The shared reference tables: empty until Form4's set-up loads them.
  [[nodiscard]] const ReferenceTables& tables() const override { return m_tables; }
  [[nodiscard]] std::filesystem::path file(const char* name) const { return m_workDir / name; }

  // Start-up in Italian: the tab captions of every main window (Form3's
  // when it is set up later) and the dialogs, which are set up by it.
  void applyItalianCaptions();

  // Closing any main window ends here: Form4's unload writes the settings,
  // then Form1, Form2, Form3, Form4 and UserForm1 close in this order.
  // Runs once; a window never set up stays so.
  void closeProgram();
  [[nodiscard]] bool closed() const override { return m_closing; }

 private:
  friend class Form4;
  void loadReferenceTables();
  // The window a message box belongs to: the active window where it is
  // one of the program's own and shown; else the Calculator while it is
  // open (it hides Form1), else the main window shown.
  [[nodiscard]] QWidget* boxOwner() const;

  std::filesystem::path m_workDir;
  std::unique_ptr<DialogMessageSink> m_ownSink;
  MessageSink* m_messages = nullptr;
  std::unique_ptr<Form1> m_form1;
  std::unique_ptr<Form3> m_form3;
  std::unique_ptr<Form4> m_form4;
  std::unique_ptr<Form2> m_form2;
  std::unique_ptr<UserForm1> m_userForm1;
  // The toolkit's own texts (a box's edit menu) in the program's language.
  std::unique_ptr<StandardTexts> m_standardTexts;
  ReferenceTables m_tables;
  bool m_started = false;
  bool m_italianCaptions = false;
  bool m_closing = false;
};

}  // namespace ionvestra::app
