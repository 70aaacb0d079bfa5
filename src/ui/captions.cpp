#include "ui/captions.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>

#include <algorithm>

namespace ionvestra::app {

SpacedCaption::SpacedCaption(QWidget* parent, const QString& name, const QString& caption,
                             const Twips& where, qsizetype narrowFrom)
    : Label(parent), m_narrowFrom(std::max<qsizetype>(0, narrowFrom)) {
  setObjectName(name);
  placeTwips(this, where);
  setText(caption);
  const QFontMetrics fm(font());
  const qreal space = fm.horizontalAdvance(u' ');
  m_blank = space;
  const QString tail = caption.mid(m_narrowFrom);
  const auto narrowed = tail.count(u' ');
  const qreal fixed = xOf(m_narrowFrom) + fm.horizontalAdvance(tail) - qreal(narrowed) * space;
  if (narrowed > 0) m_blank = std::clamp((width() - fixed) / qreal(narrowed), 1.0, space);
}

qreal SpacedCaption::xOf(qsizetype index) const {
  const QFontMetrics fm(font());
  qreal x = 0;
  for (qsizetype i = 0; i < index && i < text().size(); ++i)
    x += text().at(i) == u' ' && i >= m_narrowFrom ? m_blank : fm.horizontalAdvance(text().at(i));
  return x;
}

void SpacedCaption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  const QFontMetrics fm(font());
  const int baseline = (height() + fm.ascent() - fm.descent()) / 2;
  const QString& t = text();
  for (qsizetype i = 0; i < t.size();) {
    if (t.at(i) == u' ') {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < t.size() && t.at(end) != u' ') ++end;
    p.drawText(QPointF(xOf(i), baseline), t.mid(i, end - i));
    i = end;
  }
}

void fitTitle(QGroupBox* frame) {
  QFont pageFont = frame->parentWidget()->font();
  // Set the size explicitly, or the children would still follow the frame.
  pageFont.setPointSizeF(pageFont.pointSizeF());
  QFont f = pageFont;
  while (QFontMetrics(f).horizontalAdvance(frame->title()) > frame->width() - 12 &&
         f.pointSizeF() > 6)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  if (f == frame->font()) return;
  for (auto* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->testAttribute(Qt::WA_SetFont)) child->setFont(pageFont);
  frame->setFont(f);
}

}  // namespace ionvestra::app
