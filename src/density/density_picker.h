#pragma once
// The Concentration tab's solute picker and density evaluation (tab 5, on Form3).

#include <QObject>

class QWidget;

namespace ionvestra::app {
class Program;
}

namespace ionvestra::density {

class DensityPicker final : public QObject {
  Q_OBJECT
 public:
  DensityPicker(QWidget* page, app::Program& program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  app::Program& m_program;
};

}  // namespace ionvestra::density
