#pragma once
// What a key typed into a box meets before it goes in: whether it moves on
// to another box, the box's key filter, the judgement of the text it would
// make, and the reason shown at the box for a key dropped. The box
// (number_box.h) is one: it asks this at every key, and what judges is
// given it from above; nothing here keeps the box's history.

#include <QChar>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace ionvestra::app {

class TypedKeyJudge {
 public:
  virtual ~TypedKeyJudge() = default;
  // Asked before a typed character goes in, with the whole text the box
  // would then hold: false drops the key, and the box's text, caret,
  // selection and undo and redo history stay as they were. Asked after the
  // key filter, with the character it leaves. Unset, every key goes in.
  std::function<bool(const QString& after)> takesTyped;
  // Asked of a typed character before the key filter: true where the key
  // moves on to another box, as a date field moves on at its separator,
  // and this box takes it no further. Unset, no key moves on.
  std::function<bool(QChar typed)> movesOn;
  // Why a typed key is dropped, by the key filter (`byFilter`) or by
  // takesTyped, with the text the box would have held: shown at the box,
  // as a tip that the next key takes away. Unset, or empty, no word.
  std::function<QString(QChar typed, const QString& after, bool byFilter)> explainsDroppedKey;
  // The reason shown for the last key dropped, until the next key.
  [[nodiscard]] const QString& droppedKeyHint() const { return m_hint; }
 protected:
  // Where the box's caret stands on the screen: a dropped key's tip
  // stands there.
  [[nodiscard]] virtual QPoint caretOnScreen() const = 0;
  // The reason shown for the last key dropped goes at the next key.
  void forgetDroppedKey();
  // A printable key typed into `box`, which holds `room` characters at
  // most, met by `filter` (the box's KeyPress) where set: nullopt where it
  // goes no further (it moved on, or it was dropped and the reason
  // shown), else the code the filter made of it, 0 where none did. A key
  // that is not `typing` (with Control or Meta, or into a read-only box)
  // meets the filter alone.
  [[nodiscard]] std::optional<int> judgeKey(QLineEdit& box, int room, QChar key, bool typing,
                                            const std::function<int(int)>& filter);

 private:
  QString m_hint;
  void tellDroppedKey(QLineEdit& box, QChar typed, const QString& after, bool byFilter);
  // Whether a typed character, as the key filter leaves it, may go in where
  // the caret or the selection is (takesTyped).
  [[nodiscard]] bool typedKeyTaken(const QLineEdit& box, int room, QChar typed) const;
};

}  // namespace ionvestra::app
