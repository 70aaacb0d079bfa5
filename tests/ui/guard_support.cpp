/*
 * Test helpers for the UI guard checks: starting the program in a chosen language, bringing any
 * tab to screen through the main window now visible, and walking hidden help panels and both
 * dialogs. The pixel helpers work in a chain: drawnAlone renders a widget onto a transparent
 * image, and inkIn bounds the pixels that ink counts as drawn. WindowWalk records faults with its
 * context and scales widget rectangles into the window's device pixels.
 */
#include "guard_support.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <cmath>
#include <string>

#include "ui/dialogs.h"
#include "ui/sstab.h"

namespace ionvestra::test {

void startIn(AppDriver& app, const char* language) {
  app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
  app.start();
}

// If no main window is visible, the switch starts from Form1; otherwise the last visible one in
// this order is used. The window returned is named from kOwner for the tab.
app::MainWindow* showTab(AppDriver& app, int tab) {
  QString shown = QStringLiteral("Form1");
  for (const char* form : {"Form1", "Form3", "Form4"})
    if (app.window(QString::fromLatin1(form))->isVisible()) shown = QString::fromLatin1(form);
  app.selectTab(shown, tab);
  return qobject_cast<app::MainWindow*>(app.window(QStringLiteral("Form%1").arg(kOwner[tab])));
}

bool showsTab(const app::MainWindow* window, int tab) {
  if (window->isVisible() && window->SSTab1->Tab() == tab) return true;
  ADD_FAILURE() << "tab " << tab << " not shown";
  return false;
}

// Panels already visible are skipped. Each hidden one is shown and raised, and events are
// processed so it is laid out before look sees it, then it is hidden again.
void eachHelpPanel(app::MainWindow* window, int tab, const std::function<void(QTextEdit*)>& look) {
  for (auto* help : window->SSTab1->page(tab)->findChildren<QTextEdit*>()) {
    if (help->isVisibleTo(window)) continue;
    help->show();
    help->raise();
    QApplication::processEvents();
    look(help);
    help->hide();
  }
}

// The steps depend on one another: the balance tab must be shown and an equation entered before
// Form2 opens, and the answer "5" is queued before the clicks that lead to UserForm1.
void eachDialog(AppDriver& app, const std::function<void(QWidget*)>& look) {
  showTab(app, 4);
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.dblClick("Form1", "Rmoli(1)");
  look(&app.program().form2());
  app.click("Form2", "Command1");
  app.messages().scriptInput(QStringLiteral("5"));
  app.click("Form1", "Check1");
  app.click("Form1", "Command9");
  look(&app.program().userForm1());
  app.click("UserForm1", "Command1");
}

QImage drawnAlone(QWidget* w, qreal ratio) {
  QImage own(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  own.setDevicePixelRatio(ratio);
  own.fill(Qt::transparent);
  w->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
  return own.convertToFormat(QImage::Format_ARGB32);
}

// Faint pixels pass with looser limits. For example, an opaque grey with lightness 180 counts when
// faint but not when strict, while saturation above 120 counts at any lightness.
bool ink(QRgb own, bool faint) {
  if (qAlpha(own) < (faint ? 64 : 160)) return false;
  const QColor c = QColor::fromRgb(own);
  return c.lightness() < (faint ? 200 : 170) || c.hsvSaturation() > 120;
}

// Returns an empty rectangle when no pixel in the area is ink; the area is clipped to the image
// first.
QRect inkIn(const QImage& own, const QRect& area) {
  QRect box;
  const QRect in = area.intersected(own.rect());
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (ink(own.pixel(x, y), true)) box |= QRect(x, y, 1, 1);
  return box;
}

QRect frameLine(const QGroupBox* frame) { return ionvestra::app::frameLineRect(frame); }
QRect frameTitle(const QGroupBox* frame) { return ionvestra::app::frameTitleRect(frame); }

// Climbs until the parent is an SSTab, which makes this widget a page, or until the window is
// reached.
const QWidget* pageOf(const QWidget* window, const QWidget* w) {
  const QWidget* page = w->parentWidget();
  while (page != window && qobject_cast<const app::SSTab*>(page->parentWidget()) == nullptr)
    page = page->parentWidget();
  return page;
}

int listRoom(const QComboBox* list) {
  QStyleOptionComboBox opt;
  opt.initFrom(list);
  opt.editable = false;
  return list->style()
             ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list)
             .width() -
         2;  // the label's blank on either side
}

void WindowWalk::fault(const QWidget* window, const QWidget* w, const QString& what) {
  faults << QStringLiteral("%1 %2.%3: %4")
                .arg(m_context, window->objectName(), w->objectName(), what);
}

// Each value is rounded on its own: at ratio 1.5, point (3,5) with size 10x7 gives (5,8) with size
// 15x11.
QRect WindowWalk::deviceRect(const QWidget* window, const QWidget* w, const QRect& r) const {
  const QPoint at = w->mapTo(window, r.topLeft());
  return {int(std::lround(at.x() * m_ratio)), int(std::lround(at.y() * m_ratio)),
          int(std::lround(r.width() * m_ratio)), int(std::lround(r.height() * m_ratio))};
}

}  // namespace ionvestra::test
