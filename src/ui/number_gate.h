#pragma once
// Where a text becomes a number in a box: every text that comes into a
// number box, typed, pasted, dropped or inserted, is read here as its
// role reads it (number_reading.h), in the unit the role table gives it
// (number_roles.h), and taken or refused with a message saying why. It
// wires the boxes and rows for the tabs: the box, the row and the reading
// know nothing of it.

#include "common/bilingual.h"
#include "ui/number_reading.h"
#include "ui/number_roles.h"
#include "ui/number_row.h"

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
// Whether a number box (one the role table names) holds a text typing
// passes through that its paste would not take as a number: "1e-",
// "10^-", "-" or "×10⁻" in a power box; "1.8e", "1e-", "-" or "." in
// another (unfinishedText). Such a text is no number yet, least of all
// its leading one. A blank text, a number, and a text typing could not
// have left are not.
[[nodiscard]] bool unfinishedNumber(const QLineEdit* box);
// unfinishedNumber, but for a text of a sign or a point alone ("-", ".",
// "-."): the boxes' own filters have always let those stand, and what
// follows a box has always read them as 0 (a pK of "-" gives 1.000 and
// +00), so they keep that reading there. A command still names them.
[[nodiscard]] bool unfinishedPastItsSign(const QLineEdit* box);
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

// Wires a box that takes a number to every change the user makes (see
// onEdit): its commas are made points in one write, as part of the user's
// change (commasToPoints), then `followUp`, when given, runs: what a key
// release in the box runs (its conversions, its stored value). A paste, a
// drop or an undo releases no key in the box, and a pasted comma passes
// no key filter; wired so, the box is read as the same text typed key by
// key. A text from elsewhere is read as a person reads it before it goes
// in, and one with no trustworthy reading refused there
// (refuseUnreadablePastes), or taken back to the text just before it
// where it came by a way the box does not look at first; `followUp` then
// does not run. The box's key handlers stay as they are: a key release
// runs `followUp` once more, to no effect.
void wireNumberBox(TextBox* box, std::function<void()> followUp = {});

// Wires a mantissa and its power of ten, and the pK beside them where
// `pK` is given, as one row (joinNumberRow), each box a number box
// (wireNumberBox) running its follow-up. The power box takes a power of
// ten only ("1e-5", "×10⁻⁵", "10⁻⁵" and "E-5" as -5): another number,
// "1.8e-5" or "2.5", is refused whole with a message. A number with a
// power of ten that comes into the mantissa ("1.8e-5", or "×10⁻⁵" after
// "1.8") fills both boxes. The key filters stay as they are: the role
// table gives them (wireRowByRole).
void wireNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                   ConstantRowFollowUps followUps);

// Gives a box what its role says: the key filter of its key set (`ownKeys`
// where its line names the tab's own), and the gate every text that comes
// in passes (refuseUnreadablePastes). For a box whose tab takes its
// changes itself.
void gateByRole(TextBox* box, std::function<int(int)> ownKeys = {});

// gateByRole, then each change the user makes taken as wireNumberBox
// takes it, running `followUp`: what the tab's KeyUp runs.
void wireByRole(TextBox* box, std::function<void()> followUp = {},
                std::function<int(int)> ownKeys = {});

// A mantissa and the partners its line names, found at its index on its
// window, each gated by its own role, wired as one row (wireNumberRow)
// running the tab's conversions.
void wireRowByRole(TextBox* mantissa, ConstantRowFollowUps followUps = {});

}  // namespace ionvestra::app
