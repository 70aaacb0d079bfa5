#include "ui/number_gate.h"

#include "ui/number_box.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace ionvestra::app {

namespace {
std::function<void(const Bilingual&)> boxMessages;
std::function<bool()> boxEnglish;
}

void setBoxLanguage(std::function<bool()> english) { boxEnglish = std::move(english); }

bool boxesInEnglish() { return !boxEnglish || boxEnglish(); }

void setBoxMessages(std::function<void(const Bilingual&)> show) { boxMessages = std::move(show); }

void tellBoxRefusal(const Bilingual& why) {
  if (boxMessages) boxMessages(why);
}

namespace {

// A text from elsewhere as a number box takes it, in the unit its role
// gives it and the room it has (readIncomingText); refused, the refusal
// told.
std::optional<QString> readIncoming(const QLineEdit* box, const QString& before,
                                    const QString& incoming, int at, int length) {
  const QString unit = unitOf(box);
  const auto* gated = qobject_cast<const TextBox*>(box);
  const int room = gated != nullptr ? gated->maxLength() : box->maxLength();
  IncomingReading read = readIncomingText(before, incoming, at, length, unit, room);
  if (!read.text) tellBoxRefusal(read.refusal.text());
  return read.text;
}

}  // namespace

namespace {
std::optional<QString> typedPowerShown(QLineEdit* box);
}

bool commasToPoints(QLineEdit* box) {
  const QString text = box->text();
  auto* edited = qobject_cast<TextBox*>(box);
  const bool byUser = edited != nullptr && edited->editing();
  // Called by a change handler during the user's change: the Edit handler,
  // which runs after them all, takes it whole.
  if (byUser && !edited->inEdit() && edited->onEdit) return true;
  // A typed comma is a decimal comma, as the key filters make it, whatever
  // the box held before it; so is every comma of a text written from code,
  // or left by an undo or a deletion. A text from elsewhere is read as its
  // way in reads it, where it came by a way that did not read it first.
  std::optional<QString> points = text;
  if (byUser && edited->editPasted())
    points = edited->editAsRead();
  else if (byUser && edited->editTyped())
    points = typedPowerShown(box).value_or(text);
  if (!points) {
    edited->takeBackEdit();
    return false;
  }
  points->replace(u',', u'.');
  if (*points == text) return true;
  if (byUser) {
    edited->replaceEdit(*points);
  } else {
    box->setText(*points);
    box->setCursorPosition(static_cast<int>(box->text().size()));
  }
  return true;
}

namespace {

bool isPowerBox(const QWidget* box) {
  const auto role = roleOf(box);
  return role && role->role == NumberRole::PowerOfTen;
}

// How a box is being typed in, key by key.
struct Typing {
  // A power box's text as typed ("1e-5") and the power shown for it
  // ("-5"): the next key typed at the end goes after the text typed, as a
  // paste of the whole text would read it ("1e-50", not "-5" and "0").
  QString typed, shown;
  // The key going in: the text typed with it, and the box's text with it.
  std::optional<std::pair<QString, QString>> pending;
  // The last key dropped: the box's text and caret then, and why. Keys
  // typed there after it are dropped too, with the same reason.
  std::optional<std::pair<QString, int>> blocked;
  QString why;
  // The last key taken: the box's text before it, and with it. Where a
  // tab's own rule took it back before the key was released (a lone "-"
  // emptied), it was dropped after all, and the keys after it wait.
  std::optional<std::pair<QString, QString>> taken;

