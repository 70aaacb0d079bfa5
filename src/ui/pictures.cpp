/*
 * Draws the program's pictures in code with QPainter: each picture function starts from
 * blankPicture's transparent pixmap at a given size and device pixel ratio, and sharpIcon turns
 * such a function into an icon holding one pixmap per ratio. setButtonPicture adds the window's
 * scale on top of sharpIcon before handing the icon to a button. The logo feeds the program icon,
 * built once; the banner, language badges and help badge are plain pixmaps; a private 32 x 32
 * flask drawing feeds the Calculate icon.
 */
#include "ui/pictures.h"

#include <QAbstractButton>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/controls.h"

namespace ionvestra::app {

QPixmap blankPicture(QSize size, qreal pixelRatio) {
  // Rounded up, so that every device pixel of the widget is drawn.
  QPixmap p(int(std::ceil(size.width() * pixelRatio)), int(std::ceil(size.height() * pixelRatio)));
  // The painter then works in logical pixels, so the drawing code never multiplies by the ratio
  // itself.
  p.setDevicePixelRatio(pixelRatio);
  p.fill(Qt::transparent);
  return p;
}

QIcon sharpIcon(QSize size, const std::function<QPixmap(QSize, qreal)>& draw) {
  // The screen's own ratio joins 1 and 2; sorting then unique drops a repeat, so a screen at 1 or
  // 2 adds no second pixmap of the same ratio.
  std::vector<qreal> ratios = {1, 2};
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    ratios.push_back(screen->devicePixelRatio());
  std::sort(ratios.begin(), ratios.end());
  ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
  QIcon icon;
  for (const qreal ratio : ratios) icon.addPixmap(draw(size, ratio));
  return icon;
}

void setButtonPicture(QAbstractButton* button, QSize size,
                      const std::function<QPixmap(QSize, qreal)>& draw) {
  // Each side is scaled by windowScale() and rounded, never below one pixel, so a tiny design size
  // on a much shrunk window still gives a valid icon size.
  const auto shrunk = [](int pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels * windowScale())));
  };
  const QSize shown(shrunk(size.width()), shrunk(size.height()));
  button->setIcon(sharpIcon(shown, draw));
  button->setIconSize(shown);
}

