#include "density/density_picker.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::density {

DensityPicker::DensityPicker(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void DensityPicker::Form_Load() {}

void DensityPicker::ApplyItalianCaptions() {}

}  // namespace ionvestra::density
