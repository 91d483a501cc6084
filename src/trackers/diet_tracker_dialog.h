#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/graph_model.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/dialog.h"
#include "trackers/tracker_files.h"
#include "trackers/tracker_users.h"

namespace mw {

// One recorded day: protein, carbohydrate and fat kcal and the energy, from a day's totals. Where
// the three calorie figures add up to more than the energy, one of them is brought down to it.
using DietDay = std::array<std::uint16_t, kDietWordsPerDay>;
DietDay DietDayOf(const CNutrients &dayTotals);
// The clamping step alone, on figures already taken as 16-bit values.
DietDay ClampDietDay(std::uint16_t protein, std::uint16_t carbohydrate, std::uint16_t fat,
                     std::uint16_t energy);

// The four words averaged over a user's days, truncating; all 0 without a day.
struct DietAverages {
  std::int32_t protein = 0, carbohydrate = 0, fat = 0, energy = 0;
};
DietAverages AverageDietDay(const CUserDietHistory &user);

// A share in per mille as a whole percentage: a last digit of 7, 8 or 9 rounds up, anything less
// does not.
int PercentOfPerMille(std::int32_t perMille);
struct CalorieShares {
  int protein = 0, carbohydrate = 0, fat = 0;
};
// The average shares of calories; all 0 without energy or calories.
CalorieShares AverageCalorieShares(const DietAverages &a);

// "1 day", "2 days".
std::string DayCountText(std::size_t days);

// Dialog 142: the calories of recorded days of several users, taken from day files of the working
// directory, charted by nutrient, with the average shares of each; kept in "dt.dat".
class CDietTrackerDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 142;
  enum : int {
    kGraph = 1000,
    kUsers = 1001,
    kAddFile = 1004,
    kDeleteLast = 1005,
    kClearAll = 1006,
    kDeleteUser = 1007,
    kAddUser = 1008,
    kNewName = 1010,
    kDays = 1011,
    kSave = 1012,
    kDayFiles = 1013,
    kGraphDisplay = 1014,
    kFatPanel = 1016,
    kCarbohydratePanel = 1017,
    kProteinPanel = 1018,
    kAverage = 1019,
  };
  // "GraphStyle" of the rows of control 1014: caloric percentage, calories from nutrient.
  static constexpr int kGraphStyles[2] = {2, 0};
  static constexpr int kBlue = 16711680, kRed = 255;

  CDietTrackerDlg(const CFoodDatabase &foods, UiServices &ui, TrackerPlace place = {});

  const CDietTracker &Tracker() const { return tracker_; }
  int CurrentUser() const { return current_; }
  const GraphModel *Graph() const { return graph_; }
  const TrackerFileKeeper &File() const { return file_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CUserDietHistory *Current();
  TrackerUserList<CDietTracker> Users() { return {*this, tracker_, kUsers, kNewName}; }
  void RedrawGraph();
  void RedrawPanels();
  void SetDayButtons(bool on);
  void AddFile();
  void DeleteLastEntry();
  void ClearAll();
  void AddUser();
  void DeleteUser();
  void SelectUser();
  // Saves; when the save took up another program's changes, lists the users again.
  bool Save();

  const CFoodDatabase *foods_;
  TrackerPlace place_;
  DayFileList dayFiles_;
  TrackerFileKeeper file_;
  CDietTracker tracker_;
  int current_ = -1;
  GraphModel *graph_ = nullptr;
};

}  // namespace mw
