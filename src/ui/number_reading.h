#pragma once
// How a text is read for a number box: what it takes of a text from
// elsewhere, in the unit it is in, what a power box takes, whether a text
// typed so far may still become a number, and the words of every refusal.
// Texts and values only: the gate (number_gate.h) asks it for the box in
// hand and shows what it says.

#include "common/bilingual.h"
#include "common/number_text.h"

#include <QString>

#include <optional>
#include <string>

namespace ionvestra::app {

// A refusal's words, the parts it quotes filled in, in both languages.
struct Refusal {
  std::string english, italian;
  [[nodiscard]] Bilingual text() const { return {english.c_str(), italian.c_str()}; }
};
[[nodiscard]] Refusal refusalOf(const Bilingual& why);
// Quoting what was refused (%1, as quoted shows it) and any more words it
// names (%2, %3).
[[nodiscard]] Refusal refusalOf(const Bilingual& why, const QString& piece,
                                const QString& second = {}, const QString& third = {});
// Why `read`, the reading of the text a box would hold with `incoming`,
// refuses it: the words quoted are those of the piece that came in, as
// the user wrote them, not of the whole the box would hold ("1/2", not
// "0.21/2").
[[nodiscard]] Refusal refusalOf(const WrittenNumber& read, const QString& incoming);

// What a refusal quotes, as the user can read it: cut short, so a message
// never carries 100 kB of it, and with every control or invisible
// character (a tab, a line break, DEL, NEL, U+2028, a byte order mark, an
// escape) shown by its code, "U+0001", where it stood.
[[nodiscard]] QString quoted(const QString& piece);

// A text from elsewhere put into a box's text `before` at `at` over
// `length` characters: the whole text the box takes with it, or why not.
struct IncomingReading {
  std::optional<QString> text;
  Refusal refusal;  // where text is nullopt
};
// The text the box would hold with it read whole as a person reads it
// (readWritten), the box's own `unit` allowed after it in any writing;
// another unit of the same quantity or of another is refused by name. The
// box's own text keeps its reading: a point it holds is a decimal point,
// so ".000" pasted after "1.000" (1) does not make a million of it. Read
// whole first, cut never: a reading longer than `room` characters loses
// the zeros its decimals end with, and is refused if still too long.
[[nodiscard]] IncomingReading readIncomingText(const QString& before, const QString& incoming,
                                               int at, int length, const QString& unit, int room);

// The unit a caption gives: its last word that is a unit ("mol/L" of
// "mol/L of strong", "%" of "w/w =   %"), else its last word where that
// has a letter; the part after a "=" only.
[[nodiscard]] QString unitInCaption(const QString& caption);
// The unit in the bracket at `column` of a heading over a column of boxes,
// "(formula)   (g/mol)   (g)   (mol)": "" where that bracket holds no
// letter or there is none.
[[nodiscard]] QString unitInBrackets(const QString& heading, qsizetype column);

// What a power-of-ten box takes of a number read whole (in the form
// readNumber reads: "-5", "1e-5", "1.8e-5", "2.5"): an integer as it
// stands, a power whose mantissa is 1 as its exponent ("1e-5" -> "-5"),
// nothing else (nullopt). An empty text stays empty.
[[nodiscard]] std::optional<QString> powerOfTenTaken(const QString& read);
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
// What a power box shows for a text typed into it: an integer, with a
// point and zeros or not ("-2.", "1.000"), as typed, as it computes; any
// other writing as its power once it is one, as typed while on its way.
[[nodiscard]] QString powerShownFor(const QString& typed);
// Whether a box's text typed so far may still become one number by typing
// more, in `unit` (a power box's: a power of ten its paste takes).
[[nodiscard]] bool typingMayGoOn(const QString& text, const QString& unit, bool powerBox);
// Whether a box's text, in `unit` (a power box's where `powerBox`), is one
// typing passes through that its paste would not take as a number: "1e-",
// "10^-", "-" or "×10⁻" in a power box; "1.8e", "1e-", "-" or "." in
// another. A blank text, a number, and a text typing could not have left,
// are not.
[[nodiscard]] bool unfinishedText(const QString& text, const QString& unit, bool powerBox);
// Whether a text is a sign or a point alone ("-", ".", "-."), blanks
// around it: typing passes through it, and what follows a box reads it
// as 0.
[[nodiscard]] bool signOrPointAlone(const QString& text);
// Why a typed key is dropped, with the text the box would have held: by
// the box's key filter (`byFilter`), else for the number it would spoil,
// in the language asked.
[[nodiscard]] QString droppedKeyReason(QChar typed, const QString& after, bool byFilter,
                                       bool powerBox, bool english);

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
// The refusal of a power box given another number than a power of ten.
extern const Bilingual powerBoxHoldsPowerOnly;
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
