#include "solubility/solubility_tab.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::solubility {

SolubilityTab::SolubilityTab(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void SolubilityTab::Form_Load() {}

void SolubilityTab::ApplyItalianCaptions() {}

}  // namespace ionvestra::solubility
