// The formula lines (the Balance tab's reaction line, the Calculator's
// formula, the Concentration tab's formula) tell an O from a zero at a
// glance: CO2 must not read "C02". Their glyphs, drawn as the labels draw
// them at the screen's pixel ratio, differ in a good share of their ink,
// where the sans mono faces differ by an edge pixel or two (under a fifth
// of it). The suite runs it at scale 1; ctest again at QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app_driver.h"

namespace {

using ionvestra::test::AppDriver;

// A glyph drawn black on white at `ratio` device pixels per pixel.
QImage glyph(const QFont& font, QChar c, double ratio) {
  const QFontMetrics metrics(font);
  const QSize size(metrics.maxWidth() + 4, metrics.height() + 4);
  QImage image(size * ratio, QImage::Format_Grayscale8);
  image.setDevicePixelRatio(ratio);
  image.fill(255);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 2 + metrics.ascent(), QString(c));
  return image;
}

// The share of the two glyphs' ink that only one of them has, shade by
// shade: 0 for the same glyph, 1 for glyphs that share no pixel.
double differingInk(const QFont& font, double ratio) {
  const QImage o = glyph(font, u'O', ratio);
  const QImage zero = glyph(font, u'0', ratio);
  double differing = 0, either = 0;
  for (int y = 0; y < o.height(); ++y) {
    const uchar* a = o.constScanLine(y);
    const uchar* b = zero.constScanLine(y);
    for (int x = 0; x < o.width(); ++x) {
      const int inkA = 255 - a[x], inkB = 255 - b[x];
      differing += std::abs(inkA - inkB);
      either += std::max(inkA, inkB);
    }
  }
  return either > 0 ? differing / either : 0;
}

// Well above the sans mono faces, which stay under 0.21 at every size the
// lines use, and below the Courier shapes (0.4 and more).
constexpr double atAGlance = 0.3;

struct Line {
  const char* form;
  int tab;  // the tab that shows it; -1: a dialog
  const char* name;
};
constexpr Line kLines[] = {
    {"Form1", 4, "R(0)"},    // the reaction line's symbols
    {"Form1", 4, "Rindice(0)"},
    {"Form3", 5, "Label3"},  // the Concentration tab's formula, bold
    {"Form2", -1, "Label1"},  // the Calculator's formula, bold, opened last
    {"Form2", -1, "Label2"},
};

TEST(FormulaFaceFontGuard, OAndZeroDifferAtAGlance) {
  AppDriver app;
  app.start();
  for (const Line& line : kLines) {
    if (line.tab >= 0) app.selectTab(QStringLiteral("Form1"), line.tab);
    if (line.tab < 0 && !app.window(QStringLiteral("Form2"))->isVisible()) {
      app.selectTab(QStringLiteral("Form1"), 4);
      app.setText("Form1", "Text44", QStringLiteral("C+O2=CO2"));
      app.click("Form1", "Command13");
      app.dblClick("Form1", "Rmoli(1)");
    }
    QWidget* label = app.control(QString::fromLatin1(line.form), QString::fromLatin1(line.name));
    ASSERT_NE(label, nullptr) << line.name;
    const QFont font = label->font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << line.name << " " << QFontInfo(font).family().toStdString();
    const double share = differingInk(font, label->devicePixelRatioF());
    EXPECT_GE(share, atAGlance) << line.form << " " << line.name << " in "
                                << QFontInfo(font).family().toStdString() << " "
                                << font.pointSizeF() << " pt: " << share;
  }
}

}  // namespace
