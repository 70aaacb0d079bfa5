#include "ui/number_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include "ui/boxes.h"

#include "ui/controls.h"

namespace ionvestra::app {

Difference difference(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before.at(head) == after.at(head)) ++head;
  qsizetype tail = 0;
  while (head + tail < shorter &&
         before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
    ++tail;
  return {head, before.size() - head - tail, after.size() - head - tail};
}

// --- TextBox ----------------------------------------------------------------

namespace {

// Whether `after` is `before` with one run of characters taken out:
// Backspace, Delete, a cut.
bool removesOnly(const QString& before, const QString& after) {
  const Difference d = difference(before, after);
  return d.removed > 0 && d.added == 0;
}
}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // The line edit tells a user's change (textEdited) before textChanged;
  // what arrives without it was written from code. Edit itself waits for
  // textChanged, so that the change handlers have seen the new text first
  // (a formula box's molar mass is no longer the old formula's): it runs
  // once, after them, as KeyUp does.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A change of the user's own, not an undo or a redo, ends every step
    // that a redo could have brought back.
    if (!m_restoring && m_writtenAt + 1 < m_written.size()) m_written.resize(m_writtenAt + 1);
    m_userText = text;
    m_userChange = true;
    m_editing = true;
    m_editTyped = m_typing;
    m_editPasted = !m_typing && !m_restoring && !removesOnly(m_shown, text);
    m_editRead = m_putting;
    m_beforeEdit = m_shown;
    connect(
        this, &QLineEdit::textChanged, this,
        [this] {
          // An Edit handler that undoes its own box (a refusal) runs a
          // change nested in this one; this one is still being taken.
          const bool outer = std::exchange(m_inEdit, true);
          if (onEdit) onEdit();
          m_inEdit = outer;
          m_editing = outer;
        },
        Qt::SingleShotConnection);
  });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_shown = text;
    if (m_userChange && text == m_userText) {
      m_userChange = false;
      return;
    }
    // A write from code wipes the line edit's history, and the written
    // steps go with it.
    m_written.clear();
    m_writtenAt = 0;
    // A text written from code leaves the caret at its end, and a text
    // longer than the box then shows its tail: "-499.37" read "499.37".
    // Unless the user is at work in the box, it shows its start instead.
    // (A move of the caret would also close the undo step that the
    // user's change and its rewrite share.) An undo or a redo taken whole
    // over a row is no such text: its caret is where it was, and a move
    // would part the typing after a redo from the typing it brought back.
    if (!hasFocus() && !m_editing && !m_restoring) setCursorPosition(0);
  });
}

void TextBox::setText(const QString& text) {
  m_written.clear();
  m_writtenAt = 0;
  QLineEdit::setText(text);
}

void TextBox::setTextAtEnd(const QString& text) {
  setText(text);
  setCursorPosition(static_cast<int>(this->text().size()));
}

// The line edit keeps its own undo history, which a write from code
// (setText) wipes. The user's change is undone quietly and the new text,
// when there is one, put in as an edit over the whole text, so the history
// holds one step from the text before to it; the quiet steps tell nobody,
// and the one change is then told as a write from code is.
void TextBox::takeBackQuietly(const std::optional<QString>& replacement) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (isUndoAvailable()) {
      undo();
    } else {
      // A change handler wrote the box from code and took the history.
      setText(m_beforeEdit);
    }
    // A typed comma joins the keys typed before it in one step, and undo
    // goes back to where the typing began: its rewrite joins that step, as
    // the comma did. Any other change goes back to the text it began from,
    // the earlier typing kept as a step of its own, should the line edit
    // have joined the two.
    if (!m_editTyped && text() != m_beforeEdit) {
      selectAll();
      insert(m_beforeEdit);
      separateNextChange();
    }
    if (replacement) replaceDifference(*replacement);
  }
  emit textChanged(text());
}

void TextBox::replaceDifference(const QString& replacement) {
  const Difference d = difference(text(), replacement);
  if (d.removed > 0)
    setSelection(static_cast<int>(d.at), static_cast<int>(d.removed));
  else
    setCursorPosition(static_cast<int>(d.at));
  insert(replacement.mid(d.at, d.added));
}

void TextBox::separateNextChange() {
  // Removing a selection starts a step by itself.
  if (hasSelectedText()) return;
  const QSignalBlocker quiet(this);
  if (text().isEmpty()) {
    // Clears nothing, and closes the step before.
    clear();
    return;
  }
  // A move of the caret closes it too.
  const int at = cursorPosition();
  setCursorPosition(at == 0 ? 1 : 0);
  setCursorPosition(at);
}

