#include "ui/number_gate.h"

#include "common/number_text.h"
#include "common/utf8.h"

#include "ui/boxes.h"
#include "ui/number_box.h"
#include "ui/number_roles.h"
#include "common/written_unit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ionvestra::app {

namespace {
std::function<void(const Bilingual&)> boxMessages;
std::function<bool()> boxEnglish;
}

const Bilingual onePoint{"A number holds one decimal point.",
                         "Un numero ha un solo separatore decimale."};
const Bilingual onePower{"A number holds one power of ten: one \"e\".",
                         "Un numero ha una sola potenza di dieci: una sola \"e\"."};
const Bilingual signPlace{
    "A sign goes at the start of the number, or right after the \"e\" of its power of ten.",
    "Un segno va all'inizio del numero, o subito dopo la \"e\" della sua potenza di dieci."};
const Bilingual keyMakesNoNumber{"With \"%1\" there, the box would hold no number.",
                                 "Con \"%1\" lì, la casella non conterrebbe un numero."};
const Bilingual keyNotTaken{"This box does not take \"%1\": it takes a number.",
                            "Questa casella non prende \"%1\": prende un numero."};
const Bilingual keysWait{
    "Keys typed after it here are not taken either: move the caret or delete to go on.",
    "Nemmeno i tasti battuti qui dopo di esso sono presi: sposta il cursore o cancella per "
    "continuare."};

void setBoxLanguage(std::function<bool()> english) { boxEnglish = std::move(english); }

bool boxesInEnglish() { return !boxEnglish || boxEnglish(); }

const Bilingual unreadableSeparators{
    "This number cannot be read: its commas, points or blanks do not tell the decimal separator "
    "from the thousands separator, or more digits follow it. Write it with one decimal "
    "separator and no other, or with the thousands in groups of three digits (1,234.5, "
    "1.234,5 or 1 234,5).",
    "Questo numero non si può leggere: le sue virgole, i suoi punti o i suoi spazi non "
    "distinguono il separatore decimale da quello delle migliaia, oppure lo seguono altre "
    "cifre. Scrivilo con un solo separatore decimale e nessun altro, oppure con le migliaia a "
    "gruppi di tre cifre (1,234.5, 1.234,5 o 1 234,5)."};

const Bilingual unreadablePowerOfTen{
    "The power of this number cannot be read: a box takes a power of ten written out whole, "
    "as 1.8e-5, 1.8x10^-5 or 1.8x10-5.",
    "La potenza di questo numero non si può leggere: una casella prende una potenza di dieci "
    "scritta per intero, come 1.8e-5, 1.8x10^-5 o 1.8x10-5."};

const Bilingual minusInside{
    "A minus stands inside \"%1\": a box takes one number, its minus at the start or right "
    "after the \"e\" of its power of ten (-5, 1.8e-5), not a range. Write one number.",
    "Un meno sta all'interno di \"%1\": una casella prende un solo numero, con il meno "
    "all'inizio o subito dopo la \"e\" della sua potenza di dieci (-5, 1.8e-5), non un "
    "intervallo. Scrivi un solo numero."};

const Bilingual twoNumbers{
    "This text holds more than one number, and a box takes one. Paste the numbers one at a "
    "time.",
    "Questo testo contiene più di un numero, e una casella ne prende uno. Incolla i numeri uno "
    "alla volta."};

const Bilingual unreadableWords{
    "A box takes a number alone, and \"%1\" is no part of one. Write only the number, as 0.25 "
    "or 2.5e-3.",
    "Una casella prende soltanto un numero, e \"%1\" non ne fa parte. Scrivi solo il numero, "
    "come 0.25 o 2.5e-3."};

const Bilingual textTooLong{
    "This text is too long for the box, even read as a number: the box holds at most %1 "
    "characters.",
    "Questo testo è troppo lungo per la casella, anche letto come numero: la casella ne contiene "
    "al massimo %1 caratteri."};

const Bilingual otherScale{
    "This box is in %2: \"%1\" is another unit of the same quantity. Write the number in %2.",
    "Questa casella è in %2: \"%1\" è un'altra unità della stessa grandezza. Scrivi il numero in "
    "%2."};

