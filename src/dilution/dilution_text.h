#pragma once
// The dilution and mixer's user-visible texts: messages in both languages,
// the design captions, and the unit and kind captions that stay English.

#include "common/bilingual.h"
#include "dilution/dilution.h"

namespace ionvestra::dilution {

// The message Calculate shows for a failed check; empty texts for None.
// A refusal of a solution that cannot be names why (`why`).
[[nodiscard]] Bilingual messageText(Error error, NoSolution why = NoSolution::tooConcentrated,
                                    Negative negative = Negative::none);
// Calculate's refusal of givens that take part in no case together (the
// NoCase of messageText), naming the givens present, of these: the
// initial volume (else mass), the final volume, the final mass, the final
// concentration, the water added.
struct NoCaseGivens {
  bool initialVolume = false, initialMass = false, finalVolume = false, finalMass = false,
       finalConcentration = false, water = false;
};
[[nodiscard]] Bilingual noCaseMessage(const NoCaseGivens& given);
// The line beside the dilution's or the mixer's boxes that says why no
// solution is what the values ask for; empty texts for none.
[[nodiscard]] Bilingual noticeText(NoSolution why);
// The line beside the boxes that names a value given below 0: the
// dilution's frame names it as the dilution's (initial, final), the
// mixer's as Solution 1's or 2's.
[[nodiscard]] Bilingual negativeNotice(Negative negative, bool mixer);

namespace text {
// Final concentration box without a solute (click or key).
extern const Bilingual diluteNoMolarMass;
// Mixer checks of Solution 2's boxes; the Italian first one is worded
// differently in the mass box.
extern const Bilingual mixNoMolarMassMass;  // Text12
extern const Bilingual mixNoMolarMass;      // Text13, Text14, Text15
extern const Bilingual mixNoConcentration;
extern const Bilingual mixNoVolume;
// Beside the boxes while a concentration shows no number (Unshown).
extern const Bilingual beyondRange;

// Captions that start-up turns Italian under the Italian setting.
extern const Bilingual frameDilution;      // Frame9
extern const Bilingual frameInitial;       // Frame10
extern const Bilingual frameFinalDensity;  // Frame11
extern const Bilingual frameFinal;         // Frame12
extern const Bilingual frameFinalConc;     // Frame13
extern const Bilingual frameWater;         // Frame14
extern const Bilingual calculate;          // Command1
extern const Bilingual clear;              // Command3, Command9, Command10, Command11
extern const Bilingual frameMixer;         // Frame15
extern const Bilingual frameSolution1;     // Frame16
extern const Bilingual frameSolution2;     // Frame17
extern const Bilingual frameMix;           // Frame18

// English in both languages.
extern const char* const uncalculable;             // a molality at 100 % w/w or more
extern const char* const kindCaptions[kindCount];  // Label24 by Combo1's kind
extern const char* const unitCaptions[kindCount];  // Label32, Label33 by kind
extern const char* const unitCaptionAtStart;       // Label32, Label33 as designed
extern const char* const volumeLabelInitial;       // Label19, Label27
extern const char* const massLabelInitial;         // Label18, Label28
extern const char* const volumeLabelFinal;         // Label20, Label30, Label35
extern const char* const massLabelFinal;           // Label21, Label29, Label34
extern const char* const gramsLabel;               // Label23
extern const char* const densityUnitLabel;         // Label22
extern const char* const density2Label;            // Label31
extern const char* const mixDensityLabel;          // Label36
extern const char* const densityTip;
}  // namespace text

}  // namespace ionvestra::dilution
