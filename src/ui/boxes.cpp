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
    "This number cannot be read: its commas and points do not tell the decimal separator from "
    "the thousands separator. Write it with one decimal separator and no other, or with the "
    "thousands in groups of three digits (1,234.5 or 1.234,5).",
    "Questo numero non si può leggere: le sue virgole e i suoi punti non distinguono il "
    "separatore decimale da quello delle migliaia. Scrivilo con un solo separatore decimale e "
    "nessun altro, oppure con le migliaia a gruppi di tre cifre (1,234.5 o 1.234,5)."};

void setBoxMessages(std::function<void(const Bilingual&)> show) { boxMessages = std::move(show); }

namespace {

// The text a paste or a drop leaves in a box as the program reads it: its
// separators by separatorsToPoint, or nothing for a text to be refused.
// A text with no comma and one point at most is no grouped number.
std::optional<QString> pastedReading(const QString& text) {
  if (!text.contains(u',') && text.count(u'.') < 2) return text;
  if (const auto read = separatorsToPoint(text.toStdString())) return qs(*read);
  return std::nullopt;
}

void tellRefusal() {
  if (boxMessages) boxMessages(unreadableSeparators);
}

}  // namespace

bool commasToPoints(QLineEdit* box) {
  const QString text = box->text();
  auto* edited = qobject_cast<TextBox*>(box);
  const bool byUser = edited != nullptr && edited->editing();
  const bool pasted = byUser && edited->editPasted();
  // Called by a change handler during the user's change: the Edit handler,
  // which runs after them all, takes it whole.
  if (byUser && !edited->inEdit() && edited->onEdit) return true;
  // A typed comma is a decimal comma, as the key filters make it, whatever
  // the box held before it; so is every comma of a text written from code,
  // or left by an undo or a deletion.
  std::optional<QString> points = text;
  if (pasted)
    points = pastedReading(text);
  else
    points->replace(u',', u'.');
  if (!points) {
    edited->takeBackEdit();
    tellRefusal();
    return false;
  }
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
  box->refusesPaste = [](const QString& after) {
    if (pastedReading(after)) return false;
    tellRefusal();
    return true;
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
