#pragma once
// The number layer applied to widgets: every tab writes its results and
// reads its inputs through these, never through QString::number.

#include "common/bilingual.h"
#include "common/number_text.h"
#include "ui/number_gate.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

namespace ionvestra::app {

class TabHost;
class TextBox;

// The decimal separator of the user's regional settings, which formatted
// results carry before CommaToPoint turns a comma back into a point.
// Tests pin it with setRegionalDecimalSeparator.
[[nodiscard]] char regionalDecimalSeparator();
void setRegionalDecimalSeparator(char separator);

// Format by pattern with the regional separator (what the original
// toolkit's Format returned).
[[nodiscard]] QString Format(double value, const char* pattern);
// Format, then CommaToPoint: the text a result box shows.
[[nodiscard]] QString formatResult(double value, const char* pattern);

// Writes formatResult into a box (its Change handler runs).
void setBox(QLineEdit* box, double value, const char* pattern);

// Reads a box the way every calculator does: the longest leading number,
// "." as the decimal point; a text not finished yet past its sign
// (unfinishedPastItsSign) as an empty box, never as its leading number.
[[nodiscard]] double readBox(const QLineEdit* box);
[[nodiscard]] double readText(const QString& text);

[[nodiscard]] inline std::string toStd(const QString& s) { return s.toStdString(); }
[[nodiscard]] inline QString qs(const char* text) { return QString::fromUtf8(text); }
[[nodiscard]] inline QString qs(const std::string& text) { return QString::fromStdString(text); }
[[nodiscard]] inline QString en(const Bilingual& text) { return qs(text.english); }
[[nodiscard]] inline QString it(const Bilingual& text) { return qs(text.italian); }
// A box's text as a tab reads its number: "" for a text not finished yet
// ("1e-", "10^-"), which is then what the tab does with an empty box; a
// sign or a point alone as it stands, read as 0 (unfinishedPastItsSign).
[[nodiscard]] std::string textOf(const QLineEdit* box);
// Whether any of `boxes` holds a text not finished yet: a row of them is
// then no value, and what another row's change works out leaves it be.
[[nodiscard]] bool anyUnfinished(std::initializer_list<const QLineEdit*> boxes);
// Before a command reads the number boxes of its tab (its page of the
// strip, or its window): the first shown box holding a text not finished
// yet is named in a message, gets the focus, and the result is true; the
// command then reads nothing.
[[nodiscard]] bool unfinishedBoxTold(TabHost& host, const QWidget* command);
extern const Bilingual unfinishedNumberMessage;
// After a Calculate has written its result boxes: a value a double does
// not hold leaves its box empty, and where any of `results` is, the
// message says so, of its box or of their boxes, as many as are empty.
void tellEmptyResults(TabHost& host, std::span<const QLineEdit* const> results);
// Writes a box only when its text changes, so that the caret of a box the
// user is working in stays where it is (and its Change runs only then).
void writeIfChanged(QLineEdit* box, const std::string& text);
// A constant row filled from a listed pK: the pK box gets it as the list
// gives it, the mantissa and power-of-ten boxes 10^-pK split at the "e"
// (both left as they are when 10^-pK is not usable). Each box is written
// only when its text changes.
void writeConstantRow(QLineEdit* mantissa, QLineEdit* power, QLineEdit* pK,
                      const std::string& listedPk);
[[nodiscard]] inline QString fromStd(const std::string& s) { return QString::fromStdString(s); }
[[nodiscard]] QString CommaToPoint(const QString& text);
}  // namespace ionvestra::app
