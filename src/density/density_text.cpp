/*
 * Holds the solute picker's header in English and Italian, and the five items of the concentration
 * kind and unit lists.
 */
#include "density/density_text.h"

namespace ionvestra::density::text {

const Bilingual densityDatabase{"density Database", "Database Densità"};

// Exactly five items each: fillUnitLists reads indices 0 to 4, so order sets each item's index.
const char* const concentrationKinds[5] = {"Molarity", "Weight/Volume ratio",
                                           "Percentage by Weight", "Molality", "Mole Fraction"};
const char* const concentrationUnits[5] = {"M (mol/L)", "C (g/L)", "% w/w", "m (mol/kg)",
                                           "X (Mole Fraction)"};

}  // namespace ionvestra::density::text