const Bilingual otherQuantity{
    "\"%1\" measures another quantity than this box, which is in %2. Write only the number, "
    "in %2.",
    "\"%1\" misura un'altra grandezza di questa casella, che è in %2. Scrivi solo il numero, "
    "in %2."};

void setBoxMessages(std::function<void(const Bilingual&)> show) { boxMessages = std::move(show); }

void tellBoxRefusal(const Bilingual& why) {
  if (boxMessages) boxMessages(why);
}

namespace {
// The unit a caption gives: its last word that is a unit ("mol/L" of
// "mol/L of strong", "%" of "w/w =   %"), else its last word where that
// has a letter.
QString unitInCaption(const QString& caption) {
  // A caption that names what the box holds, "V=   [box]   mL": the unit
  // is after the "=", not the "K" of "K  =".
  const QStringList words = caption.section(u'=', -1).split(u' ', Qt::SkipEmptyParts);
  for (auto w = words.rbegin(); w != words.rend(); ++w)
    if (readUnit(w->toStdString())) return *w;
  const QString last = words.isEmpty() ? QString() : words.back();
  return std::any_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); }) ? last
                                                                                      : QString();
}
}  // namespace

QString unitBeside(const QWidget* box) {
  const QWidget* parent = box->parentWidget();
  if (parent == nullptr) return {};
  const QRect place = box->geometry();
  const int middle = place.center().y();
  QString unit;
  int nearest = std::numeric_limits<int>::max();
  for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect caption = label->geometry();
    if (label->isHidden() || middle < caption.top() || middle > caption.bottom() ||
        caption.right() <= place.right())
      continue;
    const QString last = unitInCaption(label->text());
    if (last.isEmpty()) continue;
    const int gap = std::max(0, caption.left() - place.right());
    if (gap < nearest) {
      nearest = gap;
      unit = last;
    }
  }
  if (!unit.isEmpty()) return unit;
  // A column of boxes under a heading that gives each its unit in
  // brackets, "(formula)   (g/mol)   (g)   (mol)": the one over the box is
  // the bracket that stands as many columns along as the box.
  const QLabel* heading = nullptr;
  for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect caption = label->geometry();
    if (label->isHidden() || caption.bottom() > place.top() ||
        place.center().x() < caption.left() || place.center().x() > caption.right() ||
        !label->text().contains(u'('))
      continue;
    if (heading == nullptr || caption.bottom() > heading->geometry().bottom()) heading = label;
  }
  if (heading == nullptr) return {};
  std::vector<int> columns;
  for (const QLineEdit* other : parent->findChildren<const QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = other->geometry();
    if (!other->isHidden() && std::abs(g.center().y() - middle) <= place.height() / 2 &&
        g.center().x() >= heading->geometry().left() && g.center().x() <= heading->geometry().right())
      columns.push_back(g.center().x());
  }
  std::sort(columns.begin(), columns.end());
  const auto column = std::find(columns.begin(), columns.end(), place.center().x()) - columns.begin();
  static const QRegularExpression bracket(QStringLiteral("\\(([^()]*)\\)"));
  auto found = bracket.globalMatch(heading->text());
  for (qsizetype k = 0; found.hasNext(); ++k) {
    const QString inBracket = found.next().captured(1).trimmed();
    if (k == column)
      return std::any_of(inBracket.begin(), inBracket.end(), [](QChar c) { return c.isLetter(); })
                 ? inBracket
                 : QString();
  }
  return {};
}

