#include "ui/edit_history.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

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

EditHistory::EditHistory(std::function<Texts()> shown,
                         std::function<void(const Texts&, int, TextPlace)> show)
    : m_shown(std::move(shown)), m_show(std::move(show)) {
  restart();
}

qsizetype EditHistory::charactersOf(const State& s) {
  qsizetype n = 0;
  for (const QString& t : s.texts) n += t.size();
  return n;
}

void EditHistory::restart() {
  m_states.clear();
  m_states.push_back(State{m_shown(), -1, ChangeKind::Whole, {}, {}});
  m_at = 0;
  m_open = false;
  m_characters = charactersOf(m_states.front());
}

void EditHistory::begin() { ++m_depth; }

namespace {
bool joins(ChangeKind earlier, ChangeKind later) {
  switch (later) {
    case ChangeKind::Typed:
      return earlier == ChangeKind::Typed || earlier == ChangeKind::TypedOverSelection ||
             earlier == ChangeKind::SelectionDeleted;
    case ChangeKind::Backspaced:
    case ChangeKind::Deleted:
      return earlier == later || earlier == ChangeKind::SelectionDeleted;
    default:
      return false;
  }
}
}  // namespace

void EditHistory::end(int slot, ChangeKind kind, TextPlace before, TextPlace after, bool mayJoin) {
  if (m_depth > 0) --m_depth;
  if (m_depth > 0 || m_walking) return;
  Texts now = m_shown();
  State& current = m_states[m_at];
  if (now == current.texts) return;
  if (mayJoin && m_open && current.slot == slot && joins(current.kind, kind)) {
    // A run goes on from a state redone too, and what was above it goes.
    for (std::size_t i = m_at + 1; i < m_states.size(); ++i)
      m_characters -= charactersOf(m_states[i]);
    m_states.resize(m_at + 1);
    m_characters += -charactersOf(current);
    current.texts = std::move(now);
    current.after = after;
    // The run is of the keys that joined it now: a Backspace after keys
    // typed over a selection taken out begins a step of its own.
    current.kind = kind;
    m_characters += charactersOf(current);
    // A run that ends on the texts it began from ("10^-5" typed over a
    // power of -5, shown as -5 again) changed nothing: no step of its own,
    // or an undo would show no change.
    if (m_at > 0 && current.texts == m_states[m_at - 1].texts) {
      m_characters -= charactersOf(current);
      m_states.pop_back();
      --m_at;
      m_open = false;
    }
    trim();
    return;
  }
  // It goes on from the state below where that one was still open to
  // keys: not from a paste's, nor from a state an undo left closed.
  const bool continues = mayJoin && m_open && current.slot == slot;
  push(State{std::move(now), slot, kind, before, after, continues});
  m_open = true;
}

void EditHistory::written() {
  if (!busy()) restart();
}

void EditHistory::push(State s) {
  for (std::size_t i = m_at + 1; i < m_states.size(); ++i) m_characters -= charactersOf(m_states[i]);
  m_states.resize(m_at + 1);
  m_characters += charactersOf(s);
  m_states.push_back(std::move(s));
  m_at = m_states.size() - 1;
  trim();
}

void EditHistory::trim() {
  std::size_t drop = 0;
  qsizetype characters = m_characters;
  while (drop < m_at &&
         (m_states.size() - drop > m_maxStates || characters > m_maxCharacters)) {
    characters -= charactersOf(m_states[drop]);
    ++drop;
  }
  if (drop == 0) return;
  m_states.erase(m_states.begin(), m_states.begin() + static_cast<std::ptrdiff_t>(drop));
  m_at -= drop;
  m_characters = characters;
}

void EditHistory::setLimits(std::size_t states, qsizetype characters) {
  m_maxStates = states < 1 ? 1 : states;
  m_maxCharacters = characters;
  trim();
}

void EditHistory::walkTo(std::size_t index, int slot, TextPlace place) {
  m_at = index;
  m_open = false;
  const QScopedValueRollback walking(m_walking, true);
  m_show(m_states[index].texts, slot, place);
}

bool EditHistory::undo() {
  if (!canUndo() || busy()) return false;
  const State& undone = m_states[m_at];
  const bool continues = undone.continues;
  walkTo(m_at - 1, undone.slot, undone.before);
  m_open = continues;
  return true;
}

bool EditHistory::redo() {
  if (!canRedo() || busy()) return false;
  const State& redone = m_states[m_at + 1];
  walkTo(m_at + 1, redone.slot, redone.after);
  // Keys typed next at the caret the redo left go on with its run, as a
  // line edit's do.
  m_open = true;
  return true;
}

}  // namespace ionvestra::app
