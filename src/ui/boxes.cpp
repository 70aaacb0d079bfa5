#include "ui/boxes.h"

#include "common/constant_entry.h"
#include "ui/controls.h"
#include "ui/tab_host.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>
#include <optional>

namespace ionvestra::app {

namespace {
std::optional<char> pinnedSeparator;
}

char regionalDecimalSeparator() {
  if (pinnedSeparator) return *pinnedSeparator;
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode())
                                                          : '.';
}

void setRegionalDecimalSeparator(char separator) { pinnedSeparator = separator; }

QString Format(double value, const char* pattern) {
  return fromStd(formatPattern(value, pattern, regionalDecimalSeparator()));
}

QString formatResult(double value, const char* pattern) {
  return fromStd(ionvestra::CommaToPoint(formatPattern(value, pattern, regionalDecimalSeparator())));
}

void setBox(QLineEdit* box, double value, const char* pattern) {
  box->setText(formatResult(value, pattern));
  // The same text again runs no change, yet puts the caret at the end.
  if (!box->hasFocus()) box->setCursorPosition(0);
}

double readText(const QString& text) { return readNumber(text.toStdString()); }

double readBox(const QLineEdit* box) { return readText(box->text()); }

void tellEmptyResults(TabHost& host, std::span<const QLineEdit* const> results) {
  const auto empty = std::count_if(results.begin(), results.end(),
                                   [](const QLineEdit* box) { return box->text().isEmpty(); });
  if (empty > 0)
    host.messages().message(
        qs(resultsOutOfRangeMessage(static_cast<int>(empty)).pick(host.english())));
}

void writeIfChanged(QLineEdit* box, const std::string& text) {
  const QString t = qs(text);
  if (box->text() != t) box->setText(t);
}

void writeConstantRow(QLineEdit* mantissa, QLineEdit* power, QLineEdit* pK,
                      const std::string& listedPk) {
  writeIfChanged(pK, listedPk);
  if (const auto boxes = mantissaFromPk(listedPk)) {
    writeIfChanged(mantissa, boxes->mantissa);
    writeIfChanged(power, boxes->exponent);
  }
}

namespace {
std::function<void(const Bilingual&)> boxMessages;
}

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

void setBoxMessages(std::function<void(const Bilingual&)> show) { boxMessages = std::move(show); }

void tellBoxRefusal(const Bilingual& why) {
  if (boxMessages) boxMessages(why);
}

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
    const QString last = label->text().section(u' ', -1, -1, QString::SectionSkipEmpty);
    if (std::none_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); })) continue;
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

// A refusal whose text quotes what was refused, or names a size: the
// words are cut short, so a message never carries 100 kB of them.
void tellRefusal(const char* english, const char* italian, const QString& inserted) {
  QString shown = inserted;
  constexpr qsizetype longest = 40;
  if (shown.size() > longest) shown = shown.left(longest) + u'\u2026';
  const std::string en = QString::fromUtf8(english).arg(shown).toStdString();
  const std::string it = QString::fromUtf8(italian).arg(shown).toStdString();
  tellRefusal(Bilingual{en.c_str(), it.c_str()});
}

void tellRefusal(const WrittenNumber& read) {
  switch (read.refusal) {
    case WrittenNumber::Refusal::PowerOfTen:
      return tellRefusal(unreadablePowerOfTen);
    case WrittenNumber::Refusal::TwoNumbers:
      return tellRefusal(twoNumbers);
    case WrittenNumber::Refusal::Words:
      return tellRefusal(unreadableWords.english, unreadableWords.italian, qs(read.quoted));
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
  const WrittenNumber read = readWritten(after.toStdString(), unitBeside(box).toStdString());
  if (read.reading == WrittenNumber::Reading::Refused) {
    tellRefusal(read);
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
  if (taken.size() > box->maxLength()) taken = withoutTrailingZeros(taken);
  if (taken.size() > box->maxLength()) {
    tellRefusal(textTooLong.english, textTooLong.italian, QString::number(box->maxLength()));
    return std::nullopt;
  }
  return taken;
}

}  // namespace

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
  if (byUser && edited->editPasted()) points = edited->editAsRead();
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

// A typed key is taken while the box's text may still become one number
// by typing more: "1.2" then "." would show "1.2." on its way to nothing
// that computes as it reads.
void gateTyping(TextBox* box) {
  box->takesTyped = [box](const QString& after) {
    return typingMayComplete(after.toStdString(), unitBeside(box).toStdString());
  };
}

}  // namespace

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

QString CommaToPoint(const QString& text) {
  return fromStd(ionvestra::CommaToPoint(text.toStdString()));
}

}  // namespace ionvestra::app
