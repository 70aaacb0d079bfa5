#include "ui/number_reading.h"

#include "common/number_text.h"
#include "common/utf8.h"
#include "common/written_unit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ionvestra::app {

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

const Bilingual powerBoxHoldsPowerOnly{
    "This box holds the power of ten only: an integer, as -5, or a power of ten as 1e-5 or "
    "10^-5. Write the number before the power in the box before it.",
    "Questa casella contiene solo la potenza di dieci: un intero, come -5, o una potenza di "
    "dieci come 1e-5 o 10^-5. Scrivi il numero prima della potenza nella casella che la "
    "precede."};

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

Refusal refusalOf(const Bilingual& why) { return {why.english, why.italian}; }

Refusal refusalOf(const Bilingual& why, const QString& piece, const QString& second,
                  const QString& third) {
  const auto fill = [&](const char* text) {
    QString t = QString::fromUtf8(text).arg(quoted(piece));
    if (!second.isNull()) t = t.arg(second);
    if (!third.isNull()) t = t.arg(third);
    return t.toStdString();
  };
  return {fill(why.english), fill(why.italian)};
}

// `read` the reading of the text a box would hold with `incoming`: the
// words quoted are those of the piece that came in, as the user wrote
// them, not of the whole the box would hold ("1/2", not "0.21/2").
Refusal refusalOf(const WrittenNumber& read, const QString& incoming) {
  switch (read.refusal) {
    case WrittenNumber::Refusal::PowerOfTen:
      return refusalOf(unreadablePowerOfTen);
    case WrittenNumber::Refusal::TwoNumbers:
      return refusalOf(twoNumbers);
    case WrittenNumber::Refusal::MinusInside:
      return refusalOf(minusInside, incoming.trimmed());
    case WrittenNumber::Refusal::Words:
    {
      const WrittenNumber own = readWritten(incoming.toStdString());
      if (own.refusal == WrittenNumber::Refusal::Words) return refusalOf(unreadableWords, QString::fromStdString(own.quoted));
      const QString words = QString::fromStdString(read.quoted);
      return refusalOf(unreadableWords,
                         incoming.contains(words) ? words : incoming.trimmed());
    }
    default:
      return refusalOf(unreadableSeparators);
  }
}

namespace {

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

}  // namespace

IncomingReading readIncomingText(const QString& before, const QString& incoming, int at,
                                 int length, const QString& unit, int room) {
  const QString after = QString(before).replace(at, length, incoming);
  // A unit written after the number: the box's own in any of its
  // writings ("25 ml" where it is in mL) is left out; another scale of the
  // same quantity, or another quantity, is named as what the box does not
  // take.
  std::string text = after.toStdString();
  QString own = unit;
  if (const auto written = unitAtEnd(text); written && !own.isEmpty()) {
    if (const auto boxUnit = readUnit(own.toStdString())) {
      const QString writing = QString::fromStdString(text.substr(written->at)).trimmed();
      const WrittenUnit& u = written->unit;
      if (!sameUnit(u, *boxUnit)) {
        // The box's unit by its usual writing: "mol/L", where its
        // caption shows "M".
        const QString name = QString::fromStdString(boxUnit->name);
        return {std::nullopt,
                refusalOf(u.quantity == boxUnit->quantity ? otherScale : otherQuantity, writing,
                          name)};
      }
      text.resize(written->at);
      own.clear();
    }
  }
  const WrittenNumber read = readWritten(text, own.toStdString());
  if (read.reading == WrittenNumber::Reading::Refused)
    return {std::nullopt, refusalOf(read, incoming)};
  if (read.reading == WrittenNumber::Reading::NoNumber) return {QString(), {}};
  QString taken = QString::fromStdString(read.text);
  QString kept = before;
  kept.remove(at, length);
  if (const qsizetype point = kept.indexOf(u'.'); point >= 0) {
    const qsizetype inAfter = point < at ? point : point + incoming.size();
    const qsizetype readPoint = taken.indexOf(u'.');
    if (readPoint < 0 || digitsBefore(taken, readPoint) != digitsBefore(after, inAfter))
      return {std::nullopt, refusalOf(unreadableSeparators)};
  }
  // Read whole first, cut never: a number whose digits fit once read goes
  // in, with no zeros its decimals end with where that makes it fit.
  if (taken.size() > room) taken = withoutTrailingZeros(taken);
  if (taken.size() > room) return {std::nullopt, refusalOf(textTooLong, QString::number(room))};
  return {taken, {}};
}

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

