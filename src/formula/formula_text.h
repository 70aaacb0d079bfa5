#pragma once
// The Balance tab's formula half: its captions in both languages.

#include "common/bilingual.h"

namespace ionvestra::formula::text {

extern const Bilingual frameReactants;  // Frame12
extern const Bilingual frameProducts;   // Frame13

}  // namespace ionvestra::formula::text
