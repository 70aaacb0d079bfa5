#include "ui/number_row.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <array>
#include <memory>
#include <utility>

#include "ui/boxes.h"

namespace ionvestra::app {

const Bilingual powerBoxHoldsPowerOnly{
    "This box holds the power of ten only: an integer, as -5, or a power of ten as 1e-5 or "
    "10^-5. Write the number before the power in the box before it.",
    "Questa casella contiene solo la potenza di dieci: un intero, come -5, o una potenza di "
    "dieci come 1e-5 o 10^-5. Scrivi il numero prima della potenza nella casella che la "
    "precede."};

std::optional<QString> powerOfTenTaken(const QString& read) {
  static const QRegularExpression whole(QStringLiteral("^([+-]?\\d+)(?:\\.0*)?$"));
  static const QRegularExpression ofTen(QStringLiteral("^\\+?1(?:\\.0*)?e([+-]?\\d+)$"));
  if (read.isEmpty()) return read;
  if (const auto m = whole.match(read); m.hasMatch()) return m.captured(1);
  if (const auto m = ofTen.match(read); m.hasMatch()) return m.captured(1);
  return std::nullopt;
}

namespace {

enum Role { Mantissa, Power, PK };
using Texts = std::array<QString, 3>;

// One text that came into a box of the row, as the row took it: the
// row's texts before and after, and the caret of that box before.
struct Step {
  Texts before, after;
  int caretBefore = 0, selectionStart = -1, selectionLength = 0;
  int caretAfter = 0;
  bool undone = false;
};

struct Row {
  std::array<TextBox*, 3> boxes{};
  ConstantRowFollowUps followUps;
  std::array<std::optional<Step>, 3> steps;
  // The box the row is putting a text in, or restoring: its own writes
  // there are the step's, not the program's.
  int own = -1;

  [[nodiscard]] Texts texts() const {
    Texts t;
    for (int r = 0; r < 3; ++r)
      if (boxes[r] != nullptr) t[r] = boxes[r]->text();
    return t;
  }

  void followUp(int role) const {
    if (followUps.changed) followUps.changed();
    const auto& conversion =
        role == Mantissa ? followUps.mantissa : role == Power ? followUps.power : followUps.pK;
    if (conversion) conversion();
  }

  // The text the box takes, read as its way in reads it, and written with
  // every box it changes; then what typing it runs. A number with its own
  // power of ten that comes into the mantissa leaves that power in the
  // power box: read as the mantissa it would count the power twice.
  bool take(int role, const QString& incoming, int at, int length) {
    TextBox* box = boxes[role];
    const std::optional<QString> taken =
        box->readsIncoming ? box->readsIncoming(box->text(), incoming, at, length)
                           : std::optional(QString(box->text()).replace(at, length, incoming));
    if (!taken) return false;
    Step step;
    step.before = texts();
    step.caretBefore = box->cursorPosition();
    step.selectionStart = box->selectionStart();
    step.selectionLength = static_cast<int>(box->selectedText().size());
    Texts next = step.before;
    next[role] = *taken;
    const qsizetype e = role == Mantissa ? taken->indexOf(u'e') : -1;
    if (e >= 0) {
      next[Mantissa] = taken->left(e);
      next[Power] = taken->mid(e + 1);
    }
    const QScopedValueRollback putting(own, role);
    if (next[role] != box->text())
      box->putStep(next[role]);
    else
      box->setCursorPosition(std::min(at + length, static_cast<int>(box->text().size())));
    for (int r = 0; r < 3; ++r)
      if (r != role && boxes[r] != nullptr && boxes[r]->text() != next[r])
        boxes[r]->setText(next[r]);
    // A paste over the same text is a change still: what follows a change
    // runs on it, as on a key.
    followUp(role);
    step.after = texts();
    step.caretAfter = box->cursorPosition();
    // A text that went into its own box alone is the line edit's own step,
    // and an undo runs what typing runs. One that changed another box, split
    // over two or worked out into them (a pK pasted rewrites the mantissa
    // and the power), is the row's: undone as typing is, the pK taken back
    // would work out a mantissa of its own rounding (1.820 for the 1.8
    // typed) in place of the one the row held.
    bool othersChanged = false;
    for (int r = 0; r < 3; ++r)
      if (r != role && step.after[r] != step.before[r]) othersChanged = true;
    if (othersChanged || (e >= 0 && step.after != step.before))
      steps[role] = std::move(step);
    else
      steps[role].reset();
    return true;
  }

