#pragma once
// The number layer applied to widgets: every tab writes its results and
// reads its inputs through these, never through QString::number.

#include "common/bilingual.h"
#include "common/number_text.h"

#include <QLineEdit>
#include <QString>

#include <functional>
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
// "." as the decimal point.
[[nodiscard]] double readBox(const QLineEdit* box);
[[nodiscard]] double readText(const QString& text);

[[nodiscard]] inline std::string toStd(const QString& s) { return s.toStdString(); }
[[nodiscard]] inline QString qs(const char* text) { return QString::fromUtf8(text); }
[[nodiscard]] inline QString qs(const std::string& text) { return QString::fromStdString(text); }
[[nodiscard]] inline QString en(const Bilingual& text) { return qs(text.english); }
[[nodiscard]] inline QString it(const Bilingual& text) { return qs(text.italian); }
[[nodiscard]] inline std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }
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
// Every comma of a box's text made a point in one write; a text without
// a comma is left alone. Written from code, the caret goes to the end;
// during the user's change it stays where the change left it. One write
// whatever the text holds: a change handler that calls this runs once
// more at most, where one comma a write would run it again, nested, for
// every comma (a paste of thousands overflows the stack). During the user's change to a
// TextBox (TextBox::editing) the write is part of that change, one undo
// step with it. A pasted or dropped text is read by separatorsToPoint:
// thousands separators, of one kind repeated ("1,234,567", "1.234.567")
// or beside the other kind ("1,234.5"), are left out, and a text they
// cannot be told apart in ("1,23.4") is refused: the change is taken back
// to the text just before it, the box's refusal is told (setBoxMessages)
// and the result is false. A typed comma, and every comma of a text
// written from code, becomes a point, as the key filters make it. Called
// by a change handler before the box's Edit handler has run, it leaves
// the change to that handler.
bool commasToPoints(QLineEdit* box);
// commasToPoints on every change of the box's text, typed, pasted or
// written from code; its write runs the change once more, to no effect.
// A TextBox refuses an unreadable paste or drop before it goes in
// (refuseUnreadablePastes).
void commasToPointsOnChange(QLineEdit* box);
// A paste or a drop whose text commasToPoints would refuse is refused
// before it goes in (TextBox::refusesPaste), with the same message: the
// box and its undo history stay as they were.
void refuseUnreadablePastes(TextBox* box);

// The refusal of a pasted number whose separators cannot be told apart.
extern const Bilingual unreadableSeparators;
// How the number boxes show their refusal: the running program's message
// box in the language of the moment. The frame sets it while it runs;
// unset, nothing is shown.
void setBoxMessages(std::function<void(const Bilingual&)> show);

}  // namespace ionvestra::app
