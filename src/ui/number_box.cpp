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

#include "ui/window_scale.h"

namespace ionvestra::app {

// --- TextBox ----------------------------------------------------------------

namespace {

// Whether `after` is `before` with one run of characters taken out:
// Backspace, Delete, a cut.
bool removesOnly(const QString& before, const QString& after) {
  const Difference d = difference(before, after);
  return d.removed > 0 && d.added == 0;
}
}  // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent),
      BoxHistoryKeeper(std::make_shared<EditHistory>(
          [this] { return EditHistory::Texts{text()}; },
          [this](const EditHistory::Texts& texts, int slot, TextPlace place) {
            showEdited(texts.front(), slot >= 0 ? std::optional(place) : std::nullopt);
          })) {
  // The line edit tells a user's change (textEdited) before textChanged;
  // what arrives without it was written from code. Edit itself waits for
  // textChanged, so that the change handlers have seen the new text first
  // (a formula box's molar mass is no longer the old formula's): it runs
  // once, after them, as KeyUp does.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!m_editing) changeBegins();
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
          if (!outer) settle();
        },
        Qt::SingleShotConnection);
  });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_shown = text;
    if (m_userChange && text == m_userText) {
      m_userChange = false;
      return;
    }
    // A write from code ends the history, unless it is part of a change
    // being taken or a state being shown.
    writtenFromCode();
    // A text written from code leaves the caret at its end, and a text
    // longer than the box then shows its tail: "-499.37" read "499.37".
    // Unless the user is at work in the box, it shows its start instead.
    // A state of a history shown keeps the caret it puts.
    if (!hasFocus() && !m_editing && !m_restoring && !m_keepPlace) setCursorPosition(0);
  });
  const auto moved = [this] { caretMoved(textPlace(), m_editing); };
  connect(this, &QLineEdit::cursorPositionChanged, this, moved);
  connect(this, &QLineEdit::selectionChanged, this, moved);
}

void TextBox::settle() { changeSettles(textPlace()); }

void TextBox::showText(const QString& text, std::optional<TextPlace> place) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (text != this->text()) QLineEdit::setText(text);
    if (place) setTextPlace(*place);
  }
  placeShown(textPlace());
  const QScopedValueRollback keep(m_keepPlace, place.has_value());
  emit textChanged(this->text());
}

void TextBox::showEdited(const QString& text, std::optional<TextPlace> place) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (text != this->text()) {
      const Difference d = difference(this->text(), text);
      QLineEdit::setText(text);
      // Where no caret is known, after the part that changed, as a line
      // edit's redo leaves it.
      if (!place) setCursorPosition(static_cast<int>(d.at + d.added));
    }
    if (place) setTextPlace(*place);
  }
  const QScopedValueRollback restoring(m_restoring, true);
  emit textEdited(this->text());
  emit textChanged(this->text());
  stateShown(textPlace());
}

void TextBox::setText(const QString& text) {
  // A text that changes is told by the line edit, and judged where it is
  // told: a tab's rule that rewrites the box as the user's change comes
  // in ("-" emptied) is part of that change, though the change has
  // settled by the time this write returns. Only the same text, which the
  // line edit does not tell, ends the history here.
  const bool same = text == this->text();
  QLineEdit::setText(text);
  if (same) writtenFromCode();
}

void TextBox::setTextAtEnd(const QString& text) {
  setText(text);
  setCursorPosition(static_cast<int>(this->text().size()));
}

// The user's change taken back quietly, the new text, when there is one,
// put in its place, the caret after the part of it that changed; the one
// change is then told as a write from code is. The history records the
// change as it ends, whatever its text.
void TextBox::takeBackQuietly(const std::optional<QString>& replacement) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (replacement) {
      const Difference d = difference(m_beforeEdit, *replacement);
      QLineEdit::setText(*replacement);
      setCursorPosition(static_cast<int>(d.at + d.added));
    } else {
      QLineEdit::setText(m_beforeEdit);
      setTextPlace(placeBefore());
    }
  }
  // What stands now is read already, or what was there before: a change
  // handler that reads the change finds nothing more to read.
  if (replacement)
    m_editRead = true;
  else
    m_editPasted = false;
  emit textChanged(text());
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
  if (!QLineEdit::isUndoAvailable()) return true;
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
  // One write of the whole text, however long: an insertion character by
  // character costs more, and keeps its own history the box does not use.
  putWhole(QString(before).replace(at, length, piece), at + static_cast<int>(piece.size()));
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

