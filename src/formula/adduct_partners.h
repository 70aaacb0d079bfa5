#pragma once
// What a point between two parts of a formula can join beyond what the
// valence test of the formula reader lets exist: the molecules that
// solvate crystals in practice, and the fluorides whose central atom
// binds more fluorines than its highest common valence counts (the acids
// and salts of complex fluoro anions, the interhalogens).

#include <array>
#include <cstddef>

namespace ionvestra::formula {

// The atoms of a part of a formula by element code. Holds a few elements;
// a part with more is none of the molecules and salts below, and says so
// by `overflow`.
class Composition {
 public:
  static constexpr std::size_t capacity = 6;

  // One atom of the element of `code`.
  [[nodiscard]] static Composition atom(int code);
  // `times` copies of `other` more.
  void add(const Composition& other, double times);
  // Atoms of the element of `code`; 0 when the part has none.
  [[nodiscard]] double count(int code) const;
  [[nodiscard]] bool overflow() const { return m_overflow; }
  [[nodiscard]] std::size_t size() const { return m_size; }
  [[nodiscard]] int code(std::size_t i) const { return m_entries[i].code; }
  [[nodiscard]] double countAt(std::size_t i) const { return m_entries[i].count; }

 private:
  void add(int code, double count);

  struct Entry {
    int code = 0;
    double count = 0;
  };
  std::array<Entry, capacity> m_entries{};
  std::size_t m_size = 0;
  bool m_overflow = false;
};

// Whether `partner` is a molecule that solvates crystals in practice:
// water, hydrogen peroxide, ammonia, hydrazine, the hydrogen halides, the
// common solvents, sulfur's S8 and phosphorus's P4 (the list, with why
// each is there, is in adduct_partners.cpp). A point between a molecule
// of non-metals and such a partner is a solvate's dot ("BF3.2H2O",
// "CHI3.3S8"); between it and any other molecule (N2O2, SO) it is the
// decimal point of an average formula ("C5H8.5N2O2").
[[nodiscard]] bool solvatesCrystals(const Composition& partner);

// Whether `partner` is a Lewis acid of non-metals that takes a donor
// into an adduct (BF3, SbCl3, SbCl5, AsF5, SO2, SO3; the list is in
// adduct_partners.cpp): a point between a molecule of non-metals and such
// a partner joins them ("C6H6.2SbCl3", "AsF5.2SO2").
[[nodiscard]] bool acceptsDonors(const Composition& partner);

// Whether `part` is a hydride of boron alone (B2H6, B5H9, B10H14): its
// bridging hydrogens each bind two borons, so it holds more hydrogens
// than boron's valence counts and exists all the same.
[[nodiscard]] bool boronHydride(const Composition& part);

// Whether `part` is an acid or a salt of a complex fluoro anion, its
// cations (H, NH4, metals) paying the anion's charge (HPF6, H2SiF6,
// HBF4, KBF4, Na3AlF6, NH4PF6, Cu(BF4)2), or an interhalogen (IF5,
// BrF3). The valence test takes the central atom at its highest common
// valence and so counts too many fluorines for it to bind.
[[nodiscard]] bool complexFluoride(const Composition& part);

}  // namespace ionvestra::formula
