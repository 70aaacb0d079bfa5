#pragma once
// The Titration tab's user-visible texts: messages, captions, the header
// of the result columns and the help text, each in both languages where
// the program has both.

#include <string>

#include "common/bilingual.h"
#include "titration/titration.h"

namespace ionvestra::titration {

// The message Calculate shows for a failed check; empty texts for None.
[[nodiscard]] Bilingual messageText(Error error);

// The header over the result columns for an acid of n protons (1..4).
[[nodiscard]] std::string resultHeader(int protons, bool english);

// The help panel's text, lines ended by CR LF.
[[nodiscard]] std::string helpText(bool english);

// A constant row's caption: "Ka1  =  ...  10  ...  or   pKa1 = ", and
// the base row's "Kb  = ... pKb = ". The boxes stand in its blank runs.
[[nodiscard]] std::string acidRowCaption(int step);
[[nodiscard]] std::string baseRowCaption();

namespace text {
extern const Bilingual frameAcidType;  // Frame17
extern const Bilingual frameAnalyte;   // Frame11
extern const Bilingual frameTitrant;   // Frame16
extern const Bilingual frameResults;   // Frame19
extern const Bilingual acid;           // titrAcido, titrAcido2
extern const Bilingual selectAcid;     // selAcido2, selAcido3 before a choice
extern const Bilingual selectBase;     // selBase2, selBase3 before a choice
extern const Bilingual initialHeader;  // Label70 as the window is created
extern const Bilingual calculateTip;   // Command8
extern const Bilingual helpTip;        // Image12
// English in both languages.
extern const char* const base;                      // titrBase, titrBase2
extern const char* const typeCaptions[4];           // H1..H4
extern const char* const acidConcentrationAnalyte;  // Label71, acid analyte
extern const char* const baseConcentrationAnalyte;  // Label71, base analyte
extern const char* const baseConcentrationTitrant;  // Label66, acid analyte
extern const char* const acidConcentrationTitrant;  // Label66, base analyte
extern const char* const volume;                    // Label68
// The plot's texts.
extern const char* const plotPH;
extern const char* const plotMl;
extern const char* const plotTitrant;
}  // namespace text

}  // namespace ionvestra::titration
