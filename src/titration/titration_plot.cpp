#include "titration/titration_plot.h"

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
  m_image = QImage(size(), QImage::Format_RGB32);
  m_image.fill(palette().color(QPalette::Base));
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

void TitrationPlot::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  if (m_image.size() != size()) Cls();
  const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
      !std::isfinite(b.y()))
    return;
  QPainter p(&m_image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1));
  p.drawLine(a, b);
  update();
}

void TitrationPlot::Print(double x, double y, const QString& text) {
  if (m_image.size() != size()) Cls();
  const QPointF at = toPixels(x, y);
  QPainter p(&m_image);
  p.setFont(font());
  p.setPen(foreground());
  p.drawText(QRectF(at, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, text);
  update();
}

void TitrationPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (m_image.size() != size()) {
    p.fillRect(rect(), palette().color(QPalette::Base));
    return;
  }
  p.drawImage(0, 0, m_image);
}

}  // namespace ionvestra::titration