void TextBox::replaceEdit(const QString& text) { takeBackQuietly(text); }

void TextBox::takeBackEdit() { takeBackQuietly(std::nullopt); }

int TextBox::textRoom() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  constexpr int ownBlank = 2;  // the line edit's, on either side
  return r.marginsRemoved(textMargins()).width() - 2 * ownBlank;
}

namespace {
// The text and the caret's pixel after it: past that the box scrolls.
int widthNeeded(const QFont& f, const QString& text) {
  return static_cast<int>(std::lround(QFontMetricsF(f).horizontalAdvance(text))) + 1;
}
}  // namespace

bool TextBox::holdsWhole(const QString& text) const {
  return widthNeeded(font(), text) <= textRoom();
}

int TextBox::widthHolding(const QString& text) const {
  return width() + widthNeeded(font(), text) - textRoom();
}

void TextBox::fitText(const QString& widest) {
  if (holdsWhole(widest)) return;
  const int spare = 2 - static_cast<int>(std::lround(2 * windowScale()));
  if (spare > 0) setTextMargins(-spare, 0, -spare, 0);
  QFont f = font();
  while (widthNeeded(f, widest) > textRoom() && f.pointSizeF() > 2)
    f.setPointSizeF(f.pointSizeF() * 0.95);
  if (f != font()) setFont(f);
}

void TextBox::setTextWhole(const QString& text) {
  // A font with nothing of its own set inherits the page's again, so a
  // short text after a long one is back at the page's size.
  setFont(QFont());
  setText(text);
  fitText(text);
}

void fitPowerBox(TextBox* power) {
  const QFontMetricsF metrics(power->font());
  QChar widest = u'0';
  for (char16_t d = u'1'; d <= u'9'; ++d)
    if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = QChar(d);
  const QChar sign = metrics.horizontalAdvance(u'+') >= metrics.horizontalAdvance(u'-') ? u'+' : u'-';
  // Three digits: a pK of -308 writes "+308", one of 324 "-324". The box
  // keeps the font of the mantissa beside it, as a power set smaller
  // reads as another kind of number; where its width cannot hold the
  // text inside its own blank, it grows to the right, away from the "10"
  // it stands after.
  const int holding = power->widthHolding(QString(sign) + widest + widest + widest);
  if (holding > power->width()) power->resize(holding, power->height());
}

namespace {
// The characters a paste may add to a box: its length limit less what
// stays of its text, the selection being replaced.
qsizetype pasteRoom(const TextBox& box) {
  return box.maxLength() - (box.text().size() - box.selectedText().size());
}
}  // namespace

bool TextBox::pasteNeedsFitting() const {
  if (isReadOnly() || !inputMask().isEmpty()) return false;
  return QGuiApplication::clipboard()->text().size() > pasteRoom(*this);
}

std::optional<QString> TextBox::incomingAsRead(const QString& incoming, int at, int length) const {
  if (!readsIncoming || isReadOnly()) {
    const qsizetype room = std::max<qsizetype>(maxLength() - (text().size() - length), 0);
    return QString(text()).replace(at, length, incoming.left(room));
  }
  return readsIncoming(text(), incoming, at, length);
}

std::optional<QString> TextBox::editAsRead() const {
  if (m_editRead || !readsIncoming) return text();
  // Come by a way the box does not look at first (the toolkit's own
  // paste called from code): the text it brought is read now.
  const Difference d = difference(m_beforeEdit, text());
  return readsIncoming(m_beforeEdit, text().mid(d.at, d.added), static_cast<int>(d.at),
                       static_cast<int>(d.removed));
}

class InsertionGate final : public QValidator {
 public:
  explicit InsertionGate(TextBox* box) : QValidator(box), m_box(box) {}
  State validate(QString& input, int&) const override {
    return m_box->gateAllows(input) ? Acceptable : Invalid;
  }

 private:
  TextBox* m_box;
};

void TextBox::gateEveryInsertion() {
  if (dynamic_cast<const InsertionGate*>(validator()) == nullptr)
    setValidator(new InsertionGate(this));
  if (m_room < 0) {
    m_room = QLineEdit::maxLength();
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
  }
}

