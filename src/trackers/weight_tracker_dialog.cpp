/*
 * The dialog edits per-user lists of weights in memory and redraws a chart from them after each
 * change. The file is read on opening and written by Save, which both the save button and OK use.
 * current_ is the index of the user being edited, with -1 for nobody, and handlers reach that user
 * through Current(). Edits end in RedrawGraph, which feeds the chart and leaves the final draw to
 * ApplyGrid. The enabled state of the buttons is kept by hand, so each path that changes the
 * number of users or weights has to update it.
 */
#include "trackers/weight_tracker_dialog.h"

#include <charconv>
#include <cstdint>

#include "controls/control_properties.h"
#include "platform/string_table.h"

namespace mw {

namespace {

// The three graph type names are read as kIdsFirstGraphType + 0 to + 2, so their ids must stay
// consecutive and in the order of kGraphTypes.
enum : unsigned {
  kIdsInvalidValue = 20222,
  kIdsAddUserFirst = 21401,
  kIdsInitialWeight = 21402,
  kIdsNameFirst = 21403,
  kIdsWeightGraph = 21404,
  kIdsWeightTrend = 21405,
  kIdsOneEntry = 21406,
  kIdsEntries = 21407,
  kIdsFirstGraphType = 21411,  // "Line", "Bar", "Area"
};

// Has to equal the bar entry of kGraphTypes, since ApplyGrid compares the chart's own property
// with it.
constexpr int kBarGraph = 3;

}  // namespace

std::optional<long> LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is stepped over whether it is plus or minus, and only minus is remembered.
  // std::from_chars does not accept a plus, so it is given the digits alone and the sign is
  // applied at the end.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // An empty field, plain words and a lone sign all end here as 0, which AddWeight then refuses as
  // below its minimum.
  if (end == i) return 0L;
  long value = 0;
  auto [p, ec] = std::from_chars(text.data() + i, text.data() + end, value);
  if (ec != std::errc()) return std::nullopt;
  return negative ? -value : value;
}

std::string EntryCountText(std::size_t n) {
  return FormatString(n == 1 ? kIdsOneEntry : kIdsEntries, {std::to_string(n)});
}

std::string WeightGraphTitle(std::string_view name, std::size_t entries) {
  if (entries < 2) return FormatString(kIdsWeightGraph, {name});
  return FormatString(kIdsWeightTrend, {name, std::to_string(entries)});
}

// The parameter is moved into place_ first and file_ is built from the member. This relies on
// place_ being declared before file_ in the class.
CWeightTrackerDlg::CWeightTrackerDlg(UiServices &ui, TrackerPlace place)
    : CDialog(kTemplateId, ui), place_(std::move(place)), file_(kWeightTrackerFileName, place_) {
  // The chart must see every assignment of the opening.
  if (CControl *graph = FindControl(kGraph)) graph_ = &AttachGraphModel(*graph);
  On(kAddWeight, EventKind::kClick, [this] { AddWeight(); });
  On(kDeleteLast, EventKind::kClick, [this] { DeleteLastEntry(); });
  On(kClearAll, EventKind::kClick, [this] { ClearAll(); });
  On(kAddUser, EventKind::kClick, [this] { AddUser(); });
  On(kDeleteUser, EventKind::kClick, [this] { DeleteUser(); });
  On(kUsers, EventKind::kSelChange, [this] { SelectUser(); });
  On(kSurfaceId, EventKind::kSurfaceClick, [this](const ControlEvent &ev) { QuickAdd(ev); });
  On(kGraphType, EventKind::kSelChange, [this] {
    const int row = GetSelection(kGraphType);
    // No selection gives a negative row, and kGraphTypes has just three elements.
    if (row < 0 || row >= 3) return;
    SetProperty(kGraph, prop::kGraphType, kGraphTypes[row]);
    ApplyGrid();
  });
  On(kPrint, EventKind::kClick, [this] {
    if (!Current()) return;
    SetProperty(kGraph, prop::kPrintStyle, 1);
    SetProperty(kGraph, prop::kDrawMode, 5);
  });
  On(kSave, EventKind::kClick, [this] { Save(); });
}

void CWeightTrackerDlg::OnInitDialog() {
  ClearList(kGraphType);
  for (unsigned i = 0; i < 3; ++i) AddItem(kGraphType, std::string(LoadString(kIdsFirstGraphType + i)));
  SetSelection(kGraphType, 0);
  // The chart's type is set along with the selected row, so the two agree from the start.
  SetProperty(kGraph, prop::kGraphType, kGraphTypes[0]);
  SetProperty(kGraph, prop::kLabels, 3);
  SetProperty(kGraph, prop::kYAxisStyle, 1);

  // Nobody is current until Fill reports that the list has users; then the first one is shown.
  current_ = -1;
  const bool loaded = file_.Open(tracker_, *this);
  if (Users().Fill(loaded)) {
    current_ = 0;
    RedrawGraph();
  }
}

void CWeightTrackerDlg::OnOK() {
  // A file that could not be written keeps the dialog open, with the changes still in it.
  if (Save()) EndDialog(IDOK);
}

// Gives null when current_ matches no user, and the callers test for that.
CUserWeightHistory *CWeightTrackerDlg::Current() {
  return Users().At(current_);
}

void CWeightTrackerDlg::RedrawGraph() {
  const CUserWeightHistory *user = Current();
  const std::size_t n = user ? user->words.size() : 0;
  CControl &graph = Control(kGraph);
  graph.SetProperty(prop::kDataReset, 1);
  // The number of points is set before the data, and each assignment to kGraphData then passes one
  // weight, oldest first. Without weights a single 0 is passed.
  graph.SetProperty(prop::kNumPoints, static_cast<int>(n));
  if (n == 0) {
    graph.SetProperty(prop::kGraphData, 0.0f);
  } else {
    for (std::uint16_t w : user->words) graph.SetProperty(prop::kGraphData, static_cast<float>(w));
  }
  SetText(kEntries, EntryCountText(n));
  graph.SetProperty(prop::kGraphTitle, user ? WeightGraphTitle(user->name, n) : std::string());
  ApplyGrid();
}

