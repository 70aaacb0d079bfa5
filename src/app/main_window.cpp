/*
 * Builds the frame shared by the three main windows: a fixed-size client area in twips, filled by
 * a tab strip with English captions and the stored initial tab. Clicking a tab that another window
 * holds shows that window on the same tab and hides the other two, while moving the mouse over the
 * strip moves the other two windows to this one's position. Closing any window by hand ends the
 * whole program through Program::closeProgram.
 */
#include "app/main_window.h"

#include "app/program.h"
#include "common/bilingual.h"
#include "ui/controls.h"
#include "ui/pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace ionvestra::app {

namespace {
// Tab 9 keeps the program's name in both languages; tab 6 reads "Buffer"
// on Form4 (set there) and "Buffers" elsewhere.
constexpr Bilingual tabCaptions[SSTab::tabCount] = {
    {"pH Acid-Base", "pH Acido-Base"},
    {"pH Hydrolysis", "pH Idrolisi"},
    {"pH Mixture", "pH Miscele"},
    {"Titration", "Titolazione"},
    {"Balance", "Bilanciamento"},
    {"Concentration", "Concentrazione"},
    {"Buffers", "Tamponi"},
    {"Solubility", "Solubilità"},
    {"Periodic Table", "Tabella Periodica"},
    {"Ionvestra", "Ionvestra"}};
}  // namespace

MainWindow::MainWindow(Program& program, const char* name, int initialTab,
                       std::array<int, 7> foreignOrder, int foreignCount)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_program(program),
      m_foreignOrder(foreignOrder),
      m_foreignCount(foreignCount) {
  setObjectName(QString::fromUtf8(name));
  setWindowTitle(QStringLiteral("Ionvestra by Marzobellin"));
  setWindowIcon(programIcon());
  setFixedSize(fromTwips(clientWidthTwips), fromTwips(clientHeightTwips));
  SSTab1 = new SSTab(this);
  placeTwips(SSTab1, {0, 0, clientWidthTwips, clientHeightTwips});
  SSTab1->layoutHeaders();
  // English captions go up first; applyItalianCaptions overwrites them later when the settings ask
  // for Italian.
  for (int t = 0; t < SSTab::tabCount; ++t)
    SSTab1->setTabCaption(t, QString::fromUtf8(tabCaptions[t].english));
  SSTab1->setTab(initialTab);
  SSTab1->onClick = [this] { SSTab1_Click(); };
  SSTab1->onMouseMove = [this] { SSTab1_MouseMove(); };
}

int MainWindow::Left() const { return toTwips(frameGeometry().x()); }
int MainWindow::Top() const { return toTwips(frameGeometry().y()); }

void MainWindow::setLeftTop(int leftTwips, int topTwips) {
  move(fromTwips(leftTwips), fromTwips(topTwips));
}

void MainWindow::centreOnScreen() {
  app::centreOnScreen(*this);
}

void MainWindow::applyItalianCaptions() {
  for (int t = 0; t < SSTab::tabCount; ++t)
    SSTab1->setTabCaption(t, QString::fromUtf8(tabCaptions[t].italian));
}

// A tab belongs to this window unless it is among the first m_foreignCount entries of
// m_foreignOrder; with count 3 and order {2, 5, 6, ...}, tab 5 is foreign and tab 0 is owned.
bool MainWindow::ownsTab(int tab) const {
  for (int i = 0; i < m_foreignCount; ++i)
    if (m_foreignOrder[static_cast<std::size_t>(i)] == tab) return false;
  return true;
}

void MainWindow::load() {
  if (m_loadState != LoadState::NotLoaded) return;
  // The state becomes Loading before Form_Load runs, so a call to load() made during the set-up
  // returns at once, and loaded() already reports true.
  m_loadState = LoadState::Loading;
  Form_Load();
  m_loadState = LoadState::Loaded;
}

void MainWindow::SSTab1_Click() {
  // Each test reads the selection afresh: a switch changes only the other
  // window's selection, so at most one test matches.
  for (int i = 0; i < m_foreignCount; ++i) {
    const int t = m_foreignOrder[static_cast<std::size_t>(i)];
    if (SSTab1->Tab() != t) continue;
    // ownerOfTab sets the owning window up if no one has touched it yet.
    MainWindow& target = m_program.ownerOfTab(t);
    target.show();
    target.SSTab1->setTab(t);
    hide();
    // The third window; hiding Form3 is a touch that may set it up.
    for (const char* n : {"Form1", "Form3", "Form4"}) {
      const QString name = QString::fromUtf8(n);
      // Skipping this window and the target leaves only the third one.
      if (name == objectName() || name == target.objectName()) continue;
      if (QWidget* third = m_program.window(name)) third->hide();
    }
  }
}

void MainWindow::SSTab1_MouseMove() {
  static constexpr struct {
    const char* window;
    const char* first;
    const char* second;
  } order[] = {{"Form1", "Form3", "Form4"}, {"Form3", "Form1", "Form4"}, {"Form4", "Form3", "Form1"}};
  // Only the entry for this window's name matches; its two partners take this window's outer-frame
  // position, read once before the loop.
  for (const auto& o : order) {
    if (objectName() != QLatin1String(o.window)) continue;
    const int left = Left();
    const int top = Top();
    for (const char* n : {o.first, o.second}) {
      // All three names are main windows; window() sets them up and builds every page.
      if (auto* w = static_cast<MainWindow*>(m_program.window(QString::fromUtf8(n))))
        w->setLeftTop(left, top);
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // A close by the user starts the closing chain; closes made by that chain set m_closingByProgram
  // first, so they don't start it again.
  if (!m_closingByProgram) m_program.closeProgram();
}

void MainWindow::closeByProgram() {
  // Set before close() so that closeEvent sees it.
  m_closingByProgram = true;
  close();
}

}  // namespace ionvestra::app
