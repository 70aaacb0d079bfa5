// The layout guard's other half: what stands around the captions and boxes
// of every window, measured in the pixels the window shows, at the gap of
// the scale it is drawn at (2 pixels at 100 %, twice that at 200 %, less
// on a window shrunk to fit a small screen):
//  - a caption's ink, a box, list or button keeps 3 pixels (at 100 %)
//    from the lines of its frame (sides and bottom), and a caption as
//    much from the edges of a dialog;
//  - a unit or name beside a box keeps twice the gap from it;
//  - boxes, lists and buttons stacked in a column keep the gap between;
//  - the captions of a page are drawn at the page's size, save the few
//    that are meant to be bigger or smaller (below, each with its reason);
//  - a closed list shows its prompt in the text's colour, not greyed;
//  - a help box ends below a row of controls, not across one, and
//    right of a column of them, not part-way along one; no caption or
//    frame line peeks out from under it.
// Walked over every tab in both languages, with the layouts that the
// options change (the acid types, the analyte kinds) and the two dialogs.
// Tests of their own follow for the type digit of pH Acid-Base, the
// Periodic Table's squares, the empty progress bar and the captions that
// name a box on another row.
// The suite runs it at scale 1; ctest runs it again at QT_SCALE_FACTOR=2
// and on a 1366 x 768 screen at scale 2, where the windows shrink.
// GUARD_SHOTS=<folder> keeps each window as the guard saw it;
// GUARD_VERBOSE prints the gaps it measures.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <cmath>
#include <iostream>
#include <map>
#include <set>

#include "app/forms.h"
#include "app/program.h"
#include "app_driver.h"
#include "guard_support.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/sstab.h"

namespace {

using ionvestra::app::MainWindow;
using ionvestra::app::SSTab;
using ionvestra::test::AppDriver;
using ionvestra::test::drawnAlone;
using ionvestra::test::ink;
using ionvestra::test::inkIn;
using ionvestra::test::listed;
using ionvestra::test::showTab;

// Captions drawn at another size than their page's on purpose.
constexpr ionvestra::test::Excused kOwnSizes[] = {
    {"Form1", "Label23", "the acid or base type, set large as the panel's title"},
    {"Form1", "Label24", "the subscript digit of the type"},
    {"Form1", "hydrogenCharge", "the raised charge of [H+]"},
    {"Form1", "Label39", "the raised charge of [H+]"},
    {"Form1", "Rindice", "the subscript line of the reaction"},
    {"Form1", "R", "the symbol line of the reaction, fixed-pitch over its subscripts"},
    {"Form1", "CR", "the coefficients, fixed-pitch in the reaction line"},
    {"Form2", "Label2", "the subscript line of the molar-mass formula"},
    {"Form2", "Label1", "the symbol line of the molar-mass formula"},
    {"Form2", "Label4", "the raised 3 of m3"},
    {"Form2", "Label5", "the raised 3 of m3"},
    {"Form2", "Label8", "the raised 2 of cm2"},
    {"Form3", "buffer44", "the buffer's pair, set large as the panel's title"},
    {"UserForm1", "Label1", "the count of combinations, set large"},
    {"Form3", "Label25", "the big + between the two solutions"},
    {"Form3", "Label26", "the big = before the mix"},
};

class Tidy : public ionvestra::test::WindowWalk {
 public:
  using WindowWalk::WindowWalk;

