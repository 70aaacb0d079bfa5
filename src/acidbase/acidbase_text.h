#pragma once
// The pH Acid-Base tab's texts: its messages and captions in both
// languages, and the species beside its result rows.

#include <array>

#include "acidbase/acidbase_inputs.h"
#include "common/bilingual.h"

namespace ionvestra::acidbase::text {

// The message for a failed check; Error::None has none.
[[nodiscard]] Bilingual errorMessage(Error error);

// Captions: the English design text, and the Italian one put up at
// start-up when the settings say Italian.
extern const Bilingual frameKind;           // Frame2
extern const Bilingual frameType;           // Frame3
extern const Bilingual frameConcentration;  // Frame1
extern const Bilingual frameConstants;      // Frame4
extern const Bilingual frameCalculate;      // Frame5
extern const Bilingual acid;
extern const Bilingual monoprotic;
extern const Bilingual diprotic;
extern const Bilingual triprotic;
extern const Bilingual tetraprotic;
extern const Bilingual calculate;
extern const Bilingual clearAll;
extern const Bilingual strongNote;  // Label25
extern const Bilingual selectAcid;  // Acidi's edit text
extern const Bilingual selectBase;  // Basi's edit text

// English in both languages.
extern const char* const base;
extern const char* const clearAllTip;
extern const char* const clearRowTip;
extern const char* const times10;  // between a mantissa and its power of ten
extern const char* const molPerLitre;
extern const char* const constantRow;  // Label1, Label6, Label9, Label12
extern const char* const hydrogenLabel;
extern const char* const pHLabel;

// The species beside the result rows, in the order of the picture arrays
// (acids first, then bases): digits after a letter or ")" are subscripts,
// the charge after "^" a superscript.
extern const std::array<const char*, 8> undissociated;  // indissociata
extern const std::array<const char*, 8> firstIon;       // IoneI
extern const std::array<const char*, 6> secondIon;      // IoneII
extern const std::array<const char*, 4> thirdIon;       // IoneIII
extern const std::array<const char*, 2> fourthIon;      // IoneIV

}  // namespace ionvestra::acidbase::text