TextPlace TextBox::textPlace() const {
  const int caret = cursorPosition();
  if (!hasSelectedText()) return {caret, caret};
  const int start = selectionStart();
  return {caret, caret == start ? selectionEnd() : start};
}

void TextBox::setTextPlace(TextPlace p) {
  const int size = static_cast<int>(text().size());
  p.caret = std::clamp(p.caret, 0, size);
  p.anchor = std::clamp(p.anchor, 0, size);
  if (p.anchor == p.caret)
    setCursorPosition(p.caret);
  else
    setSelection(p.anchor, p.caret - p.anchor);
}

void TextBox::putWhole(const QString& after, int caret) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (after != text()) QLineEdit::setText(after);
    setCursorPosition(caret);
  }
  const QScopedValueRollback putting(m_putting, true);
  emit textEdited(text());
  emit textChanged(text());
}

void TextBox::restore(bool undo) {
  const QScopedValueRollback restoring(m_restoring, true);
  // The caret an undo or a redo leaves: keys typed there go on with the
  // state shown where its history says so.
  walk(undo);
}

void TextBox::undo() { restore(true); }

void TextBox::redo() { restore(false); }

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
    // The menu asks the line edit's own history, which the box does not use.
    if (is("edit-paste", "&Paste")) {
      run = [this] { pasteFitting(); };
    } else if (is("edit-undo", "&Undo")) {
      run = [this] { restore(true); };
      if (!isReadOnly()) action->setEnabled(canUndo());
    } else if (is("select-all", "Select All")) {
      run = [this] { selectWhole(); };
    } else if (is("edit-redo", "&Redo")) {
      run = [this] { restore(false); };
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

QPoint TextBox::caretOnScreen() const { return mapToGlobal(cursorRect().bottomLeft()); }

void TextBox::keyPressEvent(QKeyEvent* e) {
  // A reason shown for a key dropped lasts until the next key.
  forgetDroppedKey();
  if (onKeyDown) onKeyDown(e->key(), e->modifiers());
  if (e->matches(QKeySequence::SelectAll)) {
    selectWhole();
    e->accept();
    return;
  }
  const QScopedValueRollback typing(
      m_typing, e->text().size() == 1 && e->text().at(0).isPrint() &&
                    !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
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
    if (!isReadOnly()) restore(!redo);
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
  if (typed.size() == 1 && typed.at(0).isPrint()) {
    const auto judged = judgeKey(*this, maxLength(), typed.at(0), m_typing && !isReadOnly(),
                                 onKeyPress);
    if (!judged) {
      e->accept();
      return;
    }
    kept = *judged;
  }
  // What the key does, for the history: keys typed in a run, Backspaces
  // in a run and Deletes in a run make one state each.
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
  ChangeKind kind = ChangeKind::Whole;
  if (m_typing)
    kind = hasSelectedText() ? ChangeKind::TypedOverSelection : ChangeKind::Typed;
  else if (plain && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete))
    kind = hasSelectedText()               ? ChangeKind::SelectionDeleted
           : e->key() == Qt::Key_Backspace ? ChangeKind::Backspaced
                                           : ChangeKind::Deleted;
  else if (e->matches(QKeySequence::Cut) && hasSelectedText())
    kind = ChangeKind::SelectionDeleted;
  const int key = keyBegins(kind, textPlace());
  if (kept != 0 && kept != typed.at(0).unicode()) {
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), QString(QChar(kept)),
                       e->isAutoRepeat(), static_cast<ushort>(e->count()));
    QLineEdit::keyPressEvent(&replaced);
  } else {
    QLineEdit::keyPressEvent(e);
  }
  keyEnds(key);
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
  // Committed text goes on with the keys typed before it, as a line
  // edit's does.
  const int key = keyBegins(
      hasSelectedText() ? ChangeKind::TypedOverSelection : ChangeKind::Typed, textPlace());
  QLineEdit::inputMethodEvent(&taken);
  keyEnds(key);
  e->accept();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (onGotFocus) onGotFocus();
}

}  // namespace ionvestra::app
