/*
 * SpacedCaption draws a label's text itself, one blank-free run at a time, each at the x that xOf
 * gives for its first character. Before any parts mode is set, xOf walks the characters and gives
 * blanks from narrowFrom() on the width blankWidth() fits to the caption. Once centreParts,
 * placeParts or spreadParts has set m_parts and m_centres, xOf places whole parts through partLeft
 * instead. Each of those setters ends with update() so the new layout is painted. clearBox and
 * setSuperscriptInGap work out part positions from the current layout and then hand them to
 * placeParts.
 */
#include "ui/captions.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ionvestra::app {

SpacedCaption::SpacedCaption(QWidget* parent, const QString& name, const QString& caption,
                             const Twips& where, qsizetype narrowFrom)
    : Label(parent), m_narrowFrom(narrowFrom) {
  setObjectName(name);
  placeTwips(this, where);
  setText(caption);
}

qsizetype SpacedCaption::narrowFrom() const {
  // A negative value, such as atDesignBlanks, means the first run of two blanks. With no such run
  // the text's size is returned, so no blank is narrowed.
  if (m_narrowFrom >= 0) return m_narrowFrom;
  const auto gap = text().indexOf(QStringLiteral("  "));
  return gap < 0 ? text().size() : gap;
}

qreal SpacedCaption::blankWidth() const {
  const QFontMetricsF fm(font());
  const qreal space = fm.horizontalAdvance(u' ');
  const qsizetype from = narrowFrom();
  const QString tail = text().mid(from);
  const auto narrowed = tail.count(u' ');
  // With no blank to narrow there is nothing to divide by, so the font's blank width is returned.
  if (narrowed == 0) return space;
  // This is the text's width without the blanks being narrowed. For example, a width of 100, a
  // fixed width of 80 and 4 blanks give a fitted width of 5.
  const qreal fixed = fm.horizontalAdvance(text().left(from)) + fm.horizontalAdvance(tail) -
                      qreal(narrowed) * space;
  const qreal fitted = (width() - fixed) / qreal(narrowed);
  // The design font's blank: 4 pixels where a pixel is 15 twips.
  constexpr double designBlankTwips = 60;
  // At 15 twips per pixel the design blank is 4 pixels, so the fitted width is capped at 4 and
  // never drops below 1.
  if (m_narrowFrom == atDesignBlanks)
    return std::max(1.0, std::min(fitted, designBlankTwips / twipsPerPixel()));
  return std::clamp(fitted, 1.0, space);
}

void SpacedCaption::centreParts(std::vector<qreal> centres) {
  m_centres = std::move(centres);
  m_parts = Parts::Centred;
  update();
}

void SpacedCaption::placeParts(std::vector<qreal> lefts) {
  m_centres = std::move(lefts);
  m_parts = Parts::Placed;
  update();
}

void SpacedCaption::spreadParts() {
  m_centres.clear();
  m_parts = Parts::Spread;
  update();
}

void SpacedCaption::clearBox(const QWidget* box, int gapTwips) {
  const auto all = parts();
  std::vector<qreal> lefts;
  for (const Part& part : all) lefts.push_back(xOf(part.start));
  // boxLeft and wanted are in the caption's own pixels. For example, lefts {0, 50, 90}, boxLeft 40
  // and wanted 70 give first=1 and shift=20, so the lefts become {0, 70, 110}.
  const qreal boxLeft = box->x() - x();
  const qreal wanted = box->x() + box->width() + fromTwips(gapTwips) - x();
  std::size_t first = 0;
  while (first < lefts.size() && lefts[first] < boxLeft) ++first;
  // Nothing moves when no part starts past the box or when that part is already clear of it.
  if (first == lefts.size() || lefts[first] >= wanted) return;
  const qreal shift = wanted - lefts[first];
  for (std::size_t k = first; k < lefts.size(); ++k) lefts[k] += shift;
  // The caption grows with its last part, which would else be held at its
  // old right edge.
  const Part& last = all.back();
  const qreal end = lefts.back() + QFontMetricsF(font()).horizontalAdvance(
                                       text().mid(last.start, last.end - last.start));
  if (end > width()) resize(static_cast<int>(std::ceil(end)), height());
  placeParts(std::move(lefts));
}

int SpacedCaption::twipsTo(qsizetype index) const {
  return toTwips(static_cast<int>(std::lround(xOf(index))));
}

