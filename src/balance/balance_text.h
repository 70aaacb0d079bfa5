#pragma once
// The Balance tab's and its dialogs' words, English and Italian.

#include <string>

#include "balance/messages.h"

namespace ionvestra::balance {

// The text of a message in the language chosen. `number` is the box
// number of the bad-formula messages and the element code of the two
// presence messages. The linear solver's message is English in both.
[[nodiscard]] std::string messageText(Message m, bool english, int number = 0);

// The progress dialog's texts. At set-up they are English in both
// languages; Go!'s first count lacks the word "combinations" and its
// blank; each finished step then writes them in the current language.
[[nodiscard]] std::string setUpCountText(double total);
[[nodiscard]] std::string setUpProgressText(double total);
[[nodiscard]] std::string goCountText(double total, bool english);
[[nodiscard]] std::string stepCountText(double remaining, bool english);
[[nodiscard]] std::string stepProgressText(double share, double total, bool english);

// The Calculator's one message, English in both languages.
inline constexpr const char* wrongTemperatureText = "Wrong Temperature";

}  // namespace ionvestra::balance