  void walk(QWidget* window) {
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    m_ratio = shot.devicePixelRatio();
    m_gap = std::max(1, int(std::lround(kGap * m_ratio * ionvestra::app::windowScale())));
    m_lineGap = std::max(1, int(std::lround(kLineGap * m_ratio * ionvestra::app::windowScale())));
    if (const QString folder = qEnvironmentVariable("GUARD_SHOTS"); !folder.isEmpty())
      shot.save(QStringLiteral("%1/tidy_%2_%3_%4.png")
                    .arg(folder, m_context, window->objectName())
                    .arg(m_shots++));
    m_inks.clear();
    m_solids.clear();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window)) continue;
      if (qobject_cast<QTextEdit*>(w) != nullptr) continue;
      if (auto* list = qobject_cast<QComboBox*>(w)) {
        m_solids.push_back({w, deviceRect(window, w, w->rect())});
        checkPrompt(window, list);
        continue;
      }
      if (qobject_cast<QLineEdit*>(w) != nullptr &&
          qobject_cast<QComboBox*>(w->parentWidget()) == nullptr)
        m_solids.push_back({w, deviceRect(window, w, w->rect())});
      if (qobject_cast<QPushButton*>(w) != nullptr &&
          qobject_cast<SSTab*>(w->parentWidget()) == nullptr)
        m_solids.push_back({w, deviceRect(window, w, w->rect())});
      if (isCaption(w)) {
        const QRect box = inkBox(window, w);
        if (!box.isEmpty()) m_inks.push_back({w, box});
      }
      if (auto* frame = qobject_cast<QGroupBox*>(w); frame != nullptr && !frame->title().isEmpty())
        m_inks.push_back({w, titleInk(window, frame)});
      checkSize(window, w);
    }
    checkFrameLines(window);
    checkDialogEdges(window);
    checkBesideBoxes(window);
    checkColumns(window);
  }

  // A help box shown over its page ends below the controls it covers, or
  // above them, never across a row; and past them on the right, or short
  // of them, never part-way along one; no caption or frame line peeks out
  // from under it.
  void checkHelpBox(QWidget* window, QTextEdit* help) {
    if (const QString folder = qEnvironmentVariable("GUARD_SHOTS"); !folder.isEmpty())
      window->grab().save(QStringLiteral("%1/tidy_%2_%3_help_%4.png")
                              .arg(folder, m_context, help->objectName())
                              .arg(m_shots++));
    const QRect sheet(help->mapTo(window, QPoint(0, 0)), help->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w == help || !w->isVisibleTo(window) || qobject_cast<QGroupBox*>(w) != nullptr ||
          w->isAncestorOf(help) || help->isAncestorOf(w) ||
          qobject_cast<QComboBox*>(w->parentWidget()) != nullptr)
        continue;
      if (!isCaption(w) && qobject_cast<QLineEdit*>(w) == nullptr &&
          qobject_cast<QComboBox*>(w) == nullptr && qobject_cast<QPushButton*>(w) == nullptr)
        continue;
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      const bool across = r.left() <= sheet.right() && r.right() >= sheet.left();
      const bool beside = r.top() <= sheet.bottom() && r.bottom() >= sheet.top();
      if (across && r.top() < sheet.bottom() && r.bottom() > sheet.bottom())
        fault(window, help, QStringLiteral("ends across %1").arg(w->objectName()));
      // A caption's box runs past its ink: only boxes, lists and buttons.
      if (beside && !isCaption(w) && r.left() < sheet.right() && r.right() > sheet.right())
        fault(window, help, QStringLiteral("ends part-way along %1").arg(w->objectName()));
    }
    // No caption or frame title under it shows a piece of its ink beside it.
    const QRect cover = deviceRect(window, help, help->rect());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w == help || !w->isVisibleTo(window) || w->isAncestorOf(help)) continue;
      auto* frame = qobject_cast<QGroupBox*>(w);
      QRect ink;
      if (frame != nullptr && !frame->title().isEmpty())
        ink = titleInk(window, frame);
      else if (isCaption(w))
        ink = inkBox(window, w);
      if (!ink.isEmpty() && ink.intersects(cover) && !cover.contains(ink))
        fault(window, help, QStringLiteral("leaves a piece of %1 showing").arg(w->objectName()));
      // Nor a piece of the line of a frame it lies over (a pixel of
      // rounding allowed).
      if (frame != nullptr) {
        const QRect lines = deviceRect(window, frame, frame->rect());
        if (lines.intersects(cover) && !cover.adjusted(-1, -1, 1, 1).contains(lines))
          fault(window, help,
                QStringLiteral("leaves a piece of %1's line showing").arg(w->objectName()));
      }
    }
  }

 private:
  struct Piece {
    QWidget* w;
    QRect rect;  // device pixels of the window
  };

  static bool isCaption(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
      return !label->text().trimmed().isEmpty() && label->pixmap().isNull() &&
             !label->autoFillBackground();
    return (qobject_cast<const QRadioButton*>(w) != nullptr ||
            qobject_cast<const QCheckBox*>(w) != nullptr) &&
           !static_cast<const QAbstractButton*>(w)->text().trimmed().isEmpty();
  }

  // The caption's ink (an option's or check box's without its mark).
  QRect inkBox(QWidget* window, QWidget* w) {
    const QImage own = drawnAlone(w, m_ratio);
    QRect area = own.rect();
    if (qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr) {
      QStyleOptionButton opt;
      opt.initFrom(w);
      const QRect text = w->style()->subElementRect(qobject_cast<QRadioButton*>(w) != nullptr
                                                        ? QStyle::SE_RadioButtonContents
                                                        : QStyle::SE_CheckBoxContents,
                                                    &opt, w);
      area = QRect(int(text.x() * m_ratio), 0, own.width() - int(text.x() * m_ratio), own.height());
    }
    const QRect box = inkIn(own, area);
    return box.isEmpty() ? box : box.translated(deviceRect(window, w, w->rect()).topLeft());
  }

  QRect titleInk(QWidget* window, QGroupBox* frame) {
    const QRect label = ionvestra::test::frameTitle(frame);
    const QImage own = drawnAlone(frame, m_ratio);
    const QRect box = inkIn(own, QRect((QPointF(label.topLeft()) * m_ratio).toPoint(),
                                       (QSizeF(label.size()) * m_ratio).toSize()));
    return box.isEmpty() ? box : box.translated(deviceRect(window, frame, frame->rect()).topLeft());
  }

  // Clear pixels from a caption's ink, a box, list or button to the lines
  // of the frame it stands in: left, right and bottom.
  void checkFrameLines(QWidget* window) {
    auto check = [&](const Piece& p, bool caption) {
      auto* frame = qobject_cast<QGroupBox*>(p.w->parentWidget());
      if (frame == nullptr || p.w == frame) return;
      const QRect line = deviceRect(window, frame, ionvestra::test::frameLine(frame));
      const int thick = std::max(1, int(std::lround(m_ratio)));
      const int left = p.rect.left() - (line.left() + thick);
      const int right = (line.right() + 1 - thick) - (p.rect.right() + 1);
      const int bottom = (line.bottom() + 1 - thick) - (p.rect.bottom() + 1);
      if (verbose())
        std::cout << "frame " << p.w->objectName().toStdString() << " " << left << " " << right
                  << " " << bottom << (caption ? " caption" : " solid") << '\n';
      const int least = std::min({left, right, bottom});
      if (least < m_lineGap)
        fault(window, p.w,
              QStringLiteral("%1 px from the %2 line of %3")
                  .arg(least)
                  .arg(least == left ? "left" : least == right ? "right" : "bottom")
                  .arg(frame->objectName()));
    };
    for (const Piece& p : m_inks) check(p, true);
    for (const Piece& p : m_solids) check(p, false);
  }

  // In a dialog (a window without a tab strip) the captions, frame titles
  // included, keep clear of the window's edges.
  void checkDialogEdges(QWidget* window) {
    if (window->findChild<SSTab*>() != nullptr) return;
    const QRect edge(QPoint(0, 0), window->size() * m_ratio);
    for (const Piece& p : m_inks) {
      const int least = std::min({p.rect.left() - edge.left(), edge.right() - p.rect.right(),
                                  p.rect.top() - edge.top(), edge.bottom() - p.rect.bottom()});
      if (least < m_lineGap)
        fault(window, p.w, QStringLiteral("%1 px from the window's edge").arg(least));
    }
  }

  // A caption beside a box on its row (the name before it, the unit after
  // it) keeps twice the gap: two pixels read as touching.
  void checkBesideBoxes(QWidget* window) {
    for (const Piece& a : m_inks) {
      if (qobject_cast<QGroupBox*>(a.w) != nullptr) continue;
      const QImage own = drawnAlone(a.w, m_ratio);
      const QPoint at = deviceRect(window, a.w, a.w->rect()).topLeft();
      for (const Piece& b : m_solids) {
        if (b.w->isAncestorOf(a.w) || a.w->isAncestorOf(b.w)) continue;
        const int top = std::max(a.rect.top(), b.rect.top());
        const int bottom = std::min(a.rect.bottom(), b.rect.bottom());
        // Side by side: most of the caption's height beside the box.
        if (bottom - top + 1 < a.rect.height() / 2) continue;
        int before = -1, after = -1;  // the ink columns nearest the box
        for (int x = 0; x < own.width(); ++x) {
          const int X = x + at.x();
          bool any = false;
          for (int y = top - at.y(); y <= bottom - at.y() && !any; ++y)
            any = y >= 0 && y < own.height() && ink(own.pixel(x, y), true);
          if (!any) continue;
          if (X < b.rect.left()) before = X;
          if (X > b.rect.right() && after < 0) after = X;
        }
        const int want = 2 * m_gap;
        if (before >= 0 && b.rect.left() - before - 1 < want && b.rect.left() - before - 1 >= 0)
          fault(window, a.w, QStringLiteral("%1 px before %2")
                                 .arg(b.rect.left() - before - 1)
                                 .arg(b.w->objectName()));
        if (after >= 0 && after - b.rect.right() - 1 < want)
          fault(window, a.w,
                QStringLiteral("%1 px after %2").arg(after - b.rect.right() - 1).arg(b.w->objectName()));
        if (verbose() && (before >= 0 || after >= 0))
          std::cout << "beside " << a.w->objectName().toStdString() << " "
                    << b.w->objectName().toStdString() << " "
                    << (before >= 0 ? b.rect.left() - before - 1 : -1) << " "
                    << (after >= 0 ? after - b.rect.right() - 1 : -1) << '\n';
      }
    }
  }

  // Boxes, lists and buttons one above the other keep the gap between.
  void checkColumns(QWidget* window) {
    for (const Piece& a : m_solids)
      for (const Piece& b : m_solids) {
        if (&a == &b || b.rect.top() <= a.rect.top()) continue;
        if (a.rect.left() > b.rect.right() || b.rect.left() > a.rect.right()) continue;
        const int clear = b.rect.top() - a.rect.bottom() - 1;
        if (clear < 0) continue;  // side by side, or overlapping: the caption guard's
        if (verbose() && clear < 6 * m_gap)
          std::cout << "column " << a.w->objectName().toStdString() << " "
                    << b.w->objectName().toStdString() << " " << clear << '\n';
        if (clear < m_gap)
          fault(window, b.w, QStringLiteral("%1 px below %2").arg(clear).arg(a.w->objectName()));
      }
  }

  // One size per kind of caption: a page's captions, options, buttons and
  // frame titles at the page's size.
  void checkSize(QWidget* window, QWidget* w) {
    const bool text = isCaption(w) || qobject_cast<QPushButton*>(w) != nullptr ||
                      qobject_cast<QGroupBox*>(w) != nullptr;
    if (!text || listed(kOwnSizes, window, w)) return;
    if (qobject_cast<SSTab*>(w->parentWidget()) != nullptr && qobject_cast<QPushButton*>(w)) return;
    const QWidget* page = ionvestra::test::pageOf(window, w);
    const qreal size = w->font().pointSizeF();
    const qreal pageSize = page->font().pointSizeF();
    if (std::abs(size - pageSize) > 0.01)
      fault(window, w, QStringLiteral("drawn at %1 pt, its page's captions at %2 pt")
                           .arg(size, 0, 'f', 2)
                           .arg(pageSize, 0, 'f', 2));
  }

  // A closed list's prompt ("Select Acid") in the text's colour: greyed,
  // it reads as a list that cannot be opened.
  void checkPrompt(QWidget* window, QComboBox* list) {
    if (list->isEditable() || !list->isEnabled()) return;
    const QImage own = drawnAlone(list, m_ratio);
    int darkest = 255;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width() * 3 / 4; ++x)
        if (qAlpha(own.pixel(x, y)) > 200)
          darkest = std::min(darkest, QColor::fromRgb(own.pixel(x, y)).lightness());
    const int text = list->palette().color(QPalette::Text).lightness();
    if (darkest > text + 60)
      fault(window, list, QStringLiteral("\"%1\" drawn grey (lightness %2)")
                              .arg(list->currentIndex() < 0 ? list->placeholderText()
                                                            : list->currentText())
                              .arg(darkest));
  }

  static bool verbose() { return qEnvironmentVariableIsSet("GUARD_VERBOSE"); }

  static constexpr int kGap = 2;
  // A box's edge or a letter 2 pixels from a frame's line reads as
  // touching it: the two lines run side by side.
  static constexpr int kLineGap = 3;
  int m_gap = kGap;
  int m_lineGap = kLineGap;
  int m_shots = 0;
  std::vector<Piece> m_inks;
  std::vector<Piece> m_solids;
};

