#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/usda_foods.h"
#include "platform/dialog.h"

namespace mw {

class CPersonalFoodDatabase;

// Dialog 300: finds a food of the USDA library, shows its values for a household measure and an
// amount, and adds it to the personal food file the way dialog 150 does. It stays open for the next
// food after each "&Add".
class CUsdaFoodDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 300;
  enum : int {
    kSearch = 1101,
    kGroup = 1102,
    kSort = 1103,
    kBasis = 1104,
    kResults = 1105,
    kResultCount = 1106,
    kDescription = 1107,
    kMeasure = 1108,
    kAmount = 1109,
    kFirstValue = 1111,  // weight; energy to zinc follow in nutrient order up to 1125
    kUnknownLine = 1126,
    kName = 1130,
    kUnit = 1131,
    kPyramidGroup = 1132,
    kAdd = 1133,
    kAddedLine = 1134,
    kHelp = 1048,
  };
  // The list shows this many results at most: enough for any search a person reads through, few
  // enough that every keystroke refills it at once.
  static constexpr std::size_t kMaxShown = 500;

  // The library is read when the dialog opens, not before.
  CUsdaFoodDlg(CPersonalFoodDatabase &foods, UiServices &ui, const CUsdaTable *table = nullptr);

  // Matching foods (indices into the table) in the list's order, all of them, not only those shown.
  const std::vector<std::uint32_t> &Results() const { return results_; }
  // The food shown on the right, if any.
  const UsdaFood *SelectedFood() const;
  int AddedCount() const { return added_; }

 protected:
  void OnInitDialog() override;

 private:
  void Search();
  void SelectResult();
  void ShowAmount(bool refillUnit);
  std::optional<std::int64_t> AmountMilligrams() const;
  const UsdaMeasure *ChosenMeasure() const;
  void OnAdd();
  std::string ResultItem(const UsdaFood &food) const;

  CPersonalFoodDatabase *foods_;
  const CUsdaTable *table_;
  UsdaQuery query_;
  std::vector<std::uint32_t> results_;
  int selected_ = -1;  // index into the table
  int added_ = 0;
};

}  // namespace mw
