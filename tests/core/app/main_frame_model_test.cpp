/*
 * Checks decisions of the main frame that need no window: the toolbar for a screen height, the
 * status texts, what the command line asks for and when the splash screen ends. Each is a function
 * of plain values, so the tests need no fixture and no order.
 */
#include "app/main_frame_model.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "platform/string_table.h"

namespace mw {
namespace {

TEST(Toolbar, TableAndButtonSizeFollowTheScreenHeight) {
  // 599 and 600 stand on both sides of the change from 35 to 41 entries. Large buttons come later,
  // somewhere above 600 and by 768.
  struct Case {
    int height;
    std::size_t entries;
    bool heartRate, large;
  } cases[] = {
      {480, 35, false, false}, {599, 35, false, false}, {600, 41, true, false}, {768, 41, true, true}};
  for (const auto &c : cases) {
    ToolbarLayout t = ToolbarFor(c.height);
    EXPECT_EQ(t.entries.size(), c.entries) << c.height;
    EXPECT_EQ(t.largeButtons, c.large) << c.height;
    bool hasHeartRate = false;
    for (const auto &e : t.entries) hasHeartRate |= e.command == cmd::kTargetHeartRate;
    EXPECT_EQ(hasHeartRate, c.heartRate) << c.height;
  }
  ToolbarLayout small = ToolbarFor(480);
  EXPECT_TRUE(small.entries[16].IsSeparator() && small.entries[17].IsSeparator());
  EXPECT_EQ(small.entries.back().command, cmd::kNutrientGraph);
  EXPECT_EQ(ToolbarFor(768).entries.back().command, cmd::kContextHelp);
}

TEST(Toolbar, EveryButtonHasStatusHelp) {
  for (const auto &e : ToolbarFor(768).entries)
    if (!e.IsSeparator()) {
      EXPECT_FALSE(LoadString(e.command).empty()) << e.command;
    }
}

TEST(StatusBar, MenuGenerationText) {
  EXPECT_EQ(MenuGenerationText(2000).message, "Generating a 2000-calorie menu...");
  EXPECT_EQ(MenuGenerationText(2000).pane2, "2000");
  // Zero means no calorie target: the message changes, yet the pane still shows the number.
  EXPECT_EQ(MenuGenerationText(0).message, "Generating a random well-balanced menu...");
  EXPECT_EQ(MenuGenerationText(0).pane2, "0");
}

TEST(Startup, CommandLine) {
  using A = StartupRequest::Action;
  // Separate arguments are joined with a blank, so "my" and "day.ffa" give one path. An unknown
  // switch such as "-x" is taken as a file name.
  struct Case {
    std::vector<std::string> args;
    A action;
    std::string path;
  } cases[] = {
      {{}, A::kNewDocument, ""},
      {{"-e"}, A::kShellRequest, ""},
      {{"/E"}, A::kShellRequest, ""},
      {{"-Embedding"}, A::kShellRequest, ""},
      {{"day.ffa"}, A::kOpenFile, "day.ffa"},
      {{"my", "day.ffa"}, A::kOpenFile, "my day.ffa"},
      {{"-x"}, A::kOpenFile, "-x"},
  };
  for (const auto &c : cases) {
    StartupRequest r = StartupRequestFor(c.args);
    EXPECT_EQ(r.action, c.action);
    EXPECT_EQ(r.path, c.path);
  }
}

TEST(Startup, TodayAndDateAskForADiaryDay) {
  const CalendarDate today{2026, 12, 25};
  StartupRequest r = StartupRequestFor(ParseCommandLine({"--today"}), today);
  EXPECT_EQ(r.action, StartupRequest::Action::kOpenDiaryDay);
  EXPECT_EQ(r.diaryDay, today);
  r = StartupRequestFor(ParseCommandLine({"--date", "2024-02-29"}), today);
  EXPECT_EQ(r.diaryDay, (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(StartupRequestFor(ParseCommandLine({"day.ffa"}), today).action,
            StartupRequest::Action::kOpenFile);
}

TEST(Startup, SplashLastsTwoAndAHalfSeconds) {
  // Exactly 2500 ticks is not yet expired; 2501 is.
  EXPECT_FALSE(SplashExpired(1000, 3500));
  EXPECT_TRUE(SplashExpired(1000, 3501));
  // The start lies 256 ticks before the wrap, so 2600 is 2856 ticks later.
  EXPECT_TRUE(SplashExpired(0xFFFFFF00u, 2600));  // the tick count wrapped
}

}  // namespace
}  // namespace mw
