// Every caption of every window readable in both languages: the guard over
// the whole layout. Each tab is shown in turn (its help panel too), then the
// two dialogs, and every visible caption is checked:
//  - its text fits the control's text area (width, and height for wrapped
//    text);
//  - no other widget is painted over any of its words: the caption drawn
//    on its own and the window as shown agree, pixel by pixel, over each
//    word's whole height (a parent that clips the word counts as covering
//    it);
//  - every frame title of a window is drawn at the window's own size;
//  - a closed list shows its caption, its text and its longest item whole;
//  - a caption's ink keeps 2 pixels (at 100 %) from the boxes, buttons,
//    lists and other captions beside it, buttons keep 2 from one another
//    and from the edge of their frame or window;
//  - help panels show their whole text without a scroll bar.
// The suite runs it at scale 1; ctest runs it again at QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>
#include <vector>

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
using ionvestra::app::SpacedCaption;
using ionvestra::app::SSTab;
using ionvestra::test::AppDriver;
using ionvestra::test::drawnAlone;
using ionvestra::test::ink;
using ionvestra::test::kOwner;
using ionvestra::test::listed;

// Captions that are allowed to break the rules, with the reason.
constexpr ionvestra::test::Excused kExceptions[] = {
    // The subscript line of the molar-mass formula lies half under its
    // symbol line, as the Balance tab's formula lines do: both transparent,
    // the subscripts stand in the symbol line's blanks.
    {"Form2", "Label2", "subscript line of a formula, drawn in its symbol line's blanks"},
    {"Form1", "Rindice", "subscript lines of the reaction, drawn in their symbol lines' blanks"},
};

// One line of caption text and where it is drawn in the control.
struct Line {
  QString text;
  int left = 0;      // x of the line's first character
  int centreY = 0;   // y of the line's middle
  int areaWidth = 0; // the width the control gives it
  const SpacedCaption* spaced = nullptr;
  int richWidth = -1;  // rich text: its whole width, drawn as one piece
  int height = 0;      // rich or wrapped text: its height; else the font's
};

QString plain(QString text) {
  text.remove(QLatin1Char('&'));
  return text;
}

int aligned(Qt::Alignment a, int areaLeft, int areaWidth, int textWidth) {
  if (a & Qt::AlignRight) return areaLeft + areaWidth - textWidth;
  if (a & Qt::AlignHCenter) return areaLeft + (areaWidth - textWidth) / 2;
  return areaLeft;
}

// The window as shown and each caption drawn on its own, in device pixels.
class Walker : public ionvestra::test::WindowWalk {
 public:
  using WindowWalk::WindowWalk;

