#pragma once
// Where a text becomes a number: every text that comes into a number box,
// typed, pasted, dropped or inserted, is read here as a person reads it,
// in the unit the box's role gives it (number_roles.h), and taken or
// refused with a message saying why.

#include "common/bilingual.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

namespace ionvestra::app {

class TextBox;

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
// A power of ten written without its 1 ("×10⁻⁵", "x10^-5", "E-5", and
// "10-5" as a page's superscript comes pasted) with the 1 it stands for
// put before it; any other text as it is.
[[nodiscard]] QString withItsOne(const QString& power);
// A power box's text read as its paste reads it, saying nothing: the
// integer it takes ("-5" of "1e-5", "10^-5", "×10⁻⁵" or "−5"; "1" of
// "1.000"), "" for a blank text, nullopt where it takes no power.
[[nodiscard]] std::optional<QString> powerWritten(const QString& text);
// Whether a power box's text typed so far may still become one it takes
// by typing more: "1e-", "10^", "×10⁻" and "-" may, "2e" and "1.5" may
// not. Its cost is linear in the text.
[[nodiscard]] bool typingMayBecomePower(const QString& text);

// Whether a number box (one the role table names) holds a text typing
// passes through that its paste would not take as a number: "1e-",
// "10^-", "-" or "×10⁻" in a power box; "1.8e", "1e-", "-" or "." in
// another. Such a text is no number yet, least of all its leading one. A
// blank text, a number, and a text typing could not have left are not.
[[nodiscard]] bool unfinishedNumber(const QLineEdit* box);
// unfinishedNumber, but for a text of a sign or a point alone ("-", ".",
// "-."): the boxes' own filters have always let those stand, and what
// follows a box has always read them as 0 (a pK of "-" gives 1.000 and
// +00), so they keep that reading there. A command still names them.
[[nodiscard]] bool unfinishedPastItsSign(const QLineEdit* box);

// The unit a box's caption shows after it, on its row ("mL" for
// "V=   [box]   mL"), else in brackets in the heading over its column
// ("(g)"), or "": the one a pasted number may carry.
[[nodiscard]] QString unitBeside(const QWidget* box);

// The refusals of a pasted number: separators that tell no reading, a
// power of ten not written out whole, a minus between digits (%1 the
// text), two numbers; words the box does not take (%1 the words) and a
// text too long (%1 the box's length).
extern const Bilingual unreadableSeparators;
extern const Bilingual unreadablePowerOfTen;
extern const Bilingual minusInside;
extern const Bilingual twoNumbers;
extern const Bilingual unreadableWords;
// A unit after the number that is not the box's own: the same quantity in
// another unit, or another quantity (%1 the unit written, %2 the box's).
extern const Bilingual otherScale;
extern const Bilingual otherQuantity;
extern const Bilingual textTooLong;
// How the number boxes show their refusal: the running program's message
// box in the language of the moment. The frame sets it while it runs;
// unset, nothing is shown.
void setBoxMessages(std::function<void(const Bilingual&)> show);
// Shows a number box's refusal so.
void tellBoxRefusal(const Bilingual& why);
// The language the reasons for a dropped key are shown in, at the box: the
// running program's. Unset, English.
void setBoxLanguage(std::function<bool()> english);
// Whether the reasons at the box are in English now.
[[nodiscard]] bool boxesInEnglish();
// Why a typed key is dropped: a second decimal point, a second power of
// ten, a sign out of its place, any other key that leaves no number (%1
// the key), a key the box's filter does not take (%1 the key).
extern const Bilingual onePoint;
extern const Bilingual onePower;
extern const Bilingual signPlace;
extern const Bilingual keyMakesNoNumber;
extern const Bilingual keyNotTaken;
// Said after the reason for a key dropped, at every key typed after it in
// the same place: those keys are dropped too, so that the digits on either
// side of the dropped key never join into a number nobody wrote.
extern const Bilingual keysWait;

}  // namespace ionvestra::app
