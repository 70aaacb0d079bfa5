#pragma once
// Picture1: a drawing surface with a user coordinate system, as the
// titration curve is drawn. What is drawn stays in the widget's own image,
// so it survives being covered and shown again until the next clear.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace ionvestra::titration {

class TitrationPlot final : public QWidget {
  Q_OBJECT
 public:
  explicit TitrationPlot(QWidget* parent = nullptr);

  // Erases the drawing to the background colour.
  void Cls();
  // The user coordinates of the top-left and bottom-right corners.
  void Scale(double left, double top, double right, double bottom);
  // A line from (x1, y1) to (x2, y2) in user coordinates.
  void Line(double x1, double y1, double x2, double y2, const QColor& colour);
  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreground()); }
  // A text with its top-left corner at (x, y).
  void Print(double x, double y, const QString& text);

  [[nodiscard]] QColor foreground() const;
  // The drawing as it stands.
  [[nodiscard]] const QImage& image() const { return m_image; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  [[nodiscard]] QPointF toPixels(double x, double y) const;

  QImage m_image;
  double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
};

}  // namespace ionvestra::titration
