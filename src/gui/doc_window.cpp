/*
 * Holds one open document in an MDI window together with its view and the commands that save,
 * print, export and close it. The constructor builds the view on the document, wraps it in a
 * scroller and registers the commands, which lead to the frame, the printing code or ExportCsv.
 * Closing passes through closeEvent, where the frame may veto it; an accepted close destroys the
 * window, view first and document after.
 */
#include "gui/doc_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScrollArea>

#include "app/command_ids.h"
#include "app/day_export.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "gui/application.h"
#include "gui/lazy_icon.h"
#include "gui/main_frame.h"
#include "gui/printing.h"
#include "gui/view_widget.h"
#include "platform/file_io.h"

namespace mw::gui {

CDocWindow::CDocWindow(CMainFrame &frame, CAthDoc doc, QColor viewColor)
    : QMdiSubWindow(nullptr), frame_(frame), doc_(std::move(doc)) {
  setObjectName(QStringLiteral("docWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(LazyIcon(QStringLiteral(":/images/document-%1.png"), {16, 32}));

  // The view paints its own background in the colour of the settings.
  Q_UNUSED(viewColor);
  auto *view = CreateDayView(frame.App(), doc_);
  // The command table belongs to the view's model, so the pointer is good only while the view
  // lives.
  SetViewCommands(&view->Model().Commands());
  connect(view, &CAthViewWidget::Changed, this, [this] { frame_.UpdateFrameTitle(); });
  view_ = view;
  view_->setMinimumSize(200, 150);
  // The view keeps the run's one layout: a window smaller than it scrolls.
  auto *scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("viewScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  // The view grows with the window but stops shrinking at its minimum of 200 by 150, where
  // scrolling starts.
  scroller->setWidgetResizable(true);
  scroller->setWidget(view_);
  scroller->setFocusProxy(view_);
  setWidget(scroller);

  docCommands_.On(cmd::kFileSave, [this] { frame_.SaveDocument(this, false); });
  docCommands_.On(cmd::kFileSaveAs, [this] { frame_.SaveDocument(this, true); });
  docCommands_.On(cmd::kFileClose, [this] { close(); });
  docCommands_.On(cmd::kFilePrint, [this] {
    CAthApp &app = frame_.App();
    // The totals are worked out anew at each print, so they match the document and foods as they
    // are now.
    PrintDay(PrintEnvironmentFor(app, app.State().printFont, this), doc_, TotalsOf(doc_, app.State().foods));
  });
  docCommands_.On(cmd::kFilePrintPreview, [this] {
    CAthApp &app = frame_.App();
    PreviewDay(PrintEnvironmentFor(app, app.State().printFont, this), doc_,
               TotalsOf(doc_, app.State().foods));
  });
  docCommands_.On(cmd::kExportDayCsv, [this] { ExportCsv(); });
  UpdateTitle();
}

void CDocWindow::ExportCsv() {
  CProgramState &state = frame_.App().State();
  if (!state.askExportFileName) return;
  const std::string base =
      doc_.PathName().empty()
          ? std::string("day")
          : QFileInfo(QString::fromStdString(doc_.PathName())).completeBaseName().toStdString();
  // completeBaseName drops only the last suffix, so a document named "a.b.txt" suggests "a.b.csv";
  // one without a path suggests "day.csv".
  const std::string path = state.askExportFileName(kIdsExportDayCaption, base + ".csv");
  if (path.empty()) return;
  if (Status s = WriteFileAtomically(path, DayCsv(doc_, state.foods)); !Succeeded(s)) {
    s.op = FileOp::kWrite;
    frame_.App().Ui().Message(s.Message(), MessageButtons::kOk, MessageIcon::kExclamation);
  }
}

// Left to Qt, the view would be deleted by the base class, after doc_ is gone. Deleting it here
// also takes it out of the scroller, so it isn't deleted twice.
CDocWindow::~CDocWindow() {
  // The view empties the document as it goes, so it must go while the document is still there.
  delete view_;
  view_ = nullptr;
  frame_.DocumentDestroyed(this);
}

void CDocWindow::UpdateTitle() {
  setWindowTitle(frame_.DocumentCaption(this));
  frame_.UpdateFrameTitle();
}

QString CDocWindow::FilePath() const {
  if (doc_.PathName().empty()) return {};
  return QFileInfo(QString::fromStdString(doc_.PathName())).absoluteFilePath();
}

void CDocWindow::CloseWithoutPrompt() {
  // Must be set first, because close() runs closeEvent before it returns.
  prompted_ = true;
  close();
}

void CDocWindow::closeEvent(QCloseEvent *event) {
  if (!prompted_ && !frame_.SaveModified(this)) {
    // Ignoring the event keeps the window open, and so undeleted.
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace mw::gui
