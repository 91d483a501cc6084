#pragma once

#include <QString>
#include <functional>

#include "analysis/printed_analysis.h"
#include "app/summary_report.h"
#include "data/diet_document.h"
#include "platform/canvas_dc.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace mw {
class CProgramState;
class UiServices;
}  // namespace mw

namespace mw::gui {

class CAthApp;

// What the print commands work with. The printer is asked for only when a command runs, so nothing
// of the print system is loaded at start-up.
struct PrintEnvironment {
  CProgramState &state;
  CPrintFont &font;  // the program's printer font, kept for the run
  UiServices &ui;
  QWidget *parent = nullptr;
  std::function<QPrinter &()> printer;
  // Where a report goes when no printer is installed: given a suggested name, the chosen path or an
  // empty text for Cancel. Null: the file dialog.
  std::function<QString(const QString &suggested)> pdfFileName;
  // Where the program says what became of a job (the main window's status bar); null: nowhere.
  std::function<void(const std::string &text)> status;
};

// The program's own: its state, message boxes and printer (made on first use), the file dialog.
PrintEnvironment PrintEnvironmentFor(CAthApp &app, CPrintFont &font, QWidget *parent);

// Whether any printer is installed.
bool HavePrinter();

// The report on a paged device (a printer, its preview, a PDF writer), one device page per report
// page. Returns the number of pages, or -1 when the device cannot be painted on.
int RenderReport(QPagedPaintDevice &device, CPrintedAnalysis &report, const ReportJobContext &job);
ReportJobContext JobContext(CProgramState &state, CPrintFont &font);

// A report that render draws on a paged device (returning its page count, or -1), to the printer
// through the print dialog, to a preview of its pages, or to a PDF file the user names. With no
// printer installed, printing says so and writes the PDF file instead. False when nothing came of it.
using PageRenderer = std::function<int(QPagedPaintDevice &device)>;
bool OutputPages(const PrintEnvironment &env, const QString &jobName, const QString &pdfPath,
                 const PageRenderer &render, ReportOutput how);

// The summary of days on the printer, in a preview or in a PDF file.
bool OutputSummary(const PrintEnvironment &env, const CSummaryReport &report, ReportOutput how);

// "&Print...": the print dialog, then the report of the day. With no printer installed, says so and
// writes the report to a PDF file instead. False when nothing was printed.
bool PrintDay(const PrintEnvironment &env, const CAthDoc &doc, const ReportTotals &totals);
// Print preview: the report's pages side by side, on the printer's paper.
void PreviewDay(const PrintEnvironment &env, const CAthDoc &doc, const ReportTotals &totals);
// "P&rint Setup...": paper, orientation and margins of the printer. False when cancelled.
bool PrintSetup(const PrintEnvironment &env);
// "Choose Printer &Font ...": the font dialog; on OK the font is scaled to the printer, becomes the
// print font for the rest of the run and is written to the "Printer Font" settings. False when
// cancelled or when no printer can be had (the user has been told).
bool ChoosePrinterFont(const PrintEnvironment &env);

// The print font for a job on device: built from the "Printer Font" settings by the first job of the
// run (unless the user chose one), then kept. Returns the regular font; the variants come from
// font.Font(variant, device's dots per inch).
FontSpec PrinterFontFromSettings(CProgramState &state, CPrintFont &font, QPaintDevice &device);

// The device's default line height, as the printed reports measure it before selecting a font.
int DefaultLineHeight(QPaintDevice &device);

}  // namespace mw::gui
