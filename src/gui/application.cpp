#include "gui/application.h"

#include <QApplication>
#include <QMainWindow>

namespace mw::gui {

int RunApplication(int &argc, char **argv, const CommandLine &) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Fuel for Athletes");
  w.showMaximized();
  return app.exec();
}

}  // namespace mw::gui
