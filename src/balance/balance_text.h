#pragma once
// The Balance tab's and its dialogs' words, English and Italian.

#include <string>
#include <vector>

#include "balance/messages.h"
#include "common/bilingual.h"

namespace ionvestra::balance {

// The text of a message in the language chosen. `number` is the box
// number of the bad-formula messages, the row number of the two
// amount-beside-no-formula messages and the element code of the two
// presence messages. The linear solver's message is English in both.
[[nodiscard]] std::string messageText(Message m, bool english, int number = 0);

// The NegativeCoefficient message naming the species as typed in their
// boxes ("C", or "H2 and C"); with no names it says "a species".
[[nodiscard]] std::string negativeCoefficientText(const std::vector<std::string>& species,
                                                  bool english);
// The ZeroCoefficient message, naming the species the same way.
[[nodiscard]] std::string zeroCoefficientText(const std::vector<std::string>& species,
                                              bool english);

// The message for species written on both sides of the reaction, taken
// once each with a net amount, when the reaction then balances: `net`
// names those whose net amount is shown, `catalysts` those whose net
// amount is 0 (a catalyst, or an excess that takes no part). Either may be
// empty.
[[nodiscard]] std::string bothSidesText(const std::vector<std::string>& net,
                                        const std::vector<std::string>& catalysts, bool english);
// The same species when the reaction has no single balance even so.
[[nodiscard]] std::string bothSidesNoBalanceText(const std::vector<std::string>& species,
                                                 bool english);

// The message for species written more than once on one side, taken
// once each with the sum of their places, when the reaction then balances;
// and the same when it has no single balance even so.
[[nodiscard]] std::string repeatedText(const std::vector<std::string>& species, bool english);
[[nodiscard]] std::string repeatedNoBalanceText(const std::vector<std::string>& species,
                                                bool english);

// Every species written in more than one place, by the way it is read:
// those on both sides by their net amounts (shown, or 0: a catalyst) and
// those repeated on one side. A reaction may have both kinds; each kind's
// message then stands on a line of its own, those on both sides first.
struct SameSpeciesNames {
  std::vector<std::string> net, catalysts, repeated;
};
[[nodiscard]] std::string sameSpeciesText(const SameSpeciesNames& names, bool english);
[[nodiscard]] std::string sameSpeciesNoBalanceText(const std::vector<std::string>& bothSides,
                                                   const std::vector<std::string>& repeated,
                                                   bool english);

// The progress dialog's texts. At set-up they are English in both
// languages; Go!'s first count lacks the word "combinations" and its
// blank; each finished step then writes them in the current language.
// Counts take the user's decimal separator (see groupedCount). With
// `digits` above 0 a count is written with that many significant digits
// and an exponent (compactCount), a blank before the word after it: the
// form for a count whose every digit would not fit the caption.
[[nodiscard]] std::string setUpCountText(double total, char decimalSeparator = '.',
                                         int digits = 0);
[[nodiscard]] std::string setUpProgressText(double total, char decimalSeparator = '.',
                                            int digits = 0);
[[nodiscard]] std::string goCountText(double total, bool english, char decimalSeparator = '.',
                                      int digits = 0);
[[nodiscard]] std::string stepCountText(double remaining, bool english,
                                        char decimalSeparator = '.', int digits = 0);
[[nodiscard]] std::string stepProgressText(double share, double total, bool english,
                                           char decimalSeparator = '.', int digits = 0);

// The Calculator's one message, English in both languages.
inline constexpr const char* wrongTemperatureText = "Wrong Temperature";

// The Balance help panel, title line centred by leading blanks.
[[nodiscard]] std::string balanceHelpText(bool english);

// Captions with an Italian form, put on at start-up in Italian mode.
namespace caption {
extern const Bilingual Frame14, Frame15, clearSide, Command16, Label41, Label51;
extern const Bilingual Label2, Go, Exit;  // UserForm1
extern const Bilingual Form2Frame1, Form2Frame2, Form2Frame3, Form2Frame5, Form2Frame6, Form2Frame8,
    Done, Form2Label3;
}  // namespace caption

}  // namespace ionvestra::balance