  void walk(QWidget* window) {
    QApplication::processEvents();
    m_shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    m_ratio = m_shot.devicePixelRatio();
    // GUARD_SHOTS=<folder> keeps each window as the guard saw it.
    if (const QString folder = qEnvironmentVariable("GUARD_SHOTS"); !folder.isEmpty())
      m_shot.save(QStringLiteral("%1/%2_%3_%4.png")
                      .arg(folder, m_context, window->objectName())
                      .arg(m_shots++));
    m_inks.clear();
    m_solids.clear();
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
      if (!w->isVisibleTo(window) || listed(kExceptions, window, w)) continue;
      if (auto* edit = qobject_cast<QTextEdit*>(w)) {
        if (edit->verticalScrollBar()->maximum() > 0) fault(window, w, "help text scrolls");
        continue;
      }
      if (auto* list = qobject_cast<QComboBox*>(w)) {
        checkList(window, list);
        m_solids.push_back({w, deviceRect(window, w, w->rect()), false});
        checkInsideFrame(window, w);
        continue;
      }
      if (qobject_cast<QLineEdit*>(w) != nullptr && qobject_cast<QComboBox*>(w->parent()) == nullptr) {
        m_solids.push_back({w, deviceRect(window, w, w->rect()), false});
        checkInsideFrame(window, w);
      }
      if (qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        const QRect mark = w->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, w);
        m_solids.push_back({w, deviceRect(window, w, mark), false});
      }
      // A white note or a progress bar fills on purpose; a picture filled
      // in the window's colour means to look like its background.
      if (auto* label = qobject_cast<QLabel*>(w);
          label != nullptr && label->autoFillBackground() &&
          label->palette().color(label->backgroundRole()).lightness() <
              QColor(Qt::white).lightness() &&
          std::abs(label->palette().color(label->backgroundRole()).lightness() -
                   QApplication::palette().color(QPalette::Window).lightness()) <= 8)
        checkPatch(window, label);
      // A formula drawn as a picture is a caption too.
      if (auto* picture = qobject_cast<QLabel*>(w); picture != nullptr && !picture->pixmap().isNull() &&
                                                    qobject_cast<ionvestra::app::PaintedPicture*>(w) == nullptr) {
        const QImage own = drawnAlone(w, m_ratio);
        noteInk(window, w, own, w->rect());
      }
      // The tab strip's headers stand edge to edge, as tabs do.
      if (qobject_cast<QPushButton*>(w) != nullptr && !qobject_cast<SSTab*>(w->parentWidget())) {
        m_solids.push_back({w, deviceRect(window, w, w->rect()), true});
        checkEdges(window, w);
        checkInsideFrame(window, w);
      }
      if (auto* frame = qobject_cast<QGroupBox*>(w)) checkTitleSize(window, frame);
      const std::vector<Line> lines = linesOf(window, w);
      if (lines.empty()) continue;
      const QImage own = drawnAlone(w, m_ratio);
      for (const Line& line : lines) check(window, w, own, line);
    }
    checkGaps(window);
  }

 private:
  // A caption's ink, or a box, button or list, in the window's device pixels.
  struct Piece {
    const QWidget* w;
    QRect rect;
    bool button = false;
  };

  // A caption or picture that fills its background (to cover one beneath
  // it) fills it with what its frame shows there: no paler patch.
  void checkPatch(QWidget* window, QLabel* label) {
    auto* frame = qobject_cast<QGroupBox*>(label->parentWidget());
    if (frame == nullptr) return;
    const QImage own = drawnAlone(label, m_ratio);
    const QRgb fill = label->palette().color(label->backgroundRole()).rgb();
    // The frame over its page's background, as the window shows it.
    QImage behind(frame->size() * m_ratio, QImage::Format_ARGB32);
    behind.setDevicePixelRatio(m_ratio);
    behind.fill(Qt::transparent);
    frame->render(&behind, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QPoint offset = deviceRect(window, label, label->rect()).topLeft();
    const QPoint inFrame = (QPointF(label->pos()) * m_ratio).toPoint();
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x) {
        if (own.pixel(x, y) != fill) continue;  // the picture's own ink
        const QPoint at(x + offset.x(), y + offset.y());
        const QPoint back(x + inFrame.x(), y + inFrame.y());
        if (!m_shot.rect().contains(at) || !behind.rect().contains(back)) continue;
        if (window->childAt((QPointF(at) / m_ratio).toPoint()) != label) continue;
        const QRgb b = behind.pixel(back);
        if (qAlpha(b) != 255) continue;
        const QRgb shown = m_shot.pixel(at);
        if (std::max({std::abs(qRed(b) - qRed(shown)), std::abs(qGreen(b) - qGreen(shown)),
                      std::abs(qBlue(b) - qBlue(shown))}) > 1) {
          fault(window, label,
                QStringLiteral("background unlike its frame's at %1,%2").arg(x).arg(y));
          return;
        }
      }
  }

  // Frame titles are never shrunk to fit: each is drawn at its page's size
  // (the tab's page, or the dialog).
  void checkTitleSize(const QWidget* window, const QGroupBox* frame) {
    if (frame->title().isEmpty()) return;
    const QWidget* page = ionvestra::test::pageOf(window, frame);
    const qreal size = frame->font().pointSizeF();
    const qreal pageSize = page->font().pointSizeF();
    if (std::abs(size - pageSize) > 0.01)
      fault(window, frame, QStringLiteral("title \"%1\" drawn at %2 pt, its page's captions at %3 pt")
                               .arg(frame->title())
                               .arg(size)
                               .arg(pageSize));
  }

  // A button keeps clear of the edge of its frame or window.
  void checkEdges(const QWidget* window, const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    const int line = qobject_cast<const QGroupBox*>(parent) != nullptr ? 1 : 0;
    const QRect g = w->geometry();
    const int left = g.left() - line;
    const int right = parent->width() - line - (g.left() + g.width());
    if (std::min(left, right) < kGap)
      fault(window, w, QStringLiteral("%1 px from the edge of %2")
                           .arg(std::min(left, right))
                           .arg(parent == window ? window->objectName() : parent->objectName()));
  }

  // A box, list or button stands inside its frame, below the title's line.
  void checkInsideFrame(const QWidget* window, const QWidget* w) {
    const auto* frame = qobject_cast<const QGroupBox*>(w->parentWidget());
    if (frame == nullptr) return;
    QRect inside = ionvestra::test::frameLine(frame).adjusted(1, 1, -1, -1);
    // The frame's line runs just above its contents.
    inside.setTop(frame->contentsRect().top() - 1);
    if (!inside.contains(w->geometry()))
      fault(window, w, QStringLiteral("crosses the line of %1").arg(frame->objectName()));
  }

  // A closed list shows its caption or text, and any item picked later,
  // whole; the drop-down is as wide as the longest item.
  void checkList(const QWidget* window, QComboBox* list) {
    int room = 0;
    if (QLineEdit* edit = list->lineEdit()) {
      constexpr int editMargin = 2;  // the edit field's own blank on either side
      room = edit->contentsRect().width() - 2 * editMargin;
    } else {
      room = ionvestra::test::listRoom(list);
    }
    const QFontMetrics fm = list->fontMetrics();
    QString widest = list->lineEdit() != nullptr ? list->lineEdit()->text()
                     : list->currentIndex() >= 0 ? list->currentText()
                                                 : list->placeholderText();
    if (fm.horizontalAdvance(list->placeholderText()) > fm.horizontalAdvance(widest))
      widest = list->placeholderText();
    for (int i = 0; i < list->count(); ++i)
      if (fm.horizontalAdvance(list->itemText(i)) > fm.horizontalAdvance(widest))
        widest = list->itemText(i);
    const int needed = fm.horizontalAdvance(widest);
    if (needed > room)
      fault(window, list, QStringLiteral("\"%1\" is %2 px wider than the closed list")
                              .arg(widest)
                              .arg(needed - room));
    if (list->count() == 0) return;
    int longest = 0;
    for (int i = 0; i < list->count(); ++i)
      longest = std::max(longest, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
    list->showPopup();
    const int shown = list->view()->viewport()->width();
    list->hidePopup();
    if (shown < longest)
      fault(window, list, QStringLiteral("drop-down %1 px narrower than its longest item")
                              .arg(longest - shown));
  }

  std::vector<Line> linesOf(QWidget* window, QWidget* w) {
    std::vector<Line> out;
    const QFontMetrics fm(w->font());
    if (auto* spaced = qobject_cast<SpacedCaption*>(w)) {
      out.push_back({spaced->text(), 0, spaced->height() / 2, spaced->width(), spaced});
      return out;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().trimmed().isEmpty() || !label->pixmap().isNull()) return out;
      const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                         -label->margin(), -label->margin());
      if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
          fault(window, w, QStringLiteral("wrapped text taller than its label"));
        Line line{QStringLiteral("wrapped"), area.left(), area.center().y(), area.width()};
        line.richWidth = area.width();
        line.height = area.height();
        out.push_back(line);
        return out;
      }
      if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text())) {
        // Rich text is checked as a whole: its width and its middle.
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        const int width = int(std::ceil(doc.idealWidth()));
        Line line{QStringLiteral("rich"),
                  aligned(label->alignment(), area.left(), area.width(), width),
                  area.center().y(), area.width()};
        line.richWidth = width;
        line.height = std::min(area.height(), int(std::ceil(doc.size().height())));
        out.push_back(line);
        return out;
      }
      const QStringList texts = label->text().split(QLatin1Char('\n'));
      const int total = fm.height() * int(texts.size());
      int top = area.top() + (label->alignment() & Qt::AlignTop       ? 0
                              : label->alignment() & Qt::AlignBottom ? area.height() - total
                                                                     : (area.height() - total) / 2);
      for (const QString& t : texts) {
        const int width = fm.horizontalAdvance(t);
        out.push_back({t, aligned(label->alignment(), area.left(), area.width(), width),
                       top + fm.height() / 2, area.width()});
        top += fm.height();
      }
      return out;
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
      if (box->title().isEmpty()) return out;
      const QRect label = ionvestra::test::frameTitle(box);
      // The title may run to the frame's right edge, no further.
      out.push_back({plain(box->title()), label.left(), label.center().y(),
                     box->width() - label.left() - 2});
      return out;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString t = plain(button->text());
      if (t.trimmed().isEmpty()) return out;
      const int width = fm.horizontalAdvance(t);
      if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
        const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
        const QStyle* s = w->style();
        const int indicator =
            s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                           nullptr, w) +
            s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                 : QStyle::PM_CheckBoxLabelSpacing,
                           nullptr, w);
        out.push_back({t, indicator, w->height() / 2, w->width() - indicator});
      } else {
        constexpr int margin = 3;  // the button's frame on either side
        const int area = w->width() - 2 * margin;
        out.push_back({t, margin + (area - width) / 2, w->height() / 2, area});
      }
    }
    return out;
  }

  void check(QWidget* window, QWidget* w, const QImage& own, const Line& line) {
    const QFontMetrics fm(w->font());
    const QString& t = line.text;
    auto xOf = [&](qsizetype i) {
      if (line.richWidth >= 0) return line.left + (i == 0 ? 0 : line.richWidth);
      return line.spaced != nullptr ? int(line.spaced->xOf(i))
                                    : line.left + fm.horizontalAdvance(t.left(i));
    };
    // Trailing blanks draw nothing.
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1) == QLatin1Char(' ')) --end;
    const int textRight = xOf(end);
    const int areaRight = (line.spaced != nullptr ? 0 : line.left) + line.areaWidth;
    if (line.spaced == nullptr && line.left < 0)
      fault(window, w, QStringLiteral("\"%1\" starts before its control").arg(t));
    if (textRight > std::max(areaRight, line.left + line.areaWidth) + 1) {
      fault(window, w,
            QStringLiteral("\"%1\" is %2 px wider than its area")
                .arg(t)
                .arg(textRight - std::max(areaRight, line.left + line.areaWidth)));
      return;
    }
    if (fm.ascent() + fm.descent() > w->height() + 1) {
      fault(window, w, QStringLiteral("\"%1\" taller than its control").arg(t));
      return;
    }
    const bool pushButton = qobject_cast<QPushButton*>(w) != nullptr;
    const int height = line.height > 0 ? line.height : fm.height();
    for (qsizetype i = 0; i < t.size();) {
      if (line.richWidth >= 0 && i > 0) break;
      if (t.at(i) == QLatin1Char(' ')) {
        ++i;
        continue;
      }
      qsizetype j = i;
      while (j < t.size() && t.at(j) != QLatin1Char(' ')) ++j;
      if (line.richWidth >= 0) j = t.size();
      // The word's box over the whole height of its line.
      const QRect word = QRect(xOf(i), line.centreY - height / 2, xOf(j) - xOf(i), height)
                             .intersected(w->rect());
      if (!compareWord(window, w, own, word, t.mid(i, j - i), t)) return;
      if (!pushButton) noteInk(window, w, own, word);
      i = j;
    }
  }

  // The window shows what the caption draws over the word, pixel by pixel.
  bool compareWord(QWidget* window, QWidget* w, const QImage& own, const QRect& word,
                   const QString& text, const QString& caption) {
    const QRect in = QRect(int(word.x() * m_ratio), int(word.y() * m_ratio),
                           int(std::ceil(word.width() * m_ratio)),
                           int(std::ceil(word.height() * m_ratio)))
                         .intersected(own.rect());
    const QPoint offset = deviceRect(window, w, w->rect()).topLeft();
    int differ = 0;
    QPoint first;
    for (int y = in.top(); y <= in.bottom(); ++y)
      for (int x = in.left(); x <= in.right(); ++x) {
        // Only the ink's solid pixels: an edge pixel blends with whatever
        // lies below.
        const QRgb mine = own.pixel(x, y);
        if (qAlpha(mine) < 250 || !ink(mine)) continue;
        const QPoint at(x + offset.x(), y + offset.y());
        const QRgb shown =
            m_shot.rect().contains(at) ? m_shot.pixel(at) : qRgb(255, 255, 255);
        const int d = std::max({std::abs(qRed(mine) - qRed(shown)),
                                std::abs(qGreen(mine) - qGreen(shown)),
                                std::abs(qBlue(mine) - qBlue(shown))});
        if (d > 64 && differ++ == 0) first = at;
      }
    if (differ <= 2) return true;
    const QWidget* hit = window->childAt((QPointF(first) / m_ratio).toPoint());
    fault(window, w,
          QStringLiteral("\"%1\" of \"%2\" under %3 (%4 pixels)")
              .arg(text, caption, hit != nullptr && hit != w ? hit->objectName() : "its parent's edge")
              .arg(differ));
    return false;
  }

  // The ink's box of a word, for the gaps.
  void noteInk(const QWidget* window, const QWidget* w, const QImage& own, const QRect& word) {
    const QRect box = ionvestra::test::inkIn(
        own, QRect(int(word.x() * m_ratio), int(word.y() * m_ratio),
                   int(std::ceil(word.width() * m_ratio)), int(std::ceil(word.height() * m_ratio))));
    if (box.isEmpty()) return;
    m_inks.push_back({w, box.translated(deviceRect(window, w, w->rect()).topLeft())});
  }

  // 2 pixels at 100 % between a caption's ink and what stands beside it on
  // its row, and between buttons; a window shrunk to fit a small screen
  // shrinks its gaps with everything else.
  void checkGaps(const QWidget* window) {
    const int gap = int(std::lround(kGap * m_ratio * ionvestra::app::windowScale()));
    auto apart = [](const QRect& a, const QRect& b) {
      // Clear pixels between two boxes side by side; negative when they overlap.
      return std::max(b.left() - a.right() - 1, a.left() - b.right() - 1);
    };
    auto rowsMeet = [](const QRect& a, const QRect& b) {
      return a.top() <= b.bottom() && b.top() <= a.bottom();
    };
    auto colsMeet = [](const QRect& a, const QRect& b) {
      return a.left() <= b.right() && b.left() <= a.right();
    };
    auto report = [&](const Piece& a, const Piece& b, int clear) {
      fault(window, a.w,
            clear < 0 ? QStringLiteral("runs into %1").arg(b.w->objectName())
                      : QStringLiteral("%1 px from %2").arg(clear).arg(b.w->objectName()));
    };
    for (const Piece& a : m_inks) {
      for (const Piece& b : m_solids) {
        if (b.w == a.w || b.w->isAncestorOf(a.w) || !rowsMeet(a.rect, b.rect)) continue;
        const int clear = apart(a.rect, b.rect);
        if (clear < gap) {
          report(a, b, clear);
          break;
        }
      }
      for (const Piece& b : m_inks) {
        if (b.w == a.w || &b < &a || !rowsMeet(a.rect, b.rect)) continue;
        const int clear = apart(a.rect, b.rect);
        if (clear < gap) {
          report(a, b, clear);
          break;
        }
      }
    }
    for (const Piece& a : m_solids)
      for (const Piece& b : m_solids)
        if (&a < &b && a.rect.intersects(b.rect) && !a.w->isAncestorOf(b.w) && !b.w->isAncestorOf(a.w))
          fault(window, a.w, QStringLiteral("overlaps %1").arg(b.w->objectName()));
    for (const Piece& a : m_solids) {
      if (!a.button) continue;
      for (const Piece& b : m_solids) {
        if (&b == &a || b.w->isAncestorOf(a.w) || a.w->isAncestorOf(b.w)) continue;
        const bool side = rowsMeet(a.rect, b.rect);
        const bool above = colsMeet(a.rect, b.rect);
        if (!side && !above) continue;
        const int clear = side ? apart(a.rect, b.rect)
                               : std::max(b.rect.top() - a.rect.bottom() - 1, a.rect.top() - b.rect.bottom() - 1);
        if (clear < gap && (b.button || clear < 0)) report(a, b, clear);
      }
    }
  }

  static constexpr int kGap = 2;
  QImage m_shot;
  int m_shots = 0;
  std::vector<Piece> m_inks;
  std::vector<Piece> m_solids;
};