void TextBox::setMaxLength(int room) {
  if (m_room >= 0)
    m_room = room;
  else
    QLineEdit::setMaxLength(room);
}

bool TextBox::gateAllows(const QString& after) const {
  if (!readsIncoming || m_quiet || m_typing || m_restoring || m_putting || after == m_shown)
    return true;
  // A text written from code leaves no undo step: the line edit clears
  // its history first.
  if (!isUndoAvailable()) return true;
  const Difference d = difference(m_shown, after);
  if (d.added == 0) return true;  // a deletion brings nothing in
  // Refused, the line edit undoes the change it has just made and drops
  // it from its history, before anything shows it.
  return readsIncoming(m_shown, after.mid(d.at, d.added), static_cast<int>(d.at),
                       static_cast<int>(d.removed))
      .has_value();
}

bool TextBox::putIncoming(const QString& incoming, int at, int length) {
  if (isReadOnly()) return false;
  if (putsIncoming) return putsIncoming(incoming, at, length);
  const auto whole = incomingAsRead(incoming, at, length);
  if (!whole) return false;
  const QString before = text();
  // The text as it came where the box took it so; else the part of the
  // box's text that its reading changes, or, read as the box's own text,
  // the part it came over again: a paste over the same text is a change
  // still, that what follows a change runs on.
  QString piece = incoming;
  // Cut to the room left, it still goes where it was put: the part that
  // differs from the text before is no guide there, as a formula's
  // repeated groups match it further on ("SO4)3" pasted into "(SO4)3"),
  // and the caret would land thousands of characters away.
  const qsizetype kept = whole->size() - (before.size() - length);
  const auto keptFromStart = [&] {
    return kept >= 0 && kept < incoming.size() &&
           QStringView(*whole).left(at) == QStringView(before).left(at) &&
           QStringView(*whole).mid(at, kept) == QStringView(incoming).left(kept) &&
           QStringView(*whole).mid(at + kept) == QStringView(before).mid(at + length);
  };
  if (keptFromStart()) {
    piece = incoming.left(kept);
  } else if (QString(before).replace(at, length, incoming) != *whole) {
    const Difference d = difference(before, *whole);
    if (d.removed > 0 || d.added > 0) {
      at = static_cast<int>(d.at);
      length = static_cast<int>(d.removed);
      piece = whole->mid(d.at, d.added);
    } else {
      piece = before.mid(at, length);
    }
  }
  if (piece.isEmpty() && length == 0) return true;  // as the toolkit's paste of nothing
  // Past this, an insertion character by character costs more than a
  // write of the whole text.
  constexpr qsizetype longPiece = 4096;
  if (m_longPastes && piece.size() >= longPiece) {
    putWhole(QString(before).replace(at, length, piece), at + static_cast<int>(piece.size()));
    return true;
  }
  // The user's own selection is kept as it is: selected again, it would
  // have its caret at its end, where an undo then leaves it, though the
  // user selected it leftwards.
  const bool selected =
      hasSelectedText() && selectionStart() == at && selectedText().size() == length;
  if (length > 0 && !selected)
    setSelection(at, length);
  else if (length == 0)
    setCursorPosition(at);
  const QScopedValueRollback putting(m_putting, true);
  separateNextChange();
  if (piece.isEmpty())
    del();
  else
    insert(piece);
  // Nor do the keys typed next join it.
  separateNextChange();
  return true;
}

void TextBox::pasteFitting(QClipboard::Mode mode) {
  const QString clip = QGuiApplication::clipboard()->text(mode);
  if (hasSelectedText())
    putIncoming(clip, selectionStart(), static_cast<int>(selectedText().size()));
  else
    putIncoming(clip, std::min(cursorPosition(), static_cast<int>(text().size())), 0);
}

void TextBox::selectWhole() {
  // The same selection as the line edit's own Select All, which lays the
  // whole text out again on the way (it moves the caret as a key with
  // Shift does): thousands of characters shaped once more for nothing.
  setSelection(0, static_cast<int>(text().size()));
}

TextBox::Place TextBox::place() const {
  const int caret = cursorPosition();
  if (!hasSelectedText()) return {caret, caret};
  const int start = selectionStart();
  return {caret, caret == start ? selectionEnd() : start};
}

void TextBox::setPlace(Place p) {
  if (p.anchor == p.caret)
    setCursorPosition(p.caret);
  else
    setSelection(p.anchor, p.caret - p.anchor);
}

