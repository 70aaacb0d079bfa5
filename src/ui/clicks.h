#pragma once

namespace ionvestra::app {

// Remembers that a double click has come, so that the release ending it
// runs no second Click.
class ClickAfterDoubleClick {
 public:
  void doubleClicked() { m_swallowRelease = true; }
  // True when this release is a click's own (not a double click's second).
  [[nodiscard]] bool releaseClicks() {
    const bool clicks = !m_swallowRelease;
    m_swallowRelease = false;
    return clicks;
  }

 private:
  bool m_swallowRelease = false;
};

}  // namespace ionvestra::app