QStringList walkEverything(const char* language) {
  AppDriver app;
  ionvestra::test::startIn(app, language);
  Walker walker(QString::fromLatin1(language));
  for (int tab = 0; tab < 10; ++tab) {
    MainWindow* window = ionvestra::test::showTab(app, tab);
    if (!ionvestra::test::showsTab(window, tab)) continue;
    walker.walk(window);
    // The help panel of the tab, shown over the page.
    ionvestra::test::eachHelpPanel(window, tab, [&](QTextEdit* help) {
      if (help->verticalScrollBar()->maximum() > 0)
        walker.faults << QStringLiteral("%1 %2.%3: help text scrolls")
                             .arg(QString::fromLatin1(language), window->objectName(),
                                  help->objectName());
    });
  }
  ionvestra::test::eachDialog(app, [&](QWidget* dialog) { walker.walk(dialog); });
  return walker.faults;
}

// The tabs again with their results filled in by an ordinary Calculate,
// and the Concentration tab with every notice it has showing at once.
QStringList walkWithResults(const char* language) {
  AppDriver app;
  ionvestra::test::startIn(app, language);
  Walker walker(QString::fromLatin1(language) + QStringLiteral("_results"));
  auto walkTab = [&](const QString& from, int tab) {
    app.selectTab(from, tab);
    auto* window = qobject_cast<MainWindow*>(app.window(QStringLiteral("Form%1").arg(kOwner[tab])));
    if (ionvestra::test::showsTab(window, tab)) walker.walk(window);
  };
  // pH Acid-Base: a weak acid.
  app.type("Form1", "Text1", "1");
  app.type("Form1", "Text2", "-1");
  app.type("Form1", "Text3", "1.8");
  app.type("Form1", "Text4", "-5");
  app.click("Form1", "Command1");
  walkTab("Form1", 0);
  // pH Hydrolysis: a salt of a weak base.
  app.selectTab("Form1", 1);
  app.type("Form1", "Text23", "1");
  app.type("Form1", "Text22", "-1");
  app.type("Form1", "bas(0)", "1,8");
  app.type("Form1", "esp(0)", "-5");
  app.click("Form1", "Command17");
  walkTab("Form1", 1);
  // Titration: the tetraprotic acid of the list, every column shown.
  app.selectTab("Form1", 3);
  app.type("Form1", "Text28", "0.1");
  app.type("Form1", "Text29", "0.1");
  app.click("Form1", "Command8");
  walkTab("Form1", 3);
  // Balance: a reaction balanced.
  app.selectTab("Form1", 4);
  app.setText("Form1", "Text44", "C3H8+O2=CO2+H2O");
  app.click("Form1", "Command13");
  app.click("Form1", "Command9");
  walkTab("Form1", 4);
  // pH Mixture: two strong acids.
  app.selectTab("Form1", 2);
  app.type("Form3", "Text29", "0.01");
  app.type("Form3", "Text21", "0.02");
  app.click("Form3", "Command12");
  walkTab("Form3", 2);
  // Concentration: a solution above 100 % w/w with its density evaluated,
  // a dilution to a concentration no solution has, a second solution of
  // the mixer the same.
  app.selectTab("Form3", 5);
  app.type("Form3", "Text1", "HCl");
  if (!app.get<QCheckBox>("Form3", "Check1")->isChecked()) app.click("Form3", "Check1");
  app.type("Form3", "volum", "1");
  app.type("Form3", "Text13", "1");
  app.pick("Form3", "Combo1", 2);
  app.type("Form3", "Text9", "150");
  app.pick("Form3", "Combo2", 2);
  app.type("Form3", "Text15", "150");
  app.type("Form3", "wsuw", "150");
  walkTab("Form3", 5);
  // Buffers: the pH of an acetate buffer.
  app.selectTab("Form3", 6);
  app.type("Form3", "logr3(1)", "4.75");
  app.type("Form3", "Text36", "0.1");
  app.type("Form3", "Text37", "0.1");
  app.click("Form3", "Command23");
  walkTab("Form3", 6);
  // Solubility: a salt from the list.
  app.selectTab("Form3", 7);
  app.pick("Form4", "selSale", 3);
  app.click("Form4", "Command1");
  walkTab("Form4", 7);
  return walker.faults;
}