QStringList walkEverything(const char* language) {
  AppDriver app;
  ionvestra::test::startIn(app, language);
  Tidy tidy(QString::fromLatin1(language));
  for (int tab = 0; tab < 10; ++tab) {
    MainWindow* window = showTab(app, tab);
    if (!ionvestra::test::showsTab(window, tab)) continue;
    tidy.walk(window);
    ionvestra::test::eachHelpPanel(window, tab,
                                   [&](QTextEdit* help) { tidy.checkHelpBox(window, help); });
  }
  // The layouts the options change: each option clicked in turn (they
  // add up: the base is walked with four steps), then the tab set back.
  constexpr struct {
    int tab;
    const char* options[4];
    const char* back[2];
  } kLayouts[] = {
      {0, {"dip", "trip", "tetrap", "Base"}, {"Acid"}},
      {3, {"H2", "H3", "H4", "titrBase"}, {"titrAcido", "H1"}},
  };
  for (const auto& layout : kLayouts) {
    showTab(app, layout.tab);
    for (const char* option : layout.options) {
      app.click("Form1", option);
      tidy.walk(app.window("Form1"));
    }
    for (const char* option : layout.back)
      if (option != nullptr) app.click("Form1", option);
  }
  ionvestra::test::eachDialog(app, [&](QWidget* dialog) { tidy.walk(dialog); });
  return tidy.faults;
}