  [[nodiscard]] bool blockedAt(const QLineEdit* box) const {
    return blocked && !box->hasSelectedText() && box->text() == blocked->first &&
           box->cursorPosition() == blocked->second;
  }
  [[nodiscard]] bool runGoesOn(const QLineEdit* box) const {
    return !typed.isEmpty() && box->text() == shown && !box->hasSelectedText() &&
           box->cursorPosition() == box->text().size();
  }
};

// A key that is not typed text (a move of the caret, Backspace, a
// shortcut), a click or a change of focus ends the wait after a dropped
// key.
class TypingWatch final : public QObject {
 public:
  TypingWatch(QLineEdit* box, std::shared_ptr<Typing> typing)
      : QObject(box), m_typing(std::move(typing)) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { m_typing->blocked.reset(); });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        const bool typed = key->text().size() == 1 && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (!typed) m_typing->blocked.reset();
        break;
      }
      case QEvent::KeyRelease:
        tookBack(static_cast<const QLineEdit*>(parent()));
        break;
      case QEvent::MouseButtonPress:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        m_typing->blocked.reset();
        break;
      default:
        break;
    }
    return false;
  }
  std::shared_ptr<Typing> m_typing;

 private:
  void tookBack(const QLineEdit* box) {
    const auto taken = std::exchange(m_typing->taken, std::nullopt);
    if (!taken || box->text() != taken->first || box->text() == taken->second ||
        box->hasSelectedText())
      return;
    const Difference d = difference(taken->first, taken->second);
    if (d.added != 1 || d.removed != 0) return;
    m_typing->blocked = std::pair(box->text(), box->cursorPosition());
    m_typing->why = QString::fromUtf8(keyNotTaken.pick(boxesInEnglish()))
                        .arg(quoted(taken->second.mid(d.at, 1)));
  }
};

// The box's watch, where it has one (a class with no meta-object of its
// own, which a qobject_cast cannot tell from any other).
TypingWatch* watchOf(const QLineEdit* box) {
  for (QObject* child : box->children())
    if (auto* watch = dynamic_cast<TypingWatch*>(child)) return watch;
  return nullptr;
}

std::shared_ptr<Typing> typingOf(QLineEdit* box) {
  if (auto* watch = watchOf(box)) return watch->m_typing;
  auto typing = std::make_shared<Typing>();
  new TypingWatch(box, typing);
  return typing;
}

// During a typed change to a power box: the text it shows for the text
// typed, the power that text reads as once it is one, and as typed while
// it is on its way.
std::optional<QString> typedPowerShown(QLineEdit* box) {
  auto* watch = watchOf(box);
  if (watch == nullptr) return std::nullopt;
  Typing& typing = *watch->m_typing;
  const auto pending = std::exchange(typing.pending, std::nullopt);
  // Asked again by a handler of the same change, after the text shown
  // took the place of the key's.
  if (!pending && !typing.typed.isEmpty() && box->text() == typing.shown) return typing.shown;
  if (!pending || pending->second != box->text()) {
    typing.typed.clear();
    return std::nullopt;
  }
  typing.typed = pending->first;
  typing.shown = powerShownFor(typing.typed);
  return typing.shown;
}

// A typed key is taken while the box's text may still become one number
// by typing more: "1.2" then "." would show "1.2." on its way to nothing
// that computes as it reads. In a power box, while the text typed may
// still become a power of ten its paste takes. After a key dropped, the
// keys typed in its place are dropped too.
void gateTyping(TextBox* box) {
  auto typing = typingOf(box);
  box->takesTyped = [box, typing = typing.get()](const QString& after) {
    if (typing->blockedAt(box)) return false;
    QString typed = after;
    if (isPowerBox(box) && typing->runGoesOn(box) && after.size() == box->text().size() + 1)
      typed = typing->typed + after.back();
    const bool power = isPowerBox(box);
    if (!typingMayGoOn(power ? typed : after, power ? QString() : unitOf(box), power))
      return false;
    typing->taken = std::pair(box->text(), after);
    if (isPowerBox(box)) typing->pending = std::pair(typed, after);
    return true;
  };
  box->explainsDroppedKey = [box, typing = typing.get()](QChar typed, const QString& after,
                                                         bool byFilter) {
    // Every number box takes a digit: one its filter drops, the tab's own
    // rule dropped, and said why in a message of its own ("enter the
    // molar mass first"); "does not take \"5\"" beside it would be false.
    if (byFilter && typed.isDigit()) return QString();
    const bool english = boxesInEnglish();
    if (typing->blockedAt(box))
      return typing->why + u' ' + QString::fromUtf8(keysWait.pick(english));
    const QString reason = droppedKeyReason(typed, after, byFilter, isPowerBox(box), english);
    // Only a key dropped after a digit parts digits that would join ("1."
    // and "8" dropped and "e-5" in a power box made -5); one dropped before
    // any ("a" of "a15") leaves the keys after it be.
    const int caret = box->cursorPosition();
    const QStringView head = QStringView(box->text()).left(caret);
    if (!box->hasSelectedText() &&
        std::any_of(head.begin(), head.end(), [](QChar c) { return c.isDigit(); })) {
      typing->blocked = std::pair(box->text(), caret);
      typing->why = reason;
    }
    return reason;
  };
}

}  // namespace

