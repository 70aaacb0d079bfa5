// The reason for a dropped key is read whole where it is shown: wrapped
// to its box's window, inside the window and the screen, beside its box,
// up as long as its words take to read, and gone at the next key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <string>

#include "app_driver.h"
#include "ui/number_box.h"

namespace {

using ionvestra::test::TabDriver;

QLabel* shownTip() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QLabel") && w->windowFlags().testFlag(Qt::ToolTip) && w->isVisible())
      return qobject_cast<QLabel*>(w);
  return nullptr;
}

// The power box's reason for a point, the longest the boxes give, in both
// languages: its tip stands whole inside the window and the screen.
TEST(DroppedKeyTip, LongestReasonWrapsInsideTheWindowAndTheScreen) {
  for (const char* language : {"eng", "ita"}) {
    SCOPED_TRACE(language);
    TabDriver t(QStringLiteral("Form1"), 3, language);
    auto* power =
        t.app.get<ionvestra::app::TextBox>(QStringLiteral("Form1"), QStringLiteral("esp2(1)"));
    ASSERT_NE(power, nullptr);
    power->setFocus();
    power->setText(QStringLiteral("-5"));
    QTest::keyClicks(power, QStringLiteral("."));
    EXPECT_EQ(power->text(), QStringLiteral("-5"));
    const QString why = power->droppedKeyHint();
    ASSERT_GT(why.size(), 100) << why.toStdString();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), why);
    QLabel* tip = shownTip();
    ASSERT_NE(tip, nullptr);
    const QRect shown = tip->frameGeometry();
    const QRect window = power->window()->geometry();
    const QRect screen = power->screen()->availableGeometry();
    EXPECT_TRUE(window.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width()
                                        << "x" << shown.height() << " in " << window.width() << "x"
                                        << window.height();
    EXPECT_TRUE(screen.contains(shown));
    // Whole: the words, wrapped to the width the tip has, need no more
    // room than it gives them.
    const QRect room = tip->contentsRect().marginsRemoved(QMargins(tip->margin(), tip->margin(),
                                                                     tip->margin(), tip->margin()));
    const QFontMetrics fm(tip->font());
    const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, why);
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height() + 1);
    // Beside its box: right under it, or right over it, across its column.
    const QRect box(power->mapToGlobal(QPoint(0, 0)), power->size());
    const bool under = std::abs(shown.top() - box.bottom()) <= 8;
    const bool over = std::abs(box.top() - shown.bottom()) <= 8;
    EXPECT_TRUE(under || over) << shown.top() << " " << box.top() << "-" << box.bottom();
    EXPECT_TRUE(shown.left() <= box.right() && shown.right() >= box.left());
    // Gone at the next key.
    QTest::keyClick(power, Qt::Key_Right);
    EXPECT_TRUE(power->droppedKeyHint().isEmpty());
  }
}

// Up as long as its words take to read, at about fifteen characters a
// second: a reason of some 170 characters is still there after 5 s.
TEST(DroppedKeyTip, StaysAsLongAsItsWordsNeed) {
  TabDriver t(QStringLiteral("Form1"), 3);
  auto* power =
      t.app.get<ionvestra::app::TextBox>(QStringLiteral("Form1"), QStringLiteral("esp2(1)"));
  ASSERT_NE(power, nullptr);
  power->setFocus();
  // The window's own activation, which takes any tip away, comes first.
  QTest::qWait(200);
  // A power box keeps "-5." (-5, as pasted), and drops a digit after it,
  // saying it holds the power of ten only.
  power->setText(QStringLiteral("-5"));
  QTest::keyClicks(power, QStringLiteral(".5"));
  const qsizetype length = power->droppedKeyHint().size();
  ASSERT_GT(length, 120);
  QTest::qWait(5600);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), power->droppedKeyHint());
  // A short one goes after 5 s, and not before.
  QTest::keyClick(power, Qt::Key_End);
  power->setText(QStringLiteral("0.25"));
  QTest::keyClicks(power, QStringLiteral("a"));
  const QString shortWhy = power->droppedKeyHint();
  ASSERT_FALSE(shortWhy.isEmpty());
  ASSERT_LT(shortWhy.size(), 75);
  QTest::qWait(4000);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

}  // namespace
