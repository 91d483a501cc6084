#pragma once

// What the GUI tests share: running a dialog model in the real host while a script plays the person,
// and finding and working its controls by id as a person would.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest/QtTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <vector>

#include "app/program_state.h"
#include "data/diet_document.h"
#include "gui/printing.h"
#include "gui/view_widget.h"
#include "platform/dialog.h"
#include "platform/scripted_ui.h"
#include "platform/ui_services.h"
#include "test_support.h"

namespace mw::test {

// Runs the dialog through ui (the real host); person plays the user once the dialog is on screen.
// A dialog the script left open is closed, so that a failing test cannot hang.
inline int RunDialog(UiServices &ui, CDialog &dlg, std::function<void(QWidget &)> person) {
  QTimer::singleShot(0, [person] {
    QWidget *modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    person(*modal);
    if (QWidget *still = QApplication::activeModalWidget()) still->close();
  });
  return ui.RunModal(dlg);
}

// What the person does once a dialog opened from the one in front is on screen.
inline void Then(std::function<void(QWidget &)> person) {
  QTimer::singleShot(0, [person] {
    QWidget *modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    person(*modal);
  });
}

// The widget of control id in a hosted dialog.
template <class T = QWidget>
T &Find(QWidget &dialog, int id) {
  auto *w = dialog.findChild<T *>(QString("ctl_%1").arg(id));
  if (!w) throw std::runtime_error("no control " + std::to_string(id));
  return *w;
}

inline void Press(QWidget &dialog, int id) {
  QTest::mouseClick(&Find(dialog, id), Qt::LeftButton);
}
inline void ClickOk(QWidget &dialog) {
  Press(dialog, IDOK);
}
inline QString Label(QWidget &dialog, int id) {
  return Find<QLabel>(dialog, id).text();
}
// Replaces the text of an edit field by typing.
inline void Type(QWidget &dialog, int id, const QString &text) {
  auto &edit = Find<QLineEdit>(dialog, id);
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, text);
}
// One press and release of a spin button's upper or lower half.
inline void Spin(QWidget &dialog, int id, bool up) {
  QWidget &spin = Find(dialog, id);
  const QPoint at(spin.width() / 2, up ? spin.height() / 4 : spin.height() * 3 / 4);
  QTest::mousePress(&spin, Qt::LeftButton, {}, at);
  QTest::mouseRelease(&spin, Qt::LeftButton, {}, at);
}
inline QStringList Items(QWidget &dialog, int id) {
  auto &combo = Find<QComboBox>(dialog, id);
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}
// A click on a row of a list box.
inline void PickRow(QWidget &dialog, int id, int row) {
  auto &list = Find<QListWidget>(dialog, id);
  QListWidgetItem *item = list.item(row);
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

// Printing without a print dialog: a high-resolution printer made on first use, and pdfPath as the
// answer to where a PDF goes.
inline gui::PrintEnvironment TestPrintEnvironment(CProgramState &state, CPrintFont &font, UiServices &ui,
                                                  std::unique_ptr<QPrinter> &printer,
                                                  std::function<QString()> pdfPath) {
  return gui::PrintEnvironment{state,
                               font,
                               ui,
                               nullptr,
                               [&printer]() -> QPrinter & {
                                 if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                                 return *printer;
                               },
                               [pdfPath](const QString &) { return pdfPath(); },
                               {}};
}

// A new day's view on screen, maximised in an MDI area, over a program state with a stored profile;
// the commands it sends the frame are recorded.
class DayViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    OpenProgramState(state_, QDir(dir_.path()).filePath("ATH.INI").toStdString());
    doc_.OnNewDocument();

    area_ = std::make_unique<QMdiArea>();
    area_->resize(1000, 740);
    view_ = new gui::CAthViewWidget(state_, doc_, ui_);
    view_->SetFrameCommandHandler([this](unsigned id) { frameCommands_.push_back(id); });
    QMdiSubWindow *child = area_->addSubWindow(view_);
    area_->show();
    child->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area_.get()));
    view_->InitialUpdate();
    QApplication::processEvents();
  }
  void TearDown() override {
    area_.reset();  // the view goes before its document
    QApplication::processEvents();
  }

  template <class W>
  W *Widget(int id) {
    auto *w = qobject_cast<W *>(view_->ControlWidget(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
  }

  QTemporaryDir dir_;
  CProgramState state_;
  CAthDoc doc_;
  ScriptedUi ui_;
  std::unique_ptr<QMdiArea> area_;
  gui::CAthViewWidget *view_ = nullptr;
  std::vector<unsigned> frameCommands_;
};

// The program itself as a process: ath from the build directory, run in dir with its settings kept
// there. adjust may change the environment it gets (the caller's, with MEALWRIGHT_HOME set to dir).
struct AthRun {
  int exitCode = -1;  // -1: it did not end within a minute; -2: it crashed
  std::string out, err;
};
inline QString AthPath() {
  return QCoreApplication::applicationDirPath() + "/ath";
}
inline AthRun RunAth(const QString &dir, const QStringList &args,
                     const std::function<void(QProcessEnvironment &)> &adjust = {}) {
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("MEALWRIGHT_HOME", dir);
  if (adjust) adjust(e);
  p.setProcessEnvironment(e);
  p.setWorkingDirectory(dir);
  p.start(AthPath(), args);
  AthRun r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

}  // namespace mw::test