class CaptionGuard : public testing::TestWithParam<const char*> {};

TEST_P(CaptionGuard, EveryVisibleCaptionIsWholeAndUncovered) {
  ionvestra::test::expectNone(walkEverything(GetParam()), GetParam(), "captions cut or covered");
}

TEST_P(CaptionGuard, WithResultsAndNoticesShowing) {
  ionvestra::test::expectNone(walkWithResults(GetParam()), GetParam(), "captions cut or covered");
}
INSTANTIATE_TEST_SUITE_P(Languages, CaptionGuard, testing::Values("eng", "ita"));

}  // namespace

namespace {
// A picked item shows its beginning (its name), not the end of its formula.
TEST(EditableLists, PickedItemShowsItsBeginning) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 3);
  app.pick("Form1", "selAcido2", 1);
  auto* list = app.get<QComboBox>("Form1", "selAcido2");
  ASSERT_NE(list->lineEdit(), nullptr);
  EXPECT_FALSE(list->lineEdit()->text().isEmpty());
  EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);
}
}  // namespace

namespace {
// Every window opens inside the screen's available area, whatever its size
// and scale factor (ctest runs this on a 1366 x 768 screen at scale 2).
TEST(ScreenFit, EveryWindowOpensInsideTheScreen) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 9);
  app.selectTab("Form4", 5);
  app.selectTab("Form3", 4);
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.dblClick("Form1", "Rmoli(1)");
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (QWidget* w : {app.window("Form1"), app.window("Form3"), app.window("Form4"),
                     static_cast<QWidget*>(&app.program().form2())}) {
    w->show();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->objectName().toStdString() << " at "
                                                   << w->frameGeometry().x() << ","
                                                   << w->frameGeometry().y() << " size "
                                                   << w->frameGeometry().width() << "x"
                                                   << w->frameGeometry().height();
  }
  app.click("Form2", "Command1");
}

