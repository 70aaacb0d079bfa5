#pragma once
// How large the windows and their text are drawn: the design's twips made
// pixels, the design font, and the scale a small screen shrinks them to.
// It knows no control; the controls and the boxes measure by it.

#include <QFont>

namespace ionvestra::app {

// The main windows' client area, the largest window, in twips.
constexpr int mainClientWidthTwips = 9390;
constexpr int mainClientHeightTwips = 5955;

// The layouts were drawn in twips for the design font, whose average
// character is 5 pixels wide at 96 dpi, where a pixel is 15 twips. Any
// other face drawn at the design size is wider or narrower, so a pixel
// here is worth 15 twips times the design average over this font's: the
// windows, frames, boxes and captions then grow with the text together
// and keep their proportions. The stand-in face's captions run longer
// than its average says (capitals, "m", "w"), so the layout gets a
// seventh more room on top, and every caption fits at its own size.
// Measured in device-independent pixels, so a high-density screen
// (device pixel ratio > 1) scales by itself.
[[nodiscard]] double twipsPerPixelFor(const QFont& font);
// The factor for designFont() at full size, over the window scale below
// it, measured once at first use (a QGuiApplication must exist by then).
[[nodiscard]] double twipsPerPixel();

// How large the windows are drawn against the design: 1, or less where
// the screen's available area cannot hold a main window (a small screen,
// or a large scale factor), the layout and every font shrunk together.
// Chosen once, at first use.
[[nodiscard]] double windowScale();
// How large the text is drawn against the design: the window scale, or a
// little less where the face has no size between.
[[nodiscard]] double textScale();
// A design point size at the text scale.
[[nodiscard]] qreal designPoints(qreal points);

[[nodiscard]] int fromTwips(double twips);
[[nodiscard]] int toTwips(int pixels);

// The captions' size in the design, in points.
inline constexpr double designPointSize = 8.25;

// The font the windows were laid out for: MS Sans Serif 8.25 point, or
// DejaVu Sans where it is missing (any Debian desktop). Every place and
// size in twips assumes it, so the program sets it for all its widgets.
[[nodiscard]] QFont designFont();
// The fixed-pitch face of the formula lines: Courier New, or where it is
// missing (any Debian desktop) its URW copy Nimbus Mono PS
// (fonts-urw-base35), whose O and 0 differ at a glance; DejaVu Sans Mono
// where neither is installed.
[[nodiscard]] QFont designFixedFont(qreal pointSize);

}  // namespace ionvestra::app
