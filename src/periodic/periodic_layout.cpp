/*
 * Places chemical elements on a periodic-table grid and gives each a family, both by atomic
 * number. periodOf finds the period from each period's first number. elementPlace turns the offset
 * within that period into a group, moves the f-block to rows below the table, and converts group
 * and period into left/top positions. elementFamily tests fixed ranges and lists in order, with
 * transition metal as the fallback.
 */
#include "periodic/periodic_layout.h"

#include <algorithm>
#include <array>

namespace ionvestra::app {

namespace {

// First atomic number of each period.
constexpr std::array<int, 8> kPeriodStart = {1, 3, 11, 19, 37, 55, 87, 119};

// Example: z = 26 passes 3, 11 and 19 but not 37, giving period 4.
int periodOf(int z) {
  int p = 1;
  while (p < 7 && z >= kPeriodStart[static_cast<std::size_t>(p)]) ++p;
  return p;
}

bool isIn(int z, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), z) != list.end();
}

}  // namespace

ElementPlace elementPlace(int z) {
  ElementPlace place;
  if (z < firstElement || z > lastElement) return place;
  place.period = periodOf(z);
  // Example: z = 26 has offset 26 - 19 = 7, so group 8 in period 4.
  const int offset = z - kPeriodStart[static_cast<std::size_t>(place.period - 1)];
  switch (place.period) {
    case 1:
      place.group = z == 1 ? 1 : 18;
      break;
    case 2:
    case 3:
      // Offsets 0 and 1 are groups 1 and 2; later offsets skip ten groups, so z = 13 (offset 2)
      // lands in group 13.
      place.group = offset < 2 ? offset + 1 : offset + 11;
      break;
    case 4:
    case 5:
      place.group = offset + 1;
      break;
    default:  // 6 and 7: the f-block goes to its own row under group 3
      // Examples: z = 57 (offset 2) gives group 3 below the table, z = 71 (offset 16) gives group
      // 17 below it, and z = 72 (offset 17) gives group 4 in the grid.
      if (offset < 2) {
        place.group = offset + 1;
      } else if (offset < 17) {
        place.group = offset + 1;
        place.belowTable = true;
      } else {
        place.group = offset - 13;
      }
      break;
  }
  place.left = gridLeft + gridPitch * (place.group - 1);
  if (place.belowTable)
    place.top = place.period == 6 ? lanthanideRowTop : actinideRowTop;
  else
    place.top = gridTop + gridPitch * (place.period - 1);
  return place;
}

Family elementFamily(int z) {
  if (z < firstElement || z > lastElement) return Family::None;
  // Order matters: the f-block ranges come first, and hydrogen (1) is listed as a nonmetal rather
  // than an alkali metal.
  if (z >= 57 && z <= 71) return Family::Lanthanide;
  if (z >= 89 && z <= 103) return Family::Actinide;
  if (isIn(z, {2, 10, 18, 36, 54, 86})) return Family::NobleGas;
  if (isIn(z, {9, 17, 35, 53, 85})) return Family::Halogen;
  if (isIn(z, {1, 6, 7, 8, 15, 16, 34})) return Family::Nonmetal;
  if (isIn(z, {5, 14, 32, 33, 51, 52})) return Family::Metalloid;
  if (isIn(z, {3, 11, 19, 37, 55, 87})) return Family::AlkaliMetal;
  if (isIn(z, {4, 12, 20, 38, 56, 88})) return Family::AlkalineEarthMetal;
  if (isIn(z, {13, 31, 49, 50, 81, 82, 83, 84})) return Family::PostTransitionMetal;
  return Family::TransitionMetal;
}

}  // namespace ionvestra::app
