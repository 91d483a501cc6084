/*
 * Prints the weight control plan without a print dialog, on the program's printer or, where none
 * is installed, into a PDF file whose name is asked for. InstallPlanPrinting hangs a callback on
 * the program state; calling it reaches PrintPlan, which picks the device, and then Render, which
 * draws the pages. A false result travels back the same way, without a message.
 */
#include "gui/plan_printing.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <string_view>

#include "app/program_state.h"
#include "gui/application.h"
#include "gui/main_frame.h"
#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"
#include "platform/string_table.h"
#include "string_ids.h"

namespace mw::gui {
namespace {

// The inner block matters: QPainterDC saves the painter's state and restores it in its destructor,
// and that has to happen before painter.end(). No return stands between setting and restoring the
// cursor, so a failed begin() also gives the normal cursor back.
bool Render(QPagedPaintDevice &device, const PrintEnvironment &env, const CPlanReport &report) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QPainter painter;
  bool ok = painter.begin(&device);
  if (ok) {
    {
      QPainterDC dc(painter, true);
      report.Print(dc, JobContext(env.state, env.font), [&device] { device.newPage(); });
    }
    ok = painter.end();
  }
  QGuiApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace

bool PrintPlan(const PrintEnvironment &env, const CPlanReport &report) {
  const QString jobName =
      QString::fromUtf8(CPlanReport::JobName().data(), static_cast<qsizetype>(CPlanReport::JobName().size()));
  QPrinter &printer = env.printer();
  if (!HavePrinter()) {
    const QString suggested = QDir::current().filePath(QStringLiteral("plan.pdf"));
    const QString path = env.pdfFileName
                             ? env.pdfFileName(suggested)
                             : QFileDialog::getSaveFileName(env.parent, StringQ(kIdsSavePlanCaption),
                                                            suggested, StringQ(kIdsPlanPdfFilter));
    if (path.isEmpty()) return false;
    // A printer of its own, so the program's printer keeps its settings for the next job.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setDocName(jobName);
    if (!Render(pdf, env, report)) return false;
    if (env.status) env.status(FormatString(kIdsPlanWritten, {path.toStdString()}));
    return true;
  }
  if (!printer.isValid()) return false;
  printer.setDocName(jobName);
  return Render(printer, env, report);
}

void InstallPlanPrinting(const PrintEnvironment &env) {
  // The lambda keeps a copy of env, but the references in that copy still lead to the caller's
  // state, font and services.
  env.state.printPlan = [env](const CPlanReport &report) { return PrintPlan(env, report); };
}

void InstallPlanPrinting(CAthApp &app) {
  // The main window is looked up at each print: it is made after the state and may be gone before it.
  app.State().printPlan = [&app](const CPlanReport &report) {
    return PrintPlan(PrintEnvironmentFor(app, app.State().printFont, app.MainFrame()), report);
  };
}

}  // namespace mw::gui
