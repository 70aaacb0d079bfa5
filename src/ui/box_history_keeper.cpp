#include "ui/box_history_keeper.h"

namespace ionvestra::app {

void BoxHistoryKeeper::shareHistory(std::shared_ptr<EditHistory> history, int slot) {
  m_history = std::move(history);
  m_slot = slot;
}

int BoxHistoryKeeper::keyBegins(ChangeKind kind, TextPlace place) {
  m_kind = kind;
  m_start = {place, !m_moved};
  return m_settled;
}

void BoxHistoryKeeper::keyEnds(int token) {
  m_kind = ChangeKind::Whole;
  m_start.reset();
  // The caret the change itself moved: the next key may join it.
  if (m_settled != token) m_moved = false;
}

void BoxHistoryKeeper::changeBegins() {
  // The caret signals of a change come after it: m_place is still where
  // the caret stood before.
  m_placeBefore = m_start ? m_start->first : m_place;
  m_joinable = m_start ? m_start->second : !m_moved;
  m_history->begin();
}

void BoxHistoryKeeper::changeSettles(TextPlace place) {
  m_place = place;
  m_history->end(m_slot, m_kind, m_placeBefore, m_place,
                 m_joinable && m_kind != ChangeKind::Whole);
  m_kind = ChangeKind::Whole;
  ++m_settled;
}

void BoxHistoryKeeper::caretMoved(TextPlace place, bool inChange) {
  m_place = place;
  if (!inChange) m_moved = true;
}

void BoxHistoryKeeper::stateShown(TextPlace place) {
  m_place = place;
  m_moved = true;
}

void BoxHistoryKeeper::walk(bool undo) {
  if (undo ? m_history->undo() : m_history->redo()) m_moved = false;
}

}  // namespace ionvestra::app
