// The view's side of the menu generator: the day it fills and the pyramid picture afterwards.
#include "analysis/pyramid_analysis.h"
#include "app/command_ids.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "menugen/menu_generator.h"
#include "settings/settings_values.h"

namespace mw {

void CAthView::GenerateMenu() {
  if (!doc_) return;
  // Foods go in as the user's add-food command puts them, so lists, totals and panel follow.
  class ViewTarget : public CMenuTarget {
   public:
    explicit ViewTarget(CAthView &v) : v_(v) {}
    void GenerationStarted(int) override {
      if (v_.services_.sendToFrame) v_.services_.sendToFrame(cmd::kMenuGenerationStatus);
      v_.SetFocus(kMealChooser);
    }
    void ClearAllMeals() override { v_.ClearAllMeals(); }
    void SelectMeal(int meal) override {
      v_.SetSelection(kMealChooser, meal);
      v_.FillMealList();
    }
    void AddFood(FoodId id, std::uint16_t grams) override { v_.AddFood(id, grams); }
    int CurrentMeal() const override { return v_.currentMeal_; }
    const CNutrients &DayTotal() const override { return v_.analysis_.DayTotal(); }
    const CNutrients &MealTotal(int meal) const override { return v_.analysis_.MealTotal(meal); }
    const CDay &Day() const override { return *v_.doc_; }

   private:
    CAthView &v_;
  };
  ViewTarget target(*this);
  CMenuGenerator(Foods(), state_->random).Generate(target, Values().MenuCalorieLevel());
  DrawPyramidPicture();
}

void CAthView::DrawPyramidPicture() {
  if (!doc_) return;
  OnViewDC(PanelLayout().ColumnRect(kFoodColumn), [this](CanvasDC &dc) {
    mw::DrawPyramidPicture(dc, PanelLayout(), DayServings(*doc_, Foods()), analysis_.DayTotal()[kTotalFat]);
  });
}

}  // namespace mw
