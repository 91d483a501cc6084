#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/nutrients.h"
#include "platform/dialog.h"

namespace mw {

class CPersonalFoodDatabase;

// The append of "&Add", shared by the dialogs that write personal foods: builds the line, appends it,
// and says why when the file refuses it (nothing is written then). True when the food was added.
bool AppendPersonalFoodFromDialog(CControlHost &dlg, CPersonalFoodDatabase &foods, std::string_view name,
                                  std::string_view unit,
                                  const std::array<std::int32_t, kNutrientCount> &values, int pyramidCode);
// "You have added 2 food entries."
std::string PersonalFoodAddedText(int count);
// The seven pyramid codes of a food group combo: the template's first two items ("0 - Don't know",
// "1 - Sweets"), then the names of pyramid groups 2 to 6.
std::vector<std::string> PyramidCodeItems(const CDialog &dlg, int comboId);

// Dialog 150: adds foods and recipes to the personal food file. It opens with the totals of the
// current meal, so that a meal can be kept as a recipe, and stays open for the next food after each
// "&Add".
class CAddPersonalFoodDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 150;
  enum : int {
    kFirstValue = 1001,  // weight; energy to zinc follow in nutrient order up to 1015
    kLastValue = 1015,
    kName = 1030,
    kUnit = 1031,
    kPyramidGroup = 1032,
    kAdd = 1033,
    kHelp = 1048,
  };
  static constexpr std::size_t kMaxNameChars = 80;
  static constexpr std::size_t kMaxUnitChars = 20;
  static constexpr int kMinWeight = 10;
  static constexpr int kMaxWeight = 9999;
  static constexpr int kMaxAmount = 99999;
  static constexpr int kDefaultPyramidCode = 6;

  CAddPersonalFoodDlg(const CNutrients &mealTotals, CPersonalFoodDatabase &foods, UiServices &ui);

  // The dialog's fields as last taken from or shown in the controls.
  const std::string &Name() const { return name_; }
  const std::string &Unit() const { return unit_; }
  const std::array<std::int32_t, kNutrientCount> &Values() const { return values_; }
  int PyramidCode() const { return pyramidCode_; }
  // Foods added since the dialog opened.
  int AddedCount() const { return added_; }

 protected:
  void OnInitDialog() override;

 private:
  void OnAdd();
  void ShowFields();

  CPersonalFoodDatabase *foods_;
  std::string name_;
  std::string unit_;
  std::array<std::int32_t, kNutrientCount> values_{};
  int pyramidCode_ = kDefaultPyramidCode;
  int added_ = 0;
};

}  // namespace mw
