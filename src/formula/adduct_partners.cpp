#include "formula/adduct_partners.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formula/char_class.h"
#include "formula/elements.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

// The molecules that solvate crystals in practice. Only a partner of a
// molecule of non-metals whose decimal reading would name no element
// twice needs this list: after a salt, a metal complex, an element's
// molecule or a noble gas the point always joins, and after a molecule
// that shares an element with the partner ("C2H2O4.2H2O") no average
// formula could mean it. So here stand the partners a chemist joins to a
// molecule of non-metals; a molecule missing from the list (N2O2, SO,
// N2O) leaves the point a decimal one ("C5H8.5N2O2").
constexpr std::string_view kCrystalSolvents[] = {
    "H2O",       // water: hydrates, the commonest partner of all (BF3.2H2O, CF4 and Cl2 hydrates)
    "H2O2",      // hydrogen peroxide: the peroxohydrates (sodium percarbonate, urea peroxide)
    "NH3",       // ammonia: ammines and ammoniates
    "N2H4",      // hydrazine: hydrazinates
    "HF",        // hydrogen fluoride: hydrofluorides, and bifluorides written KF.HF
    "HCl",       // hydrogen chloride: a base's hydrochloride written as an adduct, and its hydrates
    "HBr",       // hydrogen bromide: hydrobromides, as hydrochlorides
    "HI",        // hydrogen iodide: hydroiodides, as hydrochlorides
    "CH3OH",     // methanol: methanolates, as BF3's methanol complex BF3.2CH3OH
    "C2H5OH",    // ethanol: ethanolates of recrystallised substances
    "C3H7OH",    // propanol (2-propanol), a recrystallisation solvent
    "CH3COCH3",  // acetone, a recrystallisation solvent
    "CH3CN",     // acetonitrile, a recrystallisation solvent
    "C4H8O",     // tetrahydrofuran: THF solvates, and THF hydrate
    "C4H10O",    // diethyl ether: the etherates
    "C4H8O2",    // 1,4-dioxane and ethyl acetate, which share this composition: both solvate
    "CH3COOH",   // acetic acid: BF3's acetic acid complex BF3.2CH3COOH and other solvates
    "C3H7NO",    // dimethylformamide, a solvent of crystallisation
    "C2H6OS",    // dimethyl sulfoxide, a solvent of crystallisation
    "C5H5N",     // pyridine, a solvent of crystallisation
    "C6H6",      // benzene: aromatic and fullerene solvates (C60.4C6H6)
    "C7H8",      // toluene, as benzene
    "CH2Cl2",    // dichloromethane, a solvent of crystallisation
    "CHCl3",     // chloroform: chloroform solvates, and its hydrate
    "CCl4",      // tetrachloromethane, as chloroform
    "CS2",       // carbon disulfide, the solvent sulfur and the fullerenes crystallise from
    "S8",        // sulfur's ring: the sulfur adducts of iodides (SbI3.3S8, CHI3.3S8) and of C60
    "P4",        // white phosphorus's cage, a molecular crystal's partner as sulfur's ring is
};

// The Lewis acids of non-metals that take a donor into an adduct as a
// molecule, with no metal in them to say so: a point between a molecule
// of non-metals and one of these joins them ("C6H6.2SbCl3",
// "C4H8O2.2SbCl5", "AsF5.2SO2"). The halides of metals (AlCl3, SnCl4,
// TiCl4) need no list: any partner holding a metal joins. An oxide of
// non-metals other than sulfur's two (N2O, N2O4, CO2, SiO2) is left out,
// so that an average formula ending in one keeps its decimal.
constexpr std::string_view kDonorAcceptors[] = {
    "BF3",    // boron trifluoride: etherates, amine and alcohol adducts
    "BCl3",   // boron trichloride: amine and ether adducts
    "BBr3",   // boron tribromide, as BCl3
    "BI3",    // boron triiodide, as BCl3
    "SiF4",   // silicon tetrafluoride: its ammine and amine adducts
    "SiCl4",  // silicon tetrachloride: adducts with pyridine and amines
    "GeCl4",  // germanium tetrachloride, as SiCl4
    "PF5",    // phosphorus pentafluoride: ether and amine adducts
    "PCl5",   // phosphorus pentachloride: adducts with pyridine and ethers
    "AsF3",   // arsenic trifluoride: adducts with amines
    "AsF5",   // arsenic pentafluoride: with SO2 and with fluoride donors
    "AsCl3",  // arsenic trichloride: adducts with aromatics and amines
    "SbF3",   // antimony trifluoride: the Menshutkin complexes with aromatics
    "SbF5",   // antimony pentafluoride: with SO2 and other donors
    "SbCl3",  // antimony trichloride: the Menshutkin complexes (C6H6.2SbCl3)
    "SbCl5",  // antimony pentachloride: adducts with ethers, dioxane, amines
    "SbBr3",  // antimony tribromide, as SbCl3
    "TeCl4",  // tellurium tetrachloride: adducts with ethers and amines
    "SO2",    // sulfur dioxide: SO2 solvates of arenes, amines and Lewis acids (AsF5.2SO2)
    "SO3",    // sulfur trioxide: the pyridine, dioxane and amine complexes
};

// A formula of symbols and whole counts, no brackets, as the lists above
// write them.
Composition composition(std::string_view text) {
  Composition c;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i + 1;
    if (end < text.size() && isLower(text[end])) ++end;
    const int code = atomico(text.substr(i, end - i));
    i = end;
    double count = 0;
    while (i < text.size() && isDigit(text[i])) count = count * 10 + (text[i++] - '0');
    c.add(Composition::atom(code), count == 0 ? 1 : count);
  }
  return c;
}

