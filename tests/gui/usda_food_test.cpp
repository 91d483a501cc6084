// The USDA food library in the real host: find milk, pick a cup, add it, and eat it in a day's meal.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/command_ids.h"
#include "app/usda_food_dialog.h"
#include "gui/dialog_host.h"
#include "gui_support.h"

namespace mw::gui {
namespace {

using Dlg = CUsdaFoodDlg;

class UsdaFoodWidgetTest : public test::DayViewTest {};

TEST_F(UsdaFoodWidgetTest, FindMilkPickACupAddItAndEatIt) {
  ASSERT_TRUE(Succeeded(state_.personalFoods.Open(QDir(dir_.path()).filePath("userfood.txt").toStdString())));
  QtUiServices host(area_.get());
  CUsdaFoodDlg dlg(state_.personalFoods, host);
  test::RunDialog(host, dlg, [](QWidget &d) {
    EXPECT_EQ(d.windowTitle(), "Add Food from USDA Table");
    auto &search = test::Find<QLineEdit>(d, Dlg::kSearch);
    QTRY_VERIFY_WITH_TIMEOUT(search.hasFocus(), 2000);
    QTest::keyClicks(&search, "milk");
    auto &results = test::Find<QListWidget>(d, Dlg::kResults);
    QTRY_COMPARE_WITH_TIMEOUT(results.currentRow(), 0, 2000);
    EXPECT_EQ(results.item(0)->text(), "Milk, whole, 3.25% milkfat, with added vitamin D\t61 kcal");

    auto &measure = test::Find<QComboBox>(d, Dlg::kMeasure);
    const int cup = measure.findText("1 cup (244 g)");
    ASSERT_GE(cup, 0);
    measure.setCurrentIndex(cup);
    emit measure.activated(cup);
    EXPECT_EQ(test::Label(d, Dlg::kFirstValue + 1), "149");
    EXPECT_EQ(test::Find<QLineEdit>(d, Dlg::kUnit).text(), "1 cup");
    test::Press(d, Dlg::kAdd);
    QTRY_COMPARE_WITH_TIMEOUT(test::Label(d, Dlg::kAddedLine), QString("You have added 1 food entry."), 2000);
    test::Press(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.AddedCount(), 1);

  // The new food is a personal food: "I Eat" puts it in the meal with the values of a cup.
  ASSERT_TRUE(view_->SendCommand(cmd::kShowPersonalFoods));
  QApplication::processEvents();
  auto *foods = Widget<QListWidget>(CAthView::kFoodList);
  ASSERT_EQ(foods->count(), 1);
  EXPECT_EQ(foods->item(0)->text(), "643;Milk, whole, 3.25% milkfat, with added vitamin D [1 cup]");
  QTest::mouseClick(Widget<QPushButton>(CAthView::kEatButton), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(doc_.Meal(kBreakfast).size(), 1u);
  EXPECT_EQ(doc_.Meal(kBreakfast)[0].id, kFirstPersonalFoodId);
  EXPECT_EQ(view_->Model().Analysis().DayTotal()[kEnergy], 149);
  EXPECT_EQ(view_->Model().Analysis().DayTotal()[kProtein], 8);
}

}  // namespace
}  // namespace mw::gui
