#pragma once
// The reaction line of the Balance tab: the sixteen species in slot order
// (reactants 0..7, products 8..15), each drawn by three labels, CR(k) (its
// coefficient with the separator before it), R(k) (symbols line) and
// Rindice(k) (subscripts line, 60 twips lower at the same left edge).
// The model places the labels from their widths, which the window
// measures in its own font; positions and widths are twips, in single
// precision as the window keeps them.

#include <array>
#include <string_view>

namespace ionvestra::formula {

inline constexpr int speciesSlots = 16;

struct LabelBox {
  float left = 0;
  float top = 0;
  float width = 0;
};

struct SpeciesLabels {
  LabelBox CR;
  LabelBox R;
  LabelBox Rindice;
};

using ReactionLine = std::array<SpeciesLabels, speciesSlots>;

namespace reaction_line {
inline constexpr float firstLeft = 100;       // CR(0), never moves
inline constexpr float firstTop = 4440;       // CR and R on the first line
inline constexpr float firstIndexTop = 4500;  // Rindice on the first line
inline constexpr float secondLeft = 0;
inline constexpr float secondTop = 4680;
inline constexpr float secondIndexTop = 4740;
inline constexpr float wrapLimit = 9200;  // a right edge of R beyond this wraps
}  // namespace reaction_line

// The line as the window starts: every label at the first line's tops,
// CR(0) at its fixed left, all widths 0.
[[nodiscard]] ReactionLine initialReactionLine();

// Places every species afresh from CR(0) and the current widths: each
// follows the one before it, and a species whose symbols label would end
// beyond 9200 twips starts the second line at left 0, the ones after it
// following there. Slot 0 never moves; there is no third line (a species
// past the limit on the second line starts it again, over what is there).
// Only lefts and tops change.
void LayoutReactionLine(ReactionLine& line);

// Placeholder coefficient caption of a slot until the balancer writes one:
// "? " before the first reactant, " = ? " before the first product,
// " + ? " before every other species.
[[nodiscard]] std::string_view placeholderCaption(int slot);

}  // namespace ionvestra::formula
