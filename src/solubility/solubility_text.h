#pragma once
// The Solubility tab's user-visible texts: its messages in both languages
// and its captions, English at design and Italian when start-up says so.

#include <string>

#include "common/bilingual.h"
#include "solubility/solubility.h"

namespace ionvestra::solubility {

// The message Calculate shows for a failed check. A missing constant's
// text names the parent acid by the electrolyte type, with the wording of
// each type.
[[nodiscard]] std::string messageText(Error error, int cationCharge, Anion anion, bool english);

namespace text {
extern const Bilingual ionicStrengthMissing;  // shown, then the calculation goes on

extern const Bilingual frameType;        // Frame36
extern const Bilingual frameCation;      // Frame33
extern const Bilingual frameAnion;       // Frame34
extern const Bilingual frameKsp;         // Frame35
extern const Bilingual frameHydrolysis;  // Frame23
extern const Bilingual hydrolysisOff;    // idrolisi, not ticked
extern const Bilingual hydrolysisOn;     // idrolisi, ticked
extern const Bilingual setPh;            // forcepH
extern const Bilingual clear;            // Command14
extern const Bilingual frameIonic;       // Frame24
extern const Bilingual ionicOffDesign;   // forzaIonica as designed and put on at start
extern const Bilingual ionicOff;         // forzaIonica, unticked by a click
extern const Bilingual ionicOn;          // forzaIonica, ticked
extern const Bilingual setIonic;         // forceIS
extern const Bilingual ionicHeading;     // Label23
extern const Bilingual frameCalculate;   // Frame1
extern const Bilingual calculate;        // Command1
extern const Bilingual selectSalt;       // selSale before a choice
// English in both languages.
extern const char* const constantRow[4];  // kac(0..3)
}  // namespace text

}  // namespace ionvestra::solubility
