#pragma once
// What the three main windows share: the fixed client area filled by the
// tab strip, the tab switching between windows, the position alignment,
// and the closing of the whole program from any of them.

#include "ui/controls.h"
#include "ui/sstab.h"

#include <QWidget>

#include <array>

namespace ionvestra::app {

class Program;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int clientWidthTwips = mainClientWidthTwips;
  static constexpr int clientHeightTwips = mainClientHeightTwips;

  // The tabs are tested in `foreignOrder`; `initialTab` is the selection
  // stored with the window.
  MainWindow(Program& program, const char* name, int initialTab, std::array<int, 7> foreignOrder,
             int foreignCount);

  SSTab* SSTab1 = nullptr;

  // Position on the screen in twips, of the outer frame.
  [[nodiscard]] int Left() const;
  [[nodiscard]] int Top() const;
  void setLeftTop(int leftTwips, int topTwips);
  // Centres the window on the screen (outer size).
  void centreOnScreen();

  // The Italian captions of the window, put up once at start when the
  // settings say "ita" (Form3's when it is set up later). Each window adds
  // its tabs' captions to the tab strip's.
  virtual void applyItalianCaptions();

  // Whether this window holds the controls of `tab`.
  [[nodiscard]] bool ownsTab(int tab) const;

  // The window's set-up; runs once (Program calls it at first touch).
  void load();
  [[nodiscard]] bool loaded() const { return m_loadState != LoadState::NotLoaded; }
  // Closed by the program's closing chain (no unload of its own here).
  void closeByProgram();

 protected:
  virtual void Form_Load() {}
  void closeEvent(QCloseEvent* event) override;
  void SSTab1_Click();
  void SSTab1_MouseMove();

  Program& m_program;

 private:
  enum class LoadState { NotLoaded, Loading, Loaded };
  LoadState m_loadState = LoadState::NotLoaded;
  std::array<int, 7> m_foreignOrder;
  int m_foreignCount;
  bool m_closingByProgram = false;
};

}  // namespace ionvestra::app
