/*
 * Runs the dialog that records daily calories for several users and charts them. A chosen day file
 * is totalled, reduced to four 16-bit words, clamped and appended to the current user's history in
 * tracker_; the graph, average and share panels are then rebuilt from that history. Handlers that
 * change data work on the user at current_, which SelectUser takes from the user list and which is
 * -1 when there is none. Changes stay in memory until Save, and a save can itself alter the user
 * list, so the controls are then set up again.
 */
#include "trackers/diet_tracker_dialog.h"

#include "analysis/analysis_engine.h"
#include "controls/control_properties.h"
#include "data/diet_document.h"
#include "platform/string_table.h"

namespace mw {

namespace {

enum : unsigned {
  kIdsNameFirst = 21403,
  kIdsOneDay = 21408,
  kIdsDays = 21409,
  kIdsKcalPerDay = 21410,
  kIdsFirstGraphDisplay = 21414,  // "Caloric percentage", "Calories from nutrient"
  kIdsFirstLegend = 21416,        // "Pro", "Car", "Fat"
};

// One entry for each graph set, in the order protein, carbohydrate, fat. Set numbers start at 1,
// so set n takes entry n - 1.
constexpr int kSetColors[3] = {2, 0, 12};
constexpr int kAreaGraph = 8;

}  // namespace

DietDay ClampDietDay(std::uint16_t p, std::uint16_t c, std::uint16_t f, std::uint16_t e) {
  // The three figures are added as one 16-bit word, as the record holds them.
  const auto sum = static_cast<std::uint16_t>(p + c + f);
  if (sum > e) {
    // Fat or protein is cut to the energy only when it stands alone; otherwise carbohydrate takes
    // what the other two leave. With 100, 300 and 200 against an energy of 550, the sum of 600 is
    // too high and carbohydrate becomes 550 - 200 - 100 = 250.
    if (p == 0 && c == 0)
      f = e;
    else if (f == 0 && c == 0)
      p = e;
    else if (static_cast<std::uint32_t>(e) > static_cast<std::uint32_t>(f) + p)
      c = static_cast<std::uint16_t>(e - f - p);
  }
  return {p, c, f, e};
}

DietDay DietDayOf(const CNutrients &t) {
  return ClampDietDay(static_cast<std::uint16_t>(ProteinCalories(t)),
                      static_cast<std::uint16_t>(CarbohydrateCalories(t)),
                      static_cast<std::uint16_t>(FatCalories(t)), static_cast<std::uint16_t>(t[kEnergy]));
}

DietAverages AverageDietDay(const CUserDietHistory &user) {
  const std::size_t days = user.Days();
  // Returning here keeps the divisions below from dividing by zero.
  if (days == 0) return {};
  // 64-bit sums leave room for long histories; each average is again no larger than a 16-bit word,
  // so narrowing it loses nothing.
  std::int64_t sums[kDietWordsPerDay] = {};
  for (std::size_t d = 0; d < days; ++d)
    for (int w = 0; w < kDietWordsPerDay; ++w) sums[w] += user.DayWord(d, w);
  const auto n = static_cast<std::int64_t>(days);
  return {static_cast<std::int32_t>(sums[kDietProtein] / n),
          static_cast<std::int32_t>(sums[kDietCarbohydrate] / n),
          static_cast<std::int32_t>(sums[kDietFat] / n), static_cast<std::int32_t>(sums[kDietEnergy] / n)};
}

int PercentOfPerMille(std::int32_t m) {
  return m / 10 + (m % 10 >= 7 ? 1 : 0);
}

CalorieShares AverageCalorieShares(const DietAverages &a) {
  const std::int32_t s = a.protein + a.carbohydrate + a.fat;
  // The shares are parts of the three figures' own sum, not of the energy, which is only tested
  // for zero. Averages of 100, 250 and 150 add up to 500 and give 200, 500 and 300 per mille, so
  // 20, 50 and 30 percent. Rounding can miss 100 in total: three equal figures give 333 each,
  // shown as 33.
  if (a.energy == 0 || s <= 0) return {};
  auto share = [s](std::int32_t part) { return PercentOfPerMille(part * 1000 / s); };
  return {share(a.protein), share(a.carbohydrate), share(a.fat)};
}

std::string DayCountText(std::size_t days) {
  return FormatString(days == 1 ? kIdsOneDay : kIdsDays, {std::to_string(days)});
}

// The file keeper is built from the member place_, since the parameter has been moved from by
// then. That relies on place_ being declared before file_ in the class.
CDietTrackerDlg::CDietTrackerDlg(const CFoodDatabase &foods, UiServices &ui, TrackerPlace place)
    : CDialog(kTemplateId, ui),
      foods_(&foods),
      place_(std::move(place)),
      file_(kDietTrackerFileName, place_) {
  if (CControl *graph = FindControl(kGraph)) graph_ = &AttachGraphModel(*graph);
  On(kAddFile, EventKind::kClick, [this] { AddFile(); });
  On(kDeleteLast, EventKind::kClick, [this] { DeleteLastEntry(); });
  On(kClearAll, EventKind::kClick, [this] { ClearAll(); });
  On(kAddUser, EventKind::kClick, [this] { AddUser(); });
  On(kDeleteUser, EventKind::kClick, [this] { DeleteUser(); });
  On(kUsers, EventKind::kSelChange, [this] { SelectUser(); });
  On(kGraphDisplay, EventKind::kSelChange, [this] {
    const int row = GetSelection(kGraphDisplay);
    // The two rows match the two entries of kGraphStyles; no selection or another row must not
    // index it.
    if (row < 0 || row >= 2) return;
    SetProperty(kGraph, prop::kGraphStyle, kGraphStyles[row]);
    SetProperty(kGraph, prop::kDrawMode, 2);
  });
  On(kSave, EventKind::kClick, [this] { Save(); });
}

void CDietTrackerDlg::OnInitDialog() {
  CControl &graph = Control(kGraph);
  // ThisSet names the set that the following ColorData applies to, so it has to be written first.
  for (int set = 1; set <= 3; ++set) {
    graph.SetProperty(prop::kThisSet, set);
    graph.SetProperty(prop::kColorData, kSetColors[set - 1]);
  }
  for (unsigned i = 0; i < 3; ++i) graph.SetProperty(prop::kLegendText, LoadString(kIdsFirstLegend + i));
  graph.SetProperty(prop::kGridStyle, 1);

  ClearList(kGraphDisplay);
  for (unsigned i = 0; i < 2; ++i) AddItem(kGraphDisplay, std::string(LoadString(kIdsFirstGraphDisplay + i)));
  SetSelection(kGraphDisplay, 0);

  ClearList(kDayFiles);
  dayFiles_ = DayFileList(place_, Ui());
  for (const std::string &text : dayFiles_.Texts()) AddItem(kDayFiles, text);
  if (ItemCount(kDayFiles) > 0)
    SetSelection(kDayFiles, 0);
  else
    Enable(kAddFile, false);

  graph.SetProperty(prop::kGraphType, kAreaGraph);
  graph.SetProperty(prop::kGraphStyle, kGraphStyles[0]);
  graph.SetProperty(prop::kLabels, 3);
  graph.SetProperty(prop::kYAxisStyle, 1);

  // No user is current until the list has been filled; if Fill reports false, the graph and panels
  // are not drawn here.
  current_ = -1;
  const bool loaded = file_.Open(tracker_, *this);
  if (Users().Fill(loaded)) {
    current_ = 0;
    RedrawGraph();
    RedrawPanels();
  }
}

void CDietTrackerDlg::OnOK() {
  // A file that could not be written keeps the dialog open, with the changes still in it.
  if (Save()) EndDialog(IDOK);
}

// Gives null when there is no current user, which callers test before using the result. Fetch it
// anew after users are added, removed or reloaded.
CUserDietHistory *CDietTrackerDlg::Current() {
  return Users().At(current_);
}

void CDietTrackerDlg::RedrawGraph() {
  const CUserDietHistory *user = Current();
  const std::size_t days = user ? user->Days() : 0;
  CControl &graph = Control(kGraph);
  graph.SetProperty(prop::kDataReset, 1);
  graph.SetProperty(prop::kNumPoints, static_cast<int>(days));
  graph.SetProperty(prop::kNumSets, 3);
  if (days > 0) {
    for (std::size_t d = 0; d < days; ++d) {
      // ThisSet and ThisPoint address the value that GraphData then writes. Points count from 1
      // and days from 0, and set - 1 is the word's place in the day record, so the fourth word,
      // the energy, is not charted.
      for (int set = 1; set <= 3; ++set) {
        graph.SetProperty(prop::kThisSet, set);
        graph.SetProperty(prop::kThisPoint, static_cast<int>(d + 1));
        graph.SetProperty(prop::kGraphData, static_cast<float>(user->DayWord(d, set - 1)));
      }
    }
  } else {
    // With no days, a single zero for each set takes the place of the old curve.
    for (int set = 1; set <= 3; ++set) {
      graph.SetProperty(prop::kThisSet, set);
      graph.SetProperty(prop::kGraphData, 0.0f);
    }
  }
  SetText(kDays, DayCountText(days));
}

void CDietTrackerDlg::RedrawPanels() {
  // RedrawGraph leaves DrawMode alone, so where both are called this one comes second, after the
  // new data is in place.
  SetProperty(kGraph, prop::kDrawMode, 2);
  const CUserDietHistory *user = Current();
  const DietAverages averages = user ? AverageDietDay(*user) : DietAverages{};
  const CalorieShares shares = AverageCalorieShares(averages);
  SetProperty(kFatPanel, prop::kForeColor, kBlue);
  SetProperty(kFatPanel, prop::kFloodPercent, shares.fat);
  SetProperty(kCarbohydratePanel, prop::kForeColor, kRed);
  SetProperty(kCarbohydratePanel, prop::kFloodPercent, shares.carbohydrate);
  SetProperty(kProteinPanel, prop::kForeColor, kBlue);
  SetProperty(kProteinPanel, prop::kFloodPercent, shares.protein);
  SetText(kAverage, FormatString(kIdsKcalPerDay, {std::to_string(averages.energy)}));
}

void CDietTrackerDlg::SetDayButtons(bool on) {
  Enable(kClearAll, on);
  Enable(kDeleteLast, on);
}

void CDietTrackerDlg::AddFile() {
  CUserDietHistory *user = Current();
  if (!user) return;
  const int row = GetSelection(kDayFiles);
  // A user holds at most as many words as one count can say.
  if (row >= 0 && user->words.size() + kDietWordsPerDay <= kMaxTrackerWords) {
    const std::string path = place_.PathOf(dayFiles_.NameOf(ItemText(kDayFiles, row)));
    const DietDay day = DietDayOf(LoadDayTotals(path, *foods_, place_.Files()));
    // The four words go in together, in the order protein, carbohydrate, fat, energy; readers find
    // a day by its position, so a partial record would shift all later ones.
    user->words.insert(user->words.end(), day.begin(), day.end());
    // One day now means there were none before, the only case in which the buttons need turning
    // on.
    if (user->Days() == 1) SetDayButtons(true);
    RedrawGraph();
  }
  RedrawPanels();
}

void CDietTrackerDlg::DeleteLastEntry() {
  CUserDietHistory *user = Current();
  if (!user || user->Days() == 0) return;
  // Drops the last day's four words; the check for zero days above keeps the size from wrapping
  // below zero.
  user->words.resize(user->words.size() - kDietWordsPerDay);
  if (user->Days() == 0) SetDayButtons(false);
  RedrawGraph();
  RedrawPanels();
}

void CDietTrackerDlg::ClearAll() {
  CUserDietHistory *user = Current();
  if (!user) return;
  user->words.clear();
  SetDayButtons(false);
  RedrawGraph();
  RedrawPanels();
}

void CDietTrackerDlg::AddUser() {
  if (!Users().AddTyped(kIdsNameFirst)) return;
  // Only the first user changes what is possible; with more users these buttons have been set
  // already.
  if (tracker_.size() == 1) {
    Enable(kDeleteUser);
    // Without a day file there is nothing to add.
    if (ItemCount(kDayFiles) > 0) Enable(kAddFile);
  }
  SelectUser();
}

void CDietTrackerDlg::DeleteUser() {
  if (!Users().RemoveSelected()) return;
  if (tracker_.empty()) {
    current_ = -1;
    // SelectUser does not touch the day buttons when there is no user, so they are turned off
    // here.
    for (int id : {kDeleteUser, kAddFile, kClearAll, kDeleteLast}) Enable(id, false);
  }
  SelectUser();
}

void CDietTrackerDlg::SelectUser() {
  current_ = GetSelection(kUsers);
  const CUserDietHistory *user = Current();
  // A selection that leads to no user is stored as -1, so CurrentUser() does not report a stale
  // row.
  if (!user) current_ = -1;
  // Without a user the chart and panels go blank rather than keep a deleted user's figures.
  RedrawGraph();
  RedrawPanels();
  if (user) SetDayButtons(user->Days() > 0);
}

bool CDietTrackerDlg::Save() {
  if (!file_.Save(tracker_, *this)) return false;
  // When nothing was taken up, the list and selection still match tracker_ and can stay as they
  // are.
  if (!file_.TookUpChanges()) return true;
  const bool any = !tracker_.empty();
  Enable(kDeleteUser, any);
  Enable(kAddFile, any && ItemCount(kDayFiles) > 0);
  if (!any) {
    for (int id : {kClearAll, kDeleteLast}) Enable(id, false);
  }
  // The list is refilled before SelectUser reads its selection, so that current_ refers to the
  // users as they now stand in tracker_.
  Users().Fill(true);
  SelectUser();
  return true;
}

}  // namespace mw
