#pragma once
// Captions that run behind their box, such as "V =                 L": the
// box stands in the blanks and only the name and the unit were meant to
// show. The blanks were counted for the design font and a run of blanks
// cannot be narrowed through the font, so the caption is drawn in two
// parts instead: the name where the label starts, then the unit just past
// the box. The caption's text stays as it is, so whoever rewrites it (the
// unit options, a kind list) rewrites what is drawn.

#include <QString>

#include "ui/captions.h"
#include "ui/controls.h"

namespace ionvestra::concentration {

// A caption with a box in its gap ("M =  [box]  mol/L"), kept as typed so
// that whoever rewrites it rewrites what is drawn; `narrowFrom` as for
// SpacedCaption.
[[nodiscard]] app::SpacedCaption* boxCaption(QWidget* parent, const char* name,
                                             const QString& caption, const app::Twips& where,
                                             qsizetype narrowFrom = 0);

// Moves the box to just past the caption's name and draws the unit after it.
void fitBoxInCaption(app::Label* label, QWidget* box);

// Leaves the box where it stands and draws the caption's unit just past it;
// the label is made wide enough for `widestUnit` too, so that a caption
// rewritten later ("L" to "mL", a kind's unit) still shows whole.
void showUnitBesideBox(app::Label* label, QWidget* box, const QString& widestUnit);

}  // namespace ionvestra::concentration