// A constant row's power box stands in its caption's gap, as clear of the
// word after it as of the "10" before it: shrunk to fit a small screen, the
// Solubility rows' blanks shrank with the text, the box with the layout, and
// it ran up against "or".
TEST(ScreenFit, PowerBoxesKeepClearOfTheWordAfter) {
  AppDriver app;
  app.start();
  app.selectTab("Form4", 0);
  for (int row = 0; row < 4; ++row) {
    auto* caption = qobject_cast<SpacedCaption*>(
        app.get<QLabel>("Form4", QStringLiteral("kac(%1)").arg(row)));
    ASSERT_NE(caption, nullptr) << row;
    if (caption->isHidden()) continue;
    const QRect power = app.get<QWidget>("Form4", QStringLiteral("esp3(%1)").arg(row))->geometry();
    const QString text = caption->text();
    const qsizetype ten = text.indexOf(QStringLiteral("10"));
    qsizetype next = ten + 2;
    while (next < text.size() && text.at(next) == u' ') ++next;
    const qreal tenRight = caption->x() + caption->xOf(ten + 2);
    const qreal nextLeft = caption->x() + caption->xOf(next);
    EXPECT_GE(nextLeft - (power.x() + power.width()), power.x() - tenRight - 1)
        << row << ": \"10\" ends at " << tenRight << ", the box spans " << power.x() << ".."
        << power.x() + power.width() << ", the next word starts at " << nextLeft;
  }
}

