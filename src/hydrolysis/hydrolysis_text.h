#pragma once
// The pH Hydrolysis tab's user-visible texts, in English and Italian.

#include "common/bilingual.h"
#include "hydrolysis/salt_hydrolysis.h"

namespace ionvestra::hydrolysis {

// The message Calculate shows for a failed check; empty texts for None.
[[nodiscard]] Bilingual messageText(Error error);

}  // namespace ionvestra::hydrolysis
