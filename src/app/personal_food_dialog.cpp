#include "app/personal_food_dialog.h"

#include <string>
#include <vector>

#include "data/personal_foods.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

// Names of pyramid groups 2 to 6; the combo's first two items come with the template.
constexpr unsigned kPyramidNameFirst = 901;
constexpr unsigned kPyramidNameLast = 905;

std::string AddedText(int count) {
  return FormatString(count == 1 ? kIdsAddedOne : kIdsAddedMany, {std::to_string(count)});
}

}  // namespace

CAddPersonalFoodDlg::CAddPersonalFoodDlg(const CNutrients &mealTotals, CPersonalFoodDatabase &foods,
                                         UiServices &ui)
    : CDialog(kTemplateId, ui),
      foods_(&foods),
      name_(LoadString(kIdsNamePrompt)),
      unit_(LoadString(kIdsDefaultUnit)) {
  values_ = mealTotals.values();
  On(kAdd, EventKind::kClick, [this] { OnAdd(); });
  On(kHelp, EventKind::kClick, [this] { ShowDialogHelp(); });
  On(kPyramidGroup, EventKind::kSelChange, [this] { pyramidCode_ = GetSelection(kPyramidGroup); });
}

void CAddPersonalFoodDlg::OnInitDialog() {
  std::vector<std::string> items;
  if (const ControlTemplate *t = Template().Find(kPyramidGroup)) items = t->items;
  for (unsigned id = kPyramidNameFirst; id <= kPyramidNameLast; ++id) items.emplace_back(LoadString(id));
  FillList(kPyramidGroup, items);
  added_ = 0;
  ShowFields();
}

void CAddPersonalFoodDlg::ShowFields() {
  SetText(kName, name_);
  SetText(kUnit, unit_);
  for (int i = 0; i < kNutrientCount; ++i) SetInt(kFirstValue + i, values_[static_cast<std::size_t>(i)]);
  SetSelection(kPyramidGroup, pyramidCode_);
}

void CAddPersonalFoodDlg::OnAdd() {
  // Every field is checked in the order of the form before anything is kept, so that a refused
  // field leaves the dialog's data as it was.
  std::string name, unit;
  if (!GetText(kName, kMaxNameChars, name) || !GetText(kUnit, kMaxUnitChars, unit)) return;
  std::array<std::int32_t, kNutrientCount> values{};
  for (int i = 0; i < kNutrientCount; ++i) {
    const int lo = i == 0 ? kMinWeight : 0;
    const int hi = i == 0 ? kMaxWeight : kMaxAmount;
    int v = 0;
    if (!GetIntInRange(kFirstValue + i, lo, hi, v)) return;
    values[static_cast<std::size_t>(i)] = v;
  }
  const int selected = GetSelection(kPyramidGroup);
  const int code = selected >= 0 ? selected : 0;

  const Status appended = foods_->AppendPersonalFood(BuildPersonalFoodLine(name, unit, values, code));
  if (!Succeeded(appended)) {
    // Nothing reached the file: keep what was typed so the user can shorten it or try again.
    ReportRefusedAppend(appended);
    return;
  }

  unit_ = std::move(unit);
  values_ = values;
  pyramidCode_ = code;
  ++added_;
  name_ = AddedText(added_);
  ShowFields();
}

void CAddPersonalFoodDlg::ReportRefusedAppend(const Status &why) {
  enum : unsigned { kIdsTooLong = 21501, kIdsNotAdded = 21502, kIdsDatabaseFull = 21503 };
  std::string text;
  if (why.kind == ErrorKind::kBadFormat)
    text = LoadString(kIdsTooLong);
  else if (why.kind == ErrorKind::kGeneric)
    text = LoadString(kIdsDatabaseFull);
  else
    text = why.Message();
  text.append("\n").append(LoadString(kIdsNotAdded));
  Message(text);
}

}  // namespace mw
