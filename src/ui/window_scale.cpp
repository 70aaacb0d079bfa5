#include "ui/window_scale.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace ionvestra::app {

namespace {
// Asking for a face the system lacks costs a full font search for every
// size and weight used; choose a present face once instead.
QString presentFamily(const QString& wanted, const QString& fallback) {
  return QFontDatabase::hasFamily(wanted) ? wanted : fallback;
}
}  // namespace

namespace {
QString designFamily() {
  static const QString family =
      presentFamily(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  return family;
}

QFont sansSerif(qreal points) {
  QFont f(designFamily());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  return f;
}

// The room a stand-in face's captions need beyond its average width.
constexpr double standInRoom = 1.15;
}  // namespace

QFont designFont() {
  return sansSerif(designPoints(designPointSize));
}

QFont designFixedFont(qreal pointSize) {
  // A Courier-shaped face keeps O round and 0 narrow, so "CO2" never
  // reads "C02"; the sans mono faces (DejaVu Sans Mono, Liberation Mono)
  // draw the two alike at these sizes and serve only where no Courier is.
  static const QString family = presentFamily(
      QStringLiteral("Courier New"),
      presentFamily(QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")));
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(designPoints(pointSize));
  return f;
}

double twipsPerPixelFor(const QFont& font) {
  // The platform's average is in whole pixels, as the design font's is.
  constexpr double designAverage = 5.0;
  constexpr double designTwipsPerPixel = 15.0;
  const int average = std::max(1, QFontMetrics(font).averageCharWidth());
  const double room = designFamily() == QLatin1String("MS Sans Serif") ? 1.0 : standInRoom;
  return designTwipsPerPixel * designAverage / average / room;
}

namespace {
int fromTwips(double twips, double perPixel) {
  return static_cast<int>(std::lround(twips / perPixel));
}

// The design font's twips per pixel at full size.
double fullTwipsPerPixel() {
  static const double perPixel = twipsPerPixelFor(sansSerif(designPointSize));
  return perPixel;
}

// The width of a line of letters in the design font at `scale` of its
// size, in fractions of a pixel.
double lettersWidthAt(double scale) {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 (),.-");
  return QFontMetricsF(sansSerif(designPointSize * scale)).horizontalAdvance(letters);
}
}  // namespace

double windowScale() {
  static const double scale = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1.0;
    // The window's frame and title bar, which are not known before it is
    // shown.
    const QSize frame(16, 40);
    const QSize room = screen->availableGeometry().size() - frame;
    const auto fits = [&room](int percent) {
      const double perPixel = fullTwipsPerPixel() * 100.0 / percent;
      return fromTwips(mainClientWidthTwips, perPixel) <= room.width() &&
             fromTwips(mainClientHeightTwips, perPixel) <= room.height();
    };
    // The largest scale, to a hundredth, at which a main window fits.
    int percent = 100;
    while (percent > 30 && !fits(percent)) --percent;
    return percent / 100.0;
  }();
  return scale;
}

double textScale() {
  static const double scale = [] {
    const double layout = windowScale();
    if (layout >= 1.0) return 1.0;
    // A face comes in whole pixel sizes, so the text takes the largest that
    // runs no wider than the layout shrinks: every caption keeps the room
    // it has at full size, and a little more.
    const double allowed = lettersWidthAt(1.0) * layout;
    int percent = static_cast<int>(std::floor(layout * 100.0 + 1e-9));
    while (percent > 20 && lettersWidthAt(percent / 100.0) > allowed) --percent;
    return percent / 100.0;
  }();
  return scale;
}

qreal designPoints(qreal points) {
  return points * textScale();
}

double twipsPerPixel() {
  static const double factor = fullTwipsPerPixel() / windowScale();
  return factor;
}

int fromTwips(double twips) {
  return fromTwips(twips, twipsPerPixel());
}

int toTwips(int pixels) {
  return static_cast<int>(std::lround(pixels * twipsPerPixel()));
}

}  // namespace ionvestra::app
