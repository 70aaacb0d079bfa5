#include "ui/boxes.h"

#include "common/constant_entry.h"
#include "ui/controls.h"

#include <QLocale>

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

bool commasToPoints(QLineEdit* box) {
  const QString text = box->text();
  if (!text.contains(u',')) return true;
  auto* edited = qobject_cast<TextBox*>(box);
  const bool byUser = edited != nullptr && edited->editing();
  // Called by a change handler during the user's change: the Edit handler,
  // which runs after them all, takes it whole.
  if (byUser && !edited->inEdit() && edited->onEdit) return true;
  // A typed comma is a decimal comma, as the key filters make it, whatever
  // the box held before it; so is every comma of a text written from code.
  const bool everyComma = !byUser || edited->editTyped();
  const auto pointed = everyComma ? std::nullopt : separatorsToPoint(text.toStdString());
  QString points;
  if (pointed) {
    points = qs(*pointed);
  } else if (everyComma) {
    points = text;
    points.replace(u',', u'.');
  } else {
    edited->takeBackEdit();
    if (boxMessages) boxMessages(unreadableSeparators);
    return false;
  }
  if (byUser)
    edited->replaceEdit(points);
  else
    box->setText(points);
  box->setCursorPosition(static_cast<int>(box->text().size()));
  return true;
}

void commasToPointsOnChange(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { commasToPoints(box); });
}

QString CommaToPoint(const QString& text) {
  return fromStd(ionvestra::CommaToPoint(text.toStdString()));
}

}  // namespace ionvestra::app
