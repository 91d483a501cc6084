/*
 * Turns a few plain values into what the main frame shows or does at start-up: the toolbar table
 * for a screen height, the status texts for a menu calorie level, and the action a command line
 * asks for. The functions keep no state. The two StartupRequestFor overloads work in sequence: the
 * diary options are tried first, then the remaining arguments.
 */
#include "app/main_frame_model.h"

#include "app/command_ids.h"

namespace mw {

ToolbarLayout ToolbarFor(int screenHeight) {
  using namespace cmd;
  constexpr ToolbarEntry S{};
  ToolbarLayout layout;
  layout.entries = {
      {kFileNew, 0},
      {kFileOpen, 1},
      {kFileSave, 2},
      S,
      {kFilePrint, 3},
      S,
      {kFindLowest, 5},
      {kFindHighest, 6},
      S,
      {kEditCutMeal, 7},
      {kEditCopyMeal, 8},
      {kEditPasteMeal, 9},
      {kEditClearMeal, 10},
      S,
      {kCaloricNeed, 11},
      {kCaloricExpenditure, 12},
      S,
      {kTargetHeartRate, 13},
      {kIntakePreference, 14},
      {kWeightControlPlanner, 15},
      S,
      {kPyramidAnalysis, 30},
      {kGenerateMenu, 33},
      S,
      {kWeightTracker, 16},
      {kDietTracker, 17},
      S,
      {kScreenColor, 18},
      S,
      {kSearchByName, 19},
      {kShowFoodGroups, 20},
      {kShowPersonalFoods, 21},
      S,
      {kCaloricGraph, 22},
      {kNutrientGraph, 23},
      S,
      {kFatWarningLevel, 24},
      {kMouseOption, 25},
      S,
      {kAppAbout, 4},
      {kContextHelp, 26},
  };
  // Position 17 is the target-heart-rate button, counted with the separators, so a change to the
  // table above moves both numbers. A height of exactly 600 keeps the 41 entries but not the large
  // buttons.
  if (screenHeight < 600) {
    // The small table has no target-heart-rate button and ends after the nutrient graph.
    layout.entries[17] = S;
    layout.entries.resize(35);
  }
  layout.largeButtons = screenHeight > 600;
  return layout;
}

MenuGenerationStatus MenuGenerationText(int calorieLevel) {
  MenuGenerationStatus s;
  s.message = calorieLevel != 0 ? "Generating a " + std::to_string(calorieLevel) + "-calorie menu..."
                                : "Generating a random well-balanced menu...";
  s.pane2 = std::to_string(calorieLevel);
  return s;
}

StartupRequest StartupRequestFor(const std::vector<std::string> &args) {
  StartupRequest r;
  if (args.empty()) return r;
  const std::string &first = args.front();
  if (first.size() >= 2 && (first[0] == '-' || first[0] == '/') && (first[1] == 'e' || first[1] == 'E')) {
    r.action = StartupRequest::Action::kShellRequest;
    return r;
  }
  // The old command line was one string: a file name with blanks arrives here as several arguments.
  r.action = StartupRequest::Action::kOpenFile;
  for (const auto &a : args) {
    // "My" and "Diary.ath" become "My Diary.ath"; the test avoids a leading blank.
    if (!r.path.empty()) r.path += ' ';
    r.path += a;
  }
  return r;
}

StartupRequest StartupRequestFor(const CommandLine &cl, const CalendarDate &today) {
  StartupRequest r;
  if (cl.diaryToday || !cl.diaryDate.empty()) {
    r.action = StartupRequest::Action::kOpenDiaryDay;
    // --today wins over --date, and an unreadable date leaves a default CalendarDate with the
    // action still kOpenDiaryDay.
    r.diaryDay = cl.diaryToday ? today : CalendarDate::FromIso(cl.diaryDate).value_or(CalendarDate{});
    return r;
  }
  return StartupRequestFor(cl.windowArgs);
}

}  // namespace mw
