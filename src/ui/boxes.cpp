#include "ui/boxes.h"

#include "common/constant_entry.h"
#include "ui/controls.h"
#include "ui/tab_host.h"

#include <QLocale>

#include <algorithm>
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
    "The power of ten of this number cannot be read. Write it as 1.8e-5, 1.8x10^-5 or "
    "1.8x10-5.",
    "La potenza di dieci di questo numero non si può leggere. Scrivila come 1.8e-5, 1.8x10^-5 "
    "o 1.8x10-5."};

const Bilingual powerInItsOwnBox{
    "This box takes the number without its power of ten, which goes in the box beside it. "
    "Paste the whole number in place of this box's text, or write the power of ten there.",
    "Questa casella prende il numero senza la sua potenza di dieci, che va nella casella "
    "accanto. Incolla il numero intero al posto del testo di questa casella, oppure scrivi lì "
    "la potenza di dieci."};

void setBoxMessages(std::function<void(const Bilingual&)> show) { boxMessages = std::move(show); }

namespace {

void tellRefusal(const Bilingual& why) {
  if (boxMessages) boxMessages(why);
}

// A text from elsewhere as a number box takes it: the number it holds as
// a person reads it (readWritten), put in so that the box computes with
// what it shows; refused, and the refusal told, where no reading can be
// trusted. The reading is the incoming text's own, not that of the box's
// text around it: ".000" pasted after "1.000" is no digit group.
std::optional<QString> readIncoming(const QString& before, const QString& incoming, int at,
                                    int length) {
  const WrittenNumber read = readWritten(incoming.toStdString());
  if (read.reading == WrittenNumber::Reading::Refused) {
    tellRefusal(read.refusal == WrittenNumber::Refusal::PowerOfTen ? unreadablePowerOfTen
                                                                   : unreadableSeparators);
    return std::nullopt;
  }
  const QString taken = qs(read.text);
  if (!readsAsShown(QString(before).replace(at, length, taken).toStdString())) {
    tellRefusal(unreadableSeparators);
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

void refuseUnreadablePastes(TextBox* box) {
  box->readsIncoming = readIncoming;
}

void splitPastedPowers(TextBox* mantissa, TextBox* power) {
  mantissa->readsIncoming = [power](const QString& before, const QString& incoming, int at,
                                    int length) -> std::optional<QString> {
    const auto taken = readIncoming(before, incoming, at, length);
    if (!taken) return std::nullopt;
    const std::string after = QString(before).replace(at, length, *taken).toStdString();
    const WrittenNumber read = readWritten(after);
    if (read.reading != WrittenNumber::Reading::Number || read.exponentAt == std::string::npos)
      return taken;
    // Read as the mantissa, 1.8e-5 would be computed as the number times
    // the power of ten beside it once more.
    if (!before.left(at).trimmed().isEmpty() || !before.mid(at + length).trimmed().isEmpty()) {
      tellRefusal(powerInItsOwnBox);
      return std::nullopt;
    }
    writeIfChanged(power,
                   read.text.substr(read.exponentAt + 1, read.numberEnd - read.exponentAt - 1));
    return qs(read.text.substr(0, read.exponentAt));
  };
}

void commasToPointsOnChange(QLineEdit* box) {
  if (auto* own = qobject_cast<TextBox*>(box)) refuseUnreadablePastes(own);
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { commasToPoints(box); });
}

QString CommaToPoint(const QString& text) {
  return fromStd(ionvestra::CommaToPoint(text.toStdString()));
}

}  // namespace ionvestra::app
