// The weight and diet trackers in the real dialog host: a user and a reading go in, are saved, and are
// there when the dialog opens again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "data/diet_document.h"
#include "gui/dialog_host.h"
#include "gui_support.h"
#include "trackers/diet_tracker_dialog.h"
#include "trackers/weight_tracker_dialog.h"

namespace mw::gui {
namespace {

// Both trackers keep their files in the directory named by place_, so each test starts without
// users or readings and leaves the user's own files alone.
class TrackersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    place_.directory = dir_.path().toStdString();
  }

  // Runs the dialog in the host; person plays the user once the dialog is on screen.
  int Run(CDialog &dlg, std::function<void(QWidget &)> person) { return test::RunDialog(ui_, dlg, person); }

  QString File(const char *name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  TrackerPlace place_;
  QtUiServices ui_;
};

TEST_F(TrackersTest, WeightTrackerKeepsAUserAndAReading) {
  {
    // The inner block destroys this dialog before the next one is built, so what the second shows
    // can only come from the file.
    CWeightTrackerDlg dlg(ui_, place_);
    QString entries;
    const int result = Run(dlg, [&](QWidget &d) {
      test::Type(d, CWeightTrackerDlg::kNewName, "Ann");
      test::Press(d, CWeightTrackerDlg::kAddUser);
      test::Type(d, CWeightTrackerDlg::kWeight, "150");
      test::Press(d, CWeightTrackerDlg::kAddWeight);
      // Widgets are read while the dialog is on screen, and the text is kept in a local for the
      // checks after Run().
      entries = test::Label(d, CWeightTrackerDlg::kEntries);
      test::Press(d, CWeightTrackerDlg::kSave);
      test::Type(d, CWeightTrackerDlg::kWeight, "149");
      test::Press(d, CWeightTrackerDlg::kAddWeight);
      QTest::keyClick(&d, Qt::Key_Escape);  // the second reading came after the save
    });
    // Leaving with Escape reports a cancel, although the earlier Save has already written the
    // file.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(entries, "1 entry");
  }
  ASSERT_TRUE(QFile::exists(File("wt.dat")));

  CWeightTrackerDlg again(ui_, place_);
  QStringList users;
  QString entries;
  Run(again, [&](QWidget &d) {
    users = test::Items(d, CWeightTrackerDlg::kUsers);
    entries = test::Label(d, CWeightTrackerDlg::kEntries);
    test::Press(d, IDOK);
  });
  EXPECT_EQ(users, QStringList{"Ann"});
  EXPECT_EQ(entries, "1 entry");
  ASSERT_EQ(again.Tracker().size(), 1u);
  // Only 150 is there: 149 was added after the save and was dropped with the dialog.
  EXPECT_EQ(again.Tracker()[0].words, std::vector<std::uint16_t>{150});
  EXPECT_EQ(again.Result(), IDOK);
}

TEST_F(TrackersTest, ClickOnTheSurfaceOffersQuickAdd) {
  CWeightTrackerDlg dlg(ui_, place_);
  QStringList offered;
  QString entries;
  Run(dlg, [&](QWidget &d) {
    test::Type(d, CWeightTrackerDlg::kNewName, "Ann");
    test::Press(d, CWeightTrackerDlg::kAddUser);
    test::Type(d, CWeightTrackerDlg::kWeight, "150");
    test::Press(d, CWeightTrackerDlg::kAddWeight);
    // Set before the click, because the menu has to be answered while the click is still being
    // handled; by the time the click returns, the new entry is expected to be counted.
    QTimer::singleShot(50, [&] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      // Inside a lambda an ASSERT leaves only the lambda, so the test itself goes on to its later
      // checks.
      ASSERT_NE(menu, nullptr);
      QAction *choice = nullptr;
      for (QAction *a : menu->actions()) {
        offered << a->text();
        if (a->text() == "152") choice = a;
      }
      // Without the wanted entry the menu is closed, since an open popup would keep the dialog
      // waiting.
      if (!choice) {
        menu->close();
        return;
      }
      // Return triggers the active entry, so "152" is made active first, as a user would do with
      // the arrow keys.
      menu->setActiveAction(choice);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // Between the chart and the user box: the dialog's own surface.
    const QRect graph = test::Find(d, CWeightTrackerDlg::kGraph).geometry();
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(graph.right() + 4, graph.center().y()));
    entries = test::Label(d, CWeightTrackerDlg::kEntries);
  });
  // Three below to three above the last reading: 150 gives 147 to 153.
  EXPECT_EQ(offered, (QStringList{"147", "148", "149", "150", "151", "152", "153"}));
  EXPECT_EQ(entries, "2 entries");
  ASSERT_EQ(dlg.Tracker().size(), 1u);
  // The chosen weight is appended after the typed one and does not replace it.
  EXPECT_EQ(dlg.Tracker()[0].words, (std::vector<std::uint16_t>{150, 152}));
}

TEST_F(TrackersTest, DietTrackerKeepsAUserAndADay) {
  CDay day;
  day.Meal(kBreakfast).Add(CFood(0, 0));
  // Written before the dialog runs, so that its list of day files has an entry to add.
  ASSERT_TRUE(Succeeded(SaveDayDocument(File("monday.ffa").toStdString(), day)));
  // One database serves both dialogs and the expected value below, so all of them work from the
  // same food values.
  CFoodDatabase foods;
  {
    CDietTrackerDlg dlg(foods, ui_, place_);
    QStringList files;
    const int result = Run(dlg, [&](QWidget &d) {
      files = test::Items(d, CDietTrackerDlg::kDayFiles);
      test::Type(d, CDietTrackerDlg::kNewName, "Bo");
      test::Press(d, CDietTrackerDlg::kAddUser);
      test::Press(d, CDietTrackerDlg::kAddFile);
      test::Press(d, IDOK);  // "Save and Exit"
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(files, QStringList{"monday.ffa"});
  }

  CDietTrackerDlg again(foods, ui_, place_);
  QStringList users;
  QString days, average;
  Run(again, [&](QWidget &d) {
    users = test::Items(d, CDietTrackerDlg::kUsers);
    days = test::Label(d, CDietTrackerDlg::kDays);
    average = test::Label(d, CDietTrackerDlg::kAverage);
  });
  EXPECT_EQ(users, QStringList{"Bo"});
  EXPECT_EQ(days, "1 day");
  // With a single day recorded, the average equals that day's total, so the expected number is
  // computed from the day and not written out.
  const DietDay expected = DietDayOf(DayTotals(day, foods));
  EXPECT_EQ(average, QString("%1 kcal/day").arg(expected[kDietEnergy]));
}

// Pictures of both trackers with a few weeks of readings. They go to the folder named by
// MEALWRIGHT_SCREENSHOT_DIR when that is set (docs/screenshots of the source tree), else only to the
// test's own directory.
class TrackerScreenshots : public TrackersTest {
 protected:
  void Shoot(CDialog &dlg, const char *name) {
    // An unset variable and an empty one both lead to the test's own directory.
    const QByteArray dirVar = qgetenv("MEALWRIGHT_SCREENSHOT_DIR");
    const QString out = dirVar.isEmpty() ? File(name) : QDir(QString::fromLocal8Bit(dirVar)).filePath(name);
    ASSERT_TRUE(SaveDialogScreenshot(dlg, out));
    // Reading the file back shows that it holds a picture that can be decoded, not just that
    // saving reported success.
    QImage shot(out);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 300);
  }
};

TEST_F(TrackerScreenshots, WeightTracker) {
  CWeightTracker t;
  // AddUser returns the index of the new user, so the readings can be filled in directly, one word
  // for each.
  t[t.AddUser("Ann")].words = {172, 171, 171, 169, 168, 168, 166, 165, 165, 163};
  t[t.AddUser("Bob")].words = {201, 199};
  // The dialog loads its data from this file, so it has to be saved before the dialog is used.
  ASSERT_TRUE(Succeeded(SaveTracker(File("wt.dat").toStdString(), t)));
  CWeightTrackerDlg dlg(ui_, place_);
  Shoot(dlg, "weight-tracker.png");
}

TEST_F(TrackerScreenshots, DietTracker) {
  CDietTracker t;
  // The words come in groups of four, the last being the sum of the other three: 300 + 1100 + 600
  // = 2000. Keep to that when changing the sample.
  t[t.AddUser("Ann")].words = {300, 1100, 600, 2000, 260, 1230, 510, 2000, 310, 980,  700, 1990,
                               280, 1150, 560, 1990, 330, 1040, 620, 1990, 290, 1200, 480, 1970};
  ASSERT_TRUE(Succeeded(SaveTracker(File("dt.dat").toStdString(), t)));
  // Empty days are enough here, since the files are only there to be listed.
  for (const char *day : {"monday.ffa", "tuesday.ffa"})
    ASSERT_TRUE(Succeeded(SaveDayDocument(File(day).toStdString(), CDay())));
  CFoodDatabase foods;
  CDietTrackerDlg dlg(foods, ui_, place_);
  Shoot(dlg, "diet-tracker.png");
}

}  // namespace
}  // namespace mw::gui
