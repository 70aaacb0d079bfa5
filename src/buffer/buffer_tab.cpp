#include "buffer/buffer_tab.h"

#include "app/program.h"

#include <QWidget>

namespace ionvestra::buffer {

BufferTab::BufferTab(QWidget* page, app::Program& program) : QObject(page), m_program(program) {}

void BufferTab::Form_Load() {}

void BufferTab::ApplyItalianCaptions() {}

}  // namespace ionvestra::buffer
