#pragma once
// A box that takes a number: its text, its caret and its history, and
// every way a text comes into it, judged before the box shows it by the
// functions it is given (the gate's, number_gate.h). It knows no row, no
// role and no tab.

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/clicks.h"
#include "ui/box_history_keeper.h"
#include "ui/edit_history.h"
#include "ui/typed_key_judge.h"

namespace ionvestra::app {

// Text box. KeyPress gets the typed character's code and returns it,
// another code to replace it, or 0 to drop the key.
class TextBox : public QLineEdit, public TypedKeyJudge, public BoxHistoryKeeper {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  // What a typed key meets before it goes in, the filter of onKeyPress
  // among it, is the TypedKeyJudge's (takesTyped, movesOn,
  // explainsDroppedKey).
  std::function<int(int)> onKeyPress;
  std::function<void(int key, Qt::KeyboardModifiers)> onKeyUp;
  std::function<void(int key, Qt::KeyboardModifiers)> onKeyDown;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onGotFocus;
  // Runs once for every change the user makes to the text: a typed key, a
  // paste by keys or by the context menu, a drop, a cut, Delete or
  // Backspace over a selection, an undo. A paste or a drop releases no key
  // in the box, so what follows a change cannot wait for KeyUp. A text
  // written from code runs nothing here: a handler that rewrites its own
  // box, or a neighbour, does not set itself off again. Edit runs after
  // the box's Change handlers, as KeyUp does.
  std::function<void()> onEdit;
  // A write from code ends the box's history (see EditHistory::written),
  // even where the text written is the one shown (Clear over an empty
  // box): the line edit tells no change then.
  void setText(const QString& text);
  // Text set from code, caret to the end. Any other text set from code
  // puts the caret at its start, so that a box not being typed in shows
  // the sign and the first digits of what it holds.
  void setTextAtEnd(const QString& text);
  // Shows a text as wide as `widest` whole where the box, placed, is too
  // narrow for it: on a window shrunk to fit a small screen the line
  // edit's own blank of 2 pixels on either side does not shrink with the
  // box, so it shrinks here first, then the font as little as needed.
  void fitText(const QString& widest);
  // Writes a result that must read whole where the box has no room for
  // all its digits (a titrant volume of 0.00333333 mL): at the page's
  // font where it fits, else at the largest smaller one that holds it.
  void setTextWhole(const QString& text);
  // The width a text has inside the box: its contents less the line
  // edit's own blank of 2 pixels on either side.
  [[nodiscard]] int textRoom() const;
  // Whether a text, and the caret after it, fit inside the box at its
  // font: past that the box scrolls.
  [[nodiscard]] bool holdsWhole(const QString& text) const;
  // The width at which the box holds a text whole at its font.
  [[nodiscard]] int widthHolding(const QString& text) const;
  // True while a change the user made is being taken: from the moment
  // the line edit tells it until its Edit handler has run.
  [[nodiscard]] bool editing() const { return m_editing; }
  // True while that Edit handler runs.
  [[nodiscard]] bool inEdit() const { return m_inEdit; }
  // While editing(): the change is a character typed in the box (not a
  // paste by keys, a drop, an undo).
  [[nodiscard]] bool editTyped() const { return m_editTyped; }
  // While editing(): the change brought text from elsewhere, a paste or a
  // drop; not a typed key, an undo or a redo, nor a deletion.
  [[nodiscard]] bool editPasted() const { return m_editPasted; }
  // Asked before a text from elsewhere goes in (a paste by keys, by the
  // menu or by the middle button, a drop, an input method's text), with
  // the box's text before it and the place it goes to: the whole text the
  // box is to hold with it, or nullopt to refuse it, and the box, its
  // caret, its selection and its undo and redo history stay as they were,
  // as if it had never come. Unset, every text goes in as it came.
  std::function<std::optional<QString>(const QString& before, const QString& incoming, int at,
                                       int length)>
      readsIncoming;
  // Makes readsIncoming the gate of every change that brings text into
  // the box by a way it does not look at first (the line edit's own paste
  // or insert called from code): the line edit's validation, where every
  // edit meets, refuses what readsIncoming refuses, and the line edit
  // takes the change back before it is shown. Deletions, undo and redo
  // pass; a typed key is asked of takesTyped before the line edit has it.
  void gateEveryInsertion();
  // The most characters the box holds. A gated box reads a text from
  // elsewhere whole before it cuts anything: the line edit beneath, which
  // would cut an insertion from code to its room before any check could
  // read it ("5." and 40,000 zeros and "e-3" read as 5), has no room of
  // its own, and the box keeps it instead.
  [[nodiscard]] int maxLength() const { return m_room >= 0 ? m_room : QLineEdit::maxLength(); }
  void setMaxLength(int room);
  // While editing() a change that brought text (editPasted()): the box's
  // text as readsIncoming takes it with that text, or nullopt where it
  // refuses it. A text that came by a way the box checks on its way in
  // was taken so already, and the box's text is given as it is.
  [[nodiscard]] std::optional<QString> editAsRead() const;
  // While editing(): `text` takes the place of the user's change, as part
  // of it, so that one undo takes both back to the text before and one
  // redo brings `text` again. The box then holds `text` as a text written
  // from code: its Change handlers run, its Edit and key handlers do not.
  void replaceEdit(const QString& text);
  // While editing(): the user's change is taken back, the box holds the
  // text it had just before it, as a text written from code.
  void takeBackEdit();
  // Pastes as the box's own Paste does (Ctrl+V, Shift+Insert, Ctrl+Shift+
  // Insert and the edit menu come here), as an undo step of its own, the
  // text as readsIncoming takes it. A box that does not read its pastes
  // cuts one longer than the room left in it to that room: handed whole
  // to the toolkit, whose line edit cuts it again for every character it
  // keeps, 100 kB cost tens of milliseconds. A paste that readsIncoming
  // refuses changes nothing.
  void pasteFitting(QClipboard::Mode mode = QClipboard::Clipboard);
  [[nodiscard]] bool pasteNeedsFitting() const;
  // Where set, takes every text from elsewhere that comes into the box
  // in place of it (a paste by keys or by the menu, a drop, the middle
  // button): boxes that hold one value take it together. Whether it was
  // taken.
  std::function<bool(const QString& incoming, int at, int length)> putsIncoming;
  // While editing(): the text the change began from, and whether the text
  // it brought was read on its way in.
  [[nodiscard]] const QString& editBefore() const { return m_beforeEdit; }
  [[nodiscard]] bool editReadOnWay() const { return m_editRead; }
  // A text from elsewhere goes in as one write of the whole text, however
  // long (the line edit's own insertion keeps an entry a character, and
  // 32,767 of them cost a formula box more than all else a paste does).
  // Kept for the boxes that said so; every box does it now.
  void takeLongPastesWhole() {}

