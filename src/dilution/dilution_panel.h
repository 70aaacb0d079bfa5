#pragma once
// The Concentration tab's dilution and mixer (tab 5, on Form3).

#include <QObject>

class QWidget;

namespace ionvestra::app {
class Program;
}

namespace ionvestra::dilution {

class DilutionPanel final : public QObject {
  Q_OBJECT
 public:
  DilutionPanel(QWidget* page, app::Program& program);

  // Run once by the window's set-up.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

 private:
  app::Program& m_program;
};

}  // namespace ionvestra::dilution