class FrameGapGuard : public testing::TestWithParam<const char*> {};

TEST_P(FrameGapGuard, EveryWindowKeepsItsGaps) {
  ionvestra::test::expectNone(walkEverything(GetParam()), GetParam(), "gaps too narrow");
}
INSTANTIATE_TEST_SUITE_P(Languages, FrameGapGuard, testing::Values("eng", "ita"));

// The gap of the scale the window is drawn at, in its device pixels.
int gapOf(const QImage& shot) {
  return std::max(1, int(std::lround(2 * shot.devicePixelRatio() * ionvestra::app::windowScale())));
}

QRect inkOf(QWidget* w, qreal ratio) {
  const QImage own = drawnAlone(w, ratio);
  const QRect box = inkIn(own, own.rect());
  const QPoint at = (QPointF(w->mapTo(w->window(), QPoint(0, 0))) * ratio).toPoint();
  return box.translated(at);
}

// The runs of ink columns of a caption, left to right, in window pixels.
std::vector<std::pair<int, int>> inkColumns(QWidget* w, qreal ratio) {
  const QImage own = drawnAlone(w, ratio);
  const int at = int(std::lround(w->mapTo(w->window(), QPoint(0, 0)).x() * ratio));
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < own.width(); ++x) {
    bool any = false;
    for (int y = 0; y < own.height() && !any; ++y) any = ink(own.pixel(x, y), true);
    if (!any) continue;
    if (!runs.empty() && runs.back().second == at + x - 1)
      runs.back().second = at + x;
    else
      runs.push_back({at + x, at + x});
  }
  return runs;
}

