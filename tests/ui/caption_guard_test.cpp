// Every caption of every window readable in both languages: the guard over
// the whole layout. Each tab is shown in turn (its help panel too), then the
// two dialogs, and every visible caption is checked:
//  - its text fits the control's text area (width, and height for wrapped
//    text);
//  - no other widget is painted over any of its words: the window's child
//    at the left end, middle and right end of each word is the control
//    itself (a parent that clips the word counts as covering it);
//  - help panels show their whole text without a scroll bar.
#include "app/forms.h"
#include "app/program.h"
#include "ui/captions.h"
#include "ui/dialogs.h"
#include "app_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using ionvestra::app::MainWindow;
using ionvestra::app::SpacedCaption;
using ionvestra::test::AppDriver;

// Captions that are allowed to break the rules, with the reason.
struct Exception {
  const char* window;
  const char* control;
  const char* reason;
};
constexpr Exception kExceptions[] = {
    // The subscript line of the molar-mass formula lies half under its
    // symbol line, as the Balance tab's formula lines do: both transparent,
    // the subscripts stand in the symbol line's blanks.
    {"Form2", "Label2", "subscript line of a formula, drawn in its symbol line's blanks"},
};

bool excepted(const QWidget* window, const QWidget* w) {
  for (const auto& e : kExceptions)
    if (window->objectName() == QLatin1String(e.window) &&
        w->objectName() == QLatin1String(e.control))
      return true;
  return false;
}

// One line of caption text and where it is drawn in the control.
struct Line {
  QString text;
  int left = 0;      // x of the line's first character
  int centreY = 0;   // y of the line's middle
  int areaWidth = 0; // the width the control gives it
  const SpacedCaption* spaced = nullptr;
  int richWidth = -1;  // rich text: its whole width, drawn as one piece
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

class Walker {
 public:
  Walker(QString context) : m_context(std::move(context)) {}

  void walk(QWidget* window) {
    QApplication::processEvents();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window) || excepted(window, w)) continue;
      if (auto* edit = qobject_cast<QTextEdit*>(w)) {
        if (edit->verticalScrollBar()->maximum() > 0) fault(window, w, "help text scrolls");
        continue;
      }
      if (auto* list = qobject_cast<QComboBox*>(w)) {
        checkList(window, list);
        continue;
      }
      std::vector<Line> lines = linesOf(window, w);
      for (const Line& line : lines) check(window, w, line);
    }
  }

  QStringList faults;

 private:
  void fault(const QWidget* window, const QWidget* w, const QString& what) {
    faults << QStringLiteral("%1 %2.%3: %4")
                  .arg(m_context, window->objectName(), w->objectName(), what);
  }

  // An editable list shows the beginning of its text; the drop-down is
  // as wide as the longest item.
  void checkList(const QWidget* window, QComboBox* list) {
    if (QLineEdit* edit = list->lineEdit()) {
      const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
      if (needed > edit->width() - 4 && edit->cursorPosition() != 0)
        fault(window, list, QStringLiteral("shows the end of \"%1\"").arg(edit->text()));
    }
    if (list->lineEdit() == nullptr) {
      const QString shown =
          list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
      QStyleOptionComboBox opt;
      opt.initFrom(list);
      opt.editable = false;
      const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                        QStyle::SC_ComboBoxEditField, list);
      const int needed = list->fontMetrics().horizontalAdvance(shown);
      if (needed > field.width())
        fault(window, list, QStringLiteral("\"%1\" is %2 px wider than its field")
                                .arg(shown)
                                .arg(needed - field.width()));
    }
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
      QStyleOptionGroupBox opt;
      opt.initFrom(box);
      opt.text = box->title();
      opt.lineWidth = 1;
      opt.textAlignment = box->alignment();
      opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect label =
          box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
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

  void check(QWidget* window, QWidget* w, const Line& line) {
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
    for (qsizetype i = 0; i < t.size();) {
      if (line.richWidth >= 0 && i > 0) break;
      if (t.at(i) == QLatin1Char(' ')) {
        ++i;
        continue;
      }
      qsizetype j = i;
      while (j < t.size() && t.at(j) != QLatin1Char(' ')) ++j;
      if (line.richWidth >= 0) j = t.size();
      const int a = xOf(i);
      const int b = xOf(j);
      for (int x : {a + 1, (a + b) / 2, b - 2}) {
        const QPoint at = w->mapTo(window, QPoint(x, line.centreY));
        QWidget* hit = window->childAt(at);
        if (hit != w) {
          fault(window, w,
                QStringLiteral("\"%1\" of \"%2\" under %3")
                    .arg(t.mid(i, j - i), t, hit != nullptr ? hit->objectName() : "nothing"));
          return;
        }
      }
      i = j;
    }
  }

  QString m_context;
};

constexpr int kOwner[10] = {1, 1, 3, 1, 1, 3, 3, 4, 4, 4};

QStringList walkEverything(const char* language) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
  app.start();
  Walker walker(QString::fromLatin1(language));
  QString shown = QStringLiteral("Form1");
  for (int tab = 0; tab < 10; ++tab) {
    app.selectTab(shown, tab);
    shown = QStringLiteral("Form%1").arg(kOwner[tab]);
    auto* window = qobject_cast<MainWindow*>(app.window(shown));
    if (!window->isVisible() || window->SSTab1->Tab() != tab) {
      ADD_FAILURE() << "tab " << tab << " not shown";
      continue;
    }
    walker.walk(window);
    // The help panel of the tab, shown over the page.
    for (auto* help : window->SSTab1->page(tab)->findChildren<QTextEdit*>()) {
      if (help->isVisibleTo(window)) continue;
      help->show();
      help->raise();
      QApplication::processEvents();
      if (help->verticalScrollBar()->maximum() > 0)
        walker.faults << QStringLiteral("%1 %2.%3: help text scrolls")
                             .arg(QString::fromLatin1(language), shown, help->objectName());
      help->hide();
    }
  }
  // The two dialogs, opened from the Balance tab as a user opens them.
  app.selectTab(shown, 4);
  app.setText("Form1", "Text44", "H2+O2=H2O");
  app.click("Form1", "Command13");
  app.dblClick("Form1", "Rmoli(1)");
  walker.walk(&app.program().form2());
  app.click("Form2", "Command1");
  app.messages().scriptInput(QStringLiteral("5"));
  app.click("Form1", "Check1");
  app.click("Form1", "Command9");
  walker.walk(&app.program().userForm1());
  app.click("UserForm1", "Command1");
  return walker.faults;
}

class CaptionGuard : public testing::TestWithParam<const char*> {};

TEST_P(CaptionGuard, EveryVisibleCaptionIsWholeAndUncovered) {
  const QStringList faults = walkEverything(GetParam());
  for (const QString& f : faults) std::cout << f.toStdString() << '\n';
  std::cout << GetParam() << ": " << faults.size() << " captions cut or covered\n";
  EXPECT_TRUE(faults.isEmpty());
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
