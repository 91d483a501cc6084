// The gui tests' entry: one QApplication for every test, on the offscreen platform unless the caller
// chose another.
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/application.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mw::gui::InitResources();
  return RUN_ALL_TESTS();
}
