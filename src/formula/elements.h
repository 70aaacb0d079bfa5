#pragma once
// The element table behind formula analysis and balancing: 116 symbols,
// the elements H..Rg (codes 1..111), Ku and Ha (112, 113: the masses of
// Rf and Db, but elements of their own for the balancer) and the groups
// Ph, Me, Et (114..116, whose masses are C6H5, CH3 and C2H5 from this
// table's own C and H). Symbols match exactly: whole text, same case.
// This table is not the periodic-table tab's element data; the two differ
// on purpose (C is 12.0107 here) and neither feeds the other.

#include <string_view>

namespace ionvestra::formula {

inline constexpr int elementCount = 116;

// Atomic mass in g/mol of `symbol`; 0 for any text that is no symbol of
// the table (counts, parentheses, "fe", "Fe ", "").
[[nodiscard]] double AtomicMass(std::string_view symbol);

// Element code 1..116 of `symbol`; 0 for any text that is no symbol of
// the table.
[[nodiscard]] int atomico(std::string_view symbol);

// Whether the element of `code` can take the negative side of a compound
// (a non-metal or a metalloid: H, B, C, N, O, F, Si, P, S, Cl, Ge, As, Se,
// Br, Sb, Te, I, At, the noble gases, and the carbon groups Ph, Me, Et).
// A part of a formula holding none of them (Fe2, LaSr2) cannot stand as a
// compound of its own.
[[nodiscard]] bool isNonMetal(int code);

// The most bonds an atom of the element of `code` makes in its common
// compounds: 1 for H, the halogens, the alkali metals and the groups Ph,
// Me, Et; 0 for He, Ne, Ar and any code outside the table. What the
// test whether a molecule can exist counts with.
[[nodiscard]] int highestValence(int code);

// Whether the element of `code` takes valences of both parities in its
// common compounds (Fe 2 and 3, Cu 1 and 2, Mn 2 to 7, Ce 3 and 4, U 3
// to 6): a formula holding it can have every bond paired whatever the
// valences of its other atoms add up to. Every other element's valences
// share the parity of highestValence (N 3 and 5, S 2, 4 and 6).
[[nodiscard]] bool valenceVaries(int code);

// Display text of an element code: the symbol for 1..113, "Ph group",
// "Me group", "Et group" for 114..116, "" for any other code.
[[nodiscard]] std::string_view symbol(int code);

}  // namespace ionvestra::formula
