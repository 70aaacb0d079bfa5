#include "titration/titration_tab.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::titration {

TitrationTab::TitrationTab(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void TitrationTab::Form_Load() {}

void TitrationTab::ApplyItalianCaptions() {}

}  // namespace ionvestra::titration
