#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/graph_model.h"
#include "platform/dialog.h"
#include "trackers/tracker_files.h"
#include "trackers/tracker_users.h"

namespace mw {

// The smallest weight the tracker takes.
inline constexpr long kMinTrackedWeight = 20;

// The leading integer of a field as the tracker reads it: blanks, an optional sign, digits up to the
// first other character ("150 lbs" is 150); no digits is 0. Empty when the digits run past what a
// long holds.
std::optional<long> LeadingInteger(std::string_view text);

// "0 entries", "1 entry", "2 entries".
std::string EntryCountText(std::size_t n);
// The title of a user's graph: "Ann's weight graph" below two entries, then "Ann's weight trend over
// 5 weeks".
std::string WeightGraphTitle(std::string_view name, std::size_t entries);

// Dialog 141: the weights of several users, one reading a week, charted; kept in "wt.dat".
class CWeightTrackerDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 141;
  enum : int {
    kPrint = 136,
    kGraph = 1000,
    kUsers = 1001,
    kGraphType = 1002,
    kWeight = 1003,
    kAddWeight = 1004,
    kDeleteLast = 1005,
    kClearAll = 1006,
    kDeleteUser = 1007,
    kAddUser = 1008,
    kNewName = 1010,
    kEntries = 1011,
    kSave = 1012,
  };
  // The quick-add menu's items: the last weight − 3 to + 3.
  static constexpr unsigned kFirstQuickAdd = 3000, kLastQuickAdd = 3006, kQuickAddSame = 3003;
  // "GraphType" of the rows of control 1002: line, bar, area.
  static constexpr int kGraphTypes[3] = {6, 3, 8};

  explicit CWeightTrackerDlg(UiServices &ui, TrackerPlace place = {});

  const CWeightTracker &Tracker() const { return tracker_; }
  int CurrentUser() const { return current_; }
  // The chart of control 1000 (null without a template).
  const GraphModel *Graph() const { return graph_; }
  const TrackerFileKeeper &File() const { return file_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CUserWeightHistory *Current();
  TrackerUserList<CWeightTracker> Users() { return {*this, tracker_, kUsers, kNewName}; }
  void RedrawGraph();
  void ApplyGrid();
  void SetWeightButtons(bool on);
  void AddWeight();
  void DeleteLastEntry();
  void ClearAll();
  void QuickAdd(const ControlEvent &ev);
  void AddUser();
  void DeleteUser();
  void SelectUser();
  // Saves; when the save took up another program's changes, lists the users again.
  bool Save();

  TrackerPlace place_;
  TrackerFileKeeper file_;
  CWeightTracker tracker_;
  int current_ = -1;
  GraphModel *graph_ = nullptr;
};

}  // namespace mw
