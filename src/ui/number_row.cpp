#include "ui/number_row.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "common/number_text.h"

namespace ionvestra::app {

namespace {

enum Role { Mantissa, Power, PK };
using Texts = EditHistory::Texts;

// The row's boxes and their one history: every change that comes into
// any of them is a state of all three, and an undo or a redo in any of
// them shows a whole state again.
struct Row {
  std::array<TextBox*, 3> boxes{};
  ConstantRowFollowUps followUps;
  std::shared_ptr<EditHistory> history;
  // Whether a box's text is not finished yet, as the layer above judges it.
  std::function<bool(const TextBox*)> unfinished;
  // The keys typed in the power box are the mantissa's text typed on
  // ("1.8e-5" typed into the mantissa, moved on at its "e"): till the
  // focus leaves the power box, or the row changes otherwise, they run
  // what a change to the mantissa runs, as the same text pasted into the
  // mantissa does, and the pK ends the same by either way.
  bool movedOn = false;

  [[nodiscard]] Texts texts() const {
    Texts t(3);
    for (int r = 0; r < 3; ++r)
      if (boxes[r] != nullptr) t[r] = boxes[r]->text();
    return t;
  }

  // What typing runs after a change to the box of `role`. A power not
  // finished yet ("10^-", "1e-") makes no value with the mantissa: the pK
  // beside them is emptied, never worked out from its leading number
  // ("10" of "10^-"). A sign or a point alone reads as 0, as it always
  // has (a pK of "-" gives 1.000 and +00).
  void followUp(int role) {
    if (followUps.changed) followUps.changed();
    if (role != Power) movedOn = false;
    if (role == Power && movedOn) role = Mantissa;
    if (boxes[Power] != nullptr && unfinished && unfinished(boxes[Power])) {
      if (boxes[PK] != nullptr && !boxes[PK]->text().isEmpty()) boxes[PK]->setText(QString());
      return;
    }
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
    Texts next = texts();
    next[role] = *taken;
    const qsizetype e = role == Mantissa ? taken->indexOf(u'e') : -1;
    if (e >= 0) {
      next[Mantissa] = taken->left(e);
      next[Power] = taken->mid(e + 1);
    }
    const TextPlace before = box->textPlace();
    history->begin();
    // The caret after what came in, as a paste leaves it.
    int caret = std::min(at + length, static_cast<int>(box->text().size()));
    if (next[role] != box->text()) {
      const Difference d = difference(box->text(), next[role]);
      caret = static_cast<int>(d.at + d.added);
    }
    box->showText(next[role], TextPlace{caret, caret});
    for (int r = 0; r < 3; ++r)
      if (r != role && boxes[r] != nullptr && boxes[r]->text() != next[r])
        boxes[r]->setText(next[r]);
    // A paste over the same text is a change still: what follows a change
    // runs on it, as on a key.
    movedOn = false;
    followUp(role);
    history->end(role, ChangeKind::Whole, before, box->textPlace(), false);
    return true;
  }