bool TextBox::canUndo() const {
  return isUndoAvailable() || (!m_written.empty() && m_writtenAt > 0);
}

bool TextBox::canRedo() const {
  return isRedoAvailable() || m_writtenAt + 1 < m_written.size();
}

void TextBox::putWhole(const QString& after, int caret) {
  // The line edit's own undo steps, which the write wipes, kept as written
  // ones with the places its undo leaves; its redo steps end here anyway.
  std::vector<WrittenStep> below{{text(), place(), std::nullopt}};
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    while (isUndoAvailable()) {
      undo();
      below.push_back({text(), place(), std::nullopt});
    }
    QLineEdit::setText(after);
    setCursorPosition(caret);
  }
  if (!m_written.empty() && m_written[m_writtenAt].text == below.back().text) {
    m_written.resize(m_writtenAt + 1);
    m_written.back().byUndo = below.back().byUndo;
    below.pop_back();
  } else {
    m_written.clear();
  }
  m_written.insert(m_written.end(), below.rbegin(), below.rend());
  m_written.push_back({after, Place{caret, caret}, Place{caret, caret}});
  m_writtenAt = m_written.size() - 1;
  const QScopedValueRollback putting(m_putting, true);
  emit textEdited(text());
  emit textChanged(text());
}

bool TextBox::restoreWritten(bool undo) {
  if (m_written.empty()) return false;
  if (undo ? isUndoAvailable() || m_writtenAt == 0
           : isRedoAvailable() || m_writtenAt + 1 >= m_written.size())
    return false;
  if (undo && isRedoAvailable()) {
    // The line edit's redo steps, which the write wipes, kept as written
    // ones above, with the places its redo and its undo leave.
    std::vector<WrittenStep> above;
    std::vector<Place> downward;
    {
      const QSignalBlocker quiet(this);
      const QScopedValueRollback own(m_quiet, true);
      while (isRedoAvailable()) {
        redo();
        above.push_back({text(), std::nullopt, place()});
      }
      while (isUndoAvailable()) {
        this->undo();
        downward.push_back(place());
      }
    }
    // Each undo lands on the state one below: the top's undo on the one
    // before it, the last on where the line edit's history starts.
    if (downward.size() == above.size()) {
      for (std::size_t k = 0; k + 1 < above.size(); ++k)
        above[above.size() - 2 - k].byUndo = downward[k];
      m_written[m_writtenAt].byUndo = downward.back();
    }
    m_written.resize(m_writtenAt + 1);
    m_written.insert(m_written.end(), above.begin(), above.end());
  }
  writeStep(undo ? m_writtenAt - 1 : m_writtenAt + 1, undo);
  return true;
}

void TextBox::writeStep(std::size_t index, bool undo) {
  const WrittenStep& step = m_written[index];
  Place p;
  if (const auto& known = undo ? step.byUndo : step.byRedo) {
    p = *known;
  } else {
    const Difference d = difference(text(), step.text);
    p.caret = p.anchor = static_cast<int>(d.at + d.added);
  }
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    QLineEdit::setText(step.text);
    setPlace(p);
  }
  m_writtenAt = index;
  emit textEdited(text());
  emit textChanged(text());
}

void TextBox::putStep(const QString& text) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    // The user's selection is not what goes out: only the part that
    // differs does, and where that is an insertion alone ("5." pasted over
    // the "5" of "-59") it joined the keys typed before, and one undo took
    // the typing away with it.
    deselect();
    separateNextChange();
    replaceDifference(text);
    separateNextChange();
  }
  // The caret stays after what came in, as a paste leaves it.
  const int caret = cursorPosition();
  emit textChanged(this->text());
  setCursorPosition(caret);
}

bool TextBox::restoreQuietly(bool undo, const QString& expected) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    const QScopedValueRollback restoring(m_restoring, true);
    if (undo ? isUndoAvailable() : isRedoAvailable()) undo ? this->undo() : redo();
  }
  if (text() == expected) {
    emit textChanged(text());
    return true;
  }
  setText(expected);
  return false;
}