namespace {

void tellRefusal(const Bilingual& why) { tellBoxRefusal(why); }

// What a refusal quotes, as the user can read it: cut short, so a message
// never carries 100 kB of it, and with every control or invisible
// character (a tab, a line break, DEL, NEL, U+2028, a byte order mark,
// an escape) shown by its code, "U+0001", where it stood.
QString quoted(const QString& piece) {
  const QString cut = QString::fromStdString(quotedShort(piece.toStdString()));
  QString shown;
  for (qsizetype i = 0; i < cut.size(); ++i) {
    const QChar c = cut.at(i);
    const auto category = c.category();
    const bool invisible = category == QChar::Other_Control || category == QChar::Other_Format ||
                           category == QChar::Separator_Line ||
                           category == QChar::Separator_Paragraph ||
                           (c.isSurrogate() && !(c.isHighSurrogate() && i + 1 < cut.size() &&
                                                  cut.at(i + 1).isLowSurrogate()) &&
                            !(c.isLowSurrogate() && i > 0 && cut.at(i - 1).isHighSurrogate()));
    if (invisible)
      shown += QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    else
      shown += c;
  }
  return shown;
}

// A refusal whose text quotes what was refused (%1), and any more words
// it names (%2, %3), the same in both languages.
void tellRefusal(const Bilingual& why, const QString& piece, const QString& second = {},
                 const QString& third = {}) {
  const auto fill = [&](const char* text) {
    QString t = QString::fromUtf8(text).arg(quoted(piece));
    if (!second.isNull()) t = t.arg(second);
    if (!third.isNull()) t = t.arg(third);
    return t.toStdString();
  };
  const std::string en = fill(why.english);
  const std::string it = fill(why.italian);
  tellRefusal(Bilingual{en.c_str(), it.c_str()});
}

// `read` the reading of the text a box would hold with `incoming`: the
// words quoted are those of the piece that came in, as the user wrote
// them, not of the whole the box would hold ("1/2", not "0.21/2").
void tellRefusal(const WrittenNumber& read, const QString& incoming) {
  switch (read.refusal) {
    case WrittenNumber::Refusal::PowerOfTen:
      return tellRefusal(unreadablePowerOfTen);
    case WrittenNumber::Refusal::TwoNumbers:
      return tellRefusal(twoNumbers);
    case WrittenNumber::Refusal::MinusInside:
      return tellRefusal(minusInside, incoming.trimmed());
    case WrittenNumber::Refusal::Words:
    {
      const WrittenNumber own = readWritten(incoming.toStdString());
      if (own.refusal == WrittenNumber::Refusal::Words) return tellRefusal(unreadableWords, qs(own.quoted));
      const QString words = qs(read.quoted);
      return tellRefusal(unreadableWords,
                         incoming.contains(words) ? words : incoming.trimmed());
    }
    default:
      return tellRefusal(unreadableSeparators);
  }
}

// The digits of `text` before `end`, of any script.
qsizetype digitsBefore(const QString& text, qsizetype end) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < end && i < text.size(); ++i)
    if (text.at(i).isDigit()) ++n;
  return n;
}

// A number text with the zeros that end its decimals left out, its value
// the same: "0.5000e1" -> "0.5e1".
QString withoutTrailingZeros(const QString& number) {
  const qsizetype point = number.indexOf(u'.');
  if (point < 0) return number;
  qsizetype end = number.indexOf(u'e');
  if (end < 0) end = number.size();
  qsizetype last = end;
  while (last > point + 1 && number.at(last - 1) == u'0') --last;
  // No decimal left: no point either, "5e-3", not the half-written "5.e-3".
  if (last == point + 1) last = point;
  return number.left(last) + number.mid(end);
}

// A text from elsewhere as a number box takes it: the text the box would
// hold with it, read whole as a person reads it (readWritten), the box's
// own unit allowed after it; refused, and the refusal told, where that
// is not one number. The box's own text keeps its reading: a point it
// holds is a decimal point, so ".000" pasted after "1.000" (1) does not
// make a million of it.

