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

}  // namespace ionvestra::app