void TextBox::restore(void (QLineEdit::*step)()) {
  const QScopedValueRollback restoring(m_restoring, true);
  const bool undo = step == static_cast<void (QLineEdit::*)()>(&QLineEdit::undo);
  if (restoresStep && restoresStep(undo)) return;
  if (restoreWritten(undo)) return;
  (this->*step)();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    // Named so from Qt 6.5; before, known by its caption, translated as
    // the menu's own.
    const auto is = [action](const char* name, const char* caption) {
      return action->objectName() == QLatin1String(name) ||
             action->text().section(QLatin1Char('\t'), 0, 0) ==
                 QCoreApplication::translate("QLineEdit", caption);
    };
    std::function<void()> run;
    // The menu asks the line edit's own history only, not the written steps.
    if (is("edit-paste", "&Paste")) {
      run = [this] { pasteFitting(); };
    } else if (is("edit-undo", "&Undo")) {
      run = [this] { restore(&QLineEdit::undo); };
      if (!isReadOnly()) action->setEnabled(canUndo());
    } else if (is("select-all", "Select All")) {
      run = [this] { selectWhole(); };
    } else if (is("edit-redo", "&Redo")) {
      run = [this] { restore(&QLineEdit::redo); };
      if (!isReadOnly()) action->setEnabled(canRedo());
    } else {
      continue;
    }
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, run);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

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

}  // namespace

void TextBox::tellDroppedKey(QChar typed, const QString& after, bool byFilter) {
  if (!explainsDroppedKey) return;
  m_hint = explainsDroppedKey(typed, after, byFilter);
  if (m_hint.isEmpty()) return;
  const QPoint caret = mapToGlobal(cursorRect().bottomLeft());
  QToolTip::showText(caret, m_hint, this, rect(), readingTime(m_hint));
  fitTipTo(this, caret);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  // A reason shown for a key dropped lasts until the next key.
  if (!m_hint.isEmpty()) {
    m_hint.clear();
    QToolTip::hideText();
  }
  if (onKeyDown) onKeyDown(e->key(), e->modifiers());
  if (e->matches(QKeySequence::SelectAll)) {
    selectWhole();
    e->accept();
    return;
  }
  const QScopedValueRollback typing(
      m_typing, e->text().size() == 1 && e->text().at(0).isPrint() &&
                    !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
  // Only a typed key: an undo or a redo next puts the caret right itself,
  // and a move here would part the typing it brings back from the next.
  if (m_typing && caretPastEnd()) setCursorPosition(static_cast<int>(text().size()));
  // A word the program wrote in place of a number ("uncalculable") is no
  // number to edit: a deletion takes it whole, not a letter of it.
  if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && takesTyped &&
      !isReadOnly() && !text().isEmpty() && !takesTyped(text()))
    selectAll();
  const QScopedValueRollback restoring(
      m_restoring, e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo));
  // Ctrl+Y redoes on every desktop, as Ctrl+Shift+Z does: some bind only
  // the one to the line edit's redo.
  const bool redo = e->matches(QKeySequence::Redo) ||
                    (e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier);
  if (redo || e->matches(QKeySequence::Undo)) {
    if (!isReadOnly()) restore(redo ? &QLineEdit::redo : &QLineEdit::undo);
    e->accept();
    return;
  }
  // Shift+Ctrl+Insert pastes the selection where the desktop has one (the
  // toolkit binds it on X11): read as every paste is, before it goes in.
  if (e->matches(QKeySequence::Paste)) {
    const bool selectionPaste = e->key() == Qt::Key_Insert &&
                                e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                QGuiApplication::clipboard()->supportsSelection();
    if (!isReadOnly()) pasteFitting(selectionPaste ? QClipboard::Selection : QClipboard::Clipboard);
    e->accept();
    return;
  }
  const QString typed = e->text();
  int kept = 0;
  if (onKeyPress && typed.size() == 1 && typed.at(0).isPrint()) {
    const int code = typed.at(0).unicode();
    kept = onKeyPress(code);
    if (kept == 0) {
      if (m_typing && !isReadOnly())
        tellDroppedKey(typed.at(0), withTyped(typed.at(0)).value_or(text()), true);
      e->accept();
      return;
    }
  }
  if (m_typing && !isReadOnly() && !typedKeyTaken(kept != 0 ? QChar(kept) : typed.at(0))) {
    const QChar key = kept != 0 ? QChar(kept) : typed.at(0);
    tellDroppedKey(key, withTyped(key).value_or(text()), false);
    e->accept();
    return;
  }
  if (kept != 0 && kept != typed.at(0).unicode()) {
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), QString(QChar(kept)),
                       e->isAutoRepeat(), static_cast<ushort>(e->count()));
    QLineEdit::keyPressEvent(&replaced);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