// The digit of H2A, H3A, H4A stands in the gap of "H  A", clear of both
// letters, low as a subscript; that of B(OH)2... past the ")".
TEST(FrameGapGuard, TypeDigitStandsInTheGapOfItsFormula) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 0);
  auto* type = app.get<QLabel>("Form1", "Label23");
  auto* digit = app.get<QLabel>("Form1", "Label24");
  for (const char* kind : {"Acid", "Base"})
    for (const char* steps : {"dip", "trip", "tetrap"}) {
      app.click("Form1", kind);
      app.click("Form1", steps);
      QApplication::processEvents();
      const QImage shot = app.window("Form1")->grab().toImage();
      const qreal ratio = shot.devicePixelRatio();
      const int gap = gapOf(shot);
      const auto letters = inkColumns(type, ratio);
      const QRect word = inkOf(type, ratio);
      const QRect sub = inkOf(digit, ratio);
      ASSERT_FALSE(letters.empty());
      ASSERT_FALSE(sub.isEmpty());
      const std::string what = std::string(kind) + " " + steps;
      if (std::string(kind) == "Acid") {
        ASSERT_EQ(letters.size(), 2u) << what;  // "H" and "A"
        EXPECT_GE(sub.left() - letters[0].second - 1, gap) << what << ": digit against the H";
        EXPECT_GE(letters[1].first - sub.right() - 1, gap) << what << ": digit against the A";
      } else {
        EXPECT_GE(sub.left() - letters.back().second - 1, gap) << what << ": digit against the )";
        EXPECT_LE(sub.left() - letters.back().second - 1, 3 * gap) << what << ": digit a blank past the )";
      }
      // A subscript: its foot at or below the letters' foot, its top
      // below theirs.
      EXPECT_GE(sub.bottom(), word.bottom()) << what;
      EXPECT_GT(sub.top(), word.top() + (word.height() / 3)) << what;
    }
}

