#include "dilution/dilution_screen.h"

#include <cstddef>

namespace ionvestra::dilution {

namespace {
std::size_t at(ScreenBox box) {
  return static_cast<std::size_t>(box);
}
}  // namespace

void ResultScreen::begin(const Sheet& sheet) {
  for (int i = 0; i < screenBoxCount; ++i) {
    const auto box = static_cast<ScreenBox>(i);
    m_atBegin[at(box)] = sheet.text(box);
    m_unitAtBegin[at(box)] = sheet.inSecondUnit(box);
  }
  m_boxes = {};
}

void ResultScreen::put(Sheet& sheet, ScreenBox box, const std::string& text) {
  Record& r = m_boxes[at(box)];
  if (!r.result) {
    r.before = m_atBegin[at(box)];
    r.beforeInSecondUnit = m_unitAtBegin[at(box)];
  }
  sheet.write(box, text);
  // A write that leaves the box as it was before the click shows no
  // result of it: withdrawing it puts back the same.
  r.result = true;
  r.shown = sheet.text(box);
}

bool ResultScreen::isResult(ScreenBox box) const {
  return m_boxes[at(box)].result;
}

bool ResultScreen::anyResult() const {
  for (const Record& r : m_boxes)
    if (r.result) return true;
  return false;
}

unsigned ResultScreen::withdraw(Sheet& sheet, bool withAbove) {
  unsigned putBack = 0;
  for (int i = 0; i < screenBoxCount; ++i) {
    const auto box = static_cast<ScreenBox>(i);
    Record& r = m_boxes[at(box)];
    if (!r.result) continue;
    r.result = false;
    if ((aboveBox(box) && !withAbove) || sheet.text(box) != r.shown) continue;
    // A unit chosen since shows the same amount otherwise: 250 g is not
    // "0.25" beside "g".
    sheet.write(box, sheet.inSecondUnit(box) == r.beforeInSecondUnit || r.before.empty()
                         ? r.before
                         : sheet.inUnitNow(box, r.before, r.beforeInSecondUnit));
    putBack |= 1u << i;
  }
  return putBack;
}

void ResultScreen::reshown(const Sheet& sheet, ScreenBox box) {
  Record& r = m_boxes[at(box)];
  if (r.result) r.shown = sheet.text(box);
}

void ResultScreen::released(ScreenBox box) {
  m_boxes[at(box)].result = false;
}

void ResultScreen::forget() {
  m_boxes = {};
}

}  // namespace ionvestra::dilution
