#pragma once
// The "Concentration" tab (tab 5, on Form3): solute, amounts and the live conversions between
// concentration units.

#include <QObject>

class QWidget;

namespace ionvestra::app {
class Program;
}

namespace ionvestra::concentration {

class ConcentrationTab final : public QObject {
  Q_OBJECT
 public:
  ConcentrationTab(QWidget* page, app::Program& program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  app::Program& m_program;
};

}  // namespace ionvestra::concentration