  // An undo (or a redo) in the box a text came into, while the row shows
  // what that text left (or what it found): the whole row goes back (or
  // forth), the caret with it.
  bool restore(int role, bool undo) {
    auto& step = steps[role];
    if (!step || step->undone != !undo || texts() != (undo ? step->after : step->before))
      return false;
    const Texts& target = undo ? step->before : step->after;
    TextBox* box = boxes[role];
    const QScopedValueRollback restoring(own, role);
    if (box->text() != target[role]) box->restoreQuietly(undo, target[role]);
    for (int r = 0; r < 3; ++r)
      if (r != role && boxes[r] != nullptr && boxes[r]->text() != target[r])
        boxes[r]->setText(target[r]);
    // A caret moved where it stands already would still close the line
    // edit's undo step, which the typing after a redo joins. The line
    // edit's redo leaves it past the end where a step typed after the one
    // redone waits: the next redo puts it right, the next key meets it at
    // the end (caretPastEnd).
    const int caret = undo ? step->caretBefore : step->caretAfter;
    if (undo && step->selectionStart >= 0)
      box->setSelection(step->selectionStart, step->selectionLength);
    else if ((box->cursorPosition() != caret || box->hasSelectedText()) &&
             !(box->caretPastEnd() && caret == box->text().size()))
      box->setCursorPosition(caret);
    if (followUps.changed) followUps.changed();
    step->undone = undo;
    return true;
  }
};


// A power box reads what comes into it as any number box does, then
// takes a power of ten only. A power written without its 1 ("×10⁻⁵",
// "E-5") stands for 1 times it.
void readPowersOnly(TextBox* power) {
  power->readsIncoming = [read = power->readsIncoming](
                             const QString& before, const QString& incoming, int at,
                             int length) -> std::optional<QString> {
    QString whole = QString(before).replace(at, length, incoming).trimmed();
    static const QRegularExpression bare(QStringLiteral("^(?:[×x*·⋅]\\s*10|[eE])"));
    if (bare.match(whole).hasMatch()) whole.prepend(u'1');
    // "10-5", as a page's superscript comes pasted without it: the power
    // of ten "x10-5" is.
    static const QRegularExpression tenSigned(QStringLiteral("^10(?=[-+−–]\\d+$)"));
    if (tenSigned.match(whole).hasMatch()) whole.prepend(QStringLiteral("1×"));
    const auto taken = read ? read(QString(), whole, 0, 0) : std::optional(whole);
    if (!taken) return std::nullopt;
    auto powerText = powerOfTenTaken(*taken);
    if (!powerText) tellBoxRefusal(powerBoxHoldsPowerOnly);
    return powerText;
  };
  // Typed, a point would make the power a fraction the row does not
  // compute with ("-2.5" beside a pK of 2.00): it is dropped, saying why.
  power->takesTyped = [typed = power->takesTyped](const QString& after) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d*$"));
    return integer.match(after).hasMatch() && (!typed || typed(after));
  };
  power->explainsDroppedKey = [explain = power->explainsDroppedKey](
                                  QChar key, const QString& after, bool byFilter) {
    if (!byFilter && (key == u'.' || key == u','))
      return QString::fromUtf8(powerBoxHoldsPowerOnly.pick(boxesInEnglish()));
    return explain ? explain(key, after, byFilter) : QString();
  };
}

}  // namespace

void wireNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                   ConstantRowFollowUps followUps) {
  auto row = std::make_shared<Row>();
  row->boxes = {mantissa, power, pK};
  row->followUps = std::move(followUps);
  for (int role = 0; role < 3; ++role) {
    TextBox* box = row->boxes[role];
    if (box == nullptr) continue;
    wireNumberBox(box, [row = row.get(), role] { row->followUp(role); });
    if (role == Power) readPowersOnly(box);
    box->putsIncoming = [row, role](const QString& incoming, int at, int length) {
      return row->take(role, incoming, at, length);
    };
    box->restoresStep = [row = row.get(), role](bool undo) { return row->restore(role, undo); };
    // A text written from code takes the box's undo history, and the
    // row's step there with it: left, it would restore a row over a text
    // that came later.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, row = row.get(), role] {
      if (!box->editing() && row->own != role) row->steps[role].reset();
    });
    // A text the program puts in by the line edit's own insert or paste is
    // there already, read only by the box's gate: taken back, it comes in
    // again as the row takes a paste.
    box->onEdit = [box, row = row.get(), role, typed = std::move(box->onEdit)] {
      // A change of the user's own after a row's step was undone (typing,
      // a deletion) ends the line edit's redo, and the step's redo with
      // it: a Ctrl+Y would bring back the row over the new text.
      if (auto& step = row->steps[role]; step && step->undone && !box->isRedoAvailable())
        step.reset();
      // An undo or a redo the program calls leaves the text it undid
      // waiting: no text came in.
      if (!box->editPasted() || box->editReadOnWay() || box->isRedoAvailable()) {
        if (typed) typed();
        return;
      }
      const QString before = box->editBefore();
      const QString after = box->text();
      const Difference d = difference(before, after);
      box->takeBackEdit();
      box->setCursorPosition(static_cast<int>(d.at));
      row->take(role, after.mid(d.at, d.added), static_cast<int>(d.at), static_cast<int>(d.removed));
      // Taken back, the change waits in the line edit's redo: where the
      // row put nothing in its place in this box, a redo would bring it
      // back unread. The box's history goes with it.
      if (box->text() == before && box->isRedoAvailable()) {
        const int caret = box->cursorPosition();
        const QSignalBlocker quiet(box);
        box->setText(before);
        box->setCursorPosition(caret);
      }
    };
  }
}

}  // namespace ionvestra::app
