#include "gui/doc_window.h"

#include <QCloseEvent>
#include <QFileInfo>

#include "app/command_ids.h"
#include "app/program_state.h"
#include "gui/application.h"
#include "gui/lazy_icon.h"
#include "gui/main_frame.h"
#include "gui/printing.h"
#include "gui/view_widget.h"

namespace mw::gui {

CDocWindow::CDocWindow(CMainFrame &frame, CAthDoc doc, QColor viewColor)
    : QMdiSubWindow(nullptr), frame_(frame), doc_(std::move(doc)) {
  setObjectName(QStringLiteral("docWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(LazyIcon(QStringLiteral(":/images/document-%1.png"), {16, 32}));

  // The view paints its own background in the colour of the settings.
  Q_UNUSED(viewColor);
  auto *view = CreateDayView(frame.App(), doc_);
  SetViewCommands(&view->Model().Commands());
  view_ = view;
  view_->setMinimumSize(200, 150);
  setWidget(view_);

  docCommands_.On(cmd::kFileSave, [this] { frame_.SaveDocument(this, false); });
  docCommands_.On(cmd::kFileSaveAs, [this] { frame_.SaveDocument(this, true); });
  docCommands_.On(cmd::kFileClose, [this] { close(); });
  docCommands_.On(cmd::kFilePrint, [this] {
    CAthApp &app = frame_.App();
    PrintDay(PrintEnvironmentFor(app, app.State().printFont, this), doc_, TotalsOf(doc_, app.State().foods));
  });
  docCommands_.On(cmd::kFilePrintPreview, [this] {
    CAthApp &app = frame_.App();
    PreviewDay(PrintEnvironmentFor(app, app.State().printFont, this), doc_,
               TotalsOf(doc_, app.State().foods));
  });
  UpdateTitle();
}

CDocWindow::~CDocWindow() {
  // The view empties the document as it goes, so it must go while the document is still there.
  delete view_;
  view_ = nullptr;
  frame_.DocumentDestroyed(this);
}

void CDocWindow::UpdateTitle() {
  setWindowTitle(QString::fromStdString(doc_.Title()));
  frame_.UpdateFrameTitle();
}

QString CDocWindow::FilePath() const {
  if (doc_.PathName().empty()) return {};
  return QFileInfo(QString::fromStdString(doc_.PathName())).absoluteFilePath();
}

void CDocWindow::CloseWithoutPrompt() {
  prompted_ = true;
  close();
}

void CDocWindow::closeEvent(QCloseEvent *event) {
  if (!prompted_ && !frame_.SaveModified(this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace mw::gui
