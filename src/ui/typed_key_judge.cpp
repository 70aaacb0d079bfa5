#include "ui/typed_key_judge.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace ionvestra::app {

namespace {

// How long a reason stays up: as long as it takes to read, at about
// fifteen characters a second, five seconds at least.
int readingTime(const QString& text) {
  return std::max(5000, static_cast<int>(text.size() * 1000 / 15));
}

// The tip the toolkit shows: one label of its own, by its name.
QLabel* shownTip() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
      return qobject_cast<QLabel*>(w);
  return nullptr;
}

// The tip wrapped to the box's window, whole, under the box (over it
// where the screen ends below), inside the window and the screen: the
// toolkit sets a plain tip on one line, past both for a reason of thirty
// words.
void fitTipTo(const QWidget* box, QPoint caret) {
  QLabel* tip = shownTip();
  if (tip == nullptr) return;
  constexpr int margin = 4;
  QRect room = box->window()->geometry();
  if (const QScreen* screen = box->screen()) room &= screen->availableGeometry();
  room.adjust(margin, margin, -margin, -margin);
  tip->setWordWrap(false);
  const int oneLine = tip->sizeHint().width();
  const int width = std::max(1, std::min(oneLine, room.width()));
  tip->setWordWrap(true);
  const int wrapped = tip->heightForWidth(width);
  const int height = wrapped > 0 ? wrapped : tip->sizeHint().height();
  tip->resize(width, height);
  const QPoint top = box->mapToGlobal(QPoint(0, 0));
  int y = top.y() + box->height() + 2;
  if (y + height > room.bottom() + 1) y = std::max(room.top(), top.y() - height - 2);
  const int x = std::clamp(caret.x(), room.left(), std::max(room.left(), room.right() + 1 - width));
  tip->move(x, y);
}

// The text a typed character would make where the caret or the selection
// is; nullopt where the box is full.
std::optional<QString> withTyped(const QLineEdit& box, int room, QChar typed) {
  QString after = box.text();
  if (box.hasSelectedText())
    after.replace(box.selectionStart(), box.selectedText().size(), typed);
  else if (after.size() < room)
    after.insert(box.cursorPosition(), typed);
  else
    return std::nullopt;
  return after;
}

}  // namespace

void TypedKeyJudge::forgetDroppedKey() {
  if (!m_hint.isEmpty()) {
    m_hint.clear();
    QToolTip::hideText();
  }
}

std::optional<int> TypedKeyJudge::judgeKey(QLineEdit& box, int room, QChar key, bool typing,
                                           const std::function<int(int)>& filter) {
  if (typing && movesOn && movesOn(key)) return std::nullopt;
  int kept = 0;
  if (filter) {
    kept = filter(key.unicode());
    if (kept == 0) {
      if (typing) tellDroppedKey(box, key, withTyped(box, room, key).value_or(box.text()), true);
      return std::nullopt;
    }
  }
  const QChar put = kept != 0 ? QChar(kept) : key;
  if (typing && !typedKeyTaken(box, room, put)) {
    tellDroppedKey(box, put, withTyped(box, room, put).value_or(box.text()), false);
    return std::nullopt;
  }
  return kept;
}

bool TypedKeyJudge::typedKeyTaken(const QLineEdit& box, int room, QChar typed) const {
  if (!takesTyped) return true;
  const auto after = withTyped(box, room, typed);
  // A full box takes no more.
  return after && takesTyped(*after);
}

void TypedKeyJudge::tellDroppedKey(QLineEdit& box, QChar typed, const QString& after,
                                   bool byFilter) {
  if (!explainsDroppedKey) return;
  m_hint = explainsDroppedKey(typed, after, byFilter);
  if (m_hint.isEmpty()) return;
  const QPoint caret = caretOnScreen();
  QToolTip::showText(caret, m_hint, &box, box.rect(), readingTime(m_hint));
  fitTipTo(&box, caret);
}

}  // namespace ionvestra::app
