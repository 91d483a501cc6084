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
#include "health/caloric_expenditure_dialog.h"
#include "health/caloric_need_dialog.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw::gui {
namespace {

class AnalysisDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("ATH.INI").toStdString();
  }

  // Runs the dialog in the host; person plays the user once the dialog is on screen.
  int Run(CDialog &dlg, std::function<void(QWidget &)> person) {
    QTimer::singleShot(0, [person] {
      QWidget *modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      person(*modal);
      // A dialog the script left open is closed, so that a failing test cannot hang.
      if (QWidget *still = QApplication::activeModalWidget()) still->close();
    });
    return ui_.RunModal(dlg);
  }

  static QWidget &Find(QWidget &dialog, int id) {
    auto *w = dialog.findChild<QWidget *>(QString("ctl_%1").arg(id));
    if (!w) throw std::runtime_error("no control " + std::to_string(id));
    return *w;
  }
  static QString Text(QWidget &dialog, int id) { return qobject_cast<QLabel *>(&Find(dialog, id))->text(); }
  // One press and release of a spin button's upper or lower half.
  static void Spin(QWidget &dialog, int id, bool up) {
    QWidget &spin = Find(dialog, id);
    const QPoint at(spin.width() / 2, up ? spin.height() / 4 : spin.height() * 3 / 4);
    QTest::mousePress(&spin, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, at);
  }
  static void ClickOk(QWidget &dialog) { QTest::mouseClick(&Find(dialog, IDOK), Qt::LeftButton); }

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
    Spin(d, CCaloricNeedDlg::kAgeSpin, true);
    Spin(d, CCaloricNeedDlg::kWeightSpin, false);
    Spin(d, CCaloricNeedDlg::kWeightSpin, false);
    age = Text(d, CCaloricNeedDlg::kAge);
    kg = Text(d, CCaloricNeedDlg::kKilograms);
    energy = Text(d, CCaloricNeedDlg::kEnergyText);
    ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(age, "41");
  EXPECT_EQ(kg, "80");
  EXPECT_EQ(energy, QString::number(RequirementsFor(41, 178, 5, kMale)[kEnergy]));
  EXPECT_EQ(confirmed, 1);

  CSettingsStore reread(path_);
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Age", 0), 41);
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Weight", 0), 178);
  EXPECT_EQ(ReadSettingInt(reread, "Caloric Need", "Ideal Weight", 0), 178);
}

TEST_F(AnalysisDialogsTest, FatWarningLevelSpinsAndStoresTheLevel) {
  CSettingsStore store(path_);
  SettingsValues values;
  CFatWarningLevelDlg dlg(store, values, ui_);
  QString shown;
  const int result = Run(dlg, [&](QWidget &d) {
    Spin(d, CFatWarningLevelDlg::kSpin, false);
    Spin(d, CFatWarningLevelDlg::kSpin, false);
    shown = Text(d, CFatWarningLevelDlg::kLevel);
    ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(shown, "28");
  EXPECT_EQ(values.FatWarningLevel(), 28);
  EXPECT_EQ(ReadSettingInt(CSettingsStore(path_), "Options", "Fat Warning Percent", 0), 28);
}

TEST_F(AnalysisDialogsTest, CaloricExpenditureSpinsAndStoresWeightAndDuration) {
  CSettingsStore store(path_);
  int confirmed = 0;
  CCaloricExpenditureDlg dlg(store, ui_, [&] { ++confirmed; });
  QString pounds, minutes;
  const int result = Run(dlg, [&](QWidget &d) {
    Spin(d, CCaloricExpenditureDlg::kWeightSpin, false);  // 200 lb when nothing is stored
    Spin(d, CCaloricExpenditureDlg::kDurationSpin, true);
    Spin(d, CCaloricExpenditureDlg::kDurationSpin, true);
    pounds = Text(d, CCaloricExpenditureDlg::kPounds);
    minutes = Text(d, CCaloricExpenditureDlg::kDuration);
    ClickOk(d);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(pounds, "199");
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
    Spin(d, CFatWarningLevelDlg::kSpin, true);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path_)));
  EXPECT_EQ(values.FatWarningLevel(), 30);
}

}  // namespace
}  // namespace mw::gui
