#pragma once
// The reference lines the program carries for when a data file is
// missing. They are in the data files' own line formats and go through the
// same cutting as a file's lines, so a user's file and the built-in copy
// can never be read differently.

#include <span>
#include <string_view>

namespace ionvestra::app {

[[nodiscard]] std::span<const std::string_view> builtinAcidLines();     // 52, pka.txt format
[[nodiscard]] std::span<const std::string_view> builtinBaseLines();     // 9, pkb.txt format
[[nodiscard]] std::span<const std::string_view> builtinSaltLines();     // 143, pksp.txt format
[[nodiscard]] std::span<const std::string_view> builtinElementLines();  // 112, data.txt format

}  // namespace ionvestra::app
