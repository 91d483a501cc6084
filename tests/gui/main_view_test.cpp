// The main view in a real MDI child: its widgets at the model's rectangles, a day built with the mouse,
// the analysis panel painted, and the keyboard moving through the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/program_state.h"
#include "data/food_attributes.h"
#include "gui/qpainter_dc.h"
#include "gui/view_widget.h"
#include "gui_support.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw::gui {
namespace {

using ViewWidgetTest = test::DayViewTest;

TEST_F(ViewWidgetTest, WidgetsStandAtTheModelsRectangles) {
  const ViewLayout &layout = view_->Model().Layout();
  // The layout must have been worked out for the view's real size; otherwise the rectangles
  // compared below would belong to another window size.
  EXPECT_EQ(layout.metrics.clientWidth, view_->width());
  EXPECT_EQ(layout.metrics.clientHeight, view_->height());
  for (int id : {CAthView::kMealList, CAthView::kFoodList, CAthView::kEatButton, CAthView::kAmountField})
    EXPECT_EQ(FromQRect(view_->ControlWidget(id)->geometry()), layout.ControlRect(id)) << id;
  // Ties the constant to the number in the widget's name, which other tests use to find controls.
  EXPECT_EQ(view_->ControlWidget(CAthView::kFoodList)->objectName(), "ctl_5");
  // A new day shows food groups and holds no food, so neither the search field nor the fat
  // indicator is visible.
  EXPECT_FALSE(view_->ControlWidget(CAthView::kSearchField)->isVisible());
  EXPECT_FALSE(view_->ControlWidget(CAthView::kFatIndicator)->isVisible());
  auto *normal = Widget<QToolButton>(CAthView::kNormalOrderButton);
  EXPECT_EQ(normal->iconSize(), QSize(29, 23));
  EXPECT_EQ(Widget<QComboBox>(CAthView::kMealChooser)->currentText(), "BREAKFAST");
  EXPECT_EQ(Widget<QListWidget>(CAthView::kFoodList)->item(0)->text(), "0;Milk [1 cup]");
}

TEST_F(ViewWidgetTest, DoubleClickingMilkAddsItToBreakfast) {
  auto *foods = Widget<QListWidget>(CAthView::kFoodList);
  ASSERT_GT(foods->count(), 0);
  const QRect item = foods->visualItemRect(foods->item(0));
  // Taken before anything is eaten, for the pixel comparison further down.
  const QImage before = view_->grab().toImage();
  // Drops the commands sent while the view was being set up, so the search below sees only those
  // that the double click caused.
  frameCommands_.clear();

  QTest::mouseClick(foods->viewport(), Qt::LeftButton, {}, item.center());
  QTest::mouseDClick(foods->viewport(), Qt::LeftButton, {}, item.center());
  QApplication::processEvents();

  // One entry although the mouse was used twice: the plain click selects, and only the double
  // click adds.
  ASSERT_EQ(doc_.Meal(kBreakfast).size(), 1u);
  EXPECT_EQ(doc_.Meal(kBreakfast)[0], CFood(0, 244));
  auto *meals = Widget<QListWidget>(CAthView::kMealList);
  ASSERT_EQ(meals->count(), 1);
  EXPECT_EQ(meals->currentRow(), 0);
  EXPECT_EQ(Widget<QLineEdit>(CAthView::kAmountField)->text(), "244g");
  EXPECT_TRUE(view_->ControlWidget(CAthView::kFatIndicator)->isVisible());
  // Looks for the command anywhere in the record, so others may be sent before or after it.
  EXPECT_NE(std::find(frameCommands_.begin(), frameCommands_.end(), 32939u), frameCommands_.end());

  // The panel says so: 244 g eaten, 149 kcal, and the Day column's pixels changed.
  RecordingDC texts;
  // Paints the panel again into a recorder that keeps its texts, since the words cannot be read
  // back from an image.
  view_->Model().OnPaint(texts);
  EXPECT_NE(texts.FindText("244"), nullptr);
  EXPECT_NE(texts.FindText("149"), nullptr);
  const QImage after = view_->grab().toImage();
  // Limits the comparison to a single cell of the Day column, so a change elsewhere, such as the
  // new row in the meal list, cannot pass for a repainted panel.
  const Rect day = view_->Model().PanelLayout().ValueCell(1, kDayColumn);
  // Both loops end at the first pixel that differs. Right and bottom lie just outside the cell and
  // are not compared.
  bool changed = false;
  for (int y = day.top; y < day.bottom && !changed; ++y)
    for (int x = day.left; x < day.right && !changed; ++x) changed = before.pixel(x, y) != after.pixel(x, y);
  EXPECT_TRUE(changed);

  // Does nothing in an ordinary run; the variable holds the path of the picture to save.
  if (qEnvironmentVariableIsSet("MEALWRIGHT_VIEW_SHOT")) {
    // A fuller day, for a person to look at.
    for (FoodId id : {8, 360, 584}) view_->Model().AddFood(id, 0);
    // The foods were added to the model directly, so the widgets have to be brought up to date
    // before the picture is taken.
    view_->Refresh();
    view_->repaint();
    area_->grab().save(qEnvironmentVariable("MEALWRIGHT_VIEW_SHOT"));
  }
}

TEST_F(ViewWidgetTest, TabMovesThroughTheControlsInCreationOrder) {
  area_->activateWindow();
  // Keyboard focus is given only within an active window, so the Tab keys would lead nowhere
  // without this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(area_.get()));
  view_->ControlWidget(CAthView::kMealChooser)->setFocus();
  QApplication::processEvents();
  QStringList order;
  // Eight controls take part, and the ninth round shows that Tab comes back to the first.
  for (int i = 0; i < 9; ++i) {
    // Noted before the key is pressed, so the list begins with the meal chooser itself.
    QWidget *f = QApplication::focusWidget();
    // A lost focus is entered as "none", which shows up in the comparison instead of crashing the
    // loop.
    order << (f ? f->objectName() : QStringLiteral("none"));
    QTest::keyClick(f ? f : area_.get(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // Creation order is not the order of the ids: 57 comes before 56, and 110 before 58.
  EXPECT_EQ(order.join(' ').toStdString(), "ctl_2 ctl_3 ctl_4 ctl_5 ctl_57 ctl_56 ctl_110 ctl_58 ctl_2");
}

TEST_F(ViewWidgetTest, QuickAmountFromARightClickOnTheView) {
  // Set both in the stored settings and in the values already loaded, so the two agree whichever
  // is consulted.
  WriteSettingInt(state_.settings, "Mouse Option", "Right", 3);
  state_.values.SetMouseButtonOption(SettingsValues::kRightButton, 3);
  // Eats the selected food so that there is an entry whose amount can be changed.
  QTest::mouseClick(Widget<QPushButton>(CAthView::kEatButton), Qt::LeftButton);
  ASSERT_EQ(doc_.Meal(kBreakfast).size(), 1u);
  // The popup is a real menu: choose "50 g" from it once it is open.
  QTimer::singleShot(0, [] {
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Three steps down from no selection reach the third entry of the menu.
    for (int i = 0; i < 3; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  // Returns only after the menu has closed, which is why the script above had to be queued first.
  QTest::mouseClick(view_, Qt::RightButton, {}, QPoint(view_->width() / 2, 12));
  QApplication::processEvents();
  // The same entry now holds 50, and the amount field must follow it.
  EXPECT_EQ(doc_.Meal(kBreakfast)[0].amount, 50);
  EXPECT_EQ(Widget<QLineEdit>(CAthView::kAmountField)->text(), "50g");
}

}  // namespace
}  // namespace mw::gui
