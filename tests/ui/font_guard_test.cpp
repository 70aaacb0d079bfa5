// Like boxes alike: every power-of-ten box at the font of the mantissa
// box beside it, every box of a constant row at one font, each power box
// holding four characters ("+308") inside its own blank, and the titrant
// volumes of one titration at one size. A power box set smaller than its
// mantissa, or a volume shrunk on its own, reads as another kind of value.
// The suite runs it at scale 1; ctest runs it again at QT_SCALE_FACTOR=2
// and on a 1366 x 768 screen, where the windows shrink to fit.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>
#include <cmath>
#include <vector>

#include "app/forms.h"
#include "app_driver.h"
#include "guard_support.h"
#include "ui/controls.h"

namespace {

using ionvestra::app::TextBox;
using ionvestra::test::AppDriver;
using ionvestra::test::kOwner;

// A constant row, or a concentration's mantissa and power: the names of
// its boxes, the power second; `first`..`last` the indices of an array
// (-1: plain names).
struct RowNames {
  int tab;
  const char* mantissa;
  const char* power;
  const char* pK;  // nullptr: no pK box
  int first, last;
};
// clang-format off
constexpr RowNames kRows[] = {
  {0, "Text1", "Text2", nullptr, -1, -1},
  {0, "Text3", "Text4", "Text5", -1, -1},
  {0, "Text6", "Text7", "Text8", -1, -1},
  {0, "Text9", "Text10", "Text11", -1, -1},
  {0, "Text12", "Text13", "Text14", -1, -1},
  {1, "Text23", "Text22", nullptr, -1, -1},
  {1, "bas", "esp", "logr", 0, 4},
  {2, "cappa", "esp2", "logr2", 1, 8},
  {3, "cappa", "esp2", "logr2", 0, 9},
  {6, "kappa", "esp3", "logr3", 1, 4},
  {7, "kappa", "esp3", "logr3", 0, 3},
};
// clang-format on

QString nameOf(const char* name, int index) {
  return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The widest power a box may hold: a sign and three of the face's widest
// digit, as the line edit measures a text (and the caret after it).
int widestPowerWidth(const QFont& font) {
  const QFontMetricsF m(font);
  qreal digit = 0;
  for (char16_t d = u'0'; d <= u'9'; ++d) digit = std::max(digit, m.horizontalAdvance(QChar(d)));
  const qreal sign = std::max(m.horizontalAdvance(u'+'), m.horizontalAdvance(u'-'));
  return static_cast<int>(std::lround(sign + 3 * digit)) + 1;
}

QString describe(const QFont& f) {
  return QStringLiteral("%1 %2 pt").arg(f.family()).arg(f.pointSizeF());
}

TEST(FontGuard, PowerBoxesAtTheirMantissasFontAndWhole) {
  for (const char* language : {"eng", "ita"}) {
    AppDriver app;
    ionvestra::test::startIn(app, language);
    int checked = 0;
    for (const RowNames& row : kRows) {
      QWidget* window = ionvestra::test::showTab(app, row.tab);
      ASSERT_NE(window, nullptr);
      for (int i = row.first; i <= row.last; ++i) {
        const QString where = QStringLiteral("%1 tab %2 row %3")
                                  .arg(QString::fromLatin1(language))
                                  .arg(row.tab)
                                  .arg(nameOf(row.power, i));
        auto* mantissa = window->findChild<TextBox*>(nameOf(row.mantissa, i));
        auto* power = window->findChild<TextBox*>(nameOf(row.power, i));
        ASSERT_NE(mantissa, nullptr) << where.toStdString();
        ASSERT_NE(power, nullptr) << where.toStdString();
        std::vector<const TextBox*> boxes = {mantissa, power};
        if (row.pK != nullptr) {
          auto* pK = window->findChild<TextBox*>(nameOf(row.pK, i));
          ASSERT_NE(pK, nullptr) << where.toStdString();
          boxes.push_back(pK);
        }
        for (const TextBox* box : boxes)
          EXPECT_EQ(box->font(), mantissa->font())
              << where.toStdString() << ": " << box->objectName().toStdString() << " at "
              << describe(box->font()).toStdString() << ", its mantissa at "
              << describe(mantissa->font()).toStdString();
        EXPECT_LE(widestPowerWidth(power->font()), power->textRoom())
            << where.toStdString() << ": \"+308\" runs past the box's blank";
        ++checked;
      }
    }
    EXPECT_EQ(checked, 5 + 1 + 5 + 8 + 10 + 4 + 4);
  }
}

// The volumes of one titration at one font, however long each is: at
// 8.33333E+06 beside 2.5E+07 one was drawn at 6 pt, the other at 8.25;
// then both at 6 pt beside the pH row's 8.25, from the box's left
// border. The volume row is at the pH row's font, each volume with as
// many of its digits as its box holds whole, in the plain form or the
// exponent form, all fifteen in its tip.
TEST(FontGuard, TitrantVolumesAtOneFont) {
  ionvestra::test::TabDriver t(QStringLiteral("Form1"), 3);
  t.click(QStringLiteral("H2"));
  t.type(QStringLiteral("cappa(1)"), QStringLiteral("1"));
  t.type(QStringLiteral("esp2(1)"), QStringLiteral("-3"));
  t.type(QStringLiteral("cappa(2)"), QStringLiteral("1"));
  t.type(QStringLiteral("esp2(2)"), QStringLiteral("-8"));
  t.type(QStringLiteral("Text28"), QStringLiteral("1"));
  t.type(QStringLiteral("Text29"), QStringLiteral("1.2e-9"));
  t.click(QStringLiteral("Command8"));
  // Eleven whole digits in the plain form, twelve in the exponent form.
  EXPECT_EQ(t.text(QStringLiteral("Text32(1)")), QStringLiteral("83333333333"));
  EXPECT_EQ(t.text(QStringLiteral("Text32(5)")), QStringLiteral("2.5E+11"));
  QWidget* window = t.app.window(QStringLiteral("Form1"));
  EXPECT_EQ(window->findChild<TextBox*>(QStringLiteral("Text32(1)"))->toolTip(),
            QStringLiteral("83333333333.3333"));
  for (int j = 0; j < 6; ++j) {
    const auto* volume = window->findChild<TextBox*>(nameOf("Text32", j));
    const auto* pH = window->findChild<TextBox*>(nameOf("Text31", j));
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(pH, nullptr);
    EXPECT_EQ(volume->font(), pH->font()) << j;
    EXPECT_EQ(volume->textMargins(), pH->textMargins()) << j;
  }
  for (const char* row : {"Text31", "Text32"}) {
    const auto* first = window->findChild<TextBox*>(nameOf(row, 0));
    ASSERT_NE(first, nullptr);
    for (int j = 0; j < 6; ++j) {
      const auto* box = window->findChild<TextBox*>(nameOf(row, j));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->font(), first->font())
          << nameOf(row, j).toStdString() << " at " << describe(box->font()).toStdString()
          << ", " << nameOf(row, 0).toStdString() << " at "
          << describe(first->font()).toStdString();
      const int needed = static_cast<int>(std::lround(
                             QFontMetricsF(box->font()).horizontalAdvance(box->text()))) +
                         1;
      EXPECT_LE(needed, box->textRoom()) << nameOf(row, j).toStdString() << " \""
                                         << box->text().toStdString() << "\" is not whole";
    }
  }
  // A shorter titration after it is back at the page's size.
  t.set(QStringLiteral("Text29"), QStringLiteral("0.1"));
  t.click(QStringLiteral("Command8"));
  EXPECT_EQ(t.text(QStringLiteral("Text32(1)")), QStringLiteral("1000"));
  const auto* volume = window->findChild<TextBox*>(QStringLiteral("Text32(1)"));
  const auto* mantissa = window->findChild<TextBox*>(QStringLiteral("cappa(1)"));
  EXPECT_EQ(volume->font().pointSizeF(), mantissa->font().pointSizeF());
}

}  // namespace
