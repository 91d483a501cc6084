#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "data/diet_document.h"
#include "gui/application.h"
#include "gui/main_frame.h"
#include "settings/settings_store.h"

namespace mw::desktop {

// Generous: the X server, the window manager and the program share a loaded machine.
inline constexpr int kWaitMs = 20000;

// The program in a folder of its own with the program's own message boxes and dialogs, and a
// person at the keyboard and mouse of the real X server.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override {
    answer_.reset();
    app_.reset();
    QApplication::processEvents();
    QDir::setCurrent(oldDir_);
  }

  QString Path(const QString &name) const { return QDir(dir_.path()).filePath(name); }
  std::string SettingsPath() const { return Path("ATH.INI").toStdString(); }

  // A profile as a returning user has it, so that a day's first display asks nothing.
  void WriteProfile() {
    CSettingsStore store(SettingsPath());
    WriteSettingInt(store, "Caloric Need", "Age", 30);
    WriteSettingInt(store, "Caloric Need", "Ideal Weight", 150);
    WriteSettingInt(store, "Caloric Need", "Activity", 5);
    WriteSettingString(store, "NIP", "F1", "1");
    WriteSettingInt(store, "CalExp", "Current Weight", 150);
  }

  // A day file in the folder with a cup of milk for breakfast; returns its name.
  std::string WriteDayWithMilk() {
    CDay day;
    day.Meal(kBreakfast).Add(CFood(0, 244));
    QFile f(Path("day.ffa"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = DayDocumentBytes(day);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return "day.ffa";
  }

  gui::CAthApp &Start(std::vector<std::string> args = {}) {
    app_.reset();
    CommandLine cl;
    cl.settingsFile = SettingsPath();
    cl.windowArgs = std::move(args);
    app_ = std::make_unique<gui::CAthApp>(cl);
    EXPECT_TRUE(app_->InitInstance());
    return *app_;
  }
  gui::CMainFrame &Frame() { return *app_->MainFrame(); }

  // The person's part in each modal window as it becomes active, while the program waits in that
  // window's own event loop: act on it and return true, or false to wait for the next one.
  void OnModal(std::function<bool(QWidget *)> person) {
    answer_ = std::make_unique<QTimer>();
    answered_ = nullptr;
    QObject::connect(answer_.get(), &QTimer::timeout, [this, person] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || modal == answered_ || !modal->isActiveWindow()) return;
      if (person(modal)) answered_ = modal;
    });
    answer_->start(20);
  }

  // Keys and clicks through the X server, as the window manager and the program get them.
  static void Keys(const QString &keys) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
  }
  static void Click(QPoint global) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                       QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
  }

  QTemporaryDir dir_;
  QString oldDir_;
  std::unique_ptr<gui::CAthApp> app_;
  std::unique_ptr<QTimer> answer_;
  QPointer<QWidget> answered_;
};

}  // namespace mw::desktop
