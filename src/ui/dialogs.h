#pragma once
// The Balance tab's two dialogs: the Calculator (Form2) and the
// brute-force progress dialog (UserForm1). Neither has a close button;
// each is set up at its first touch, centred on the screen, and centred
// over Form1, the window it belongs to, each time it opens.

#include "ui/controls.h"

#include <QWidget>

namespace ionvestra::app {

class TabHost;

class DialogWindow : public QWidget {
  Q_OBJECT
 public:
  DialogWindow(TabHost& program, const char* name, int widthTwips, int heightTwips);
  void load();
  [[nodiscard]] bool loaded() const { return m_loaded; }
  void closeByProgram();

 protected:
  virtual void Form_Load();
  void closeEvent(QCloseEvent* event) override;
  TabHost& m_program;

 private:
  bool m_loaded = false;
  bool m_closingByProgram = false;
};

class Form2 : public DialogWindow {
  Q_OBJECT
 public:
  explicit Form2(TabHost& program);
};

class UserForm1 : public DialogWindow {
  Q_OBJECT
 public:
  explicit UserForm1(TabHost& program);
  Frame* FrameProgress = nullptr;

 protected:
  void Form_Load() override;
};

}  // namespace ionvestra::app
