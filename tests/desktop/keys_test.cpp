// The meal accelerators typed on the X server's keyboard while an edit field of the day has the
// focus: the frame's table wins over the field's own copy and paste.
#include <QLineEdit>

#include "app/program_state.h"
#include "desktop_fixture.h"
#include "gui/doc_window.h"
#include "gui/view_widget.h"

namespace mw::desktop {
namespace {

class KeysTest : public DesktopTest {};

TEST_F(KeysTest, MealAcceleratorsWinInEachEditField) {
  WriteProfile();
  Start({WriteDayWithMilk()});
  gui::CDocWindow *doc = Frame().ActiveDocument();
  ASSERT_NE(doc, nullptr);
  auto *view = qobject_cast<gui::CAthViewWidget *>(doc->View());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsInitialized() && Frame().isActiveWindow(); }, kWaitMs));
  CMeal &breakfast = doc->Document().Meal(kBreakfast);
  CMeal &clipboard = app_->State().mealClipboard;

  for (int field : {110, 60}) {
    SCOPED_TRACE(field);
    if (field == 60) {
      view->Model().FoodList().EnterSearchMode();
      view->Refresh();
    }
    auto *edit = qobject_cast<QLineEdit *>(view->ControlWidget(field));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, kWaitMs));
    clipboard.RemoveAll();
    const std::size_t before = breakfast.size();
    Keys(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard.size() == before; }, kWaitMs)) << "copied";
    Keys(QStringLiteral("shift+Insert"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return breakfast.size() == 2 * before; }, kWaitMs)) << "pasted";
  }
}

}  // namespace
}  // namespace mw::desktop
