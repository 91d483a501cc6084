// The desktop scenarios' entry: an X server and a window manager of their own, then one
// QApplication on the xcb platform for every scenario. --screen=WIDTHxHEIGHT sets the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "desktop_session.h"
#include "gui/application.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int width = 1280, height = 1024;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screen=", 9) == 0 &&
        std::sscanf(argv[i] + 9, "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "--screen needs WIDTHxHEIGHT\n");
      return 2;
    }
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  mw::desktop::DesktopSession session;
  if (const std::string error = session.Start(width, height); !error.empty()) {
    std::fprintf(stderr, "No desktop for the scenarios: %s\n", error.c_str());
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  int status = 0;
  {
    QApplication app(argc, argv);
    mw::gui::InitResources();
    status = RUN_ALL_TESTS();
  }
  session.Stop();
  return status;
}
