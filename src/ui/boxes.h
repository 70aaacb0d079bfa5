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
// every comma (a paste of thousands overflows the stack). During the
// user's change to a TextBox (TextBox::editing) the write is part of that
// change, one undo step with it. A text from elsewhere that came by a way
// that did not read it on its way in (refuseUnreadablePastes) is read now,
// and, refused, the change is taken back to the text just before it, the
// refusal told (setBoxMessages), and the result is false. Called by a
// change handler before the box's Edit handler has run, it leaves the
// change to that handler.
bool commasToPoints(QLineEdit* box);
// commasToPoints on every change of the box's text, typed, pasted or
// written from code; its write runs the change once more, to no effect.
// A TextBox reads a text from elsewhere on its way in
// (refuseUnreadablePastes).
void commasToPointsOnChange(QLineEdit* box);
// Every text that comes into the box from elsewhere (a paste by keys, by
// the menu or by the middle button, a drop, an input method's text, an
// insertion from code) is read before the box takes it: the text the box
// would hold with it is read whole as a person reads it (readWritten),
// the unit its caption shows allowed after it (unitBeside). "1 234,5"
// goes in as 1234.5, "1.8×10⁻⁵" as 1.8e-5, "−" before "0.1" as -0.1. A
// text that is not one number ("1,2,3", "0.5 M" in a box of mol/L,
// "12⏎34", "abc"), or whose reading would make a number of the box's own
// point ("1.000" and a pasted ".000"), or too long for the box even once
// read, is refused whole with a message naming why: the box, its caret,
// its selection and its undo and redo history stay as they were. Typed
// keys keep the forms typing passes through ("-", "1.", "1e").
void refuseUnreadablePastes(TextBox* box);
// The unit a box's caption shows after it, on its row ("mL" for
// "V=   [box]   mL"), else in brackets in the heading over its column
// ("(g)"), or "": the one a pasted number may carry.
[[nodiscard]] QString unitBeside(const QWidget* box);

// The refusals of a pasted number: separators that tell no reading, a
// power of ten not written out whole, two numbers; words the box does not
// take (%1 the words) and a text too long (%1 the box's length).
extern const Bilingual unreadableSeparators;
extern const Bilingual unreadablePowerOfTen;
extern const Bilingual twoNumbers;
extern const Bilingual unreadableWords;
extern const Bilingual textTooLong;
// How the number boxes show their refusal: the running program's message
// box in the language of the moment. The frame sets it while it runs;
// unset, nothing is shown.
void setBoxMessages(std::function<void(const Bilingual&)> show);
// Shows a number box's refusal so.
void tellBoxRefusal(const Bilingual& why);

}  // namespace ionvestra::app