// A window shrunk to fit uses the room it has: it stood at 864 x 548 of
// 1366 x 768 pixels, its text needlessly small.
TEST(ScreenFit, AShrunkWindowFillsTheScreen) {
  if (ionvestra::app::windowScale() >= 1.0) GTEST_SKIP() << "the windows fit at full size";
  AppDriver app;
  app.start();
  QWidget* window = app.window("Form1");
  window->show();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize outer = window->frameGeometry().size();
  std::cout << "Form1 " << outer.width() << "x" << outer.height() << " of " << area.width() << "x"
            << area.height() << " at window scale " << ionvestra::app::windowScale() << '\n';
  // Less the allowance kept for a frame and a title bar (16 x 40).
  EXPECT_GE(std::max(double(outer.width()) / (area.width() - 16),
                     double(outer.height()) / (area.height() - 40)),
            0.97);
}
}  // namespace

namespace {
// Every frame draws its line above its first row, on a small screen too
// (ctest runs this at scale 2 on 1366 x 768, where the windows shrink):
// the shrunk pH Hydrolysis frames drew theirs below their first boxes.
TEST(ScreenFit, FramesDrawTheirLineAboveTheirFirstRow) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 1);
  auto* frame = app.get<QGroupBox>("Form1", "Frame10");
  auto* first = app.get<QWidget>("Form1", "Text24");
  QImage drawn(frame->size(), QImage::Format_ARGB32);
  drawn.fill(frame->palette().color(QPalette::Window));
  frame->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
  const int x = first->x() + first->width() / 2;  // clear of the title
  const int window = QColor(drawn.pixel(x, 0)).lightness();
  int line = -1;
  for (int y = 0; y < drawn.height() && line < 0; ++y)
    if (QColor(drawn.pixel(x, y)).lightness() < window - 20) line = y;
  ASSERT_GE(line, 0);
  EXPECT_LT(line, first->y()) << "line at " << line << ", first box at " << first->y();
}