  // An "e", "E" or a sign of times ("×", "x", "X", "·", "*"...: every one
  // a paste reads before a power) typed in the mantissa after its number
  // moves on to the power box, as a date field moves on at its separator:
  // "1.8e-5" or "1.8X10^-5" typed key by key ends as 1.8 and -5, as it
  // does pasted. The power box is then selected
  // whole, for the power typed next to replace; digits after the caret
  // go with the key into it ("1.8|5", then "e": 1.8 and 5), as a paste
  // of "e" there splits them. Where what follows the caret is no power,
  // the key is the filter's to drop, saying why.
  bool movesOn(QChar typed) {
    if (typed != u'e' && typed != u'E' && !isTimesSign(typed.unicode())) return false;
    TextBox* mantissa = boxes[Mantissa];
    TextBox* power = boxes[Power];
    if (power == nullptr || !power->isEnabled() || power->isReadOnly() ||
        !power->isVisibleTo(power->window()))
      return false;
    const int from = mantissa->hasSelectedText() ? mantissa->selectionStart()
                                                 : mantissa->cursorPosition();
    const int to = mantissa->hasSelectedText() ? mantissa->selectionEnd() : from;
    // A power with no number before it in the mantissa is none the paste
    // takes there ("E-5"): the key is the filter's.
    const QString text = mantissa->text();
    if (!std::any_of(text.begin(), text.begin() + from, [](QChar c) { return c.isDigit(); }))
      return false;
    const QString tail = text.mid(to);
    static const QRegularExpression exponent(QStringLiteral("^[+-]?\\d+$"));
    if (!tail.isEmpty() && !exponent.match(tail).hasMatch()) return false;
    if (to != from || !tail.isEmpty()) {
      const TextPlace before = mantissa->textPlace();
      history->begin();
      mantissa->showText(mantissa->text().left(from), TextPlace{from, from});
      if (!tail.isEmpty()) power->setText(tail);
      followUp(tail.isEmpty() ? Mantissa : Power);
      history->end(Mantissa, ChangeKind::Whole, before, mantissa->textPlace(), false);
    }
    power->setFocus(Qt::OtherFocusReason);
    movedOn = true;
    if (tail.isEmpty())
      power->selectWhole();
    else
      power->setCursorPosition(0);
    return true;
  }

  // A state of the row shown again: every box's text, the caret of the
  // box whose change is undone or redone, then what typing that box runs.
  // Where that works a box out again otherwise (a pK of its own rounding
  // beside the mantissa the row held), the state's text stands.
  void show(const Texts& target, int slot, TextPlace place) {
    movedOn = false;
    const auto write = [&] {
      for (int r = 0; r < 3; ++r) {
        if (boxes[r] == nullptr) continue;
        const std::optional<TextPlace> at = r == slot ? std::optional(place) : std::nullopt;
        if (boxes[r]->text() != target[r])
          boxes[r]->showText(target[r], at);
        else if (at)
          boxes[r]->setTextPlace(*at);
      }
    };
    write();
    followUp(slot >= 0 ? slot : Mantissa);
    write();
  }
};

}  // namespace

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

void joinNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK, ConstantRowFollowUps followUps,
                   const RowWiring& wiring) {
  auto row = std::make_shared<Row>();
  row->boxes = {mantissa, power, pK};
  row->followUps = std::move(followUps);
  row->unfinished = wiring.unfinished;
  row->history = std::make_shared<EditHistory>(
      [row = row.get()] { return row->texts(); },
      [row = row.get()](const Texts& texts, int slot, TextPlace place) {
        row->show(texts, slot, place);
      });
  if (power != nullptr)
    QObject::connect(qApp, &QApplication::focusChanged, power,
                     [row = row.get(), power](QWidget* old, QWidget*) {
                       if (old == power) row->movedOn = false;
                     });
  for (int role = 0; role < 3; ++role) {
    TextBox* box = row->boxes[role];
    if (box == nullptr) continue;
    box->shareHistory(row->history, role);
    wiring.wireBox(box, role, [row = row.get(), role] { row->followUp(role); });
    if (role == Mantissa && power != nullptr)
      box->movesOn = [row = row.get()](QChar typed) { return row->movesOn(typed); };
    box->putsIncoming = [row, role](const QString& incoming, int at, int length) {
      return row->take(role, incoming, at, length);
    };
    // A text the program puts in by the line edit's own insert or paste is
    // there already, read only by the box's gate: taken back, it comes in
    // again as the row takes a paste, one change with it.
    box->onEdit = [box, row = row.get(), role, typed = std::move(box->onEdit)] {
      if (!box->editPasted() || box->editReadOnWay()) {
        if (typed) typed();
        return;
      }
      const QString after = box->text();
      const Difference d = difference(box->editBefore(), after);
      box->takeBackEdit();
      box->setCursorPosition(static_cast<int>(d.at));
      row->take(role, after.mid(d.at, d.added), static_cast<int>(d.at), static_cast<int>(d.removed));
    };
  }
}

}  // namespace ionvestra::app
