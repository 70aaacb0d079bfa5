#pragma once
// What every number box of the program is for, said once: the gate that
// reads a text into a box, its key filter and what follows a change ask
// this table, so that a box added later gets its role's rules by one line
// here.

#include <QString>

#include <optional>
#include <span>

class QWidget;

namespace ionvestra::app {

enum class NumberRole {
  // A quantity with its unit: the unit its caption shows beside it, or the
  // option chosen that gives it, or none (a count, an activity factor).
  Value,
  // The digits of a constant or a concentration, beside its power box.
  Mantissa,
  // The power of ten of the mantissa beside it.
  PowerOfTen,
  // The negative logarithm of a constant, the third box of a constant row.
  PK,
  // A species' grams or moles on the Balance tab.
  BalanceAmount,
};

// Where a box's unit comes from at the moment it is read.
enum class UnitFrom {
  None,     // a number alone
  Caption,  // the caption beside the box, or the bracket over its column
  Options,  // the caption of whichever of `options` is chosen
};

struct NumberBoxRole {
  const char* window;  // the window's name: Form1, Form2, Form3, Form4
  const char* box;     // the box's name; an array's without its index
  NumberRole role;
  UnitFrom unit = UnitFrom::None;
  // The options, on the same window, that give the box its unit.
  const char* options[6] = {};
  // Where an option's caption is not its unit written out (the "m" its
  // raised "3" makes m³), the unit, in the option's place.
  const char* optionUnits[6] = {};
};

// Every number box of every tab and dialog.
[[nodiscard]] std::span<const NumberBoxRole> numberBoxRoles();

// The role of `box`, found by its window's name and its own; nullopt for a
// box the table does not name.
[[nodiscard]] std::optional<NumberBoxRole> roleOf(const QWidget* box);

// The unit the box takes at this moment, as its role says where it comes
// from: "mL", "mol/L", "%", "g"; empty for a number alone.
[[nodiscard]] QString unitOf(const QWidget* box);

}  // namespace ionvestra::app
