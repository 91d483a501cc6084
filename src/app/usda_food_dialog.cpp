/*
 * Lets the user search the food table, pick a result, choose a measure and an amount, and store
 * the outcome as a personal food. Control runs one way: a changed filter calls Search, which
 * refills the list and calls SelectResult, which fills the fields on the right and calls
 * ShowAmount. List positions carry meaning throughout, as indices into the groups, the sort
 * choices, the results and the food's measures, so the order in which a list is filled must match
 * the code that reads its selection. OnAdd recomputes everything from the controls and stores
 * nothing until each check has passed.
 */
#include "app/usda_food_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/personal_food_dialog.h"
#include "data/personal_foods.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw {
namespace {

constexpr const char *kUnknownMark = "\u2014";
constexpr int kSortChoicesBeforeNutrients = 2;  // best match, name

// An amount in thousandths of a unit as a list shows it: whole units from 100 on, else one or two
// decimals, so that small amounts still differ.
std::string ShortAmount(std::int64_t milli) {
  if (milli >= 100'000) return std::to_string((milli + 500) / 1000);
  if (milli >= 1000) return MilliText((milli + 50) / 100 * 100);
  return MilliText((milli + 5) / 10 * 10);
}

}  // namespace

CUsdaFoodDlg::CUsdaFoodDlg(CPersonalFoodDatabase &foods, UiServices &ui, const CUsdaTable *table)
    : CDialog(kTemplateId, ui), foods_(&foods), table_(table) {
  // The basis reruns the whole search too, since it changes both the query and the value beside
  // each result. Name, unit and pyramid group have no handler; OnAdd reads them as they stand.
  On(kSearch, EventKind::kEditChange, [this] { Search(); });
  On(kGroup, EventKind::kSelChange, [this] { Search(); });
  On(kSort, EventKind::kSelChange, [this] { Search(); });
  On(kBasis, EventKind::kSelChange, [this] { Search(); });
  On(kResults, EventKind::kSelChange, [this] { SelectResult(); });
  On(kMeasure, EventKind::kSelChange, [this] { ShowAmount(true); });
  On(kAmount, EventKind::kEditChange, [this] { ShowAmount(true); });
  On(kAdd, EventKind::kClick, [this] { OnAdd(); });
  On(kHelp, EventKind::kClick, [this] { ShowDialogHelp(); });
}

const UsdaFood *CUsdaFoodDlg::SelectedFood() const {
  return selected_ < 0 ? nullptr : &table_->Foods()[static_cast<std::size_t>(selected_)];
}

void CUsdaFoodDlg::OnInitDialog() {
  // A table given to the constructor takes precedence; the library is fetched just when there is
  // none.
  if (!table_) table_ = &CUsdaTable::Library();
  if (table_->Foods().empty()) Message(LoadString(kIdsUsdaNoTable));

  // Item 0 stands for all groups, so group k of UsdaGroups() sits at position k + 1, which Search
  // undoes.
  std::vector<std::string> groups{std::string(LoadString(kIdsUsdaAllGroups))};
  for (const auto &g : UsdaGroups()) groups.emplace_back(g.name);
  FillList(kGroup, groups);
  SetSelection(kGroup, 0);

  std::vector<std::string> sorts{std::string(LoadString(kIdsUsdaBestMatch)),
                                 std::string(LoadString(kIdsUsdaByName))};
  // Starts at 1 because weight, nutrient 0, is no sort choice. Nutrient n therefore lands at
  // position n + 1, after the two fixed choices.
  for (int n = 1; n < kNutrientCount; ++n)
    sorts.push_back(FormatString(kIdsUsdaHighestFirst, {NutrientName(n)}));
  FillList(kSort, sorts);
  SetSelection(kSort, 0);
  FillList(kBasis, {std::string(LoadString(kIdsUsdaPer100g)), std::string(LoadString(kIdsUsdaPerServing))});
  SetSelection(kBasis, 0);

  FillList(kPyramidGroup, PyramidCodeItems(*this, kPyramidGroup));
  SetSelection(kPyramidGroup, 0);
  added_ = 0;
  SetFocus(kSearch);
  // Comes last, because it selects a first food and SelectResult then sets the measure, name and
  // pyramid group, whose list must be filled by then.
  Search();
}

// Shows the nutrient the list is sorted by, or energy when the sort is by match or name. For
// 250,000 thousandths per 100 g and a serving of 30,000 mg the value is 250,000 * 30,000 / 100,000
// = 75,000, that is 75 units.
std::string CUsdaFoodDlg::ResultItem(const UsdaFood &food) const {
  const int n = query_.sort >= 1 ? query_.sort : static_cast<int>(kEnergy);
  std::string value = kUnknownMark;
  if (food.Known(n)) {
    const std::int64_t mg = query_.basis == UsdaSortBasis::kPerServing ? food.ServingMilligrams() : 100'000;
    value = ShortAmount(food.per100g[static_cast<std::size_t>(n)] * mg / 100'000);
    value.append(" ").append(NutrientName(n, NutrientText::kUnitAbbreviation));
  }
  return food.description + "\t" + value;
}

// Stores the query in query_ before any item is built, because ResultItem reads the sort and the
// basis from there.
void CUsdaFoodDlg::Search() {
  query_.words = GetText(kSearch);
  const int group = GetSelection(kGroup);
  query_.group =
      group >= 1 && group <= kUsdaGroupCount ? UsdaGroups()[static_cast<std::size_t>(group - 1)].code : 0;
  const int sort = GetSelection(kSort);
  // Position 2 is the first nutrient choice and gives 2 - 2 + 1 = 1.
  query_.sort = sort <= 0   ? kUsdaSortBestMatch
                : sort == 1 ? kUsdaSortName
                            : sort - kSortChoicesBeforeNutrients + 1;
  query_.basis = GetSelection(kBasis) == 1 ? UsdaSortBasis::kPerServing : UsdaSortBasis::kPer100g;
  results_ = table_->Find(query_);

  // Only the list is cut, from its end, so a position in it is still the same position in
  // results_.
  const std::size_t shown = std::min(results_.size(), kMaxShown);
  std::vector<std::string> items;
  items.reserve(shown);
  for (std::size_t i = 0; i < shown; ++i) items.push_back(ResultItem(table_->Foods()[results_[i]]));
  FillList(kResults, items);
  const std::string count = std::to_string(results_.size());
  if (results_.empty())
    SetText(kResultCount, LoadString(kIdsUsdaNoMatch));
  else if (results_.size() == 1)
    SetText(kResultCount, LoadString(kIdsUsdaOneFood));
  else if (shown < results_.size())
    SetText(kResultCount, FormatString(kIdsUsdaFoodsShown, {count, std::to_string(shown)}));
  else
    SetText(kResultCount, FormatString(kIdsUsdaFoods, {count}));
  if (!items.empty()) SetSelection(kResults, 0);
  SelectResult();
}

// Turns the list position into a table index. The case without a food is handled before the
// comparison with the previous one, so that the right side is cleared even if nothing was selected
// before.
void CUsdaFoodDlg::SelectResult() {
  const int sel = GetSelection(kResults);
  const int previous = selected_;
  selected_ = sel >= 0 && static_cast<std::size_t>(sel) < results_.size()
                  ? static_cast<int>(results_[static_cast<std::size_t>(sel)])
                  : -1;
  const UsdaFood *food = SelectedFood();
  if (!food) {
    SetText(kDescription, "");
    ClearList(kMeasure);
    ShowAmount(false);
    return;
  }
  if (selected_ == previous) return;  // the same food after a refill: keep the measure and amount
  SetText(kDescription, food->description + "\n" +
                            FormatString(kIdsUsdaFoodSource, {food->ndb, UsdaGroupName(food->group)}));
  std::vector<std::string> measures;
  for (const auto &m : food->measures)
    measures.push_back(FormatString(kIdsUsdaMeasure, {m.name, MilliText(m.milligrams)}));
  // The 100 g entry must stay last: its position equals the number of measures, which is how
  // ChosenMeasure recognises it.
  measures.emplace_back(LoadString(kIdsUsda100g));
  FillList(kMeasure, measures);
  SetSelection(kMeasure, 0);
  SetText(kAmount, "1");
  // Fitted to the same limit with which OnAdd reads the field back.
  SetText(kName, FitPersonalFoodText(food->description, CAddPersonalFoodDlg::kMaxNameChars));
  SetSelection(kPyramidGroup, UsdaPyramidCode(*food));
  ShowAmount(true);
}

// Null also when no food or no measure is selected, so a caller that takes it for 100 g has to
// rule out a missing food first.
const UsdaMeasure *CUsdaFoodDlg::ChosenMeasure() const {
  const UsdaFood *food = SelectedFood();
  const int m = GetSelection(kMeasure);
  if (!food || m < 0 || static_cast<std::size_t>(m) >= food->measures.size()) return nullptr;  // 100 g
  return &food->measures[static_cast<std::size_t>(m)];
}

std::optional<std::int64_t> CUsdaFoodDlg::AmountMilligrams() const {
  const auto amount = ParseUsdaAmount(GetText(kAmount));
  if (!amount || !SelectedFood()) return std::nullopt;
  const UsdaMeasure *measure = ChosenMeasure();
  const std::int64_t gramsMilli = measure ? measure->milligrams : 100'000;
  // The amount is in thousandths and the measure in milligrams: 1.5 of a 240 g measure is 1500 *
  // 240,000 / 1000 = 360,000 mg. Adding 500 rounds to the nearest milligram.
  return (*amount * gramsMilli + 500) / 1000;
}

void CUsdaFoodDlg::ShowAmount(bool refillUnit) {
  const UsdaFood *food = SelectedFood();
  const auto mg = AmountMilligrams();
  // Without a food the line stays empty; the complaint about the amount appears only when there is
  // a food to apply it to. The unit field is left alone in both cases.
  if (!food || !mg) {
    for (int i = 0; i < kNutrientCount; ++i) SetText(kFirstValue + i, "");
    SetText(kUnknownLine, food ? LoadString(kIdsUsdaBadAmount) : std::string_view{});
    return;
  }
  const UsdaAmountValues values = ValuesForAmount(*food, *mg);
  for (int i = 0; i < kNutrientCount; ++i) {
    const auto &v = values[static_cast<std::size_t>(i)];
    SetText(kFirstValue + i, v ? std::to_string(*v) : std::string(kUnknownMark));
  }
  const int unknown = food->UnknownCount();
  SetText(kUnknownLine, unknown == 0   ? std::string(LoadString(kIdsUsdaAllKnown))
                        : unknown == 1 ? std::string(LoadString(kIdsUsdaOneUnknown))
                                       : FormatString(kIdsUsdaUnknown, {std::to_string(unknown)}));
  // The amount can be dereferenced here because mg above exists only if the same text parsed.
  // Refilling replaces a unit the user typed, since it would no longer describe the new amount.
  if (refillUnit)
    SetText(kUnit, FitPersonalFoodText(UsdaUnitText(ChosenMeasure(), *ParseUsdaAmount(GetText(kAmount))),
                                       CAddPersonalFoodDlg::kMaxUnitChars));
}

void CUsdaFoodDlg::OnAdd() {
  const UsdaFood *food = SelectedFood();
  if (!food) {
    Message(LoadString(kIdsUsdaChooseFood));
    // Sends the user to the search field when there is no result to choose from.
    SetFocus(table_->Foods().empty() || results_.empty() ? static_cast<int>(kSearch)
                                                         : static_cast<int>(kResults));
    return;
  }
  const auto mg = AmountMilligrams();
  if (!mg) {
    Message(LoadString(kIdsUsdaBadAmount));
    FailField(kAmount);
    return;
  }
  std::string name, unit;
  if (!GetText(kName, CAddPersonalFoodDlg::kMaxNameChars, name)) return;
  // A name of blanks alone is refused; the unit has no such check.
  if (name.find_first_not_of(" \t") == std::string::npos) {
    Message(LoadString(kIdsUsdaNoName));
    FailField(kName);
    return;
  }
  if (!GetText(kUnit, CAddPersonalFoodDlg::kMaxUnitChars, unit)) return;

  // The checks of dialog 150, said in terms of the amount, which is what the user can change here.
  const UsdaAmountValues amounts = ValuesForAmount(*food, *mg);
  std::array<std::int32_t, kNutrientCount> values{};
  for (int i = 0; i < kNutrientCount; ++i) {
    const std::int64_t v = amounts[static_cast<std::size_t>(i)].value_or(0);  // unknown is stored as 0
    const bool weight = i == kWeight;
    // Weight has a lower and an upper limit, the other nutrients just an upper one. Either failure
    // leads back to the amount, from which all these values are computed.
    if (weight && (v < CAddPersonalFoodDlg::kMinWeight || v > CAddPersonalFoodDlg::kMaxWeight)) {
      Message(FormatString(kIdsUsdaBadWeight, {std::to_string(v)}));
      FailField(kAmount);
      return;
    }
    if (!weight && v > CAddPersonalFoodDlg::kMaxAmount) {
      Message(FormatString(kIdsUsdaTooMuch, {NutrientName(i), std::to_string(v),
                                             NutrientName(i, NutrientText::kUnitAbbreviation)}));
      FailField(kAmount);
      return;
    }
    // Narrowed only after the value has passed its limit.
    values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v);
  }
  const int selected = GetSelection(kPyramidGroup);
  // When nothing was appended, the count and the line that reports it stay as they were.
  if (!AppendPersonalFoodFromDialog(*this, *foods_, name, unit, values, selected >= 0 ? selected : 0)) return;
  ++added_;
  SetText(kAddedLine, PersonalFoodAddedText(added_));
}

}  // namespace mw