std::optional<QString> readIncoming(const QLineEdit* box, const QString& before,
                                    const QString& incoming, int at, int length) {
  const QString after = QString(before).replace(at, length, incoming);
  // A unit written after the number: the box's own in any of its
  // writings ("25 ml" where it is in mL) is left out; another scale of the
  // same quantity, or another quantity, is named as what the box does not
  // take.
  std::string text = after.toStdString();
  QString own = unitOf(box);
  if (const auto written = unitAtEnd(text); written && !own.isEmpty()) {
    if (const auto boxUnit = readUnit(own.toStdString())) {
      const QString writing = qs(text.substr(written->at)).trimmed();
      const WrittenUnit& u = written->unit;
      if (!sameUnit(u, *boxUnit)) {
        // The box's unit by its usual writing: "mol/L", where its
        // caption shows "M".
        const QString name = qs(boxUnit->name);
        if (u.quantity == boxUnit->quantity)
          tellRefusal(otherScale, writing, name);
        else
          tellRefusal(otherQuantity, writing, name);
        return std::nullopt;
      }
      text.resize(written->at);
      own.clear();
    }
  }
  const WrittenNumber read = readWritten(text, own.toStdString());
  if (read.reading == WrittenNumber::Reading::Refused) {
    tellRefusal(read, incoming);
    return std::nullopt;
  }
  if (read.reading == WrittenNumber::Reading::NoNumber) return QString();
  QString taken = qs(read.text);
  QString kept = before;
  kept.remove(at, length);
  if (const qsizetype point = kept.indexOf(u'.'); point >= 0) {
    const qsizetype inAfter = point < at ? point : point + incoming.size();
    const qsizetype readPoint = taken.indexOf(u'.');
    if (readPoint < 0 || digitsBefore(taken, readPoint) != digitsBefore(after, inAfter)) {
      tellRefusal(unreadableSeparators);
      return std::nullopt;
    }
  }
  // Read whole first, cut never: a number whose digits fit once read goes
  // in, with no zeros its decimals end with where that makes it fit.
  const auto* gated = qobject_cast<const TextBox*>(box);
  const int room = gated != nullptr ? gated->maxLength() : box->maxLength();
  if (taken.size() > room) taken = withoutTrailingZeros(taken);
  if (taken.size() > room) {
    tellRefusal(textTooLong, QString::number(room));
    return std::nullopt;
  }
  return taken;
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

QString withItsOne(const QString& power) {
  // Any sign of times the number reader takes before "10" ("X10^-5",
  // "∙10⁻⁵"), as a mantissa pasted with it reads.
  const QString trimmed = power.trimmed();
  if (!trimmed.isEmpty() && (trimmed.front() == u'e' || trimmed.front() == u'E'))
    return u'1' + trimmed;
  if (!trimmed.isEmpty() && isTimesSign(trimmed.front().unicode()) &&
      trimmed.mid(1).trimmed().startsWith(QStringLiteral("10")))
    return u'1' + trimmed;
  // "10-5", as a page's superscript comes pasted without it: the power of
  // ten "x10-5" is, typed as pasted.
  static const QRegularExpression tenSigned(QStringLiteral("^\\s*10(?=[-+−–]\\d+\\s*$)"));
  if (tenSigned.match(power).hasMatch()) return QStringLiteral("1×") + power.trimmed();
  return power;
}

std::optional<QString> powerWritten(const QString& text) {
  const WrittenNumber read = readWritten(withItsOne(text).toStdString());
  if (read.reading == WrittenNumber::Reading::NoNumber) return QString();
  if (read.reading == WrittenNumber::Reading::Refused) return std::nullopt;
  return powerOfTenTaken(qs(read.text));
}

bool typingMayBecomePower(const QString& text) {
  // What typing more may still add at the end of any writing on its way:
  // a digit ("-", "1e-"), the digits a group of three wants ("1.000." of
  // "1.000.000"), the rest of "10^1" ("×", "×1", "×10", "10^"), a
  // superscript digit ("10⁻"), a closing bracket ("10^(-5").
  for (const char16_t* more :
       {u"", u"1", u"0", u"00", u"000", u"0^1", u"^1", u"10^1", u"\u00b9", u"1)", u")"})
    if (powerWritten(text + QString::fromUtf16(more))) return true;
  return false;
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
  // An integer, with a point and zeros or not ("-2.", "1.000"), stands as
  // typed, as it computes; any other writing is shown as its power.
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+(\\.0*)?$"));
  typing.shown = integer.match(typing.typed).hasMatch()
                     ? typing.typed
                     : powerWritten(typing.typed).value_or(typing.typed);
  return typing.shown;
}

// A typed key is taken while the box's text may still become one number
// by typing more: "1.2" then "." would show "1.2." on its way to nothing
// The text with the box's own unit at its end left out, in any of its
// writings ("0.1 M" in mol/L: "0.1"); nullopt where none stands there.
std::optional<std::string> withoutOwnUnit(const QLineEdit* box, const std::string& text) {
  const QString own = unitOf(box);
  if (own.isEmpty()) return std::nullopt;
  const auto written = unitAtEnd(text);
  const auto boxUnit = readUnit(own.toStdString());
  if (!written || !boxUnit || !sameUnit(written->unit, *boxUnit)) return std::nullopt;
  return text.substr(0, written->at);
}

// Typed on its way to a number in the box's own unit, in any writing of
// it, as the paste of the whole text reads it: "0.1 M" and "2 l" stand,
// "1 a" may still become "1 atm".
bool typedIntoOwnUnit(const QLineEdit* box, const std::string& text) {
  std::vector<std::string> whole{text};
  for (const std::string& rest : unitWritingRests(text, unitOf(box).toStdString()))
    whole.push_back(text + rest);
  return std::any_of(whole.begin(), whole.end(), [box](const std::string& w) {
    const auto number = withoutOwnUnit(box, w);
    return number && readWritten(*number).reading == WrittenNumber::Reading::Number;
  });
}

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
    const bool takes =
        isPowerBox(box)
            ? typingMayBecomePower(typed)
            : typingMayCompleteAnywhere(after.toStdString(), unitOf(box).toStdString()) ||
                  typedIntoOwnUnit(box, after.toStdString());
    if (!takes) return false;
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
    const auto count = [&after](auto&& is) {
      return std::count_if(after.begin(), after.end(), is);
    };
    const Bilingual* why = &keyMakesNoNumber;
    if (byFilter)
      why = &keyNotTaken;
    else if ((typed == u'.' || typed == u',') &&
             count([](QChar c) { return c == u'.' || c == u','; }) > 1)
      why = &onePoint;
    else if ((typed == u'e' || typed == u'E') &&
             count([](QChar c) { return c == u'e' || c == u'E'; }) > 1)
      why = &onePower;
    else if (typed == u'-' || typed == u'+' || typed == u'\u2212')
      why = &signPlace;
    else if (isPowerBox(box))
      why = &powerBoxHoldsPowerOnly;
    QString reason = QString::fromUtf8(why->pick(english));
    if (reason.contains(u"%1")) reason = reason.arg(quoted(QString(typed)));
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
  const QString text = box->text();
  if (text.trimmed().isEmpty() || !roleOf(box)) return false;
  if (isPowerBox(box)) {
    // "-" alone reads as no number at all: no power either, not 0.
    const auto power = powerWritten(text);
    return (!power || power->isEmpty()) && typingMayBecomePower(text);
  }
  const std::string written = text.toStdString();
  const auto number = withoutOwnUnit(box, written);
  if (readWritten(number.value_or(written), number ? std::string() : unitOf(box).toStdString())
          .reading == WrittenNumber::Reading::Number)
    return false;
  return typingMayCompleteAnywhere(text.toStdString(), unitOf(box).toStdString());
}

bool unfinishedPastItsSign(const QLineEdit* box) {
  static const QRegularExpression signOrPoint(QStringLiteral("^\\s*[-.]+\\s*$"));
  return unfinishedNumber(box) && !signOrPoint.match(box->text()).hasMatch();
}

void refuseUnreadablePastes(TextBox* box) {
  box->readsIncoming = [box](const QString& before, const QString& incoming, int at, int length) {
    return readIncoming(box, before, incoming, at, length);
  };
  gateTyping(box);
  box->gateEveryInsertion();
}

void commasToPointsOnChange(QLineEdit* box) {
  if (auto* own = qobject_cast<TextBox*>(box)) refuseUnreadablePastes(own);
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { commasToPoints(box); });
}

}  // namespace ionvestra::app
