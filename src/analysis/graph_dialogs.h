#pragma once

#include <array>
#include <string>
#include <string_view>

#include "controls/graph_model.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "string_ids.h"

namespace mw {

class CSettingsStore;

// Dialog 118: how much each of the six meals of the active day gives of one nutrient the user picks.
// OK remembers the nutrient for the next time.
class CNutrientGraphDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 118;
  enum : int { kGraph = 181, kNutrient = 182, kPrint = 222 };

  CNutrientGraphDlg(const std::array<CNutrients, kMealCount> &mealTotals, CSettingsStore &store,
                    UiServices &ui);

  int Nutrient() const { return nutrient_; }
  const GraphModel *Graph() const { return graph_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::string Title() const;
  void ChartData();

  std::array<CNutrients, kMealCount> meals_;
  CSettingsStore *store_;
  GraphModel *graph_ = nullptr;
  int nutrient_ = kEnergy;
};

// What dialog 120 charts and what it calls it.
struct CaloricGraphSubject {
  CNutrients values;
  std::string subject;  // follows "Nutrients from " in the left graph's title

  static CaloricGraphSubject Day(const CNutrients &dayTotal);
  static CaloricGraphSubject FoodItem(const CNutrients &entry);
  // A day file named in a plan: its totals, zeros when it cannot be read; the subject is the name.
  static CaloricGraphSubject DayFile(const std::string &name, const std::string &path,
                                     const CFoodDatabase &foods, FileSystem &fs = RealFileSystem());
};

// Dialog 120: a pop-up without caption showing the grams of protein, carbohydrate and fat (left) next
// to the shares of calories they give (right). Any key, a left click on it, or a click on either graph
// closes it.
class CCaloricGraphDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 120;
  enum : int { kGramsGraph = 183, kPercentGraph = 184 };

  CCaloricGraphDlg(CaloricGraphSubject subject, UiServices &ui);

  const CaloricGraphSubject &Subject() const { return subject_; }
  const GraphModel *GramsGraph() const { return grams_; }
  const GraphModel *PercentGraph() const { return percent_; }

 protected:
  void OnInitDialog() override;
  bool OnKeyDown(int key) override;

 private:
  CaloricGraphSubject subject_;
  GraphModel *grams_ = nullptr;
  GraphModel *percent_ = nullptr;
};

}  // namespace mw
