// One QApplication for all UI tests, on the offscreen platform, whose
// screen is a desktop's 1600 x 1000 pixels unless ctest names another:
// the windows shrink to fit a smaller one.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" UI_TEST_SCREEN);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
