#pragma once
// Where each element stands on the Periodic Table tab, and its family for
// the picture's colours. Places are in twips from the tab strip's corner.

namespace ionvestra::app {

inline constexpr int firstElement = 1;
inline constexpr int lastElement = 112;

// The grid of the element squares: groups 1..18 across, periods 1..7 down,
// then the lanthanide and actinide rows (groups 3..17) below period 7.
inline constexpr int gridLeft = 750;
inline constexpr int gridTop = 1800;
inline constexpr int gridPitch = 442;
inline constexpr int lanthanideRowTop = 4990;
inline constexpr int actinideRowTop = 5430;
inline constexpr int cellWidth = 435;
inline constexpr int cellHeight = 450;

struct ElementPlace {
  int group = 0;            // 1..18; 3..17 in the two rows below
  int period = 0;           // 1..7
  bool belowTable = false;  // in the lanthanide or actinide row
  int left = 0;             // twips
  int top = 0;              // twips
};

// The square of element `atomicNumber` (1..112); a number outside that
// range gives a place with group 0.
[[nodiscard]] ElementPlace elementPlace(int atomicNumber);

enum class Family {
  None,
  AlkaliMetal,
  AlkalineEarthMetal,
  TransitionMetal,
  Lanthanide,
  Actinide,
  PostTransitionMetal,
  Metalloid,
  Nonmetal,
  Halogen,
  NobleGas,
};
[[nodiscard]] Family elementFamily(int atomicNumber);

}  // namespace ionvestra::app