// Each square of the Periodic Table shows its number and symbol clear of
// its lines at any scale, the text shrunk with the squares: on a small
// screen at twice the scale the symbols ran up to the squares' sides.
TEST(FrameGapGuard, PeriodicTableTextKeepsInsideItsSquares) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 8);
  QWidget* window = app.window("Form4");
  QApplication::processEvents();
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const qreal ratio = shot.devicePixelRatio();
  const int gap = gapOf(shot);
  int faults = 0;
  for (int k = 0; k < 112; ++k) {
    QWidget* cell = app.control("Form4", ionvestra::app::controlName("Elemento", k));
    const QRect at(QPoint((QPointF(cell->mapTo(window, QPoint(0, 0))) * ratio).toPoint()),
                   (QSizeF(cell->size()) * ratio).toSize());
    // The square's fill: the commonest colour in the middle of the cell.
    std::map<QRgb, int> counts;
    for (int y = at.top(); y <= at.bottom(); ++y)
      for (int x = at.left(); x <= at.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb fill = 0;
    int most = 0;
    for (auto [c, n] : counts)
      if (n > most) fill = c, most = n;
    // Its inside: the fill that reaches the cell's first fill pixel, up to
    // the square's lines (a neighbour of the same family lies past them);
    // its text: the rest.
    const QRect search = at.adjusted(-4, -4, 4, 4).intersected(shot.rect());
    QRect inside;
    std::vector<QPoint> todo;
    std::set<std::pair<int, int>> seen;
    for (int y = at.top(); y <= at.bottom() && todo.empty(); ++y)
      for (int x = at.left(); x <= at.right() && todo.empty(); ++x)
        if (shot.pixel(x, y) == fill) todo.push_back({x, y});
    while (!todo.empty()) {
      const QPoint p = todo.back();
      todo.pop_back();
      if (!search.contains(p) || shot.pixel(p) != fill || !seen.insert({p.x(), p.y()}).second)
        continue;
      inside |= QRect(p, QSize(1, 1));
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        todo.push_back(p + d);
    }
    QRect text;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (QColor::fromRgb(shot.pixel(x, y)).lightness() <
            QColor::fromRgb(fill).lightness() - 60)
          text |= QRect(x, y, 1, 1);
    const int clear = std::min({text.left() - inside.left(), inside.right() - text.right(),
                                text.top() - inside.top(), inside.bottom() - text.bottom()});
    if (qEnvironmentVariableIsSet("GUARD_VERBOSE"))
      std::cout << "square " << k + 1 << " " << text.left() - inside.left() << " "
                << inside.right() - text.right() << " " << text.top() - inside.top() << " "
                << inside.bottom() - text.bottom() << '\n';
    // A tenth of the square at least: text that fills its square reads as
    // cramped however many pixels are left.
    const int least = std::max(gap, std::min(inside.width(), inside.height()) / 10);
    if (clear < least && faults++ < 5)
      ADD_FAILURE() << "element " << k + 1 << ": text " << clear << " px from its square's line ("
                    << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
                    << " in " << inside.x() << "," << inside.y() << " " << inside.width() << "x"
                    << inside.height() << ")";
  }
  EXPECT_EQ(faults, 0);
}

