#pragma once
// A whole reaction typed or pasted on one line, cut into the sixteen
// formula boxes.

#include <array>
#include <string>
#include <string_view>

#include "balance/messages.h"

namespace ionvestra::balance {

inline constexpr std::string_view exampleReaction =
    "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O";

struct SplitReaction {
  Message error = Message::None;       // PasteExampleQuestion or NoEqualsSign
  std::array<std::string, 16> pieces;  // R1..R8 then P1..P8
};

// Cuts at the first "=" and then at every "+", nothing trimmed; a further
// "=" stays in a product's text, a ninth formula of a side is dropped.
[[nodiscard]] SplitReaction splitReaction(std::string_view line);

}  // namespace ionvestra::balance