// "[H⁺] =" on pH Acid-Base and pH Hydrolysis: the "+" stood a blank past
// the "H", level with the top of the brackets, and the "]" two blanks on.
TEST(HydrogenCaption, ChargeStandsAgainstItsLetterRaised) {
  AppDriver app;
  app.start();
  for (const auto& [tab, caption, charge] :
       {std::tuple{0, "hydrogenLabel", "hydrogenCharge"}, std::tuple{1, "Label38", "Label39"}}) {
    app.selectTab("Form1", tab);
    auto* h = app.get<QLabel>("Form1", caption);
    auto* plus = app.get<QLabel>("Form1", charge);
    const QFontMetrics fm(h->font());
    const int hRight = h->x() + fm.horizontalAdvance(QStringLiteral("[H"));
    EXPECT_GE(plus->x() - hRight, 1) << caption;
    EXPECT_LE(plus->x() - hRight, 3) << caption;
    const int plusRight = plus->x() + QFontMetrics(plus->font()).horizontalAdvance(u'+');
    const qsizetype at = h->text().indexOf(QLatin1Char(']'));
    auto* spaced = qobject_cast<SpacedCaption*>(h);
    const int bracket = h->x() + (spaced != nullptr ? int(spaced->xOf(at))
                                                    : fm.horizontalAdvance(h->text().left(at)));
    EXPECT_GE(bracket - plusRight, 0) << caption;
    EXPECT_LE(bracket - plusRight, 2) << caption;
    EXPECT_LT(plus->font().pointSizeF(), h->font().pointSizeF()) << caption;
    // Raised: its middle above the letters' middle, below their top.
    const int letters = h->y() + (h->height() - fm.height()) / 2;  // the text's top
    const int middle = plus->y() + plus->height() / 2;
    EXPECT_LT(middle, letters + fm.ascent() / 2) << caption;
    EXPECT_GT(middle, letters) << caption;
  }
}

// The Calculator's units: "at (kg/cm²)" starts where the other pressure
// captions do, each superscript stands just past its letters (it stood a
// blank away, the ")" two), and "m³" the same.
TEST(CalculatorUnits, SuperscriptsStandAgainstTheirLetters) {
  AppDriver app;
  app.start();
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.dblClick("Form1", "Rmoli(1)");
  auto captionLeft = [](const QRadioButton* o) {
    QStyleOptionButton opt;
    opt.initFrom(o);
    return o->mapTo(o->window(), QPoint(0, 0)).x() +
           o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o).x();
  };
  auto left = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
  auto* atm = app.get<QRadioButton>("Form2", "atm");
  auto* at = app.get<SpacedCaption>("Form2", "Label9");
  auto* squared = app.get<QLabel>("Form2", "Label8");
  EXPECT_NEAR(left(at), captionLeft(atm), 1);
  const int cm = left(at) + QFontMetrics(at->font()).horizontalAdvance(QStringLiteral("at (kg/cm"));
  EXPECT_GE(left(squared) - cm, 1);
  EXPECT_LE(left(squared) - cm, 3);
  const int close = left(at) + int(at->xOf(at->text().indexOf(QLatin1Char(')'))));
  const int squaredRight = left(squared) + QFontMetrics(squared->font()).horizontalAdvance(u'2');
  EXPECT_GE(close - squaredRight, 1);
  EXPECT_LE(close - squaredRight, 3);
  for (const auto& [option, cube] : {std::pair{"mcubi", "Label4"}, std::pair{"mcubi2", "Label5"}}) {
    auto* m = app.get<QRadioButton>("Form2", option);
    const int mRight = captionLeft(m) + m->fontMetrics().horizontalAdvance(u'm');
    const int gap = left(app.get<QLabel>("Form2", cube)) - mRight;
    EXPECT_GE(gap, 1) << cube;
    EXPECT_LE(gap, 3) << cube;
  }
  app.click("Form2", "Command1");
}

