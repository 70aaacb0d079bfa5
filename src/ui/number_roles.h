#pragma once
// What every number box of the program is for, said once: the gate that
// reads a text into a box (number_gate.h), its key filter and what follows
// a change ask this table, so that a box added later gets its role's rules
// by one line here. It finds a box's unit on the screen, and wires
// nothing but the key filter.

#include <QString>

#include <functional>
#include <optional>
#include <span>

class QWidget;

namespace ionvestra::app {

class TextBox;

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
  // The unit `optionUnits` gives the item chosen in the list `options[0]`,
  // in the list's order: a kind list whose caption beside the box names
  // no unit ("M =" over a box in mol/L).
  ListItem,
  // A unit the box's quantity has though no caption beside it shows it
  // ("C acid" in mol/L, "Molar mass" in g/mol): `optionUnits[0]`.
  Stated,
};

// Which typed keys a box's filter lets through; commas become points
// wherever a point is taken, and every control key passes.
enum class KeySet {
  Any,       // every key: the box reads whatever it is given
  Unsigned,  // digits and a point
  Signed,    // digits, a point and a minus
  Exponent,  // digits, a point, a minus and a lower-case "e"
  // A power of ten in every writing a paste of it takes ("1e-5", "10^-5",
  // "E-5", "×10⁻⁵"): digits, a point, signs, "e", "E", "^", brackets, the
  // signs of times and superscripts; the box's gate judges the rest.
  Power,
  Own,  // the tab's own handler, with its own words or rule
};

// The keys a role takes where its line says no other.
[[nodiscard]] constexpr KeySet standardKeys(NumberRole role) {
  switch (role) {
    case NumberRole::Mantissa:
      return KeySet::Unsigned;
    case NumberRole::PowerOfTen:
      return KeySet::Power;
    case NumberRole::PK:
      return KeySet::Signed;
    case NumberRole::BalanceAmount:
      return KeySet::Own;
    case NumberRole::Value:
      break;
  }
  return KeySet::Exponent;
}

// The boxes beside a mantissa that hold one value with it, on its window
// and at its index: its power of ten, and on a constant's row its pK.
struct RowPartners {
  const char* power = nullptr;
  const char* pK = nullptr;
};

struct NumberBoxRole {
  const char* window;  // the window's name: Form1, Form2, Form3, Form4
  const char* box;     // the box's name; an array's without its index
  NumberRole role;
  UnitFrom unit = UnitFrom::None;
  KeySet keys = standardKeys(role);
  RowPartners row = {};  // a mantissa's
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

// What a typed character becomes in a box taking `keys`: itself, a point
// for a comma, or 0 where the box drops it. Any and Own pass every key.
// A digit of another script or a typeset minus is its plain one first
// (plainTypedKey), for every set.
[[nodiscard]] int filterKey(KeySet keys, int code);

// Gives a box the key filter of its role's key set (`ownKeys` where its
// line names the tab's own; every key for a box the table does not name).
void installRoleKeys(TextBox* box, std::function<int(int)> ownKeys);

// The partners a mantissa's line names, found at its index on its window;
// null where the line names none or the window lacks it.
struct RowPartnerBoxes {
  TextBox* power = nullptr;
  TextBox* pK = nullptr;
};
[[nodiscard]] RowPartnerBoxes rowPartnersOf(const TextBox* mantissa);

// The unit a box's caption shows after it, on its row ("mL" for
// "V=   [box]   mL"), else in brackets in the heading over its column
// ("(g)"), or "": the one a pasted number may carry.
[[nodiscard]] QString unitBeside(const QWidget* box);

}  // namespace ionvestra::app
