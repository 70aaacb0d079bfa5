#pragma once
// One list of states for a box, or for boxes that hold one value together
// (a mantissa, its power of ten and its pK): each state the texts of all
// of them, with the caret of the box the change that made it was made in.
// Undo and redo walk the list; nothing else of a text's past is kept, so a
// row never shows one box of an older state beside another of a newer.
// It knows no widget: its owner tells it when a change begins and ends,
// and shows the state it walks to.

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace ionvestra::app {

// Where two texts differ: `before` and `after` share their first `at`
// characters and their last ones; between, `removed` characters of
// `before` stand where `after` has `added`.
struct Difference {
  qsizetype at = 0, removed = 0, added = 0;
};
[[nodiscard]] Difference difference(const QString& before, const QString& after);

// The caret in a box, and the other end of its selection (the caret
// itself where nothing is selected).
struct TextPlace {
  int caret = 0;
  int anchor = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// What a change did, as far as the keys typed one after another make one
// step: a line edit groups keys typed in a run, Backspaces in a run and
// Deletes in a run; a selection taken out (by Backspace, Delete or a
// cut) starts a step that the keys typed or erased next join, and a
// redo one that the keys of its kind go on with. Anything else (a paste,
// a drop) is a step of its own.
enum class ChangeKind { Typed, TypedOverSelection, Backspaced, Deleted, SelectionDeleted, Whole };

class EditHistory {
 public:
  using Texts = std::vector<QString>;
  struct State {
    Texts texts;
    // The box the change was made in, and where its caret stood before it
    // (an undo leaves it there) and after it (a redo does); -1 for the
    // state the history starts from.
    int slot = -1;
    ChangeKind kind = ChangeKind::Whole;
    TextPlace before, after;
    // The change went on from the one before, in the same box, with no
    // move of the caret between: undone, the keys typed next go on with
    // the state below, as a line edit's do.
    bool continues = false;
  };

  // `shown` gives the texts on the screen now, one a slot; `show` puts a
  // state on the screen, and the caret of `slot` (where not -1) at `place`.
  EditHistory(std::function<Texts()> shown,
              std::function<void(const Texts& texts, int slot, TextPlace place)> show);

  // A change the user makes begins: what is written into the boxes until
  // its end (the follow-ups of the change, its rewrites) is part of it.
  // Changes nest; the outermost one's end records the state.
  void begin();
  // It ends: the texts shown make a state after the current one, unless
  // they are the current one's (a refused paste, a key dropped). Keys
  // typed in a run join one state where `mayJoin` (the caret was not
  // moved since the last change of that box, and the change is no paste);
  // a run that ends on the texts of the state below it is no state.
  void end(int slot, ChangeKind kind, TextPlace before, TextPlace after, bool mayJoin);
  // A write by the program that is no change of the user's (Clear, a
  // list pick, a kind option, Calculate's rewrite): the history ends,
  // the texts shown its only state. Ignored during a change or a walk.
  void written();
  // The texts shown the only state.
  void restart();

  [[nodiscard]] bool canUndo() const { return m_at > 0; }
  [[nodiscard]] bool canRedo() const { return m_at + 1 < m_states.size(); }
  // One state back or on, shown; false where there is none.
  bool undo();
  bool redo();
  // A change or a walk is being taken.
  [[nodiscard]] bool busy() const { return m_depth > 0 || m_walking; }

  // The most states kept, and the most characters all of them hold
  // together: past either, the oldest go. The current state stays.
  void setLimits(std::size_t states, qsizetype characters);
  [[nodiscard]] std::size_t size() const { return m_states.size(); }
  [[nodiscard]] std::size_t at() const { return m_at; }
  [[nodiscard]] const State& state(std::size_t i) const { return m_states[i]; }
  [[nodiscard]] qsizetype characters() const { return m_characters; }

 private:
  std::function<Texts()> m_shown;
  std::function<void(const Texts&, int, TextPlace)> m_show;
  std::vector<State> m_states;
  std::size_t m_at = 0;
  int m_depth = 0;
  bool m_walking = false;
  // The current state was the last recorded and may take more keys.
  bool m_open = false;
  std::size_t m_maxStates = 100;
  qsizetype m_maxCharacters = qsizetype{1} << 20;
  qsizetype m_characters = 0;

  static qsizetype charactersOf(const State& s);
  void push(State s);
  void trim();
  void walkTo(std::size_t index, int slot, TextPlace place);
};

}  // namespace ionvestra::app
