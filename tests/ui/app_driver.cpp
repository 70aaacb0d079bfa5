/*
 * Drives the program's Qt windows from tests through their real widgets. Each AppDriver owns a
 * temporary directory: writeFile can put files there before start builds the Program on it, and
 * the destructor deletes the directory. Every action finds its widget through control() by form
 * and object name; a missing widget is reported as a test failure and the action does nothing.
 * Actions send real or synthesized input (clicks, key events, clipboard pastes, drops,
 * input-method commits) so the program's own handlers run, while setText writes the text directly.
 * TabDriver writes an optional language file and other files, starts the program, then selects a
 * tab, in that order.
 */
#include "app_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <fstream>
#include <sstream>

#include "app/forms.h"
#include "ui/controls.h"

namespace ionvestra::test {

namespace {
// Numbers each driver in the process so two drivers never share a directory; the pid in the name
// keeps test processes apart.
std::atomic<int> counter{0};
}

AppDriver::AppDriver(bool realBoxes) : m_realBoxes(realBoxes) {
  // For example, the third driver of process 4120 gets "ionvestra-ui-4120-2".
  m_dir = std::filesystem::temp_directory_path() /
          ("ionvestra-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears anything left by an earlier process that had the same pid, so every driver starts from
  // an empty directory.
  std::filesystem::remove_all(m_dir);
  std::filesystem::create_directories(m_dir);
}

AppDriver::~AppDriver() {
  // The program is closed and destroyed before its directory is removed. The error_code overload
  // keeps a failed removal from throwing out of the destructor.
  if (m_program && !m_program->closed()) m_program->closeProgram();
  m_program.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

void AppDriver::writeFile(const std::string& name, const std::string& bytes) {
  // The temporary stream truncates any existing file and is flushed and closed at the end of this
  // statement.
  std::ofstream(m_dir / name, std::ios::binary) << bytes;
}

std::string AppDriver::readFile(const std::string& name) const {
  // A file that does not exist reads as an empty string.
  std::ifstream in(m_dir / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool AppDriver::fileExists(const std::string& name) const {
  return std::filesystem::exists(m_dir / name);
}

void AppDriver::start() {
  // Unless real boxes are asked for, the program gets m_messages, which tests read back through
  // messages().
  m_program = std::make_unique<app::Program>(
      app::Program::Options{m_dir, m_realBoxes ? nullptr : &m_messages});
  m_program->start();
}

QWidget* AppDriver::window(const QString& form) {
  return m_program->window(form);
}

QWidget* AppDriver::control(const QString& form, const QString& name) {
  QWidget* w = window(form);
  if (w == nullptr) {
    ADD_FAILURE() << "no window " << form.toStdString();
    return nullptr;
  }
  // The form itself may be the named control, as when a test reads a window's own caption.
  if (w->objectName() == name) return w;
  auto* c = w->findChild<QWidget*>(name);
  if (c == nullptr)
    ADD_FAILURE() << "no control " << name.toStdString() << " on " << form.toStdString();
  return c;
}

void AppDriver::click(const QString& form, const QString& name) {
  QWidget* c = control(form, name);
  if (c == nullptr) return;
  // Buttons are clicked through click(), which emits their clicked and toggled signals without a
  // mouse position.
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    b->click();
    return;
  }
  // A multi-line box takes its clicks on its viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(c)) c = area->viewport();
  QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
}

void AppDriver::type(const QString& form, const QString& name, const QString& text) {
  QWidget* c = control(form, name);
  if (c == nullptr) return;
  // Moving the cursor to the end makes typed text append instead of landing wherever the cursor
  // stood.
  if (auto* box = qobject_cast<QLineEdit*>(c))
    box->setCursorPosition(static_cast<int>(box->text().size()));
  QTest::keyClicks(c, text);
}

void AppDriver::key(const QString& form, const QString& name, int qtKey,
                    Qt::KeyboardModifiers modifiers) {
  QWidget* c = control(form, name);
  if (c == nullptr) return;
  // Ctrl and a letter arrive with a control character as their text, as a
  // real keyboard sends them (Ctrl+A is "\x01"); QTest would send the
  // letter itself, which a box's key filter then drops.
  if ((modifiers & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    // Key_A to Key_Z are consecutive codes, so Ctrl+C yields character 3.
    const QString text(QChar(qtKey - Qt::Key_A + 1));
    QTest::sendKeyEvent(QTest::Press, c, static_cast<Qt::Key>(qtKey), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, c, static_cast<Qt::Key>(qtKey), text, modifiers);
    return;
  }
  QTest::keyClick(c, static_cast<Qt::Key>(qtKey), modifiers);
}

void sendCharacter(QWidget* at, QChar c) {
  // An ASCII character uses its uppercase code as the key ('a' gives Qt::Key_A). Any other
  // character goes with Key_unknown and travels only as the event text.
  const auto key =
      c.unicode() < 0x80 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Press, at, key, QString(c), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, at, key, QString(c), Qt::NoModifier);
}

void typeAsKeyboard(QLineEdit* box, const QString& text) {
  box->window()->activateWindow();
  box->setFocus();
  for (const QChar c : text) {
    // Each character goes to whichever box holds focus at that moment, so a box that moves focus
    // after a key passes the next keys on to the new box.
    auto* at = qobject_cast<QLineEdit*>(box->window()->focusWidget());
    sendCharacter(at != nullptr ? at : box, c);
  }
}

void pasteByKeys(QLineEdit* box, const QString& text) {
  box->setCursorPosition(static_cast<int>(box->text().size()));
  QGuiApplication::clipboard()->setText(text);
  // Control is pressed on its own before V, as a keyboard sends it.
  QTest::keyPress(box, Qt::Key_Control);
  QTest::keyPress(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyRelease(box, Qt::Key_V, Qt::ControlModifier);
}

bool triggerMenuAction(QLineEdit* box, const char* objectName, const char* caption) {
  // Opens the box's context menu at a point just inside its top-left corner, then takes the last
  // QMenu child as the one just opened.
  QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(box, &open);
  const QList<QMenu*> menus = box->findChildren<QMenu*>();
  if (menus.isEmpty()) {
    ADD_FAILURE() << "the box opened no menu";
    return false;
  }
  QMenu* menu = menus.back();
  QAction* found = nullptr;
  // Matches by object name, or by caption translated in the QLineEdit context with any shortcut
  // after the tab removed ("Paste\tCtrl+V" compares as "Paste"). The last match wins.
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String(objectName) ||
        action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", caption))
      found = action;
  if (found == nullptr) ADD_FAILURE() << caption << " is not in the menu";
  const bool enabled = found != nullptr && found->isEnabled();
  if (enabled) found->trigger();
  menu->close();
  // Runs pending deferred deletes so a closed menu that deletes itself is gone before a later call
  // searches the box's children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return enabled;
}

void AppDriver::paste(const QString& form, const QString& name, const QString& text, bool replace) {
  auto* box = qobject_cast<QLineEdit*>(control(form, name));
  if (box == nullptr) {
    ADD_FAILURE() << name.toStdString() << " is not a text box";
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  // Selecting everything first makes the paste replace the text instead of inserting at the
  // cursor.
  if (replace) box->selectAll();
  // What the context menu's Paste runs.
  if (auto* own = qobject_cast<ionvestra::app::TextBox*>(box))
    own->pasteFitting();
  else
    box->paste();
}

void AppDriver::drop(const QString& form, const QString& name, const QString& text) {
  auto* box = qobject_cast<QLineEdit*>(control(form, name));
  if (box == nullptr) {
    ADD_FAILURE() << name.toStdString() << " is not a text box";
    return;
  }
  QMimeData data;
  data.setText(text);
  // Two pixels from the right edge, past the last character, so the dropped text lands at the end.
  const QPointF at(box->width() - 2, box->height() / 2.0);  // after the last character
  // The enter event comes before the drop, as it does in a real drag.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &drop);
}

void AppDriver::commit(const QString& form, const QString& name, const QString& text) {
  // Delivers the text as an input method commits composed text, with no key events.
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(control(form, name), &commit);
}

void AppDriver::setText(const QString& form, const QString& name, const QString& text) {
  QWidget* c = control(form, name);
  if (auto* box = qobject_cast<QLineEdit*>(c))
    box->setText(text);
  else if (auto* multi = qobject_cast<QTextEdit*>(c))
    multi->setPlainText(text);
  else
    ADD_FAILURE() << name.toStdString() << " is not a text box";
}

void AppDriver::pick(const QString& form, const QString& name, int index) {
  auto* list = qobject_cast<QComboBox*>(control(form, name));
  if (list == nullptr) {
    ADD_FAILURE() << name.toStdString() << " is not a list";
    return;
  }
  list->setCurrentIndex(index);
  // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only for user
  // choices, so it is emitted here by hand.
  emit list->activated(index);
}

void AppDriver::dblClick(const QString& form, const QString& name) {
  QWidget* c = control(form, name);
  if (c == nullptr) return;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(c)) c = area->viewport();
  // What a real double click delivers: press, release, then the second
  // press as a double-click event, then its release. QTest's own double
  // click sends the double-click event alone.
  const QPoint at = c->rect().center();
  QTest::mouseClick(c, Qt::LeftButton, {}, at);
  QTest::mouseDClick(c, Qt::LeftButton, {}, at);
  QTest::mouseRelease(c, Qt::LeftButton, {}, at);
}

QString AppDriver::text(const QString& form, const QString& name) {
  QWidget* c = control(form, name);
  if (auto* box = qobject_cast<QLineEdit*>(c)) return box->text();
  if (auto* multi = qobject_cast<QTextEdit*>(c)) return multi->toPlainText();
  if (auto* label = qobject_cast<QLabel*>(c)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(c)) return button->text();
  if (auto* list = qobject_cast<QComboBox*>(c)) return list->currentText();
  if (auto* frame = qobject_cast<QGroupBox*>(c)) return frame->title();
  // Any other kind of widget, or a missing one, reads as an empty string.
  return {};
}

bool AppDriver::visible(const QString& form, const QString& name) {
  QWidget* c = control(form, name);
  // Checks both that the control is visible within its window and that the window itself is shown.
  return c != nullptr && c->isVisibleTo(c->window()) && c->window()->isVisible();
}

void AppDriver::selectTab(const QString& form, int tab) {
  auto* w = qobject_cast<app::MainWindow*>(window(form));
  // The tab is chosen by clicking its header, so the tab strip's own click handling runs.
  if (w != nullptr) w->SSTab1->header(tab)->click();
}

void AppDriver::mouseMoveOverTabs(const QString& form) {
  auto* w = qobject_cast<app::MainWindow*>(window(form));
  if (w == nullptr) return;
  // A real move over the strip's own surface (an empty part of the page).
  QWidget* page = w->SSTab1->page(w->SSTab1->Tab());
  QPoint spot(-1, -1);
  // Scans from the bottom-right corner in 5-pixel steps for a point with no child widget. The
  // break ends the inner loop, and the outer condition stops once a spot is found.
  for (int y = page->height() - 2; y > 0 && spot.x() < 0; y -= 5)
    for (int x = page->width() - 2; x > 0; x -= 5)
      if (page->childAt(x, y) == nullptr) {
        spot = {x, y};
        break;
      }
  if (spot.x() < 0) {
    ADD_FAILURE() << "no free spot on the tab page";
    return;
  }
  QMouseEvent move(QEvent::MouseMove, spot, page->mapToGlobal(spot), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(page, &move);
}

void AppDriver::close(const QString& form) {
  if (QWidget* w = window(form)) w->close();
}

TabDriver::TabDriver(QString form, int tab, const char* language, Files files)
    : m_form(std::move(form)) {
  // The language goes in as a single line ending in CRLF, for example "ita\r\n".
  if (language != nullptr) app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
  for (const auto& [name, bytes] : files) app.writeFile(name, bytes);
  app.start();
  // The tab is selected on Form1 whatever form m_form names.
  app.selectTab(QStringLiteral("Form1"), tab);
}

bool TabDriver::selected(const QString& option) {
  auto* b = app.get<QAbstractButton>(m_form, option);
  return b != nullptr && b->isChecked();
}

}  // namespace ionvestra::test
