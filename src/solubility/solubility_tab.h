#pragma once
// The "Solubility" tab (tab 7, on Form4).

#include <QObject>

class QWidget;

namespace ionvestra::app {
class Program;
}

namespace ionvestra::solubility {

class SolubilityTab final : public QObject {
  Q_OBJECT
 public:
  SolubilityTab(QWidget* page, app::Program& program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  app::Program& m_program;
};

}  // namespace ionvestra::solubility
