/*
 * Carries out the print commands: it picks a device, has a report drawn on it and tells the user
 * when that fails. PrintDay, PreviewDay and OutputSummary wrap their report in a render callback
 * and hand it to OutputPages, which chooses between preview, PDF file and print dialog and calls
 * back with the device. The page count, or -1 for failure, is what comes back from the callback.
 * The font commands work beside this path on the shared CPrintFont, which JobContext passes to
 * each job together with the settings.
 */
#include "gui/printing.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/program_state.h"
#include "gui/application.h"
#include "gui/main_frame.h"
#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "string_ids.h"

namespace mw::gui {
namespace {

void Say(const PrintEnvironment &env, unsigned id, MessageIcon icon = MessageIcon::kExclamation) {
  env.ui.Message(LoadString(id), MessageButtons::kOk, icon);
}

QString SuggestedPdfName(const CAthDoc &doc) {
  // Only the last suffix is dropped, so a document "a.b.ext" suggests "a.b.pdf". A document
  // without a path suggests "report.pdf".
  const QString base = doc.PathName().empty()
                           ? QStringLiteral("report")
                           : QFileInfo(QString::fromStdString(doc.PathName())).completeBaseName();
  return QDir::current().filePath(base + QStringLiteral(".pdf"));
}

QString AskPdfFileName(const PrintEnvironment &env, const QString &suggested) {
  if (env.pdfFileName) return env.pdfFileName(suggested);
  return QFileDialog::getSaveFileName(env.parent, StringQ(kIdsSavePdfCaption), suggested,
                                      StringQ(kIdsPdfFilter));
}

Size ScreenDpi(const PrintEnvironment &env) {
  // A dialog may be opened without a parent window, and then the primary screen counts. With no
  // screen at all, 96 dots per inch keeps the later divisions away from zero.
  QScreen *screen = env.parent ? env.parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {96, 96};
  return {static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
          static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

// The family bits the settings keep: fixed pitch "modern", serif faces "roman", the rest "swiss".
std::uint8_t PitchAndFamilyOf(const QFont &font) {
  // QFontInfo describes the font that was really matched, not the one asked for. The values suit
  // ToQFont, which reads the family from the high four bits and fixed pitch from the low two: 0x31
  // gives mono, 0x12 serif, 0x22 sans. "MS Sans Serif" contains "serif" as well as "sans", hence
  // the exclusion.
  if (QFontInfo(font).fixedPitch()) return 0x31;
  const QString face = font.family().toLower();
  const bool serif = (face.contains(QLatin1String("serif")) && !face.contains(QLatin1String("sans"))) ||
                     face.contains(QLatin1String("times")) || face.contains(QLatin1String("roman"));
  return serif ? 0x12 : 0x22;
}

// The dialog's font as a description in screen units: the character height as a negative height.
LogicalFont FromQFont(const QFont &font, int screenDpiY) {
  LogicalFont f;
  double points = font.pointSizeF();
  // Qt reports a point size of -1 for a font that was sized in pixels, so the points are worked
  // back from the pixels. At 96 dots per inch, 16 pixels become 12 points, and the next line turns
  // 12 points into a height of -16.
  if (points <= 0) points = font.pixelSize() * 72.0 / screenDpiY;
  f.height = -static_cast<int>(std::lround(points * screenDpiY / 72.0));
  f.weight = font.weight();
  f.italic = font.italic();
  f.underline = font.underline();
  f.strikeOut = font.strikeOut();
  f.pitchAndFamily = PitchAndFamilyOf(font);
  f.faceName = font.family().toStdString();
  return f;
}

// What the dialog opens with: the print font where there is one, else the default.
QFont InitialDialogFont(const CPrintFont &font, int printerDpiY) {
  QFont q(QStringLiteral("Arial"));
  q.setPointSize(10);
  if (!font.IsMade() || printerDpiY <= 0) return q;
  const FontSpec fontSpec = font.Font(PrintFontVariant::kRegular, printerDpiY);
  q.setFamily(QString::fromStdString(fontSpec.face));
  // The height is in printer dots and its sign only tells character height from cell height, so
  // the size is taken from the absolute value: 100 dots at 600 per inch are 12 points. A height of
  // 0 leaves the 10 points set above.
  if (fontSpec.height != 0) q.setPointSizeF(std::abs(fontSpec.height) * 72.0 / printerDpiY);
  q.setWeight(static_cast<QFont::Weight>(std::clamp(fontSpec.weight, 100, 900)));
  q.setItalic(fontSpec.italic);
  return q;
}

}  // namespace

// The empty member is pdfFileName, which makes AskPdfFileName fall back to the file dialog. The
// two lambdas hold app by reference, so the environment must not outlive it. The main window is
// looked up for each message, and the message is dropped when there is none.
PrintEnvironment PrintEnvironmentFor(CAthApp &app, CPrintFont &font, QWidget *parent) {
  return PrintEnvironment{app.State(),
                          font,
                          app.Ui(),
                          parent,
                          [&app]() -> QPrinter & { return app.Printer(); },
                          {},
                          [&app](const std::string &text) {
                            if (CMainFrame *frame = app.MainFrame()) frame->SetMessageText(text);
                          }};
}

bool HavePrinter() {
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

ReportJobContext JobContext(CProgramState &state, CPrintFont &font) {
  return ReportJobContext{state.settings, state.values, state.nutrients, font};
}

int DefaultLineHeight(QPaintDevice &device) {
  QFontMetrics fm(ToQFont(FontSpec{}, &device), &device);
  return fm.ascent() + fm.descent();
}

// The DC lives in a block of its own because its destructor restores the painter's state, which
// must come before painter.end(). A failing end() also turns the result into -1, even though pages
// were drawn.
int RenderReport(QPagedPaintDevice &device, CPrintedAnalysis &report, const ReportJobContext &job) {
  QPainter painter;
  if (!painter.begin(&device)) return -1;
  int pages = 0;
  {
    QPainterDC dc(painter, true);
    pages = PrintReport(report, dc, job, [&device] { device.newPage(); });
  }
  return painter.end() ? pages : -1;
}

bool OutputPages(const PrintEnvironment &env, const QString &jobName, const QString &pdfPath,
                 const PageRenderer &render, ReportOutput how) {
  QPrinter &printer = env.printer();
  if (how == ReportOutput::kPreview) {
    QPrintPreviewDialog dialog(&printer, env.parent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    // The preview asks for its pages again when the paper or orientation changes, so render can
    // run several times and must start afresh each time. Its page count is ignored here, and the
    // preview returns true however the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *target) { render(*target); });
    // Once the window has its size, the pages are shown side by side, fitted to it.
    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
      QTimer::singleShot(0, preview, [preview] { preview->setViewMode(QPrintPreviewWidget::AllPagesView); });
    }
    dialog.exec();
    return true;
  }
  int pages = 0;
  // Asking for a PDF file and having no printer share one path; only a print command that ends up
  // here is first told about the missing printer.
  const bool toPdf = how == ReportOutput::kPdf || !HavePrinter();
  if (toPdf) {
    if (how == ReportOutput::kPrint) Say(env, kIdsNoPrinterPrint, MessageIcon::kInformation);
    const QString path = AskPdfFileName(env, pdfPath);
    if (path.isEmpty()) return false;
    // A printer of its own, so the program's printer keeps its settings for the next job.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setDocName(jobName);
    pages = render(pdf);
    if (pages >= 0 && env.status) env.status(FormatString(kIdsReportWritten, {path.toStdString()}));
  } else {
    // The dialog works on the program's own printer, so what is chosen in it also holds for later
    // jobs and previews.
    QPrintDialog dialog(&printer, env.parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return false;
    printer.setDocName(jobName);
    pages = render(printer);
  }
  // Only a negative count is a failure. Cancelling has already returned false above, without this
  // message.
  if (pages < 0) {
    Say(env, kIdsPrintFailed);
    return false;
  }
  return true;
}

bool PrintDay(const PrintEnvironment &env, const CAthDoc &doc, const ReportTotals &totals) {
  return OutputPages(
      env, QString::fromStdString(doc.Title()), SuggestedPdfName(doc),
      [&](QPagedPaintDevice &device) {
        // The report is built inside the callback, so each rendering begins with a fresh one. The
        // references captured here are good because OutputPages returns only after its last
        // rendering.
        CPrintedAnalysis report(doc, env.state.foods, totals);
        return RenderReport(device, report, JobContext(env.state, env.font));
      },
      ReportOutput::kPrint);
}

void PreviewDay(const PrintEnvironment &env, const CAthDoc &doc, const ReportTotals &totals) {
  OutputPages(
      env, QString::fromStdString(doc.Title()), SuggestedPdfName(doc),
      [&](QPagedPaintDevice &device) {
        CPrintedAnalysis report(doc, env.state.foods, totals);
        return RenderReport(device, report, JobContext(env.state, env.font));
      },
      ReportOutput::kPreview);
}

bool OutputSummary(const PrintEnvironment &env, const CSummaryReport &report, ReportOutput how) {
  const QString job = QString::fromStdString(CSummaryReport::JobName());
  return OutputPages(
      env, job, QDir::current().filePath(QStringLiteral("summary.pdf")),
      [&](QPagedPaintDevice &device) {
        QPainter painter;
        if (!painter.begin(&device)) return -1;
        int pages = 0;
        {
          QPainterDC dc(painter, true);
          pages = report.Print(dc, JobContext(env.state, env.font), [&device] { device.newPage(); });
        }
        return painter.end() ? pages : -1;
      },
      how);
}

bool PrintSetup(const PrintEnvironment &env) {
  QPrinter &printer = env.printer();
  // The message does not end the command: the page setup opens without an installed printer too,
  // and its layout is what OutputPages copies to a PDF file.
  if (!HavePrinter()) Say(env, kIdsNoPrinterSetup, MessageIcon::kInformation);
  QPageSetupDialog dialog(&printer, env.parent);
  dialog.setObjectName(QStringLiteral("printSetupDialog"));
  return dialog.exec() == QDialog::Accepted;
}

bool ChoosePrinterFont(const PrintEnvironment &env) {
  QPrinter &printer = env.printer();
  if (!HavePrinter()) Say(env, kIdsNoPrinterFont, MessageIcon::kInformation);
  if (!printer.isValid()) {
    Say(env, kIdsNoPrinterDefaults);
    return false;
  }
  const Size printerDpi{printer.logicalDpiX(), printer.logicalDpiY()};
  if (printerDpi.cx <= 0 || printerDpi.cy <= 0) {
    Say(env, kIdsNoPrinterContext);
    return false;
  }
  QFontDialog dialog(InitialDialogFont(env.font, printerDpi.cy), env.parent);
  dialog.setObjectName(QStringLiteral("printerFontDialog"));
  dialog.setOption(QFontDialog::ScalableFonts);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog opened with a size worked out from the printer's resolution, but its answer is
  // described in screen units. Choose therefore gets both resolutions, to scale from one to the
  // other.
  const Size screenDpi = ScreenDpi(env);
  env.font.Choose(FromQFont(dialog.selectedFont(), screenDpi.cy), screenDpi, printerDpi, env.state.settings,
                  env.state.values);
  return true;
}

FontSpec PrinterFontFromSettings(CProgramState &state, CPrintFont &font, QPaintDevice &device) {
  // The font has to be prepared before it is asked for, and both calls use the same vertical
  // resolution, so the returned height fits this device.
  font.PrepareForJob(state.settings, state.values, DefaultLineHeight(device), device.logicalDpiY());
  return font.Font(PrintFontVariant::kRegular, device.logicalDpiY());
}

}  // namespace mw::gui