// A part ends at a blank that is followed by another blank or by the text's end, so single blanks
// inside a part stay in it. For example, "pH  =  7 a" splits into "pH", "=" and "7 a".
std::vector<SpacedCaption::Part> SpacedCaption::parts() const {
  std::vector<Part> out;
  const QString& t = text();
  qsizetype i = 0;
  while (i < t.size()) {
    while (i < t.size() && t.at(i) == u' ') ++i;
    if (i >= t.size()) break;
    qsizetype end = i;
    while (end < t.size() && !(t.at(end) == u' ' && (end + 1 >= t.size() || t.at(end + 1) == u' ')))
      ++end;
    out.push_back({i, end});
    i = end;
  }
  return out;
}

qreal SpacedCaption::partLeft(std::size_t k, const Part& part) const {
  const QFontMetricsF fm(font());
  const auto widthOf = [&](const Part& p) {
    return fm.horizontalAdvance(text().mid(p.start, p.end - p.start));
  };
  const qreal w = widthOf(part);
  // A missing entry counts as 0. In Centred mode the value is the part's centre, and in Placed
  // mode it is the part's left edge.
  qreal at = k < m_centres.size() ? m_centres[k] : 0;
  if (m_parts == Parts::Centred) at -= w / 2;
  if (m_parts == Parts::Spread) {
    const auto all = parts();
    // When there is more than one part, the last one goes to the right edge, and the first one
    // keeps 0.
    if (k + 1 == all.size() && k > 0) {
      at = width() - w;
    } else if (k > 0) {
      const qreal blank = fm.horizontalAdvance(u' ');
      qreal group = -blank, before = 0;
      for (std::size_t i = 1; i + 1 < all.size(); ++i) {
        group += widthOf(all[i]) + blank;
        if (i < k) before += widthOf(all[i]) + blank;
      }
      // group is the width of the middle parts with one blank between each. It is centred, and
      // before is this part's offset within it.
      at = (width() - group) / 2 + before;
    }
  }
  return std::clamp(at, 0.0, std::max(0.0, width() - w));
}

qreal SpacedCaption::xOf(qsizetype index) const {
  const QFontMetricsF fm(font());
  if (m_parts != Parts::AsTyped) {
    const auto all = parts();
    for (std::size_t k = 0; k < all.size(); ++k) {
      const Part& p = all[k];
      const qreal left = partLeft(k, p);
      // An index in the blanks between parts maps to the next part's left, so those blanks take no
      // width.
      if (index <= p.start) return left;
      if (index <= p.end) return left + fm.horizontalAdvance(text().mid(p.start, index - p.start));
    }
    if (all.empty()) return 0;
    // Past the last part: its blanks after it too, at their own width.
    const Part& last = all.back();
    return partLeft(all.size() - 1, last) +
           fm.horizontalAdvance(text().mid(last.start, std::max(index, last.end) - last.start));
  }
  const qsizetype from = narrowFrom();
  // Blanks all at their own width: where the line itself puts each
  // character, as a plain label draws it.
  if (from >= text().size()) return fm.horizontalAdvance(text().left(index));
  const qreal blank = blankWidth();
  qreal x = 0;
  for (qsizetype i = 0; i < index && i < text().size(); ++i)
    x += text().at(i) == u' ' && i >= from ? blank : fm.horizontalAdvance(text().at(i));
  return x;
}

// Blanks are never drawn; each run is placed at xOf of its start, and the baseline centres the
// line vertically.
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

void setSuperscriptInGap(SpacedCaption* caption, Label* superscript) {
  QFont small = caption->font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  superscript->setFont(small);
  const QFontMetrics fm(caption->font());
  const QFontMetrics sm(small);
  // Raised by 0.4 of the letters' height, as superscripts are set.
  const int baseline = caption->y() + (caption->height() - fm.height()) / 2 + fm.ascent();
  const int raised = baseline - int(std::lround(0.4 * fm.ascent()));
  const int height = superscript->height();
  // This is the text before the first gap, which is where the superscript starts.
  const QString before = caption->text().section(QStringLiteral("  "), 0, 0);
  const int width = sm.horizontalAdvance(superscript->text());
  // 2 pixels clear of the letter before; the bracket's own blank keeps it
  // clear of the one after.
  superscript->setGeometry(caption->x() + fm.horizontalAdvance(before) + 2,
                           raised - sm.ascent() - (height - sm.height()) / 2, width, height);
  // The first part stays at 0, and the second starts 1 pixel past the superscript's right edge,
  // converted to the caption's own pixels.
  caption->placeParts({0, qreal(superscript->x() + width + 1 - caption->x())});
  superscript->raise();
}

}  // namespace ionvestra::app
