#pragma once
// Every message box of the program goes through this interface, so that
// tests record the texts and script the answers: a modal box would never
// return under the offscreen platform.

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ionvestra::app {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A box with the text and an OK button; the title is the program's name.
  virtual void message(const QString& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool question(const QString& text) = 0;
  // An input box with its own title; nullopt when the user cancels.
  virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                       const QString& defaultText) = 0;
};

// The real boxes: QMessageBox (no icon) / QInputDialog titled
// "Ionvestra", centred over the window they belong to, asked of `owner`
// as each box opens (the active window where no owner is given): the
// window active a moment before may be another box, just closed, or none,
// and a box parented to none opens at the screen's centre, far from the
// window that waits on it. Their buttons speak the program's language,
// asked by `italian` as each box opens: the toolkit words them in English
// only, and an Italian user would meet "Yes" under an Italian question.
class DialogMessageSink final : public MessageSink {
 public:
  explicit DialogMessageSink(std::function<bool()> italian = {},
                             std::function<QWidget*()> owner = {})
      : m_italian(std::move(italian)), m_owner(std::move(owner)) {}
  void message(const QString& text) override;
  bool question(const QString& text) override;
  std::optional<QString> input(const QString& prompt, const QString& title,
                               const QString& defaultText) override;

 private:
  [[nodiscard]] bool italian() const { return m_italian && m_italian(); }
  [[nodiscard]] QWidget* owner() const;
  std::function<bool()> m_italian;
  std::function<QWidget*()> m_owner;
};

// Records every box and answers from a script (Yes and the default text
// when the script is empty).
class RecordingMessageSink final : public MessageSink {
 public:
  enum class Kind { Message, Question, Input };
  struct Record {
    Kind kind;
    QString text;
    QString title;  // input boxes only; the others show the program's name
  };

  void message(const QString& text) override;
  bool question(const QString& text) override;
  std::optional<QString> input(const QString& prompt, const QString& title,
                               const QString& defaultText) override;

  void scriptQuestion(bool yes) { m_questionAnswers.push_back(yes); }
  void scriptInput(std::optional<QString> answer) { m_inputAnswers.push_back(std::move(answer)); }

  [[nodiscard]] const std::vector<Record>& records() const { return m_records; }
  // The texts of the OK boxes only, in order.
  [[nodiscard]] std::vector<QString> texts() const;
  [[nodiscard]] bool empty() const { return m_records.empty(); }
  void clear() { m_records.clear(); }

 private:
  std::vector<Record> m_records;
  std::deque<bool> m_questionAnswers;
  std::deque<std::optional<QString>> m_inputAnswers;
};

inline constexpr const char* programTitle = "Ionvestra";

}  // namespace ionvestra::app
