#pragma once
// The Buffer tab's texts: messages, captions and help, in both languages.

#include <string>

#include "buffer/buffer_calc.h"
#include "common/bilingual.h"

namespace ionvestra::buffer::text {

// Which button is reporting: a few messages differ between the two.
enum class Button { Calculate, Add };

// The message for an error; `steps` and `missing` (1..4) name the
// missing constant. Error::None has none.
// `outOfRange` names the value of Error::ValueOutOfRange.
[[nodiscard]] Bilingual errorMessage(Error error, Button button, int steps = 1, int missing = 1,
                                     Quantity outOfRange = Quantity::None);

[[nodiscard]] std::string helpText(bool english);

extern const Bilingual ionicStrengthOn;   // forzaIonica ticked
extern const Bilingual ionicStrengthOff;  // forzaIonica not ticked

// Captions: the English design text and the Italian one.
extern const Bilingual Frame22, Frame23, Frame24, Frame25, Frame26, Frame27, Frame28, Frame29,
    Frame30, Frame31;
extern const Bilingual acid, monoprotic, diprotic, triprotic, tetraprotic;
extern const Bilingual selectAcid, selectBase, clearRows, setIonicStrength;
extern const Bilingual ionicStrengthLabel, calculate, add, newPh, molOfStrong, capacity;
// What the ionic strength and capacity boxes hold after an Add: the
// buffer with the addition, which belongs with the new pH, not the
// buffer's own beside its pH.
extern const Bilingual ionicStrengthAfterAddition, capacityAfterAddition, shareAfterAddition;

}  // namespace ionvestra::buffer::text
