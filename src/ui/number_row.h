#pragma once
// A row of boxes that hold one value together: a mantissa beside its
// power of ten, and on a constant's row its pK. Whatever way a text comes
// into one of them, the row takes it as one edit: the boxes it changes,
// what typing the same text runs after it, and one undo and one redo in
// the box it came into, for the whole row.

#include <QString>
#include <functional>
#include <optional>

#include "ui/number_box.h"

namespace ionvestra::app {

// What a row's boxes run on a change: the tab's conversion from the
// changed box to the row's other boxes, and `changed`, when given, first
// for a change to any of them.
struct ConstantRowFollowUps {
  std::function<void()> changed = {};
  std::function<void()> mantissa = {};
  std::function<void()> power = {};
  std::function<void()> pK = {};
};

// A constant row's power box shows any power of up to four characters
// ("+03", "-12", "+308") whole, at the font of its mantissa (the page's):
// a box too narrow for them is widened to the right (a caption whose gap
// holds it then makes room: SpacedCaption::clearBox). Called once the box
// is placed.
void fitPowerBox(TextBox* power);

// The place of each box in a row, as the row's states list their texts.
enum class RowSlot { Mantissa = 0, Power = 1, PK = 2 };

// Wires each box of a row as a box alone, given its slot and what a
// change to it runs: the number box wiring of the layer above (the gate's),
// which the row then takes every change of as one edit of the row.
using WireRowBox = std::function<void(TextBox* box, int slot, std::function<void()> followUp)>;
// What the layer above gives a row: how each box is wired alone, and
// whether a box's text is not finished yet ("1e-", "10^-", "-"): a power
// so left makes no value with the mantissa, and the pK beside them is
// emptied, never worked out from its leading number.
struct RowWiring {
  WireRowBox wireBox;
  std::function<bool(const TextBox* box)> unfinished;
};

// Joins a mantissa and its power of ten, and the pK beside them where `pK`
// is given, as one row (see above): each box wired first by `wireBox`
// running its follow-up, then given the row's one history, the row's way
// of taking a text from elsewhere, and in the mantissa the keys that move
// on to the power box. A number with a power of ten that comes into the
// mantissa ("1.8e-5", or "×10⁻⁵" after "1.8") fills both boxes.
void joinNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK, ConstantRowFollowUps followUps,
                   const RowWiring& wiring);

}  // namespace ionvestra::app
