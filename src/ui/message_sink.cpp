#include "ui/message_sink.h"

#include "ui/standard_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace ionvestra::app {

namespace {

// The program's boxes show their text and buttons only: no icon.
int showBox(const QString& text, QMessageBox::StandardButtons buttons, bool italian) {
  QMessageBox box(QMessageBox::NoIcon, programTitle, text, buttons, QApplication::activeWindow());
  for (QAbstractButton* button : box.buttons())
    button->setText(standardButtonText(box.standardButton(button), italian));
  return box.exec();
}

}  // namespace

void DialogMessageSink::message(const QString& text) {
  showBox(text, QMessageBox::Ok, italian());
}

bool DialogMessageSink::question(const QString& text) {
  return showBox(text, QMessageBox::Yes | QMessageBox::No, italian()) == QMessageBox::Yes;
}

std::optional<QString> DialogMessageSink::input(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextValue(defaultText);
  box.setOkButtonText(standardButtonText(QMessageBox::Ok, italian()));
  box.setCancelButtonText(standardButtonText(QMessageBox::Cancel, italian()));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue();
}

void RecordingMessageSink::message(const QString& text) {
  m_records.push_back({Kind::Message, text, {}});
}

bool RecordingMessageSink::question(const QString& text) {
  m_records.push_back({Kind::Question, text, {}});
  if (m_questionAnswers.empty()) return true;
  const bool answer = m_questionAnswers.front();
  m_questionAnswers.pop_front();
  return answer;
}

std::optional<QString> RecordingMessageSink::input(const QString& prompt, const QString& title,
                                                   const QString& defaultText) {
  m_records.push_back({Kind::Input, prompt, title});
  std::optional<QString> answer(defaultText);
  if (!m_inputAnswers.empty()) {
    answer.swap(m_inputAnswers.front());
    m_inputAnswers.pop_front();
  }
  return answer;
}

std::vector<QString> RecordingMessageSink::texts() const {
  std::vector<QString> out;
  for (const auto& r : m_records)
    if (r.kind == Kind::Message) out.push_back(r.text);
  return out;
}

}  // namespace ionvestra::app
