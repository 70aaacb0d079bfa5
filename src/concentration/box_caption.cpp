/*
 * Lays a number box inside its caption's line. A caption made of a name, a run of two blanks and a
 * unit is split at that run, so the box sits after the name and the unit after the box, each 4
 * pixels away. Both placing functions read the box's current geometry, then resize the label and
 * raise the box over it.
 */
#include "concentration/box_caption.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/captions.h"

namespace ionvestra::concentration {

namespace {

constexpr int gap = 4;  // pixels on either side of the box

// Name and unit of the caption, or false when it has no blank run.
bool split(const QString& caption, QString& name, QString& unit) {
  // Only the first double blank splits; single blanks stay within the name.
  const auto firstBlankRun = caption.indexOf(QStringLiteral("  "));
  if (firstBlankRun < 0) return false;
  name = caption.left(firstBlankRun);
  unit = caption.mid(firstBlankRun).trimmed();
  return !unit.isEmpty();
}

// Where the unit starts, in the label's own pixels.
int unitLeft(const app::Label* label, const QWidget* box) {
  return box->x() + box->width() + gap - label->x();
}

}  // namespace

app::SpacedCaption* boxCaption(QWidget* parent, const char* name, const QString& caption,
                               const app::Twips& where, qsizetype narrowFrom) {
  return new app::SpacedCaption(parent, QString::fromLatin1(name), caption, where, narrowFrom);
}

void fitBoxInCaption(app::Label* label, QWidget* box) {
  auto* spaced = qobject_cast<app::SpacedCaption*>(label);
  QString name;
  QString unit;
  if (spaced == nullptr || !split(label->text(), name, unit)) return;
  const QFontMetrics m(label->font());
  // Only x changes; the box keeps its y.
  box->move(label->x() + m.horizontalAdvance(name) + gap, box->y());
  const int left = unitLeft(label, box);
  label->resize(left + m.horizontalAdvance(unit) + gap, label->height());
  spaced->placeParts({0, qreal(left)});
  // The box overlaps the label, so it is raised to stay on top of it.
  box->raise();
}

void showUnitBesideBox(app::Label* label, QWidget* box, const QString& widestUnit) {
  auto* spaced = qobject_cast<app::SpacedCaption*>(label);
  if (spaced == nullptr) return;
  QString name;
  QString unit;
  // Where there is no blank run or no unit, `unit` stays empty and the width comes from
  // `widestUnit` alone.
  split(label->text(), name, unit);
  const QFontMetrics m(label->font());
  // The label is sized for the widest unit the box may switch to, so its width holds whichever
  // unit is shown.
  const int unitWidth = std::max(m.horizontalAdvance(unit), m.horizontalAdvance(widestUnit));
  const int left = unitLeft(label, box);
  label->resize(left + unitWidth + gap, label->height());
  spaced->placeParts({0, qreal(left)});
  box->raise();
}

}  // namespace ionvestra::concentration
