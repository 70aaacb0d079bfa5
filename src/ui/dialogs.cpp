/*
 * Sets up the program's dialogs as fixed-size windows, sized from twips and given a title and the
 * program's icon, with no close button among the window hints. load runs Form_Load once. The base
 * Form_Load centres the window on the screen, and UserForm1 adds its progress frame's title after
 * that. closeEvent refuses every close until closeByProgram has set its flag.
 */
#include "ui/dialogs.h"

#include "ui/pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace ionvestra::app {

DialogWindow::DialogWindow(TabHost& program, const char* name, int widthTwips, int heightTwips)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_program(program) {
  setObjectName(QString::fromUtf8(name));
  setWindowTitle(QStringLiteral("Ionvestra"));
  setWindowIcon(programIcon());
  setFixedSize(fromTwips(widthTwips), fromTwips(heightTwips));
}

void DialogWindow::load() {
  if (m_loaded) return;
  // The flag is set before Form_Load runs, so a load reached again from inside Form_Load does
  // nothing.
  m_loaded = true;
  Form_Load();
}

void DialogWindow::Form_Load() {
  centreOnScreen(*this);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // No close button: only the program's closing closes a dialog.
  if (m_closingByProgram)
    event->accept();
  else
    event->ignore();
}

void DialogWindow::closeByProgram() {
  m_closingByProgram = true;
  close();
}

Form2::Form2(TabHost& program) : DialogWindow(program, "Form2", 6000, 5000) {}

UserForm1::UserForm1(TabHost& program) : DialogWindow(program, "UserForm1", 4800, 2400) {
  FrameProgress = makeFrame(this, "FrameProgress", {}, {120, 120, 4560, 2160});
}

void UserForm1::Form_Load() {
  DialogWindow::Form_Load();
  FrameProgress->setTitle(QStringLiteral("Brute Force Attack"));
}

}  // namespace ionvestra::app
