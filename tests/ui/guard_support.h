#pragma once
// What the layout and value guards share: the program started in a
// language, its tabs and dialogs shown as a user shows them, a control's
// own pixels and ink, the places a frame and a closed list give their
// text, and the faults each guard lists.

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

#include "app/forms.h"
#include "app_driver.h"

namespace ionvestra::test {

// The window each tab stands on: Form1, Form3 or Form4.
inline constexpr int kOwner[10] = {1, 1, 3, 1, 1, 3, 3, 4, 4, 4};

// The program started with the language of Ionvestra.ini ("eng", "ita").
void startIn(AppDriver& app, const char* language);

// The tab shown from whichever window shows now, as a user clicks its header.
app::MainWindow* showTab(AppDriver& app, int tab);

// The window shows the tab; a failure where it does not.
bool showsTab(const app::MainWindow* window, int tab);

// Each help panel of the tab, hidden till now, shown over its page in turn.
void eachHelpPanel(app::MainWindow* window, int tab, const std::function<void(QTextEdit*)>& look);

// The two dialogs, opened from the Balance tab as a user opens them; each
// looked at while it shows, then closed.
void eachDialog(AppDriver& app, const std::function<void(QWidget*)>& look);

// A control let off one of a guard's rules, with the reason.
struct Excused {
  const char* window;
  const char* control;  // an array's name stands for all its controls
  const char* reason;
};

// A control of a guard's table of window and control names (an array's
// name stands for all its controls).
template <class Table>
bool listed(const Table& table, const QWidget* window, const QWidget* w) {
  for (const auto& e : table)
    if (window->objectName() == QLatin1String(e.window) &&
        (w->objectName() == QLatin1String(e.control) ||
         w->objectName().startsWith(QLatin1String(e.control) + QLatin1Char('('))))
      return true;
  return false;
}

// The control's own painting, without its background or children, on a
// transparent picture of the given pixel ratio.
QImage drawnAlone(QWidget* w, qreal ratio);

// Ink: what a caption draws of its text, not its frame or background;
// `faint` takes the letters' softened edges too.
bool ink(QRgb own, bool faint = false);

// The box of the faint ink within an area of a picture.
QRect inkIn(const QImage& own, const QRect& area);

// Where a frame draws its line, and its title, in its own pixels.
QRect frameLine(const QGroupBox* frame);
QRect frameTitle(const QGroupBox* frame);

// The tab's page a control stands on, or its window (a dialog).
const QWidget* pageOf(const QWidget* window, const QWidget* w);

// The room a closed list that is not editable gives its text: its label's area.
int listRoom(const QComboBox* list);

// A guard's faults printed, counted and expected to be none.
template <class Faults>
void expectNone(const Faults& faults, const char* language, const char* what) {
  for (const QString& f : faults) std::cout << f.toStdString() << '\n';
  std::cout << language << ": " << faults.size() << ' ' << what << '\n';
  EXPECT_TRUE(faults.empty());
}

// A guard's walk over windows: the faults it finds, each named with the
// walk's context, and the window's device pixels.
class WindowWalk {
 public:
  explicit WindowWalk(QString context) : m_context(std::move(context)) {}

  QStringList faults;

 protected:
  void fault(const QWidget* window, const QWidget* w, const QString& what);
  QRect deviceRect(const QWidget* window, const QWidget* w, const QRect& r) const;

  QString m_context;
  qreal m_ratio = 1;
};

}  // namespace ionvestra::test
