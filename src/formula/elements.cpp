#include "formula/elements.h"

#include <array>

namespace ionvestra::formula {

namespace {

struct Element {
  std::string_view symbol;
  double mass;  // g/mol; each decimal is the shortest that gives the stored double
};

// Index = code - 1.
// clang-format off
constexpr std::array<Element, elementCount> kElements{{
    {"H", 1.0079},     {"He", 4.0026},    {"Li", 6.941},     {"Be", 9.0122},
    {"B", 10.811},     {"C", 12.0107},    {"N", 14.0067},    {"O", 15.9994},
    {"F", 18.9984},    {"Ne", 20.1797},   {"Na", 22.9898},   {"Mg", 24.305},
    {"Al", 26.9815},   {"Si", 28.0855},   {"P", 30.9738},    {"S", 32.065},
    {"Cl", 35.453},    {"Ar", 39.948},    {"K", 39.0983},    {"Ca", 40.078},
    {"Sc", 44.9559},   {"Ti", 47.867},    {"V", 50.9415},    {"Cr", 51.9961},
    {"Mn", 54.938},    {"Fe", 55.845},    {"Co", 58.9332},   {"Ni", 58.6934},
    {"Cu", 63.546},    {"Zn", 65.409},    {"Ga", 69.723},    {"Ge", 72.64},
    {"As", 74.9216},   {"Se", 78.96},     {"Br", 79.904},    {"Kr", 83.798},
    {"Rb", 85.4678},   {"Sr", 87.62},     {"Y", 88.9059},    {"Zr", 91.224},
    {"Nb", 92.9064},   {"Mo", 95.94},     {"Tc", 98},        {"Ru", 101.07},
    {"Rh", 102.9055},  {"Pd", 106.42},    {"Ag", 107.8682},  {"Cd", 112.411},
    {"In", 114.818},   {"Sn", 118.71},    {"Sb", 121.757},   {"Te", 127.6},
    {"I", 126.9045},   {"Xe", 131.293},   {"Cs", 132.9055},  {"Ba", 137.327},
    {"La", 138.9055},  {"Ce", 140.116},   {"Pr", 140.9076},  {"Nd", 144.24},
    {"Pm", 146.92},    {"Sm", 150.36},    {"Eu", 151.964},   {"Gd", 157.25},
    {"Tb", 158.9253},  {"Dy", 162.5},     {"Ho", 164.9303},  {"Er", 167.259},
    {"Tm", 168.9342},  {"Yb", 173.04},    {"Lu", 174.967},   {"Hf", 178.49},
    {"Ta", 180.9479},  {"W", 183.84},     {"Re", 186.207},   {"Os", 190.23},
    {"Ir", 192.217},   {"Pt", 195.078},   {"Au", 196.9666},  {"Hg", 200.59},
    {"Tl", 204.3833},  {"Pb", 207.19},    {"Bi", 208.9804},  {"Po", 209},
    {"At", 210},       {"Rn", 222},       {"Fr", 223},       {"Ra", 226.025},
    {"Ac", 227.028},   {"Th", 232.0381},  {"Pa", 231.0359},  {"U", 238.0289},
    {"Np", 237.0482},  {"Pu", 239.0522},  {"Am", 239.0522},  {"Cm", 244.0627},
    {"Bk", 249.075},   {"Cf", 252.0916},  {"Es", 252.083},   {"Fm", 257.0951},
    {"Md", 256.0941},  {"No", 259.1011},  {"Lr", 262.11},    {"Rf", 267},
    {"Db", 268},       {"Sg", 271},       {"Bh", 270},       {"Hs", 277},
    {"Mt", 276},       {"Ds", 281},       {"Rg", 280},       {"Ku", 267},
    {"Ha", 268},       {"Ph", 77.1037},   {"Me", 15.0344},   {"Et", 29.0609},
}};
// clang-format on

// Every symbol is an upper-case letter, optionally followed by one
// lower-case letter, so a 26 x 27 grid indexed by the two characters finds
// the code in constant time; the parser asks for every token of every
// keystroke.
using Grid = std::array<std::array<unsigned char, 27>, 26>;

constexpr Grid makeGrid() {
  Grid g{};
  for (int i = 0; i < elementCount; ++i) {
    const std::string_view s = kElements[static_cast<std::size_t>(i)].symbol;
    const auto row = static_cast<std::size_t>(s[0] - 'A');
    const auto col = s.size() == 1 ? 0 : static_cast<std::size_t>(s[1] - 'a' + 1);
    g[row][col] = static_cast<unsigned char>(i + 1);
  }
  return g;
}
constexpr Grid kGrid = makeGrid();

}  // namespace

int atomico(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2) return 0;
  const char first = symbol[0];
  if (first < 'A' || first > 'Z') return 0;
  std::size_t col = 0;
  if (symbol.size() == 2) {
    if (symbol[1] < 'a' || symbol[1] > 'z') return 0;
    col = static_cast<std::size_t>(symbol[1] - 'a' + 1);
  }
  return kGrid[static_cast<std::size_t>(first - 'A')][col];
}

