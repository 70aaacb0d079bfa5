#include "titration/titration_plot.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace ionvestra::titration {

TitrationPlot::TitrationPlot(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TitrationPlot::foreground() const {
  return palette().color(QPalette::Text);
}

void TitrationPlot::Cls() {
  m_strokes.clear();
  m_drawnSize = size();
  m_imageStale = true;
  update();
}

void TitrationPlot::Scale(double left, double top, double right, double bottom) {
  m_left = left;
  m_top = top;
  m_right = right;
  m_bottom = bottom;
}

QPointF TitrationPlot::toPixels(double x, double y) const {
  const double w = m_right - m_left, h = m_bottom - m_top;
  if (w == 0 || h == 0 || !std::isfinite(w) || !std::isfinite(h)) return {};
  return {(x - m_left) / w * width(), (y - m_top) / h * height()};
}

QPointF TitrationPlot::toUser(QPointF pixels) const {
  return {m_left + pixels.x() / width() * (m_right - m_left),
          m_top + pixels.y() / height() * (m_bottom - m_top)};
}

// As drawText lays it out in image(): from its top-left, in a box the
// picture's size.
QRectF TitrationPlot::textRectAt(QPointF topLeft, const QString& text) const {
  return QFontMetricsF(font()).boundingRect(QRectF(topLeft, QSizeF(width(), height())),
                                            Qt::AlignLeft | Qt::AlignTop, text);
}

QRectF TitrationPlot::textRect(double x, double y, const QString& text) const {
  return textRectAt(toPixels(x, y), text);
}

std::vector<TitrationPlot::DrawnText> TitrationPlot::texts() const {
  std::vector<DrawnText> out;
  for (const Stroke& s : m_strokes)
    if (!s.text.isEmpty()) out.push_back({s.text, textRectAt(s.a, s.text)});
  return out;
}

namespace {
// Whether the segment from a to b meets the rectangle: an end inside it,
// or a crossing of one of its sides.
bool meets(QPointF a, QPointF b, const QRectF& r) {
  if (r.contains(a) || r.contains(b)) return true;
  const QLineF segment(a, b);
  const QLineF sides[] = {{r.topLeft(), r.topRight()},
                          {r.topRight(), r.bottomRight()},
                          {r.bottomRight(), r.bottomLeft()},
                          {r.bottomLeft(), r.topLeft()}};
  for (const QLineF& side : sides)
    if (segment.intersects(side) == QLineF::BoundedIntersection) return true;
  return false;
}
}  // namespace

bool TitrationPlot::isClear(const QRectF& r, double margin) const {
  const QRectF grown = r.adjusted(-margin, -margin, margin, margin);
  for (const Stroke& s : m_strokes) {
    if (s.text.isEmpty() ? meets(s.a, s.b, grown) : textRectAt(s.a, s.text).intersects(grown))
      return false;
  }
  return true;
}

void TitrationPlot::add(QPointF a, QPointF b, const QColor& colour, const QString& text) {
  // A drawing made for another size is cleared first, as a picture of the
  // old size would be.
  if (m_drawnSize != size()) Cls();
  m_strokes.push_back({a, b, colour, text});
  m_imageStale = true;
  update();
}

void TitrationPlot::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
      !std::isfinite(b.y()))
    return;
  add(a, b, colour, {});
}

void TitrationPlot::Print(double x, double y, const QString& text) {
  // A stroke without a text is a line: an empty text would be drawn as a
  // line from its place to the picture's corner.
  if (text.isEmpty()) return;
  add(toPixels(x, y), {}, foreground(), text);
}

const QImage& TitrationPlot::image() const {
  const qreal ratio = devicePixelRatioF();
  const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  if (!m_imageStale && m_image.size() == device && m_image.devicePixelRatio() == ratio)
    return m_image;
  m_image = QImage(device, QImage::Format_RGB32);
  m_image.setDevicePixelRatio(ratio);
  m_image.fill(palette().color(QPalette::Base));
  m_imageStale = false;
  if (m_drawnSize != size()) return m_image;
  QPainter p(&m_image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  for (const Stroke& s : m_strokes) {
    if (s.text.isEmpty()) {
      p.setPen(QPen(s.colour, 1));
      p.drawLine(s.a, s.b);
    } else {
      p.setPen(s.colour);
      p.drawText(QRectF(s.a, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, s.text);
    }
  }
  return m_image;
}

void TitrationPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image());
}

}  // namespace ionvestra::titration
