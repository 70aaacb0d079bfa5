#pragma once
// The pH Hydrolysis tab's user-visible texts: its messages in both
// languages and the English design captions (the Italian ones are put on
// at start-up with the rest of the window's captions).

#include "common/bilingual.h"
#include "hydrolysis/salt_hydrolysis.h"

namespace ionvestra::hydrolysis {

// The message Calculate shows for a failed check; empty texts for None.
[[nodiscard]] Bilingual messageText(Error error);

namespace text {
// Captions that start-up turns Italian under the Italian setting.
extern const Bilingual frameSaltType;       // Frame6
extern const Bilingual strongAcidWeakBase;  // IdrolisiAcida
extern const Bilingual weakAcidStrongBase;  // IdrolisiBasica
extern const Bilingual weakAcidWeakBase;    // IdrolisiMista
extern const Bilingual frameConcentration;  // Frame7
extern const Bilingual clearAll;            // Command7
extern const Bilingual frameConstants;      // Frame8
extern const Bilingual frameAnion;          // Frame9
extern const Bilingual ampholytes;          // Label62
extern const Bilingual frameResults;        // Frame10
extern const Bilingual selectAcid;          // selAcido's text before a choice
extern const Bilingual selectBase;          // selBase's text before a choice
// English in both languages.
extern const char* const times10;      // Label27
extern const char* const molPerLitre;  // Label26
extern const char* const clearAllTip;
extern const char* const kbRow;     // Label29
extern const char* const kaRow;     // Label30, Label31, Label28, Label65
extern const char* const clearRow;  // the "C" buttons
extern const char* const clearRowTip;
extern const char* const hydrogenLabel;  // Label38, with Label39 "+" raised
extern const char* const pHLabel;        // Label37
}  // namespace text

}  // namespace ionvestra::hydrolysis
