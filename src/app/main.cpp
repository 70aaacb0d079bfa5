#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ionvestra"));
  // The windows close one another through the program's closing chain.
  QApplication::setQuitOnLastWindowClosed(false);
  ionvestra::app::Program program({});
  program.start();
  return QApplication::exec();
}
