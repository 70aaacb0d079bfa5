#pragma once
// The "Titration" tab (tab 3, on Form1).

#include <QObject>

class QWidget;

namespace ionvestra::app {
class Program;
}

namespace ionvestra::titration {

class TitrationTab final : public QObject {
  Q_OBJECT
 public:
  TitrationTab(QWidget* page, app::Program& program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  app::Program& m_program;
};

}  // namespace ionvestra::titration
