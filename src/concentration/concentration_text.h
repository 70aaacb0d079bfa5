#pragma once
// The Concentration tab's texts: its help panel and captions in both
// languages, and the English-only texts of its boxes.

#include <string>

#include "common/bilingual.h"

namespace ionvestra::concentration::text {

// The help panel's whole text in the language chosen at start-up.
[[nodiscard]] std::string helpText(bool english);

// English in both languages.
extern const char* const uncalculable;  // a molality that does not exist

// Captions: the English design text and the Italian one put up at start-up.
extern const Bilingual Frame1;
extern const Bilingual Label2;
extern const Bilingual Frame2;
extern const Bilingual Label6;
extern const Bilingual Frame6;
extern const Bilingual Label11;
extern const Bilingual Frame3;
extern const Bilingual Frame4;
extern const Bilingual Frame5;
extern const Bilingual Check1;
extern const Bilingual Check2;
extern const Bilingual Label16;
extern const Bilingual Label17;
// In the density frame while the solute has no density tables.
extern const Bilingual noDensityData;
// In the density frame while a conversion leaves result boxes empty.
extern const Bilingual noSuchSolution;
extern const Bilingual beyondRange;
extern const Bilingual negativeValue;
extern const Bilingual clear;  // the five "Clear" buttons

}  // namespace ionvestra::concentration::text
