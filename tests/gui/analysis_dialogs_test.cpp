// The profile and fat warning dialogs in the real dialog host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "analysis/fat_warning_dialog.h"
#include "gui/dialog_host.h"
#include "gui_support.h"
#include "health/caloric_expenditure_dialog.h"
#include "health/caloric_need_dialog.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw::gui {
namespace {

// Drives three settings dialogs through the real Qt host and checks what they show, return and
// store. Each test builds a store on the same path, passes it to a dialog, and lets a callback
// press spin buttons, copy the labels out and close the dialog while Run is still waiting. The
// file is then read back through a second store. googletest makes a new fixture for each test, so
// every dialog starts from an empty folder and its defaults.
class AnalysisDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Only names the file. Nothing creates it here, which the test for closing without OK depends
    // on.
    path_ = dir_.filePath("ATH.INI").toStdString();
  }

  // Runs the dialog in the host; person plays the user once the dialog is on screen.
  int Run(CDialog &dlg, std::function<void(QWidget &)> person) { return test::RunDialog(ui_, dlg, person); }

  QTemporaryDir dir_;
  std::string path_;
  QtUiServices ui_;
};

TEST_F(AnalysisDialogsTest, CaloricNeedSpinsAndStoresTheProfile) {
  CSettingsStore store(path_);
  int confirmed = 0;
  CCaloricNeedDlg dlg(store, ui_, [&] { ++confirmed; });
  QString age, energy, kg;
  const int result = Run(dlg, [&](QWidget &d) {
    test::Spin(d, CCaloricNeedDlg::kAgeSpin, true);
    test::Spin(d, CCaloricNeedDlg::kWeightSpin, false);
    test::Spin(d, CCaloricNeedDlg::kWeightSpin, false);
    // The labels are copied before OK, while the dialog is still open.
    age = test::Label(d, CCaloricNeedDlg::kAge);
    kg = test::Label(d, CCaloricNeedDlg::kKilograms);
    energy = test::Label(d, CCaloricNeedDlg::kEnergyText);
    test::ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(age, "41");
  // 178 lb is about 80.7 kg, so the label drops the fraction rather than rounding to 81.
  EXPECT_EQ(kg, "80");
  // Age and weight come from the spins; activity 5 and male are the defaults this test leaves
  // untouched.
  EXPECT_EQ(energy, QString::number(RequirementsFor(41, 178, 5, kMale)[kEnergy]));
  EXPECT_EQ(confirmed, 1);

  // A second store on the same path shows that the values reached the file, not just the first
  // store's memory.
  CSettingsStore reread(path_);
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Age", 0), 41);
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Weight", 0), 178);
  // One weight spin sets both keys: 180 less two steps is stored as the current and the ideal
  // weight.
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Ideal Weight", 0), 178);
}

TEST_F(AnalysisDialogsTest, FatWarningLevelSpinsAndStoresTheLevel) {
  CSettingsStore store(path_);
  SettingsValues values;
  CFatWarningLevelDlg dlg(store, values, ui_);
  QString shown;
  const int result = Run(dlg, [&](QWidget &d) {
    test::Spin(d, CFatWarningLevelDlg::kSpin, false);
    test::Spin(d, CFatWarningLevelDlg::kSpin, false);
    shown = test::Label(d, CFatWarningLevelDlg::kLevel);
    test::ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(shown, "28");
  // OK updates the live values as well as the file: 30 less two steps is 28.
  EXPECT_EQ(values.FatWarningLevel(), 28);
  EXPECT_EQ(ReadSettingInt(CSettingsStore(path_), "Options", "Fat Warning Percent", 0), 28);
}

TEST_F(AnalysisDialogsTest, CaloricExpenditureSpinsAndStoresWeightAndDuration) {
  CSettingsStore store(path_);
  int confirmed = 0;
  CCaloricExpenditureDlg dlg(store, ui_, [&] { ++confirmed; });
  QString pounds, minutes;
  const int result = Run(dlg, [&](QWidget &d) {
    test::Spin(d, CCaloricExpenditureDlg::kWeightSpin, false);  // 200 lb when nothing is stored
    test::Spin(d, CCaloricExpenditureDlg::kDurationSpin, true);
    test::Spin(d, CCaloricExpenditureDlg::kDurationSpin, true);
    pounds = test::Label(d, CCaloricExpenditureDlg::kPounds);
    minutes = test::Label(d, CCaloricExpenditureDlg::kDuration);
    test::ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(pounds, "199");
  // Two steps up from 45.
  EXPECT_EQ(minutes, "47");
  EXPECT_EQ(confirmed, 1);
  CSettingsStore reread(path_);
  EXPECT_EQ(ReadSettingInt(reread, "CalExp", "Current Weight", 0), 199);
  EXPECT_EQ(ReadSettingInt(reread, "CalExp", "Duration", 0), 47);
}

TEST_F(AnalysisDialogsTest, ClosingWithoutOkStoresNothing) {
  CSettingsStore store(path_);
  SettingsValues values;
  CFatWarningLevelDlg dlg(store, values, ui_);
  const int result = Run(dlg, [&](QWidget &d) {
    test::Spin(d, CFatWarningLevelDlg::kSpin, true);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Neither opening the store nor spinning may write; the file would exist if either did.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path_)));
  // The step up to 31 is dropped, so the default stays.
  EXPECT_EQ(values.FatWarningLevel(), 30);
}

}  // namespace
}  // namespace mw::gui
