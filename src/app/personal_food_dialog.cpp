/*
 * Takes one food from a form, appends it to the personal food file and leaves the form ready for
 * the next. OnAdd reads the controls into locals, hands them to AppendPersonalFoodFromDialog and
 * copies them to the members only when that returns true; ShowFields then writes the members back
 * to the controls. The append and the two text helpers are free functions that other dialogs can
 * call too.
 */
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

}  // namespace

std::string PersonalFoodAddedText(int count) {
  return FormatString(count == 1 ? kIdsAddedOne : kIdsAddedMany, {std::to_string(count)});
}

bool AppendPersonalFoodFromDialog(CControlHost &dlg, CPersonalFoodDatabase &foods, std::string_view name,
                                  std::string_view unit,
                                  const std::array<std::int32_t, kNutrientCount> &values, int pyramidCode) {
  const Status appended = foods.AppendPersonalFood(BuildPersonalFoodLine(name, unit, values, pyramidCode));
  if (Succeeded(appended)) return true;
  enum : unsigned { kIdsTooLong = 21501, kIdsNotAdded = 21502, kIdsDatabaseFull = 21503 };
  std::string text;
  // A line in bad format is reported as too long and a generic error as a full database; any other
  // kind speaks through its own message.
  if (appended.kind == ErrorKind::kBadFormat)
    text = LoadString(kIdsTooLong);
  else if (appended.kind == ErrorKind::kGeneric)
    text = LoadString(kIdsDatabaseFull);
  else
    text = appended.Message();
  text.append("\n").append(LoadString(kIdsNotAdded));
  dlg.Message(text);
  return false;
}

// The list index is the pyramid code itself, since OnAdd uses the selection unmapped. After the
// template's items at 0 and 1, string 901 lands at 2 and 905 at 6, so a changed order would change
// the codes stored.
std::vector<std::string> PyramidCodeItems(const CDialog &dlg, int comboId) {
  std::vector<std::string> items;
  if (const ControlTemplate *t = dlg.Template().Find(comboId)) items = t->items;
  for (unsigned id = kPyramidNameFirst; id <= kPyramidNameLast; ++id) items.emplace_back(LoadString(id));
  return items;
}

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
  FillList(kPyramidGroup, PyramidCodeItems(*this, kPyramidGroup));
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
    // Index 0 is the weight, from 10 to 9999; the other nutrients may be 0 and go up to 99999.
    const int lo = i == 0 ? kMinWeight : 0;
    const int hi = i == 0 ? kMaxWeight : kMaxAmount;
    int v = 0;
    if (!GetIntInRange(kFirstValue + i, lo, hi, v)) return;
    values[static_cast<std::size_t>(i)] = v;
  }
  // No selection, a negative index, is stored as code 0.
  const int selected = GetSelection(kPyramidGroup);
  const int code = selected >= 0 ? selected : 0;

  // When nothing reached the file, what was typed stays so the user can shorten it or try again.
  if (!AppendPersonalFoodFromDialog(*this, *foods_, name, unit, values, code)) return;

  // The unit can be moved only now, because the append needed its text. The typed name is not
  // kept: name_ takes the count message instead.
  unit_ = std::move(unit);
  values_ = values;
  pyramidCode_ = code;
  ++added_;
  name_ = PersonalFoodAddedText(added_);
  ShowFields();
}

}  // namespace mw