QPixmap logoPicture(QSize size, qreal pixelRatio) {
  QPixmap pix = blankPicture(size, pixelRatio);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // The shape is laid out on a 100 x 100 grid and scaled to the requested size, so a 16 x 16 icon
  // and a 64 x 64 one share the same coordinates.
  p.scale(size.width() / 100.0, size.height() / 100.0);
  // An Erlenmeyer flask half full of a blue solution...
  QPainterPath flask;
  flask.moveTo(40, 12);
  flask.lineTo(40, 40);
  flask.lineTo(16, 88);
  flask.quadTo(14, 94, 22, 94);
  flask.lineTo(78, 94);
  flask.quadTo(86, 94, 84, 88);
  flask.lineTo(60, 40);
  // The outline is left open at the neck; the rim line drawn after it closes the mouth wider than
  // the neck.
  flask.lineTo(60, 12);
  QPainterPath liquid;
  liquid.moveTo(29, 62);
  liquid.lineTo(71, 62);
  liquid.lineTo(84, 88);
  liquid.quadTo(86, 94, 78, 94);
  liquid.lineTo(22, 94);
  liquid.quadTo(14, 94, 16, 88);
  // The liquid follows the flask's lower walls from the level at y = 62 to the base, so the fill
  // lines up with the outline drawn over it.
  liquid.closeSubpath();
  QLinearGradient blue(0, 62, 0, 94);
  blue.setColorAt(0, QColor(90, 170, 255));
  blue.setColorAt(1, QColor(20, 80, 200));
  p.fillPath(liquid, blue);
  p.setPen(QPen(QColor(40, 40, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(flask);
  p.drawLine(QPointF(36, 12), QPointF(64, 12));
  // ...and a square-root sign over it.
  p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF root[] = {{8, 40}, {16, 36}, {26, 58}, {40, 6}, {94, 6}};
  p.drawPolyline(root, 5);
  return pix;
}

QIcon programIcon() {
  // Drawn once and shared by every window.
  static const QIcon icon = [] {
    QIcon made;
    // Four square sizes at ratio 1, so the platform can pick the nearest one for title bars and
    // task lists.
    for (int s : {16, 32, 48, 64}) made.addPixmap(logoPicture(QSize(s, s)));
    return made;
  }();
  return icon;
}

QPixmap bannerPicture(QSize size, qreal pixelRatio) {
  QPixmap pix = blankPicture(size, pixelRatio);
  const QRect whole(QPoint(0, 0), size);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, size.width(), size.height());
  bg.setColorAt(0, QColor(16, 40, 110));
  bg.setColorAt(1, QColor(40, 120, 200));
  p.fillRect(whole, bg);
  QFont font(QStringLiteral("DejaVu Serif"));
  // The text is sized to 60 % of the banner's height.
  font.setPixelSize(size.height() * 6 / 10);
  font.setBold(true);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(QColor(0, 0, 0, 90));
  // A translucent black copy, offset 3 pixels right and down, is drawn first as a shadow under the
  // gold text.
  p.drawText(whole.translated(3, 3), Qt::AlignCenter, QStringLiteral("Ionvestra"));
  p.setPen(QColor(255, 230, 120));
  p.drawText(whole, Qt::AlignCenter, QStringLiteral("Ionvestra"));
  return pix;
}

QPixmap languagePicture(bool english, QSize size, qreal pixelRatio) {
  QPixmap pix = blankPicture(size, pixelRatio);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by one pixel so the 1.5-pixel white outline is not cut off at the pixmap's edges.
  const QRectF r(1, 1, size.width() - 2, size.height() - 2);
  p.setBrush(english ? QColor(30, 60, 150) : QColor(0, 140, 70));
  p.setPen(QPen(Qt::white, 1.5));
  p.drawEllipse(r);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(size.height() * 4 / 10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, english ? QStringLiteral("EN") : QStringLiteral("IT"));
  return pix;
}

QPixmap helpPicture(QSize size, qreal pixelRatio) {
  QPixmap pm = blankPicture(size, pixelRatio);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the one-pixel outline on pixel rows, keeping it sharp and inside
  // the pixmap.
  const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  p.setBrush(QColor(255, 255, 160));
  p.setPen(QPen(QColor(0, 0, 128), 1));
  p.drawEllipse(r);
  QFont f;
  f.setBold(true);
  // Three quarters of the badge's height, but at least 6 pixels, so the mark stays legible on very
  // small badges.
  f.setPixelSize(std::max(6, size.height() * 3 / 4));
  p.setFont(f);
  p.setPen(QColor(0, 0, 128));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
  return pm;
}

namespace {
// A flask half full, drawn for 32 x 32.
QPixmap flaskPicture(QSize size, qreal ratio) {
  // The coordinates are fixed for 32 x 32 and not scaled, so another size would crop or leave
  // empty space.
  QPixmap pixmap = blankPicture(size, ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath flask;
  flask.moveTo(12, 3);
  flask.lineTo(20, 3);
  flask.lineTo(20, 12);
  flask.lineTo(29, 28);
  flask.lineTo(3, 28);
  flask.lineTo(12, 12);
  flask.closeSubpath();
  QPainterPath liquid;
  liquid.addRect(0, 18, 32, 14);
  // Clipping a rectangle from y = 18 down to the flask's outline fills only the lower part, giving
  // the half-full look.
  p.fillPath(flask.intersected(liquid), QColor(40, 120, 220));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(flask);
  return pixmap;
}
}  // namespace

QIcon calculateIcon() {
  return sharpIcon(QSize(32, 32), flaskPicture);
}

}  // namespace ionvestra::app
