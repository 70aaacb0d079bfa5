#pragma once
// The pH Acid-Base tab's texts: its messages in both languages and the
// English design captions (the Italian ones are put on at start-up with
// the rest of the window's captions).

#include "acidbase/acidbase_inputs.h"
#include "common/bilingual.h"

namespace ionvestra::acidbase::text {

// The message for a failed check; Error::None has none.
[[nodiscard]] Bilingual errorMessage(Error error);

extern const char* const frameKind;          // Frame2
extern const char* const frameType;          // Frame3
extern const char* const frameConcentration; // Frame1
extern const char* const frameConstants;     // Frame4
extern const char* const frameCalculate;     // Frame5
extern const char* const acid;
extern const char* const base;
extern const char* const monoprotic;
extern const char* const diprotic;
extern const char* const triprotic;
extern const char* const tetraprotic;
extern const char* const calculate;
extern const char* const clearAll;
extern const char* const clearAllTip;
extern const char* const clearRowTip;
extern const char* const strongNote;  // Label25

}  // namespace ionvestra::acidbase::text
