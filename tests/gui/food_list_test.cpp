// The food list commands in a real view: searching by typing into the search field and pressing the
// search buttons, and the sort buttons showing which sort the list holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/command_ids.h"
#include "app/program_state.h"
#include "gui/view_widget.h"
#include "gui_support.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw::gui {
namespace {

// Adds to the day view fixture a way to read the food list as a whole and a way to enter a search
// as a person would.
class FoodListWidgetTest : public test::DayViewTest {
 protected:
  // Reads the widget's rows from top to bottom, so comparisons cover the order as well as the
  // contents.
  QStringList FoodItems() {
    QStringList items;
    auto *list = Widget<QListWidget>(CAthView::kFoodList);
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }

  // Selects the old text first, so that typing replaces it whatever state the last search left the
  // field in. Real key events are used because the model must learn of the text from the widget.
  void TypeSearch(const QString &text) {
    auto *field = Widget<QLineEdit>(CAthView::kSearchField);
    field->selectAll();
    QTest::keyClicks(field, text);
    QApplication::processEvents();
  }
};

TEST_F(FoodListWidgetTest, SearchByTypingIntoTheSearchField) {
  // The command swaps the controls: the group chooser and the sort button give way to the search
  // field and its buttons.
  ASSERT_TRUE(view_->SendCommand(cmd::kSearchByName));
  QApplication::processEvents();
  auto *field = Widget<QLineEdit>(CAthView::kSearchField);
  EXPECT_TRUE(field->isVisible());
  EXPECT_FALSE(view_->ControlWidget(CAthView::kGroupChooser)->isVisible());
  EXPECT_FALSE(view_->ControlWidget(CAthView::kNormalOrderButton)->isVisible());
  EXPECT_TRUE(view_->ControlWidget(CAthView::kGlobalSearchButton)->isVisible());
  EXPECT_EQ(field->text(), "Enter text to be searched");
  EXPECT_EQ(field->selectedText(), field->text());

  // Typing replaces the prompt, as its text is selected.
  QTest::keyClicks(field, "Yogurt, FROZEN");
  QApplication::processEvents();
  // Checked in the model before the search button is pressed, so a failure here points to the
  // typing and not to the search.
  EXPECT_EQ(view_->Model().GetText(CAthView::kSearchField), "Yogurt, FROZEN");
  QTest::mouseClick(Widget<QToolButton>(CAthView::kGlobalSearchButton), Qt::LeftButton);
  QApplication::processEvents();
  // Capitals make no difference: "FROZEN" finds "frozen".
  EXPECT_EQ(FoodItems(),
            (QStringList{"5;Yogurt, frozen, vanilla [1/2 cup]", "6;Yogurt, frozen, chocolate [1/2 cup]"}));
  EXPECT_EQ(Widget<QListWidget>(CAthView::kFoodList)->currentRow(), 0);
  // The text stays in the field and is selected, ready to be typed over.
  EXPECT_EQ(field->selectedText(), "Yogurt, FROZEN");

  // Within the list: everything but chocolate.
  TypeSearch("!chocolate");
  // Searches only the two foods found before. The exclamation mark turns the match round, so
  // chocolate goes and vanilla stays.
  QTest::mouseClick(Widget<QToolButton>(CAthView::kLocalSearchButton), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(FoodItems(), (QStringList{"5;Yogurt, frozen, vanilla [1/2 cup]"}));

  // Nothing found says so and leaves the list empty.
  TypeSearch("no such food");
  QTest::mouseClick(Widget<QToolButton>(CAthView::kGlobalSearchButton), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(FoodItems().isEmpty());
  // Exactly one message in the whole test so far, so the two successful searches must have passed
  // without one.
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"No entry found!"}));

  // Going back to the groups fills the list again after the empty result. The field is hidden, not
  // destroyed, so the pointer to it still works.
  ASSERT_TRUE(view_->SendCommand(cmd::kShowFoodGroups));
  QApplication::processEvents();
  EXPECT_FALSE(field->isVisible());
  EXPECT_TRUE(view_->ControlWidget(CAthView::kGroupChooser)->isVisible());
  EXPECT_EQ(FoodItems().front(), "0;Milk [1 cup]");
}

TEST_F(FoodListWidgetTest, SortButtonShowsItsActiveImageUntilTheListIsFilledAgain) {
  auto *descending = Widget<QToolButton>(CAthView::kSortDescendingButton);
  // Icons are compared as rendered images, and the plain one has to be taken before the first
  // sort.
  const QImage normal = descending->icon().pixmap(descending->iconSize()).toImage();
  // The popup is a real menu: a title, "(per 100g of food)", then "Energy".
  QStringList offered;
  // Queued before the click, which does not return while the menu is open; the timer then fires in
  // the menu's own event loop.
  QTimer::singleShot(0, [&offered] {
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction *a : popup->actions()) offered << a->text();
    // The first Down lands on the first entry, so three of them reach index 2, "Energy".
    for (int i = 0; i < 3; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  QTest::mouseClick(descending, Qt::LeftButton);
  QApplication::processEvents();
  // Stops the test here if the menu script did not run, as the list would then be empty and the
  // indexing below invalid.
  ASSERT_EQ(offered.size(), 16);
  EXPECT_EQ(offered[0], "Sort DESCENDING:");
  EXPECT_EQ(offered[2], "Energy");
  const QStringList sorted = FoodItems();
  ASSERT_FALSE(sorted.isEmpty());
  EXPECT_EQ(sorted.front(), QString::fromStdString(state_.foods.FoodName(10)));  // heavy cream
  EXPECT_NE(descending->icon().pixmap(descending->iconSize()).toImage(), normal);

  auto *groups = Widget<QComboBox>(CAthView::kGroupChooser);
  // Chooses the group in the model and not in the widget, so Refresh has to carry the choice to
  // the combo box as well as fill the list.
  view_->Model().SelectItem(CAthView::kGroupChooser, 1);
  view_->Refresh();
  EXPECT_EQ(groups->currentIndex(), 1);
  // The refilled list is no longer sorted by energy, so the button must show its plain image
  // again.
  EXPECT_EQ(descending->icon().pixmap(descending->iconSize()).toImage(), normal);
}

}  // namespace
}  // namespace mw::gui