std::optional<QString> TextBox::withTyped(QChar typed) const {
  QString after = text();
  if (hasSelectedText())
    after.replace(selectionStart(), selectedText().size(), typed);
  else if (after.size() < maxLength())
    after.insert(cursorPosition(), typed);
  else
    return std::nullopt;
  return after;
}

bool TextBox::typedKeyTaken(QChar typed) const {
  if (!takesTyped) return true;
  const auto after = withTyped(typed);
  // A full box takes no more.
  return after && takesTyped(*after);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (onKeyUp && !e->isAutoRepeat()) onKeyUp(e->key(), e->modifiers());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  // The middle button pastes the selection where the desktop has one: it
  // is read as any paste is, before it goes in, not after.
  if (e->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    putIncoming(QGuiApplication::clipboard()->text(QClipboard::Selection), cursorPosition(), 0);
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (m_clicks.releaseClicks() && onClick) onClick();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) m_clicks.doubleClicked();
  if (onDblClick) onDblClick();
}

void TextBox::dragEnterEvent(QDragEnterEvent* e) {
  m_dragCaret = cursorPosition();
  m_dragSelectionStart = selectionStart();
  m_dragSelectionLength = static_cast<int>(selectedText().size());
  QLineEdit::dragEnterEvent(e);
}

void TextBox::dropEvent(QDropEvent* e) {
  // A drop from elsewhere goes in at its place, over no selection, as a
  // step of its own, as a paste does: the line edit would join it to the
  // typing before, where the caret stood at the drop's place.
  const QString dropped = e->mimeData()->text();
  if (e->source() != this && !dropped.isNull() && !isReadOnly()) {
    if (!putIncoming(dropped, cursorPositionAt(e->position().toPoint()), 0)) {
      if (m_dragSelectionStart >= 0)
        setSelection(m_dragSelectionStart, m_dragSelectionLength);
      else
        setCursorPosition(m_dragCaret);
      e->ignore();
      return;
    }
    e->acceptProposedAction();
    return;
  }
  QLineEdit::dropEvent(e);
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
  const QString committed = e->commitString();
  if (committed.isEmpty() || isReadOnly() || !readsIncoming) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  // An input method's text is read as a paste is, before it goes in:
  // refused, it is dropped with the composition it ends.
  int at = cursorPosition() + e->replacementStart();
  int length = e->replacementLength();
  if (hasSelectedText()) {
    at = selectionStart();
    length = static_cast<int>(selectedText().size());
  }
  const auto whole = incomingAsRead(committed, at, length);
  // A number with its power of ten, split over the boxes of a row: the
  // row takes it, as a paste.
  if (putsIncoming && e->preeditString().isEmpty() && whole && whole->contains(u'e')) {
    putIncoming(committed, at, length);
    e->accept();
    return;
  }
  QInputMethodEvent taken(e->preeditString(), e->attributes());
  if (whole && QString(text()).replace(at, length, committed) == *whole) {
    taken.setCommitString(committed, e->replacementStart(), e->replacementLength());
  } else if (whole) {
    // Read otherwise than it came ("1 234,5" as 1234.5): the commit puts
    // in the part of the text its reading changes, as one change.
    // The line edit takes out the selection first, the caret at its start.
    QString kept = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
      caret = selectionStart();
      kept.remove(caret, selectedText().size());
    }
    const Difference d = difference(kept, *whole);
    taken.setCommitString(whole->mid(d.at, d.added), static_cast<int>(d.at) - caret,
                          static_cast<int>(d.removed));
  }
  const QScopedValueRollback putting(m_putting, whole.has_value());
  QLineEdit::inputMethodEvent(&taken);
  e->accept();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (onGotFocus) onGotFocus();
}

void wireNumberBox(TextBox* box, std::function<void()> followUp) {
  refuseUnreadablePastes(box);
  box->onEdit = [box, followUp = std::move(followUp)] {
    // A text the program puts in by the line edit's own insert joined the
    // keys typed just before it in one undo step, and one undo took the
    // typing away with it: it is a step of its own, as a paste is. (An
    // undo or a redo the program calls leaves the text it undid waiting.)
    if (box->editPasted() && !box->editReadOnWay() && !box->isRedoAvailable())
      box->replaceEdit(box->text());
    if (!commasToPoints(box)) return;
    if (followUp) followUp();
  };
}

}  // namespace ionvestra::app
