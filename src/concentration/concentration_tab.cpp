#include "concentration/concentration_tab.h"

#include <QWidget>

#include "app/program.h"

namespace ionvestra::concentration {

ConcentrationTab::ConcentrationTab(QWidget* page, app::Program& program)
    : QObject(page), m_program(program) {}

void ConcentrationTab::Form_Load() {}

void ConcentrationTab::ApplyItalianCaptions() {}

}  // namespace ionvestra::concentration