QString unitInBrackets(const QString& heading, qsizetype column) {
  static const QRegularExpression bracket(QStringLiteral("\\(([^()]*)\\)"));
  auto found = bracket.globalMatch(heading);
  for (qsizetype k = 0; found.hasNext(); ++k) {
    const QString inBracket = found.next().captured(1).trimmed();
    if (k == column)
      return std::any_of(inBracket.begin(), inBracket.end(), [](QChar c) { return c.isLetter(); })
                 ? inBracket
                 : QString();
  }
  return {};
}

std::optional<QString> powerOfTenTaken(const QString& read) {
  static const QRegularExpression whole(QStringLiteral("^([+-]?\\d+)(?:\\.0*)?$"));
  static const QRegularExpression ofTen(QStringLiteral("^\\+?1(?:\\.0*)?e([+-]?\\d+)$"));
  if (read.isEmpty()) return read;
  if (const auto m = whole.match(read); m.hasMatch()) return m.captured(1);
  if (const auto m = ofTen.match(read); m.hasMatch()) return m.captured(1);
  return std::nullopt;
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
  return powerOfTenTaken(QString::fromStdString(read.text));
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

QString powerShownFor(const QString& typed) {
  // An integer, with a point and zeros or not ("-2.", "1.000"), stands as
  // typed, as it computes; any other writing is shown as its power.
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+(\\.0*)?$"));
  return integer.match(typed).hasMatch() ? typed : powerWritten(typed).value_or(typed);
}

namespace {

// The text with the box's own unit at its end left out, in any of its
// writings ("0.1 M" in mol/L: "0.1"); nullopt where none stands there.
std::optional<std::string> withoutOwnUnit(const std::string& text, const std::string& unit) {
  if (unit.empty()) return std::nullopt;
  const auto written = unitAtEnd(text);
  const auto boxUnit = readUnit(unit);
  if (!written || !boxUnit || !sameUnit(written->unit, *boxUnit)) return std::nullopt;
  return text.substr(0, written->at);
}

// Typed on its way to a number in the box's own unit, in any writing of
// it, as the paste of the whole text reads it: "0.1 M" and "2 l" stand,
// "1 a" may still become "1 atm".
bool typedIntoOwnUnit(const std::string& text, const std::string& unit) {
  std::vector<std::string> whole{text};
  for (const std::string& rest : unitWritingRests(text, unit)) whole.push_back(text + rest);
  return std::any_of(whole.begin(), whole.end(), [&unit](const std::string& w) {
    const auto number = withoutOwnUnit(w, unit);
    return number && readWritten(*number).reading == WrittenNumber::Reading::Number;
  });
}

}  // namespace

bool typingMayGoOn(const QString& text, const QString& unit, bool powerBox) {
  if (powerBox) return typingMayBecomePower(text);
  return typingMayCompleteAnywhere(text.toStdString(), unit.toStdString()) ||
         typedIntoOwnUnit(text.toStdString(), unit.toStdString());
}

bool unfinishedText(const QString& text, const QString& unit, bool powerBox) {
  if (text.trimmed().isEmpty()) return false;
  if (powerBox) {
    // "-" alone reads as no number at all: no power either, not 0.
    const auto power = powerWritten(text);
    return (!power || power->isEmpty()) && typingMayBecomePower(text);
  }
  const std::string written = text.toStdString();
  const auto number = withoutOwnUnit(written, unit.toStdString());
  if (readWritten(number.value_or(written), number ? std::string() : unit.toStdString())
          .reading == WrittenNumber::Reading::Number)
    return false;
  return typingMayCompleteAnywhere(written, unit.toStdString());
}

bool signOrPointAlone(const QString& text) {
  static const QRegularExpression signOrPoint(QStringLiteral("^\\s*[-.]+\\s*$"));
  return signOrPoint.match(text).hasMatch();
}

QString droppedKeyReason(QChar typed, const QString& after, bool byFilter, bool powerBox,
                         bool english) {
  const auto count = [&after](auto&& is) { return std::count_if(after.begin(), after.end(), is); };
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
  else if (powerBox)
    why = &powerBoxHoldsPowerOnly;
  QString reason = QString::fromUtf8(why->pick(english));
  if (reason.contains(u"%1")) reason = reason.arg(quoted(QString(typed)));
  return reason;
}

}  // namespace ionvestra::app
