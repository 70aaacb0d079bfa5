#pragma once
// A row of boxes that hold one value together: a mantissa beside its
// power of ten, and on a constant's row its pK. Whatever way a text comes
// into one of them, the row takes it as one edit: the boxes it changes,
// what typing the same text runs after it, and one undo and one redo in
// the box it came into, for the whole row.

#include <QString>
#include <functional>
#include <optional>

#include "common/bilingual.h"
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

// The refusal of a power box given another number than a power of ten.
extern const Bilingual powerBoxHoldsPowerOnly;

// What a power-of-ten box takes of a number read whole (in the form
// readNumber reads: "-5", "1e-5", "1.8e-5", "2.5"): an integer as it
// stands, a power whose mantissa is 1 as its exponent ("1e-5" -> "-5"),
// nothing else (nullopt). An empty text stays empty.
[[nodiscard]] std::optional<QString> powerOfTenTaken(const QString& read);

// Wires a mantissa and its power of ten, and the pK beside them where
// `pK` is given, as one row (see above), each box a number box
// (wireNumberBox) running its follow-up. The power box takes a power of
// ten only ("1e-5", "×10⁻⁵", "10⁻⁵" and "E-5" as -5): another number,
// "1.8e-5" or "2.5", is refused whole with a message. A number with a
// power of ten that comes into the mantissa ("1.8e-5", or "×10⁻⁵" after
// "1.8") fills both boxes. The key filters stay as they are: the role
// table gives them (wireRowByRole).
void wireNumberRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                   ConstantRowFollowUps followUps);

}  // namespace ionvestra::app
