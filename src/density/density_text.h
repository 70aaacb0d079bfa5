#pragma once
// The density set-up's user-visible texts: the solute picker's header and
// shown text, and the items of the Concentration tab's kind and unit lists
// (English in both languages).

#include "common/bilingual.h"

namespace ionvestra::density::text {

// DensityDbase's shown text before a choice; its header item is the
// English text in both languages.
extern const Bilingual densityDatabase;
// Combo1: the dilution's final concentration kind; item index = quantity code.
extern const char* const concentrationKinds[5];
// Combo2 and Combo3: the units of mixer Solution 2 and of the mix.
extern const char* const concentrationUnits[5];

}  // namespace ionvestra::density::text
