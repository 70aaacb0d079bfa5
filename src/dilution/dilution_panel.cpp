#include "dilution/dilution_panel.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::dilution {

DilutionPanel::DilutionPanel(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void DilutionPanel::Form_Load() {}

void DilutionPanel::ApplyItalianCaptions() {}

}  // namespace ionvestra::dilution
