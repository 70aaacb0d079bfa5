/*
 * Connects the number text layer to Qt line edits. Results are formatted with the regional decimal
 * separator, which is then turned back to a point. Inputs are read through readNumber, with a
 * number not yet finished read as an empty box. Before a command reads its tab, unfinishedBoxTold
 * finds the first such box and names it in a message. Constant rows are filled from a listed pK by
 * writes that change a box only when its text differs.
 */
#include "ui/boxes.h"

#include "common/constant_entry.h"
#include "ui/sstab.h"
#include "ui/tab_host.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>
#include <optional>

namespace ionvestra::app {

namespace {
// Once set, this overrides the system locale for every later call; nothing here clears it.
std::optional<char> pinnedSeparator;
}

char regionalDecimalSeparator() {
  if (pinnedSeparator) return *pinnedSeparator;
  const QString point = QLocale::system().decimalPoint();
  // Only a single ASCII character fits in a char. A multi-character or non-ASCII separator falls
  // back to '.'.
  return point.size() == 1 && point.at(0).unicode() < 128 ? static_cast<char>(point.at(0).unicode())
                                                          : '.';
}

void setRegionalDecimalSeparator(char separator) { pinnedSeparator = separator; }

QString Format(double value, const char* pattern) {
  return fromStd(formatPattern(value, pattern, regionalDecimalSeparator()));
}

QString formatResult(double value, const char* pattern) {
  // Qualified so that it picks the std::string overload: unqualified lookup inside ionvestra::app
  // would find only app::CommaToPoint(QString).
  return fromStd(ionvestra::CommaToPoint(formatPattern(value, pattern, regionalDecimalSeparator())));
}

void setBox(QLineEdit* box, double value, const char* pattern) {
  box->setText(formatResult(value, pattern));
  // The same text again runs no change, yet puts the caret at the end.
  if (!box->hasFocus()) box->setCursorPosition(0);
}

double readText(const QString& text) { return readNumber(text.toStdString()); }

std::string textOf(const QLineEdit* box) {
  return unfinishedPastItsSign(box) ? std::string() : box->text().toStdString();
}

double readBox(const QLineEdit* box) { return readNumber(textOf(box)); }

bool anyUnfinished(std::initializer_list<const QLineEdit*> boxes) {
  return std::any_of(boxes.begin(), boxes.end(),
                     [](const QLineEdit* box) { return box != nullptr && unfinishedNumber(box); });
}

const Bilingual unfinishedNumberMessage{
    "\"%1\" is not a finished number: finish it or clear the box.",
    "\"%1\" non è un numero finito: completalo o svuota la casella."};

bool unfinishedBoxTold(TabHost& host, const QWidget* command) {
  // The tab's page: the widget whose parent is the strip.
  const QWidget* scope = command->window();
  // Walks up from the command to the ancestor whose parent is the tab strip. With no strip above
  // it, the whole window stays the scope.
  for (const QWidget* w = command; w != nullptr; w = w->parentWidget())
    if (qobject_cast<const SSTab*>(w->parentWidget()) != nullptr) {
      scope = w;
      break;
    }
  for (auto* box : scope->findChildren<QLineEdit*>()) {
    // Hidden, disabled or finished boxes are passed over. The first remaining box in findChildren
    // order is the one reported, so at most one message is shown per call.
    if (!box->isVisibleTo(box->window()) || !box->isEnabled() || !unfinishedNumber(box)) continue;
    host.messages().message(qs(unfinishedNumberMessage.pick(host.english())).arg(box->text()));
    box->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void tellEmptyResults(TabHost& host, std::span<const QLineEdit* const> results) {
  // The count of empty boxes goes to resultsOutOfRangeMessage, so the message can speak of one box
  // or of several.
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
  // mantissaFromPk yields nothing when 10^-pK is not usable. The pK box is written first either
  // way, so it shows the listed value even then.
  if (const auto boxes = mantissaFromPk(listedPk)) {
    writeIfChanged(mantissa, boxes->mantissa);
    writeIfChanged(power, boxes->exponent);
  }
}

QString CommaToPoint(const QString& text) {
  return fromStd(ionvestra::CommaToPoint(text.toStdString()));
}

}  // namespace ionvestra::app