void CWeightTrackerDlg::ApplyGrid() {
  CControl &graph = Control(kGraph);
  // The type is read back from the chart, so this works after a new type as well as after new
  // data. The draw mode is assigned last, once the other properties are in place.
  graph.SetProperty(prop::kGridStyle, graph.IntProperty(prop::kGraphType) == kBarGraph ? 0 : 1);
  graph.SetProperty(prop::kDrawMode, 2);
}

void CWeightTrackerDlg::SetWeightButtons(bool on) {
  Enable(kClearAll, on);
  Enable(kDeleteLast, on);
  Enable(kPrint, on);
}

void CWeightTrackerDlg::AddWeight() {
  CUserWeightHistory *user = Current();
  if (!user) return;
  const std::optional<long> w = LeadingInteger(GetText(kWeight));
  // A weight is one word of the file, and a user holds at most as many as one count can say.
  if (!w || *w < kMinTrackedWeight || *w > 0xFFFF || user->words.size() >= kMaxTrackerWords) {
    Message(LoadString(kIdsInvalidValue));
    return;
  }
  user->words.push_back(static_cast<std::uint16_t>(*w));
  // The buttons change state only on the first weight; after that they are already on.
  if (user->words.size() == 1) SetWeightButtons(true);
  RedrawGraph();
}

void CWeightTrackerDlg::DeleteLastEntry() {
  CUserWeightHistory *user = Current();
  if (!user || user->words.empty()) return;
  user->words.pop_back();
  if (user->words.empty()) {
    // The field follows the last remaining weight: after 150 and 152, deleting 152 shows 150.
    SetText(kWeight, "");
    SetWeightButtons(false);
  } else {
    SetText(kWeight, std::to_string(user->words.back()));
  }
  RedrawGraph();
}

void CWeightTrackerDlg::ClearAll() {
  CUserWeightHistory *user = Current();
  if (!user) return;
  user->words.clear();
  SetText(kWeight, "");
  SetWeightButtons(false);
  RedrawGraph();
}

void CWeightTrackerDlg::QuickAdd(const ControlEvent &ev) {
  if (ev.button != MouseButton::kLeft) return;
  const CUserWeightHistory *user = Current();
  if (!user) {
    Message(LoadString(kIdsAddUserFirst));
    SetFocus(kNewName);
    return;
  }
  // The menu offers values around the last weight, so the first one has to be typed.
  if (user->words.empty()) {
    Message(FormatString(kIdsInitialWeight, {user->name}));
    SelectAllText(kWeight);
    SetFocus(kWeight);
    return;
  }
  // Held as a long so that adding to 65535 does not wrap; with a last weight of 150, ids 3000 to
  // 3006 read 147 to 153.
  const long last = user->words.back();
  PopupMenu menu;
  menu.at = ev.point;
  menu.align = PopupMenu::Align::kCenter;
  for (unsigned id = kFirstQuickAdd; id <= kLastQuickAdd; ++id)
    menu.items.push_back({id, std::to_string(last + static_cast<long>(id) - kQuickAddSame)});
  const unsigned chosen = Ui().TrackPopupMenu(menu);
  if (chosen < kFirstQuickAdd || chosen > kLastQuickAdd) return;
  // The choice goes through the weight field and AddWeight, so it meets the same limits as typed
  // text: 3 below a last weight of 20 is refused.
  SetText(kWeight, std::to_string(last + static_cast<long>(chosen) - kQuickAddSame));
  AddWeight();
}

void CWeightTrackerDlg::AddUser() {
  if (!Users().AddTyped(kIdsNameFirst)) return;
  // The first user switches on what needs a user at all. SelectUser then decides about printing
  // again, and turns it off for a user without weights.
  if (tracker_.size() == 1) {
    Enable(kDeleteUser);
    Enable(kAddWeight);
    Enable(kPrint);
  }
  SelectUser();
}

void CWeightTrackerDlg::DeleteUser() {
  if (!Users().RemoveSelected()) return;
  if (tracker_.empty()) {
    current_ = -1;
    // SelectUser leaves the buttons alone when nobody is selected, so they are all disabled here.
    for (int id : {kDeleteUser, kAddWeight, kPrint, kClearAll, kDeleteLast}) Enable(id, false);
  }
  SelectUser();
}

void CWeightTrackerDlg::SelectUser() {
  current_ = GetSelection(kUsers);
  const CUserWeightHistory *user = Current();
  // Any selection that matches no user is reduced to the one value for nobody.
  if (!user) current_ = -1;
  if (user) {
    SetText(kWeight, user->words.empty() ? std::string() : std::to_string(user->words.back()));
    SetWeightButtons(!user->words.empty());
  } else {
    SetText(kWeight, "");
  }
  RedrawGraph();
}

bool CWeightTrackerDlg::Save() {
  if (!file_.Save(tracker_, *this)) return false;
  // If the tracker was not altered by the save, the list and the selection still match it.
  if (!file_.TookUpChanges()) return true;
  const bool any = !tracker_.empty();
  Enable(kDeleteUser, any);
  Enable(kAddWeight, any);
  Enable(kPrint, any);
  if (!any) {
    for (int id : {kClearAll, kDeleteLast}) Enable(id, false);
  }
  // The list must be refilled before SelectUser, since an old index could now mean another user.
  Users().Fill(true);
  SelectUser();
  return true;
}

}  // namespace mw