bool unfinishedNumber(const QLineEdit* box) {
  if (!roleOf(box)) return false;
  const bool power = isPowerBox(box);
  return unfinishedText(box->text(), power ? QString() : unitOf(box), power);
}

bool unfinishedPastItsSign(const QLineEdit* box) {
  return unfinishedNumber(box) && !signOrPointAlone(box->text());
}

void refuseUnreadablePastes(TextBox* box) {
  box->readsIncoming = [box](const QString& before, const QString& incoming, int at, int length) {
    return readIncoming(box, before, incoming, at, length);
  };
  gateTyping(box);
  box->gateEveryInsertion();
}

namespace {

// A power box reads what comes into it as any number box does, then
// takes a power of ten only. A power written without its 1 ("×10⁻⁵",
// "E-5") stands for 1 times it.
void readPowersOnly(TextBox* power) {
  power->readsIncoming = [read = power->readsIncoming](
                             const QString& before, const QString& incoming, int at,
                             int length) -> std::optional<QString> {
    const QString whole = withItsOne(QString(before).replace(at, length, incoming).trimmed());
    const auto taken = read ? read(QString(), whole, 0, 0) : std::optional(whole);
    if (!taken) return std::nullopt;
    auto powerText = powerOfTenTaken(*taken);
    if (!powerText) tellBoxRefusal(powerBoxHoldsPowerOnly);
    return powerText;
  };
  // Typed, the gate keeps a key while the text may still become a power
  // its paste takes, and shows the power once it is one
  // (typingMayBecomePower).
}

}  // namespace

void wireNumberBox(TextBox* box, std::function<void()> followUp) {
  refuseUnreadablePastes(box);
  box->onEdit = [box, followUp = std::move(followUp)] {
    if (!commasToPoints(box)) return;
    if (followUp) followUp();
  };
}

void wireNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                   ConstantRowFollowUps followUps) {
  const auto wireBox = [](TextBox* box, int slot, std::function<void()> followUp) {
    wireNumberBox(box, std::move(followUp));
    if (slot == static_cast<int>(RowSlot::Power)) readPowersOnly(box);
  };
  joinNumberRow(mantissa, power, pK, std::move(followUps),
                RowWiring{wireBox, [](const TextBox* box) { return unfinishedPastItsSign(box); }});
}

void gateByRole(TextBox* box, std::function<int(int)> ownKeys) {
  installRoleKeys(box, std::move(ownKeys));
  refuseUnreadablePastes(box);
}

void wireByRole(TextBox* box, std::function<void()> followUp, std::function<int(int)> ownKeys) {
  installRoleKeys(box, std::move(ownKeys));
  wireNumberBox(box, std::move(followUp));
}

void wireRowByRole(TextBox* mantissa, ConstantRowFollowUps followUps) {
  const RowPartnerBoxes partners = rowPartnersOf(mantissa);
  for (TextBox* box : {mantissa, partners.power, partners.pK})
    if (box != nullptr) installRoleKeys(box, {});
  if (partners.power != nullptr) {
    wireNumberRow(mantissa, partners.power, partners.pK, std::move(followUps));
  } else {
    refuseUnreadablePastes(mantissa);
  }
}

void commasToPointsOnChange(QLineEdit* box) {
  if (auto* own = qobject_cast<TextBox*>(box)) refuseUnreadablePastes(own);
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { commasToPoints(box); });
}

}  // namespace ionvestra::app
