#pragma once
// The Solubility calculation as it stood before its searches were closed
// by regula falsi (solubility_before.cpp): the reference its results are
// held to.

#include "solubility/solubility.h"

namespace solubility_before {

[[nodiscard]] ionvestra::solubility::Result solve(const ionvestra::solubility::Input& in);

}  // namespace solubility_before
