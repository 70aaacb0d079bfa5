#pragma once
// The program's own pictures, drawn in code: icon, About banner and logo,
// and the two language badges.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace ionvestra::app {

[[nodiscard]] QIcon programIcon();
[[nodiscard]] QPixmap bannerPicture(QSize size);
[[nodiscard]] QPixmap logoPicture(QSize size);
[[nodiscard]] QPixmap languagePicture(bool english, QSize size);
// The help picture of every tab with a help panel: a question mark on a
// round badge, drawn at its size.
[[nodiscard]] QPixmap helpPicture(QSize size);
// The Calculate buttons' picture: a flask half full.
[[nodiscard]] QIcon calculateIcon();

}  // namespace ionvestra::app
