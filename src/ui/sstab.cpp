#include "ui/sstab.h"

#include "ui/controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <utility>

namespace ionvestra::app {

SSTab::SSTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SSTab1"));
  setMouseTracking(true);
  installEventFilter(this);
  for (int i = 0; i < tabCount; ++i) {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("SSTab1.page(%1)").arg(i));
    page->setAutoFillBackground(true);
    page->setMouseTracking(true);
    page->installEventFilter(this);
    page->setVisible(i == m_tab);
    m_pages[static_cast<std::size_t>(i)] = page;
  }
  for (int i = 0; i < tabCount; ++i) {
    auto* h = new QPushButton(this);
    h->setObjectName(QStringLiteral("SSTab1.tab(%1)").arg(i));
    h->setCheckable(true);
    h->setChecked(i == m_tab);
    h->setFocusPolicy(Qt::TabFocus);
    h->setMouseTracking(true);
    h->installEventFilter(this);
    connect(h, &QPushButton::clicked, this, [this, i] {
      header(i)->setChecked(i == m_tab);
      setTab(i);
    });
    m_headers[static_cast<std::size_t>(i)] = h;
  }
  layoutHeaders();
}

void SSTab::setTab(int tab) {
  if (tab < 0 || tab >= tabCount || tab == m_tab) return;
  m_tab = tab;
  showPage(tab);
  if (onClick) onClick();
}

void SSTab::setPageBuilder(int tab, std::function<void()> build) {
  m_builders.at(static_cast<std::size_t>(tab)) = std::move(build);
}

void SSTab::buildPage(int tab) {
  // Taken out first: a builder that touches its own window builds once.
  auto build = std::exchange(m_builders.at(static_cast<std::size_t>(tab)), nullptr);
  if (build) build();
}

void SSTab::buildAllPages() {
  for (int i = 0; i < tabCount; ++i) buildPage(i);
}

void SSTab::showPage(int tab) {
  buildPage(tab);
  for (int i = 0; i < tabCount; ++i) {
    page(i)->setVisible(i == tab);
    header(i)->setChecked(i == tab);
  }
  for (auto* h : m_headers) h->raise();
}

void SSTab::setTabCaption(int tab, const QString& caption) {
  if (tab >= 0 && tab < tabCount) header(tab)->setText(caption);
}

QString SSTab::TabCaption(int tab) const {
  return tab >= 0 && tab < tabCount ? header(tab)->text() : QString();
}

void SSTab::adoptSurface(QWidget* surface) {
  surface->setProperty("ionvestraSurface", true);
  surface->setMouseTracking(true);
  surface->installEventFilter(this);
}

bool SSTab::isSurface(const QWidget* w) const {
  if (w == nullptr || w == this) return true;
  if (w->property("ionvestraSurface").toBool()) return true;
  for (int i = 0; i < tabCount; ++i)
    if (w == page(i) || w == header(i)) return true;
  return false;
}

void SSTab::simulateMouseMove() {
  if (onMouseMove) onMouseMove();
}

namespace {
// childAt() skips everything while the window is hidden; this asks only
// whether each child is shown within its window.
const QWidget* deepestChildAt(const QWidget* w, QPoint pos) {
  const auto kids = w->children();
  for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
    const auto* child = qobject_cast<const QWidget*>(*it);
    if (child == nullptr || child->isWindow() || !child->isVisibleTo(w)) continue;
    if (!child->geometry().contains(pos)) continue;
    const QWidget* deeper = deepestChildAt(child, pos - child->pos());
    return deeper != nullptr ? deeper : child;
  }
  return nullptr;
}
}  // namespace

bool SSTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* w = qobject_cast<QWidget*>(watched);
    auto* me = static_cast<QMouseEvent*>(event);
    // A move that a child control let through reaches us too; only a move
    // whose deepest widget is the strip itself counts.
    if (w != nullptr) {
      const QWidget* hit = deepestChildAt(w, me->position().toPoint());
      if (isSurface(w) && (hit == nullptr || isSurface(hit)) && onMouseMove) onMouseMove();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SSTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutHeaders();
}

int SSTab::headerRowHeight() const {
  // The caption's line and the button's frame and margins above and below.
  return header(0)->fontMetrics().height() + 8;
}

void SSTab::layoutHeaders() {
  const int rowHeight = headerRowHeight();
  const int w = width();
  for (int i = 0; i < tabCount; ++i) {
    // Rows stay in tab order: headers that jump between rows as tabs are
    // chosen make every tab hard to find again.
    const int row = i / tabsPerRow;
    const int col = i % tabsPerRow;
    const int left = w * col / tabsPerRow;
    const int right = w * (col + 1) / tabsPerRow;
    header(i)->setGeometry(left, row * rowHeight, right - left, rowHeight);
    header(i)->raise();
  }
  for (auto* p : m_pages) p->setGeometry(0, 0, w, height());
}

}  // namespace ionvestra::app
