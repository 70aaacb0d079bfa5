// Pictures drawn in code are drawn at the screen's pixel ratio: one
// picture pixel to each device pixel, so at 150 %, 200 % or 120 dpi they
// are as sharp as the widgets around them instead of a 100 % picture
// stretched. ctest runs these again at QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <string>

#include "app_driver.h"
#include "titration/titration_plot.h"
#include "ui/controls.h"

namespace {

using ionvestra::test::AppDriver;

// The screen's pixel ratio; under the scale-2 run, the scale asked for.
qreal screenRatio(const QWidget* w) {
  const qreal ratio = w->screen()->devicePixelRatio();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  return ratio;
}

// Every device pixel of the widget has a pixel of the picture.
void expectAtRatio(qreal pictureRatio, QSize pictureSize, const QWidget* w,
                   const std::string& what) {
  const qreal ratio = screenRatio(w);
  EXPECT_EQ(pictureRatio, ratio) << what;
  EXPECT_EQ(pictureSize.width(), int(std::ceil(w->width() * ratio))) << what;
  EXPECT_EQ(pictureSize.height(), int(std::ceil(w->height() * ratio))) << what;
}

// The Periodic Table, the About pictures and every help badge.
TEST(CrispPictures, EveryPaintedPictureAtTheScreensRatio) {
  AppDriver app;
  app.start();
  app.selectTab(QStringLiteral("Form1"), 8);  // the Periodic Table's page is built when shown
  int pictures = 0;
  for (const char* form : {"Form1", "Form3", "Form4"}) {
    QWidget* window = app.window(QString::fromLatin1(form));
    ASSERT_NE(window, nullptr);
    for (auto* picture : window->findChildren<ionvestra::app::PaintedPicture*>()) {
      const QPixmap& drawn = picture->picture();
      expectAtRatio(drawn.devicePixelRatio(), drawn.size(), picture,
                    std::string(form) + "." + picture->objectName().toStdString());
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 8);
  EXPECT_NE(app.control(QStringLiteral("Form4"), QStringLiteral("Image2")), nullptr);
}

TEST(CrispPictures, TitrationPlotAtTheScreensRatio) {
  AppDriver app;
  app.start();
  app.selectTab(QStringLiteral("Form1"), 3);
  app.type(QStringLiteral("Form1"), QStringLiteral("Text28"), QStringLiteral("0.1"));
  app.type(QStringLiteral("Form1"), QStringLiteral("Text29"), QStringLiteral("0.1"));
  app.click(QStringLiteral("Form1"), QStringLiteral("Command8"));
  auto* plot = app.get<ionvestra::titration::TitrationPlot>(QStringLiteral("Form1"),
                                                            QStringLiteral("Picture1"));
  ASSERT_NE(plot, nullptr);
  const QImage image = plot->image();
  expectAtRatio(image.devicePixelRatio(), image.size(), plot, "Picture1");
}

// The Hydrolysis tab's formulas (A²⁻, H₂A⁻, [BOH] =, ...) and any other
// label showing a picture.
TEST(CrispPictures, LabelPicturesAtTheScreensRatio) {
  AppDriver app;
  app.start();
  int pictures = 0;
  for (const char* form : {"Form1", "Form3", "Form4"}) {
    QWidget* window = app.window(QString::fromLatin1(form));
    ASSERT_NE(window, nullptr);
    for (auto* label : window->findChildren<QLabel*>()) {
      const QPixmap shown = label->pixmap();
      if (shown.isNull()) continue;
      expectAtRatio(shown.devicePixelRatio(), shown.size(), label,
                    std::string(form) + "." + label->objectName().toStdString());
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 10);
}

// The pictures of the Calculate and Find Coefficients buttons: the icon
// gives a picture drawn at the screen's ratio, not a 100 % one to stretch.
TEST(CrispPictures, ButtonPicturesAtTheScreensRatio) {
  AppDriver app;
  app.start();
  struct Button {
    const char* form;
    const char* name;
  };
  for (const Button& b : {Button{"Form1", "Command1"}, Button{"Form1", "Command8"},
                          Button{"Form1", "Command9"}, Button{"Form1", "Command17"},
                          Button{"Form3", "Command12"}, Button{"Form3", "Command23"}}) {
    auto* button =
        app.get<QAbstractButton>(QString::fromLatin1(b.form), QString::fromLatin1(b.name));
    ASSERT_NE(button, nullptr) << b.name;
    const qreal ratio = screenRatio(button);
    const QPixmap shown = button->icon().pixmap(button->iconSize(), ratio);
    EXPECT_EQ(shown.devicePixelRatio(), ratio) << b.name;
    EXPECT_EQ(shown.size(), button->iconSize() * ratio) << b.name;
  }
}

}  // namespace