double AtomicMass(std::string_view symbol) {
  const int code = atomico(symbol);
  return code == 0 ? 0.0 : kElements[static_cast<std::size_t>(code - 1)].mass;
}

bool isNonMetal(int code) {
  // clang-format off
  switch (code) {
    case 1: case 2: case 5: case 6: case 7: case 8: case 9: case 10:  // H He B C N O F Ne
    case 14: case 15: case 16: case 17: case 18:                        // Si P S Cl Ar
    case 32: case 33: case 34: case 35: case 36:                        // Ge As Se Br Kr
    case 51: case 52: case 53: case 54:                                 // Sb Te I Xe
    case 85: case 86:                                                   // At Rn
    case 114: case 115: case 116:                                       // Ph Me Et
      return true;
    default:
      return false;
  }
  // clang-format on
}

int highestValence(int code) {
  // Index = code - 1, in rows of ten codes. Bonds an atom makes at most
  // in its common compounds: H, the halogens, the alkali metals, silver
  // and the one-bond groups Ph, Me, Et take one; He, Ne and Ar none; a
  // metal as many as its highest common oxidation state (Fe 3, Cu 2,
  // Mn 7); N and P five, S, Se and Te six. Ku and Ha bond as Rf and Db.
  // clang-format off
  static constexpr std::array<unsigned char, elementCount> kValence{{
      1, 0, 1, 2, 3, 4, 5, 2, 1, 0,  //   1 H  .. Ne
      1, 2, 3, 4, 5, 6, 1, 0, 1, 2,  //  11 Na .. Ca
      3, 4, 5, 6, 7, 3, 3, 2, 2, 2,  //  21 Sc .. Zn
      3, 4, 5, 6, 1, 2, 1, 2, 3, 4,  //  31 Ga .. Zr
      5, 6, 7, 8, 3, 4, 1, 2, 3, 4,  //  41 Nb .. Sn
      5, 6, 1, 6, 1, 2, 3, 4, 3, 3,  //  51 Sb .. Nd
      3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  //  61 Pm .. Yb
      3, 4, 5, 6, 7, 8, 4, 4, 3, 2,  //  71 Lu .. Hg
      3, 4, 5, 4, 1, 2, 1, 2, 3, 4,  //  81 Tl .. Th
      5, 6, 6, 6, 6, 3, 4, 3, 3, 3,  //  91 Pa .. Fm
      3, 3, 3, 4, 5, 6, 7, 8, 4, 4,  // 101 Md .. Ds
      3, 4, 5, 1, 1, 1,              // 111 Rg, Ku, Ha, Ph, Me, Et
  }};
  // clang-format on
  if (code < 1 || code > elementCount) return 0;
  return kValence[static_cast<std::size_t>(code - 1)];
}

bool valenceVaries(int code) {
  // clang-format off
  switch (code) {
    case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:  // Ti V Cr Mn Fe Co Ni Cu
    case 41: case 42: case 43: case 44: case 45:                              // Nb Mo Tc Ru Rh
    case 58: case 59: case 62: case 63: case 65: case 69: case 70:            // Ce Pr Sm Eu Tb Tm Yb
    case 74: case 75: case 76: case 77:                                       // W Re Os Ir
    case 92: case 93: case 94: case 95:                                       // U Np Pu Am
      return true;
    default:
      return false;
  }
  // clang-format on
}

std::string_view symbol(int code) {
  switch (code) {
    case 114:
      return "Ph group";
    case 115:
      return "Me group";
    case 116:
      return "Et group";
    default:
      break;
  }
  if (code < 1 || code > elementCount) return {};
  return kElements[static_cast<std::size_t>(code - 1)].symbol;
}

}  // namespace ionvestra::formula
