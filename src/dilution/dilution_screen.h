#pragma once
// The dilution's screen as givens and the results a Calculate wrote from
// them, as the Buffer tab's screen holds its own. What the user left in a
// box is given; what a Calculate wrote is the result of the givens of
// that click and belongs to them: once a given changes, every result
// still shown leaves its box, which shows again what it showed before the
// click, and the screen holds only what the next click reads. Pure C++:
// the boxes are reached through `Sheet`, which the panel implements on
// its widgets and the tests on a table of texts.

#include <array>
#include <string>

namespace ionvestra::dilution {

// The boxes a Calculate writes, named as the tab's controls: the
// dilution's own and the solution's above that some cases find.
enum class ScreenBox { Text5, Text6, Text7, Text8, Text9, volum, mass2, moles, mass };
inline constexpr int screenBoxCount = 9;

class Sheet {
 public:
  virtual ~Sheet() = default;
  [[nodiscard]] virtual std::string text(ScreenBox box) const = 0;
  // Sets a box's text; a text that changes runs that box's change handler.
  virtual void write(ScreenBox box, const std::string& text) = 0;
  // The unit a volume or mass box shows now: true for its second (mL, g).
  // Boxes of no unit option say false.
  [[nodiscard]] virtual bool inSecondUnit(ScreenBox box) const {
    (void)box;
    return false;
  }
  // A text the box showed in one unit, as the box shows the same amount in
  // the unit it shows now.
  [[nodiscard]] virtual std::string inUnitNow(ScreenBox box, const std::string& text,
                                              bool wasInSecondUnit) const {
    (void)box;
    (void)wasInSecondUnit;
    return text;
  }
};

// The solution's boxes above, which its own conversions rewrite once the
// user changes the solution.
[[nodiscard]] constexpr bool aboveBox(ScreenBox box) {
  return box == ScreenBox::volum || box == ScreenBox::mass2 || box == ScreenBox::moles ||
         box == ScreenBox::mass;
}

class ResultScreen {
 public:
  // A Calculate starts: every box shows what the user gave there, or
  // nothing.
  void begin(const Sheet& sheet);
  // The Calculate writes a result into a box.
  void put(Sheet& sheet, ScreenBox box, const std::string& text);
  // Whether a box shows a result of the givens as they stand.
  [[nodiscard]] bool isResult(ScreenBox box) const;
  [[nodiscard]] bool anyResult() const;
  // A given changed: every result still shown in its box leaves it, which
  // shows what it showed before the Calculate, in the unit shown now. A box whose text has
  // changed since (the user typed over it) keeps it. `withAbove`: the
  // solution's boxes above are put back too; else they are left to the
  // conversions that rewrote them. Returns the boxes put back, one bit
  // each (bit i for the box of value i).
  unsigned withdraw(Sheet& sheet, bool withAbove = true);
  // The box shows the same result otherwise (another unit, another kind
  // of concentration): it is still the result, as it now reads.
  void reshown(const Sheet& sheet, ScreenBox box);
  // The box no longer shows the result (a Clear emptied it).
  void released(ScreenBox box);
  // No result stands any more (the whole dilution was reset).
  void forget();

 private:
  struct Record {
    bool result = false;
    std::string before;               // what the box showed before the Calculate
    bool beforeInSecondUnit = false;  // and in which unit
    std::string shown;                // the result as the box shows it
  };
  std::array<Record, screenBoxCount> m_boxes{};
  std::array<std::string, screenBoxCount> m_atBegin{};
  std::array<bool, screenBoxCount> m_unitAtBegin{};
};

}  // namespace ionvestra::dilution
