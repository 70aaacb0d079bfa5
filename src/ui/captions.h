#pragma once
// Captions that hold boxes in their gaps.
// The design measured runs of blanks in the narrow blank of an old system
// font; drawn at today's width they would push the caption's last words
// past its end, so such a caption keeps its text but draws its blanks
// narrower and tells where each character starts, for the boxes that go
// into its gaps.

#include "ui/controls.h"

#include <vector>

namespace ionvestra::app {

class SpacedCaption final : public Label {
  Q_OBJECT
 public:
  // Blanks from `narrowFrom` on are drawn just narrow enough for the
  // caption to fit its width; earlier ones keep their width.
  // With `atDesignBlanks`, blanks from the caption's first run of two (the
  // gap that holds a box) are drawn as wide as the design font's blank, so
  // each word after the gap stands where the design put it, past its box;
  // narrower only where the caption would not fit its width.
  // The caption may be changed later (setText): the blanks follow the text
  // and width shown.
  static constexpr qsizetype atDesignBlanks = -1;
  SpacedCaption(QWidget* parent, const QString& name, const QString& caption, const Twips& where,
                qsizetype narrowFrom = 0);

  // Pixels from the caption's left edge to the start of character `index`.
  [[nodiscard]] qreal xOf(qsizetype index) const;

  // Column headings: the caption's parts (split at runs of two or more
  // blanks) are drawn centred on these x positions, in the caption's own
  // pixels, one per part, kept within the caption.
  void centreParts(std::vector<qreal> centres);
  // The same with each part's left edge at these x positions (a name, then
  // a unit just past the box that follows it).
  void placeParts(std::vector<qreal> lefts);
  // Row captions: the first part at the left edge, the last at the right,
  // the parts between centred together, one blank apart.
  void spreadParts();
  // A box set into one of the caption's gaps, wider than the gap: the
  // parts after the box's left edge move right, together, as far as needed
  // to stand `gapTwips` past its right edge. The parts before stay.
  void clearBox(const QWidget* box, int gapTwips);
  // Twips from the caption's left edge to the start of character `index`.
  [[nodiscard]] int twipsTo(qsizetype index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] qsizetype narrowFrom() const;
  [[nodiscard]] qreal blankWidth() const;

  // A part of the caption: its first character and its end.
  struct Part {
    qsizetype start = 0, end = 0;
  };
  [[nodiscard]] std::vector<Part> parts() const;
  [[nodiscard]] qreal partLeft(std::size_t k, const Part& part) const;

  qsizetype m_narrowFrom = 0;
  enum class Parts { AsTyped, Centred, Placed, Spread };
  Parts m_parts = Parts::AsTyped;
  std::vector<qreal> m_centres;  // or the parts' left edges
};

// A superscript in a caption's first gap ("[H⁺] ="): drawn a size smaller,
// just past the word before the gap, the rest of the caption just past it,
// each 2 pixels clear as every caption keeps.
void setSuperscriptInGap(SpacedCaption* caption, Label* superscript);

}  // namespace ionvestra::app