// The two language options of the About tab stand on one line, whatever
// their captions' sizes.
TEST(AboutTab, LanguageOptionsOnOneLine) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 9);
  auto* ita = app.get<QWidget>("Form4", "ita");
  auto* eng = app.get<QWidget>("Form4", "eng");
  EXPECT_LE(std::abs((ita->y() + ita->height() / 2) - (eng->y() + eng->height() / 2)), 1);
}

// The Calculator's formula: the subscript line is drawn smaller than the
// symbol line, each digit still in its symbol's column ("O" then a low "2").
TEST(CalculatorFormula, SubscriptSmallerThanItsSymbolAndInItsColumn) {
  AppDriver app;
  app.start();
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.dblClick("Form1", "Rmoli(1)");
  auto* symbols = app.get<QLabel>("Form2", "Label1");
  auto* digits = app.get<QLabel>("Form2", "Label2");
  ASSERT_EQ(symbols->text().trimmed(), "O");
  ASSERT_EQ(digits->text().trimmed(), "2");
  EXPECT_LT(digits->font().pointSizeF(), symbols->font().pointSizeF() * 0.8);
  const QFontMetricsF symbolMetrics(symbols->font());
  const QFontMetricsF digitMetrics(digits->font());
  const qsizetype at = digits->text().indexOf(QLatin1Char('2'));
  EXPECT_NEAR(digitMetrics.horizontalAdvance(digits->text().left(at)),
              symbolMetrics.horizontalAdvance(symbols->text().left(at)), 0.5);
  app.click("Form2", "Command1");
}
}  // namespace

namespace {
// The ink height of each column a control draws, in device pixels, left
// to right; 0 where a column has none.
std::vector<int> columnInk(QWidget* w) {
  const QImage own = drawnAlone(w, w->devicePixelRatioF());
  std::vector<int> heights;
  for (int x = 0; x < own.width(); ++x) {
    int top = own.height(), bottom = -1;
    for (int y = 0; y < own.height(); ++y)
      if (ink(own.pixel(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    heights.push_back(bottom < 0 ? 0 : bottom - top + 1);
  }
  return heights;
}
// The first inked column's (a "[", whatever touches it after) and the
// tallest.
int firstColumnInk(QWidget* w) {
  for (int h : columnInk(w))
    if (h > 0) return h;
  return 0;
}
int tallestColumnInk(QWidget* w) {
  const auto heights = columnInk(w);
  return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

// The pH Hydrolysis page shrinks whole, as every other tab (ctest runs
// this at scale 2 on 1366 x 768, where the windows shrink): its species
// pictures are drawn at the size of the captions beside them, so their
// "[" is the height of the "[" of "[H⁺] ="; the anion pictures, drawn at
// 9 points against the captions' 8.25, stand no taller than that bracket
// by as much; the calculate button's picture shrinks with the window and
// stays inside its button. On the shrunk window the species stood a third
// taller than "[H⁺] =" and the picture overran its button.
TEST(ScreenFit, HydrolysisPicturesShrinkWithItsCaptions) {
  AppDriver app;
  app.start();
  app.selectTab("Form1", 1);
  QApplication::processEvents();
  const auto widget = [&app](const QString& name) { return app.get<QWidget>("Form1", name); };
  const int bracket = firstColumnInk(widget("Label38"));
  ASSERT_GT(bracket, 4);
  QStringList species = {"baseneut", "catione", "Anione4(0)"};
  for (int m = 0; m < 4; ++m) species << QStringLiteral("indiss(%1)").arg(m)
                                      << QStringLiteral("anione1(%1)").arg(m);
  for (int m = 0; m < 3; ++m) species << QStringLiteral("anione2(%1)").arg(m);
  for (int m = 0; m < 2; ++m) species << QStringLiteral("anione3(%1)").arg(m);
  for (const QString& name : species)
    EXPECT_NEAR(firstColumnInk(widget(name)), bracket, 1)
        << name.toStdString() << " against \"[H+] =\"'s " << bracket;
  for (int k = 1; k <= 10; ++k) {
    const QString name = QStringLiteral("Image%1").arg(k);
    EXPECT_LE(tallestColumnInk(widget(name)), bracket * 9 / 8.25 + 1)
        << name.toStdString() << " against \"[H+] =\"'s " << bracket;
  }
  auto* button = app.get<QAbstractButton>("Form1", "Command17");
  const QSize icon = button->iconSize();
  EXPECT_LE(icon.height(), std::lround(20 * ionvestra::app::windowScale()) + 1);
  EXPECT_LE(icon.width(), std::lround(48 * ionvestra::app::windowScale()) + 1);
  EXPECT_LT(icon.height(), button->height() - 2);
}
}  // namespace
