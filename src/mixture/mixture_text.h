#pragma once
// The pH Mixture tab's texts: its messages, help text and captions in
// both languages.

#include <string>

#include "common/bilingual.h"
#include "mixture/mixture_solver.h"

namespace ionvestra::mixture::text {

// The message for a failed calculation in the mode shown; Error::None
// has none.
[[nodiscard]] Bilingual errorMessage(Error error, Mode mode);

// The help panel Text22, lines joined by CR LF, ending with one.
[[nodiscard]] std::string helpText(bool english);

// Captions: the English design text and the Italian one put up at
// start-up when the settings say Italian.
extern const Bilingual frame19;  // side 1 at start: "Acid 1"
extern const Bilingual frame20;  // side 2 at start: "Acid 2"
extern const Bilingual frame21;
extern const Bilingual acid;  // Acido1
extern const Bilingual selectAcid;
extern const Bilingual selectBase;
extern const Bilingual calculate;
extern const Bilingual clearAll;
extern const Bilingual speciesRows[5];  // Label43, Label39 .. Label42

// English in both languages: the side captions the Acid/Base options set.
extern const char* const side1Acid;
extern const char* const side1Base;
extern const char* const side2Acid;
extern const char* const side2Base;
extern const char* const base;  // Base1
extern const char* const clearRow;
extern const char* const molPerLitre;
extern const char* const times10;
extern const char* const hydrogenLabel;
extern const char* const pHLabel;

}  // namespace ionvestra::mixture::text
