/*
 * Shows the program's message, question and input boxes through `DialogMessageSink`, or records
 * them and answers from a script through `RecordingMessageSink`. For each dialog call, `owner()`
 * picks a parent, then `showBox` or a `QInputDialog` builds a modal box on the stack. A
 * `CentreOver` filter is attached to each box, and the call returns the box's answer.
 */
#include "ui/message_sink.h"

#include "ui/controls.h"
#include "ui/standard_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace ionvestra::app {

namespace {

// Centres a box over its window as it shows, and again as it takes its
// size while showing (a message box measures its text only then); once
// shown it stays where the user puts it.
class CentreOver final : public QObject {
 public:
  // Parented to the box, so the filter is destroyed with the stack-allocated box and needs no
  // delete of its own.
  CentreOver(QWidget& box, QWidget* owner) : QObject(&box), m_box(box), m_owner(owner) {
    box.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_box) return false;
    if (event->type() == QEvent::Show) {
      m_showing = true;
      // The zero-delay timer clears the flag only after the events queued with the show have run,
      // so resizes during showing recentre the box but a later move or resize by the user does
      // not.
      QTimer::singleShot(0, this, [this] { m_showing = false; });
      centreOver(m_box, m_owner);
    } else if (event->type() == QEvent::Resize && m_showing) {
      centreOver(m_box, m_owner);
    }
    return false;
  }

 private:
  QWidget& m_box;
  // A `QPointer`, so an owner window destroyed while the box is open reads as null rather than
  // dangling.
  QPointer<QWidget> m_owner;
  bool m_showing = false;
};

// The program's boxes show their text and buttons only: no icon.
int showBox(const QString& text, QMessageBox::StandardButtons buttons, bool italian,
            QWidget* owner) {
  QMessageBox box(QMessageBox::NoIcon, programTitle, text, buttons, owner);
  new CentreOver(box, owner);
  for (QAbstractButton* button : box.buttons())
    button->setText(standardButtonText(box.standardButton(button), italian));
  return box.exec();
}

}  // namespace

QWidget* DialogMessageSink::owner() const {
  // An unset callback, or one returning null, falls back to the active window.
  if (m_owner)
    if (QWidget* own = m_owner()) return own;
  return QApplication::activeWindow();
}

void DialogMessageSink::message(const QString& text) {
  showBox(text, QMessageBox::Ok, italian(), owner());
}

bool DialogMessageSink::question(const QString& text) {
  return showBox(text, QMessageBox::Yes | QMessageBox::No, italian(), owner()) ==
         QMessageBox::Yes;
}

std::optional<QString> DialogMessageSink::input(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
  QWidget* over = owner();
  QInputDialog box(over);
  new CentreOver(box, over);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(defaultText);
  box.setOkButtonText(standardButtonText(QMessageBox::Ok, italian()));
  box.setCancelButtonText(standardButtonText(QMessageBox::Cancel, italian()));
  // Cancel, Escape or closing the box all give nullopt, whatever text was typed.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

void RecordingMessageSink::message(const QString& text) {
  m_records.push_back({Kind::Message, text, {}});
}

bool RecordingMessageSink::question(const QString& text) {
  m_records.push_back({Kind::Question, text, {}});
  // With no scripted answers left, every question is answered Yes.
  if (m_questionAnswers.empty()) return true;
  const bool answer = m_questionAnswers.front();
  m_questionAnswers.pop_front();
  return answer;
}

std::optional<QString> RecordingMessageSink::input(const QString& prompt, const QString& title,
                                                   const QString& defaultText) {
  m_records.push_back({Kind::Input, prompt, title});
  // Without a scripted answer the default text is returned; a scripted nullopt stands for a
  // cancel.
  std::optional<QString> answer(defaultText);
  if (!m_inputAnswers.empty()) {
    answer.swap(m_inputAnswers.front());
    m_inputAnswers.pop_front();
  }
  return answer;
}

std::vector<QString> RecordingMessageSink::texts() const {
  std::vector<QString> out;
  // Questions and inputs are recorded too, but only message records are returned.
  for (const auto& r : m_records)
    if (r.kind == Kind::Message) out.push_back(r.text);
  return out;
}

}  // namespace ionvestra::app
