#include "concentration/box_caption.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace ionvestra::concentration {

namespace {

class BoxCaptionPainter : public QObject {
 public:
  BoxCaptionPainter(app::Label* label, QWidget* box) : QObject(label), m_label(label), m_box(box) {}

  static constexpr int gap = 4;  // pixels on either side of the box

  // Name and unit of the caption, or false when it has no blank run.
  static bool split(const QString& caption, QString& name, QString& unit) {
    const auto firstBlankRun = caption.indexOf(QStringLiteral("  "));
    if (firstBlankRun < 0) return false;
    auto unitStart = firstBlankRun;
    while (unitStart < caption.size() && caption.at(unitStart) == QLatin1Char(' ')) ++unitStart;
    if (unitStart >= caption.size()) return false;
    name = caption.left(firstBlankRun);
    unit = caption.mid(unitStart);
    return true;
  }

  // Where the unit starts, in the label's own pixels.
  int unitLeft() const { return m_box->x() + m_box->width() + gap - m_label->x(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_label || event->type() != QEvent::Paint) return false;
    QString name;
    QString unit;
    if (!split(m_label->text(), name, unit)) return false;
    QPainter p(m_label);
    p.setFont(m_label->font());
    p.setPen(m_label->palette().color(m_label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      m_label->foregroundRole()));
    const QRect area = m_label->contentsRect();
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(area, flags, name);
    p.drawText(area.adjusted(unitLeft(), 0, 0, 0), flags, unit);
    return true;
  }

 private:
  app::Label* m_label;
  QWidget* m_box;
};

BoxCaptionPainter* painterOf(app::Label* label, QWidget* box) {
  for (QObject* child : label->children())
    if (auto* found = dynamic_cast<BoxCaptionPainter*>(child)) return found;
  auto* painter = new BoxCaptionPainter(label, box);
  label->installEventFilter(painter);
  return painter;
}

}  // namespace

void fitBoxInCaption(app::Label* label, QWidget* box) {
  QString name;
  QString unit;
  if (!BoxCaptionPainter::split(label->text(), name, unit)) return;
  BoxCaptionPainter* painter = painterOf(label, box);
  const QFontMetrics m(label->font());
  box->move(label->x() + m.horizontalAdvance(name) + BoxCaptionPainter::gap, box->y());
  label->resize(painter->unitLeft() + m.horizontalAdvance(unit) + BoxCaptionPainter::gap,
                label->height());
  box->raise();
  label->update();
}

void showUnitBesideBox(app::Label* label, QWidget* box, const QString& widestUnit) {
  BoxCaptionPainter* painter = painterOf(label, box);
  QString name;
  QString unit;
  BoxCaptionPainter::split(label->text(), name, unit);
  const QFontMetrics m(label->font());
  const int unitWidth = std::max(m.horizontalAdvance(unit), m.horizontalAdvance(widestUnit));
  label->resize(painter->unitLeft() + unitWidth + BoxCaptionPainter::gap, label->height());
  box->raise();
  label->update();
}

}  // namespace ionvestra::concentration
