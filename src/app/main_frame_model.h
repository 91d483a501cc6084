#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/calendar_date.h"

namespace mw {

// One toolbar entry: a command button with its image in the toolbar strip, or a separator.
struct ToolbarEntry {
  unsigned command = 0;  // 0 for a separator
  int image = -1;        // index of the 16 x 15 image in the strip
  bool IsSeparator() const { return command == 0; }
};

struct ToolbarLayout {
  std::vector<ToolbarEntry> entries;
  // Only screens more than 600 pixels high get the larger buttons; otherwise the default sizes stand.
  bool largeButtons = false;
  static constexpr int kLargeButtonWidth = 27, kLargeButtonHeight = 26;
  static constexpr int kImageWidth = 16, kImageHeight = 15;
  static constexpr int kSeparatorWidth = 6;
};

// The table for a screen of this height: 41 entries from 600 pixels up, else 35.
ToolbarLayout ToolbarFor(int screenHeight);

// What the status bar shows while the menu generator runs: the message text and the pane-2 text.
struct MenuGenerationStatus {
  std::string message;
  std::string pane2;
};
MenuGenerationStatus MenuGenerationText(int calorieLevel);

// What the command line asks for at start-up.
struct StartupRequest {
  enum class Action { kNewDocument, kShellRequest, kOpenFile, kOpenDiaryDay } action = Action::kNewDocument;
  std::string path;       // for kOpenFile
  CalendarDate diaryDay;  // for kOpenDiaryDay
};
// The arguments after the program name that are not the program's own options.
StartupRequest StartupRequestFor(const std::vector<std::string> &args);
// The whole command line: --today and --date open a diary day, else as the arguments say.
StartupRequest StartupRequestFor(const CommandLine &cl, const CalendarDate &today);

// The splash window goes on the first key or mouse press, or once this many milliseconds have passed.
inline constexpr unsigned kSplashMilliseconds = 2500;
inline bool SplashExpired(unsigned shownAt, unsigned now, unsigned duration = kSplashMilliseconds) {
  return now - shownAt > duration;
}

}  // namespace mw