  // --- the box's history ----------------------------------------------------
  // Every change the user makes is a state of the box's history (keys
  // typed in a run one state, as a line edit groups them; a paste, a
  // drop, an insert from code, a cut each one); a write from code ends
  // it. Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the menu's Undo and Redo walk it,
  // and Edit runs for each state shown, as for a change. The line edit's
  // own history is not used. Its bookkeeping, and the history it shares
  // with its row, are the BoxHistoryKeeper's (canUndo, canRedo, history,
  // shareHistory).
  [[nodiscard]] bool isUndoAvailable() const { return canUndo(); }
  [[nodiscard]] bool isRedoAvailable() const { return canRedo(); }
  void undo();
  void redo();
  // A text from code with the caret (and selection) at `place`, its Change
  // handlers run: a state of a history shown. No Edit handler runs.
  void showText(const QString& text, std::optional<TextPlace> place);
  // As showText, then Edit runs as for the user's change.
  void showEdited(const QString& text, std::optional<TextPlace> place);
  // The caret and the other end of the selection.
  [[nodiscard]] TextPlace textPlace() const;
  void setTextPlace(TextPlace p);
  // Selects the whole text, the caret at its end, as Ctrl+A and the menu's
  // Select All do.
  void selectWhole();

 protected:
  [[nodiscard]] QPoint caretOnScreen() const override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  ClickAfterDoubleClick m_clicks;
  int m_room = -1;  // a gated box's room; the line edit's own otherwise
  QString m_userText;
  bool m_userChange = false;
  bool m_editing = false;
  bool m_inEdit = false;
  bool m_typing = false;     // a printable key is being taken
  bool m_restoring = false;  // an undo or a redo is being taken
  bool m_keepPlace = false;  // showText puts the caret itself
  // The user's change taken: it ends in the history.
  void settle();
  bool m_editTyped = false;  // the change being taken came by one
  bool m_editPasted = false;
  QString m_shown;       // the text as the last change left it
  QString m_beforeEdit;  // the text the user's change began from

  // The user's change undone without a word, `replacement` put in its
  // place when given, and the box's text then told as a write from code.
  void takeBackQuietly(const std::optional<QString>& replacement);
  // `incoming` as readsIncoming takes it, put at `at` over `length`
  // characters; nullopt where it is refused.
  [[nodiscard]] std::optional<QString> incomingAsRead(const QString& incoming, int at,
                                                      int length) const;
  // A text from elsewhere put in at `at` over `length` characters, as
  // readsIncoming takes it and cut to the room the box has, as an undo
  // step of its own; nothing where it is refused. Whether it was taken.
  bool putIncoming(const QString& incoming, int at, int length);
  bool m_putting = false;   // putIncoming is putting a text in
  bool m_quiet = false;     // the box puts back or rewrites its own text
  // Whether the line edit may take `after` in place of the text shown
  // (gateEveryInsertion).
  [[nodiscard]] bool gateAllows(const QString& after) const;
  friend class InsertionGate;
  // The caret and selection a drag found: the line edit moves the caret
  // under the mouse, and a refused drop puts them back.
  int m_dragCaret = 0, m_dragSelectionStart = -1, m_dragSelectionLength = 0;
  bool m_editRead = false;  // the change being taken came through putIncoming
  // An undo or a redo, told apart from a paste.
  void restore(bool undo);
  // `after` as one write, the caret at `caret`, as a paste.
  void putWhole(const QString& after, int caret);
};

}  // namespace ionvestra::app
