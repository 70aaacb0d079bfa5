#pragma once
// Picture1: a drawing surface with a user coordinate system, as the
// titration curve is drawn. What is drawn is kept until the next clear, so
// it survives being covered and shown again; it is kept as the lines and
// texts themselves, so that it is painted at the screen's pixel ratio,
// as sharp at 200 % as at 100 %.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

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

  // The rectangle a text printed at (x, y) covers, in the widget's
  // logical pixels, as it is drawn.
  [[nodiscard]] QRectF textRect(double x, double y, const QString& text) const;
  // A point in user coordinates in the widget's logical pixels, and back.
  [[nodiscard]] QPointF toPixels(double x, double y) const;
  [[nodiscard]] QPointF toUser(QPointF pixels) const;
  // The texts drawn, each with the rectangle it covers.
  struct DrawnText {
    QString text;
    QRectF rect;
  };
  [[nodiscard]] std::vector<DrawnText> texts() const;
  // Whether a rectangle (logical pixels) keeps `margin` clear of every
  // line and every text's rectangle drawn so far.
  [[nodiscard]] bool isClear(const QRectF& r, double margin) const;

  [[nodiscard]] QColor foreground() const;
  // The drawing as it stands, as painted: at the screen's pixel ratio.
  [[nodiscard]] const QImage& image() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  [[nodiscard]] QRectF textRectAt(QPointF topLeft, const QString& text) const;
  void add(QPointF a, QPointF b, const QColor& colour, const QString& text);

  // A line from a to b, or a text (non-empty) with its top-left at a; in
  // the widget's logical pixels.
  struct Stroke {
    QPointF a, b;
    QColor colour;
    QString text;
  };
  std::vector<Stroke> m_strokes;
  QSize m_drawnSize;  // the size the drawing was made for; none before the first clear
  double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;

  // The drawing painted, kept until it, the size or the pixel ratio changes.
  mutable QImage m_image;
  mutable bool m_imageStale = true;
};

}  // namespace ionvestra::titration