// Before anything is tested the progress bar is a one-per-cent sliver,
// beside the caption's 0%, no wider.
TEST(FrameGapGuard, ProgressBarASliverAtNothingTested) {
  AppDriver app;
  app.start();
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.messages().scriptInput(QStringLiteral("5"));
  app.click("Form1", "Check1");
  app.click("Form1", "Command9");
  QWidget* dialog = &app.program().userForm1();
  QApplication::processEvents();
  const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int blue = 0;
  int left = shot.width();
  int right = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) == qRgb(0, 0, 255)) {
        ++blue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const std::string caption = app.text("UserForm1", "FrameProgress").toStdString();
  EXPECT_GT(blue, 0) << caption;
  // A hundredth of the bar's run, which is narrower than the dialog, and
  // a pixel's rounding.
  EXPECT_LE(right - left + 1, 0.01 * shot.width() + 1) << caption;
  app.click("UserForm1", "Command1");
}

// A caption that names a box stands on the box's row: "Ionic Strength"
// stood on the pH row, where it read as pH's unit.
TEST(FrameGapGuard, CaptionsStandOnTheRowOfTheBoxTheyName) {
  constexpr struct {
    const char* window;
    int tab;
    const char* caption;
    const char* box;
  } kNames[] = {
      {"Form3", 6, "Label63", "Text38"},
      {"Form3", 6, "Label64", "Text39"},
  };
  AppDriver app;
  app.start();
  for (const auto& n : kNames) {
    app.selectTab("Form1", n.tab);
    QWidget* caption = app.control(n.window, n.caption);
    QWidget* box = app.control(n.window, n.box);
    const QPoint c = caption->mapTo(caption->window(), QPoint(0, caption->height() / 2));
    const QPoint b = box->mapTo(box->window(), QPoint(0, 0));
    EXPECT_TRUE(c.y() >= b.y() && c.y() < b.y() + box->height())
        << n.caption << " centred at " << c.y() << ", " << n.box << " from " << b.y() << " to "
        << b.y() + box->height();
  }
}

}  // namespace
