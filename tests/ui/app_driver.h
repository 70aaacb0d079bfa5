#pragma once
// Starts the whole program in-process, in a fresh working directory, with
// every message box recorded, and drives its widgets by window and
// control name:
//
//   AppDriver app;                       // temp dir, no Ionvestra.ini yet
//   app.writeFile("Ionvestra.ini", "ita\r\n");
//   app.start();
//   app.click("Form1", "monop");
//   app.type("Form1", "Text1", "1");
//   EXPECT_EQ(app.text("Form1", "perc2(1)"), "1.33%");
//   EXPECT_TRUE(app.messages().empty());

#include "app/program.h"
#include "ui/message_sink.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>

namespace ionvestra::test {

// Pastes `text` at the end of a box as Ctrl+V does: the keys go down, the
// whole text goes in at once, and one key release follows.
void pasteByKeys(QLineEdit* box, const QString& text);

// One character as a keyboard sends it, whatever its script: QTest's own
// keyClicks sends Latin-1 alone.
void sendCharacter(QWidget* at, QChar c);

// Keys as a keyboard sends them, the focus put in `box` first, each key
// to the box that has the focus then: a mantissa's "e" moves the focus on
// to its power box, and the keys after it go there.
void typeAsKeyboard(QLineEdit* box, const QString& text);

// The box's context menu opened as the user opens it, and its action
// named `objectName` (or, before the toolkit named them, captioned
// `caption`, "&Paste") triggered where it is enabled. Whether it was.
bool triggerMenuAction(QLineEdit* box, const char* objectName, const char* caption);

// The shared refusal of a constant beyond a double's range, spelled out
// once for the tabs' tests, so that a change of its words shows.
inline constexpr const char* kOutOfRangeEn =
    "A constant is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). "
    "Check the constants entered!";
inline constexpr const char* kOutOfRangeIt =
    "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a "
    "1.7e308). Controlla le costanti inserite!";

// The message beside a result box left empty because no double holds its
// value, in the language of the settings line ("eng" or "ita").
inline QString resultOutOfRangeText(const std::string& language) {
  return QString::fromUtf8(
      language == "eng"
          ? "A result is out of the range this program can show (about 5.0e-324 to 1.7e308): "
            "its box is left empty."
          : "Un risultato è fuori dall'intervallo che il programma può mostrare (da circa "
            "5.0e-324 a 1.7e308): la sua casella resta vuota.");
}

class AppDriver {
 public:
  // With `realBoxes` the program shows its real message boxes, which a
  // test must answer while they are up; otherwise every box is recorded.
  explicit AppDriver(bool realBoxes = false);
  ~AppDriver();
  AppDriver(const AppDriver&) = delete;
  AppDriver& operator=(const AppDriver&) = delete;

  // Working-directory files, before or after start.
  void writeFile(const std::string& name, const std::string& bytes);
  [[nodiscard]] std::string readFile(const std::string& name) const;
  [[nodiscard]] bool fileExists(const std::string& name) const;
  [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

  void start();
  app::Program& program() { return *m_program; }
  app::RecordingMessageSink& messages() { return m_messages; }

  // A window by name (touches it, so it may set it up) and a control on it.
  QWidget* window(const QString& form);
  QWidget* control(const QString& form, const QString& name);
  template <class T>
  T* get(const QString& form, const QString& name) {
    return qobject_cast<T*>(control(form, name));
  }

  // Click a button, option, check box, or label/picture.
  void click(const QString& form, const QString& name);
  // Type into a box key by key, as a user would (KeyPress, Change, KeyUp).
  void type(const QString& form, const QString& name, const QString& text);
  // Press one key (Qt::Key) in a box, with Shift, Ctrl... held if given.
  void key(const QString& form, const QString& name, int qtKey,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The changes that release no key in the box: Paste from its context
  // menu (the clipboard's text at the caret, over a selection), and a text
  // dropped on it. A paste with `replace` first selects the whole text,
  // as Ctrl+A does.
  void paste(const QString& form, const QString& name, const QString& text, bool replace = false);
  void drop(const QString& form, const QString& name, const QString& text);
  // An input method's text committed in a box at its caret, over its selection.
  void commit(const QString& form, const QString& name, const QString& text);
  // Write a box's text from code (its Change runs, its key handlers don't).
  void setText(const QString& form, const QString& name, const QString& text);
  // Pick item `index` of a list as a user would.
  void pick(const QString& form, const QString& name, int index);
  // Press, release, double click, release, as the platform delivers them.
  void dblClick(const QString& form, const QString& name);
  // The text a control shows: box text, label caption, button caption,
  // list's current text.
  QString text(const QString& form, const QString& name);
  [[nodiscard]] bool visible(const QString& form, const QString& name);

  // Click a header of a window's tab strip / move the mouse over the strip.
  void selectTab(const QString& form, int tab);
  void mouseMoveOverTabs(const QString& form);
  // Close a window as the user would (close button).
  void close(const QString& form);

 private:
  std::filesystem::path m_dir;
  app::RecordingMessageSink m_messages;
  std::unique_ptr<app::Program> m_program;
  bool m_realBoxes = false;
};

// One tab of a started program, the fixture each tab's UI tests build on:
// the working-directory files (settings, data files) are written, the
// program starts, and the tab is chosen on Form1 as a user reaches it.
// The controls are then found by name on `form`, the window holding them.
class TabDriver {
 public:
  using Files = std::initializer_list<std::pair<const char*, const char*>>;
  // `language` is the settings line ("ita", "eng") or nullptr for none.
  TabDriver(QString form, int tab, const char* language = nullptr, Files files = {});

  void type(const QString& box, const QString& text) { app.type(m_form, box, text); }
  void set(const QString& box, const QString& text) { app.setText(m_form, box, text); }
  void paste(const QString& box, const QString& text, bool replace = false) {
    app.paste(m_form, box, text, replace);
  }
  void drop(const QString& box, const QString& text) { app.drop(m_form, box, text); }
  void key(const QString& box, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    app.key(m_form, box, qtKey, modifiers);
  }
  QString text(const QString& control) { return app.text(m_form, control); }
  void click(const QString& control) { app.click(m_form, control); }
  bool shown(const QString& control) { return app.visible(m_form, control); }
  bool selected(const QString& option);

  AppDriver app;

 private:
  QString m_form;
};

}  // namespace ionvestra::test
