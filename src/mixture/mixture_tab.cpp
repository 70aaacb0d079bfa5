#include "mixture/mixture_tab.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::mixture {

MixtureTab::MixtureTab(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void MixtureTab::Form_Load() {}

void MixtureTab::ApplyItalianCaptions() {}

}  // namespace ionvestra::mixture
