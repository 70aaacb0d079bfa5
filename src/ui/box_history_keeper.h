#pragma once
// How a box's changes become states of its history: where the caret stood
// before each, whether a key goes on with the state before it (keys typed
// in a run, as a line edit groups them), and the box's place in a history
// it may share with the boxes of its row. The box (number_box.h) is one:
// it tells this when a key comes, a change begins and ends, the caret
// moves or a state is shown; nothing here judges a key or a text.

#include <memory>
#include <optional>
#include <utility>

#include "ui/edit_history.h"

namespace ionvestra::app {

class BoxHistoryKeeper {
 public:
  [[nodiscard]] bool canUndo() const { return m_history->canUndo(); }
  [[nodiscard]] bool canRedo() const { return m_history->canRedo(); }
  // The history the box's changes go to: its own, or one it shares with
  // boxes that hold one value with it, at `slot` there. Whoever shares it
  // shows its states in every box.
  [[nodiscard]] const std::shared_ptr<EditHistory>& history() const { return m_history; }
  [[nodiscard]] int historySlot() const { return m_slot; }
  void shareHistory(std::shared_ptr<EditHistory> history, int slot);

 protected:
  explicit BoxHistoryKeeper(std::shared_ptr<EditHistory> own) : m_history(std::move(own)) {}
  ~BoxHistoryKeeper() = default;

  // A key comes that makes a change of `kind` where it makes one, the
  // caret at `place`: what it changes starts there. The token goes back
  // to keyEnds.
  [[nodiscard]] int keyBegins(ChangeKind kind, TextPlace place);
  // The key is taken: where it made a change, the caret that change left
  // may go on with the next key.
  void keyEnds(int token);
  // The user's change is told, the caret's signals still to come: its
  // state begins where the key that made it found the caret, or where the
  // caret last stood.
  void changeBegins();
  // The change is taken, the caret now at `place`: its state ends.
  void changeSettles(TextPlace place);
  // The caret or the selection moved, to `place`; outside a change, the
  // keys typed next begin a state of their own.
  void caretMoved(TextPlace place, bool inChange);
  // A text shown from code, the caret at `place`.
  void placeShown(TextPlace place) { m_place = place; }
  // A state of the history shown as the user's change, the caret at
  // `place`: keys typed next begin a state of their own.
  void stateShown(TextPlace place);
  // One state back (`undo`) or on, shown; keys typed at the caret it
  // leaves go on with it where its history says so.
  void walk(bool undo);
  // A write by the program ends the history (EditHistory::written).
  void writtenFromCode() { m_history->written(); }
  // Where the caret stood before the change being taken.
  [[nodiscard]] TextPlace placeBefore() const { return m_placeBefore; }

 private:
  std::shared_ptr<EditHistory> m_history;
  int m_slot = 0;
  // What the change being taken does, told by the key that makes it.
  ChangeKind m_kind = ChangeKind::Whole;
  // The caret was moved since the last change: keys typed next begin a
  // state of their own.
  bool m_moved = true;
  bool m_joinable = false;  // the change being taken may join the last
  int m_settled = 0;        // changes taken so far
  TextPlace m_place;        // where the caret was before the change
  TextPlace m_placeBefore;  // ... the change being taken began from
  // Where a key or an input method's text found the caret, before the line
  // edit moves it on its way to the change, and whether the change may go
  // on with the state before.
  std::optional<std::pair<TextPlace, bool>> m_start;
};

}  // namespace ionvestra::app
