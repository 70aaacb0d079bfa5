#pragma once
// The program's own pictures, drawn in code: icon, About banner and logo,
// and the two language badges.

#include <QIcon>

class QAbstractButton;

#include <functional>
#include <QPixmap>
#include <QSize>

namespace ionvestra::app {

// A transparent picture of `size` logical pixels with `pixelRatio` device
// pixels to each; a painter on it draws in logical pixels.
[[nodiscard]] QPixmap blankPicture(QSize size, qreal pixelRatio);
// A button's picture drawn at 100 %, at 200 % and at the screen's own
// scale: the icon shows the one that fits, as sharp as the caption beside
// it, where a single 100 % picture would be stretched. `draw` as for
// PaintedPicture.
[[nodiscard]] QIcon sharpIcon(QSize size, const std::function<QPixmap(QSize, qreal)>& draw);

// A button's picture of `size` logical pixels in the design, drawn sharp
// (as sharpIcon) and shrunk with the window as the captions are: at full
// size on a window shrunk to fit a small screen it outgrew its button.
void setButtonPicture(QAbstractButton* button, QSize size,
                      const std::function<QPixmap(QSize, qreal)>& draw);

[[nodiscard]] QIcon programIcon();
[[nodiscard]] QPixmap bannerPicture(QSize size, qreal pixelRatio = 1);
[[nodiscard]] QPixmap logoPicture(QSize size, qreal pixelRatio = 1);
[[nodiscard]] QPixmap languagePicture(bool english, QSize size, qreal pixelRatio = 1);
// The help picture of every tab with a help panel: a question mark on a
// round badge, drawn at its size.
[[nodiscard]] QPixmap helpPicture(QSize size, qreal pixelRatio = 1);
// The Calculate buttons' picture: a flask half full.
[[nodiscard]] QIcon calculateIcon();

}  // namespace ionvestra::app