bool sameAtoms(const Composition& a, const Composition& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (b.count(a.code(i)) != a.countAt(i)) return false;
  return true;
}

// A complex fluoro anion or an interhalogen: its central atom, how many
// fluorines it binds and the anion's charge (0 for a molecule).
struct Fluoride {
  int code;
  int fluorines;
  int charge;
};
// clang-format off
constexpr Fluoride kFluorides[] = {
    {4, 4, 2},   // BeF4 2-: Li2BeF4, (NH4)2BeF4
    {5, 4, 1},   // BF4-: HBF4, NaBF4, KBF4, NH4BF4, Cu(BF4)2
    {13, 4, 1},  // AlF4-: NaAlF4
    {13, 6, 3},  // AlF6 3-: cryolite Na3AlF6, K3AlF6
    {14, 6, 2},  // SiF6 2-: H2SiF6, Na2SiF6, (NH4)2SiF6, MgSiF6
    {15, 6, 1},  // PF6-: HPF6, LiPF6, KPF6, NH4PF6
    {17, 3, 0},  // ClF3
    {17, 5, 0},  // ClF5
    {22, 6, 2},  // TiF6 2-: H2TiF6, K2TiF6
    {26, 6, 3},  // FeF6 3-: Na3FeF6
    {32, 6, 2},  // GeF6 2-: K2GeF6
    {33, 6, 1},  // AsF6-: LiAsF6, KAsF6
    {35, 3, 0},  // BrF3
    {35, 5, 0},  // BrF5
    {40, 6, 2},  // ZrF6 2-: H2ZrF6, K2ZrF6
    {41, 7, 2},  // NbF7 2-: K2NbF7
    {50, 6, 2},  // SnF6 2-: Na2SnF6
    {51, 6, 1},  // SbF6-: HSbF6, NaSbF6, AgSbF6
    {53, 5, 0},  // IF5
    {53, 7, 0},  // IF7
    {73, 7, 2},  // TaF7 2-: K2TaF7
};
// clang-format on
constexpr int kFluorine = 9;
constexpr int kHydrogen = 1;
constexpr int kNitrogen = 7;

// Whether the atoms of `part` other than its fluorines and its central
// atom `central` are cations paying `charge`: hydrogens (+1), ammonium's
// nitrogen (-3 with its four hydrogens' +4) and metals, each at 1 up to
// its highest common valence.
bool cationsPay(const Composition& part, int central, double charge) {
  double least = 0;
  double most = 0;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const int code = part.code(i);
    const double n = part.countAt(i);
    if (code == kFluorine || code == central) continue;
    if (code == kHydrogen) {
      least += n;
      most += n;
    } else if (code == kNitrogen) {
      least -= 3 * n;
      most -= 3 * n;
    } else if (!isNonMetal(code)) {
      least += n;
      most += n * highestValence(code);
    } else {
      return false;
    }
  }
  return least <= charge && charge <= most;
}

}  // namespace

Composition Composition::atom(int code) {
  Composition c;
  c.add(code, 1);
  return c;
}

void Composition::add(int code, double count) {
  for (std::size_t i = 0; i < m_size; ++i) {
    if (m_entries[i].code == code) {
      m_entries[i].count += count;
      return;
    }
  }
  if (m_size == capacity) {
    m_overflow = true;
    return;
  }
  m_entries[m_size++] = {code, count};
}

void Composition::add(const Composition& other, double times) {
  if (times == 0) return;
  m_overflow = m_overflow || other.m_overflow;
  for (std::size_t i = 0; i < other.m_size; ++i)
    add(other.m_entries[i].code, other.m_entries[i].count * times);
}

double Composition::count(int code) const {
  for (std::size_t i = 0; i < m_size; ++i)
    if (m_entries[i].code == code) return m_entries[i].count;
  return 0;
}

namespace {

template <std::size_t N>
std::vector<Composition> compositions(const std::string_view (&texts)[N]) {
  std::vector<Composition> list;
  for (const std::string_view text : texts) list.push_back(composition(text));
  return list;
}

bool listed(const std::vector<Composition>& list, const Composition& part) {
  if (part.overflow()) return false;
  return std::any_of(list.begin(), list.end(),
                     [&part](const Composition& c) { return sameAtoms(part, c); });
}

}  // namespace

bool solvatesCrystals(const Composition& partner) {
  static const std::vector<Composition> kSolvents = compositions(kCrystalSolvents);
  return listed(kSolvents, partner);
}

bool acceptsDonors(const Composition& partner) {
  static const std::vector<Composition> kAcceptors = compositions(kDonorAcceptors);
  return listed(kAcceptors, partner);
}

bool boronHydride(const Composition& part) {
  constexpr int kBoron = 5;
  return !part.overflow() && part.size() == 2 && part.count(kBoron) > 0 &&
         part.count(kHydrogen) > 0;
}

bool complexFluoride(const Composition& part) {
  const double fluorines = part.count(kFluorine);
  if (part.overflow() || fluorines == 0) return false;
  for (std::size_t i = 0; i < part.size(); ++i)
    if (!isWholeCount(part.countAt(i))) return false;
  for (const Fluoride& f : kFluorides) {
    const double centrals = part.count(f.code);
    if (centrals == 0 || fluorines != centrals * f.fluorines) continue;
    if (cationsPay(part, f.code, centrals * f.charge)) return true;
  }
  return false;
}

}  // namespace ionvestra::formula
