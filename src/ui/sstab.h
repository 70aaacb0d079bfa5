#pragma once
// The ten-tab strip: two rows of five headers over one page per tab.
// QTabBar cannot show two rows, so the headers are checkable buttons in a
// grid. Each page covers the whole strip (places on a page are measured
// from the strip's corner, headers included), with the headers on top.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace ionvestra::app {

class SSTab final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int tabCount = 10;
  static constexpr int tabsPerRow = 5;

  explicit SSTab(QWidget* parent = nullptr);

  [[nodiscard]] int Tab() const { return m_tab; }
  // Selecting another tab from code runs Click at once; the same tab runs
  // nothing.
  void setTab(int tab);
  void setTabCaption(int tab, const QString& caption);
  [[nodiscard]] QString TabCaption(int tab) const;
  [[nodiscard]] QWidget* page(int tab) const { return m_pages.at(static_cast<std::size_t>(tab)); }
  [[nodiscard]] QPushButton* header(int tab) const {
    return m_headers.at(static_cast<std::size_t>(tab));
  }
  // A page whose controls are built only when the page is first shown or
  // buildAllPages() runs: start-up then pays only for what it shows.
  void setPageBuilder(int tab, std::function<void()> build);
  // Builds every page still waiting for its builder, in tab order.
  void buildAllPages();

  // Widgets that fill a page (a tab's own surface) count as the strip for
  // MouseMove; controls on them do not.
  void adoptSurface(QWidget* surface);

  std::function<void()> onClick;
  std::function<void()> onMouseMove;

  // Lays the headers and pages out for the strip's size; a hidden widget
  // gets no resize event until shown, so the window calls this itself.
  void layoutHeaders();
  // A header row is as high as its caption needs, no more.
  [[nodiscard]] int headerRowHeight() const;

  // Runs MouseMove as a move over the strip's own surface would.
  void simulateMouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPage(int tab);
  void buildPage(int tab);
  [[nodiscard]] bool isSurface(const QWidget* w) const;

  int m_tab = 0;
  std::array<QWidget*, tabCount> m_pages{};
  std::array<QPushButton*, tabCount> m_headers{};
  std::array<std::function<void()>, tabCount> m_builders{};
};

}  // namespace ionvestra::app
