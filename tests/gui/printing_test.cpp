// The printed analysis through Qt: the print command without a printer, the preview, the printer font
// dialog, and `ath --report` writing a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "app/program_state.h"
#include "gui/printing.h"
#include "gui_support.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"

namespace mw::gui {
namespace {

// A cup of milk for breakfast and a cheeseburger for dinner.
CDay SampleDay() {
  // CFood takes a food id and an amount in grams here. 244 and 261 add up to the 505 that the PDF
  // test looks for as the day's weight, so changing either amount breaks that check.
  CDay day;
  day.Meal(kBreakfast).Add(CFood(0, 244));
  day.Meal(kDinner).Add(CFood(173, 261));
  return day;
}

// Holds everything a print job reads or writes. Env() wires these members into a PrintEnvironment,
// so a test finds what the user was told in ui_, the status text in status_ and the printer in
// printer_.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The path is kept because the separate `ath` process is given the same settings file through
    // --settings.
    settingsPath_ = dir_.filePath("ATH.INI");
    state_.OpenSettings(settingsPath_.toStdString());
  }

  QString Path(const char *name) const { return dir_.filePath(name); }

  std::string WriteDay(const char *name) {
    const std::string path = Path(name).toStdString();
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // and the path is returned all the same.
    EXPECT_TRUE(Succeeded(SaveDayDocument(path, SampleDay())));
    return path;
  }

  // The file name callback reads pdfAnswer_ when it is called, so a test sets the answer just
  // before the job. An empty answer stands for a cancelled file dialog.
  PrintEnvironment Env() {
    PrintEnvironment env =
        test::TestPrintEnvironment(state_, font_, ui_, printer_, [this] { return pdfAnswer_; });
    env.status = [this](const std::string &text) { status_ = text; };
    return env;
  }

  // Runs `ath` with the given environment additions and no locale but theirs.
  using Run = test::AthRun;
  Run Ath(const QStringList &args, const QStringList &env = {}) {
    return test::RunAth(dir_.path(), args, [&](QProcessEnvironment &e) {
      // The locale variables of the machine running the tests would otherwise choose the paper.
      // They have to go before the case's own are inserted, or those would be removed too.
      for (const char *name : {"LC_ALL", "LC_PAPER", "LANG"}) e.remove(name);
      // Splits at the first equals sign only: "LANG=de_DE.UTF-8" gives the name LANG and
      // everything after the sign as its value.
      for (const QString &kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    });
  }
  static QString AthPath() { return test::AthPath(); }

  // Gives an empty string when the tool is not on the search path, which the tests check before
  // they call ToolOutput.
  static QString Tool(const char *name) { return QStandardPaths::findExecutable(name); }
  // Waits at most 30 seconds. A tool that fails or hangs shows up only as missing text, which the
  // caller's contains() check then reports.
  static QString ToolOutput(const char *name, const QStringList &args) {
    QProcess p;
    p.start(Tool(name), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // Declared first and so destroyed last, after the members that work with files in it.
  QTemporaryDir dir_;
  QString settingsPath_;
  CProgramState state_;
  CPrintFont font_;
  ScriptedUi ui_;
  std::unique_ptr<QPrinter> printer_;
  QString pdfAnswer_;
  std::string status_;
};

TEST_F(PrintingTest, ReportCommandWritesThePdf) {
  // The command is tested as a program of its own, which a build of the tests alone may not have
  // produced.
  if (!QFileInfo::exists(AthPath())) GTEST_SKIP() << "build the ath target first";
  const std::string day = WriteDay("monday.ffa");
  const QString pdf = Path("monday.pdf");
  // The two variables disagree on purpose: Canada uses Letter and Germany A4, so Letter in the
  // output shows that LC_PAPER outranks LANG.
  Run r = Ath({"--report", QString::fromStdString(day), "--pdf", pdf, "--settings", settingsPath_},
              {"LC_PAPER=en_CA.UTF-8", "LANG=de_DE.UTF-8"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_TRUE(QString::fromStdString(r.out).contains("Letter")) << r.out;

  // A skip leaves the test function, so the page size check at the end is passed over too. What
  // was checked up to here still counts.
  if (Tool("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // The text as words: the extraction drops double blanks, and a long food name wraps.
  const QString text = ToolOutput("pdftotext", {"-layout", pdf, "-"}).simplified();
  for (const char *expected : {"Mealwright NUTRITIONAL ANALYSIS", "File name:", "monday.ffa", "BREAKFAST",
                               "DINNER", "Milk [1 cup] x 1.0", "Cheeseburger", "TOTAL FOR DAY",
                               "Percentage of calories from fat:", "IMPORTANT:"})
    EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
  // The day's weight: 244 g of milk and 261 g of cheeseburger.
  EXPECT_TRUE(text.contains("505")) << text.toStdString();
  // A PDF measures in points of 1/72 inch, so Letter, 8.5 by 11 inches, is 612 by 792.
  if (!Tool("pdfinfo").isEmpty()) {
    EXPECT_TRUE(ToolOutput("pdfinfo", {pdf}).contains("612 x 792")) << "Letter for a Canadian LC_PAPER";
  }
}

TEST_F(PrintingTest, ReportCommandPaperFollowsTheLocale) {
  if (!QFileInfo::exists(AthPath())) GTEST_SKIP() << "build the ath target first";
  const std::string day = WriteDay("day.ffa");
  struct Case {
    QStringList env;
    const char *paper;
  };
  // The third case sets LC_ALL against LC_PAPER and expects A4, so LC_ALL wins. The last sets no
  // variable at all and expects A4 as the default.
  for (const Case &c : {Case{{"LANG=en_US.UTF-8"}, "Letter"}, Case{{"LANG=en_GB.UTF-8"}, "A4"},
                        Case{{"LC_ALL=fr_FR.UTF-8", "LC_PAPER=en_US.UTF-8"}, "A4"}, Case{{}, "A4"}}) {
    SCOPED_TRACE(c.env.join(' ').toStdString());
    Run r =
        Ath({"--report", QString::fromStdString(day), "--pdf", Path("day.pdf"), "--settings", settingsPath_},
            c.env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(QString::fromStdString(r.out).contains(QString(" on %1 paper").arg(c.paper))) << r.out;
  }
}

TEST_F(PrintingTest, ReportCommandRefusesADayItCannotRead) {
  if (!QFileInfo::exists(AthPath())) GTEST_SKIP() << "build the ath target first";
  QFile junk(Path("junk.ffa"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a day at all");
  // Closed before the program starts, so that the bytes are on disk when the other process reads
  // them.
  junk.close();
  // The first name is never created and the second exists with unusable content, so both a failed
  // open and a failed parse are covered.
  for (const char *name : {"missing.ffa", "junk.ffa"}) {
    SCOPED_TRACE(name);
    const QString pdf = Path("out.pdf");
    Run r = Ath({"--report", Path(name), "--pdf", pdf, "--settings", settingsPath_});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QString::fromStdString(r.err).trimmed().isEmpty());
    // A refused day must not leave an empty or partial PDF behind.
    EXPECT_FALSE(QFileInfo::exists(pdf));
  }
}

TEST_F(PrintingTest, PrintWithoutPrinterSaysSoAndWritesPdf) {
  if (HavePrinter()) GTEST_SKIP() << "a printer is installed here";
  CAthDoc doc;
  // The assignment goes through the CDay base, so it replaces the meals and leaves the rest of the
  // document as it was constructed.
  static_cast<CDay &>(doc) = SampleDay();
  const ReportTotals totals = TotalsOf(doc, state_.foods);

  pdfAnswer_.clear();  // the file dialog cancelled
  // The notice about the missing printer comes before the file dialog, so it is there although the
  // job was cancelled and returned false.
  EXPECT_FALSE(PrintDay(Env(), doc, totals));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "No printer is installed. The report will be saved as a PDF file.");

  EXPECT_EQ(status_, "");
  pdfAnswer_ = Path("printed.pdf");
  EXPECT_TRUE(PrintDay(Env(), doc, totals));
  EXPECT_EQ(status_, "The report was written to " + pdfAnswer_.toStdString() + ".");
  QFile pdf(pdfAnswer_);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // Every PDF file begins with these five characters, so this tells a real document from an empty
  // or foreign file.
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_FALSE(state_.values.PrinterFontFromSettingsPending()) << "the job built the printer font";
}

// "Save as PDF..." of the summary of days: the printout in the print font, whether or not a printer
// is installed.
TEST_F(PrintingTest, SummaryOfDaysGoesToPdf) {
  // The report is built from finished texts and numbers, so the test needs neither a diary folder
  // nor a food table.
  SummaryReportData data;
  data.range = "Last 7 days: 2026-12-19 to 2026-12-25";
  data.recorded = "5 of 7 days have a record";
  data.reference = "Goal: RDA";
  data.rows.push_back({"Energy (kcal)", "1850", "70%", "Within", "1200 on 2026-12-20", "2400 on 2026-12-24"});
  data.chartTitle = "Energy (kcal)";
  data.chartValues = {1850, 1200, 2100, 2400, 1700};
  data.chartGoal = 2000;
  data.chartFirst = "2026-12-20";
  data.chartLast = "2026-12-24";
  data.topTitle = "Foods that gave the most Energy";
  // The accented name checks that text outside ASCII survives the printing and the extraction.
  data.topFoods.push_back({"Crème brûlée [1 portion]", "2100 kcal", "22.7%"});
  const CSummaryReport report(data);

  pdfAnswer_.clear();
  // With an empty answer the output counts as cancelled and returns false. The same call succeeds
  // once a path is given.
  EXPECT_FALSE(OutputSummary(Env(), report, ReportOutput::kPdf));
  pdfAnswer_ = Path("summary.pdf");
  ASSERT_TRUE(OutputSummary(Env(), report, ReportOutput::kPdf));
  QFile pdf(pdfAnswer_);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(ui_.messages.empty()) << "a PDF asked for says nothing of printers";

  if (Tool("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // simplified() turns each run of blanks and line breaks into one blank, so the column layout
  // cannot hide an expected text.
  const QString text = ToolOutput("pdftotext", {"-layout", pdfAnswer_, "-"}).simplified();
  for (const char *expected :
       {"Mealwright - Summary of Days", "Last 7 days: 2026-12-19 to 2026-12-25", "Energy (kcal)",
        "2400 on 2026-12-24", "Foods that gave the most Energy", "Crème brûlée [1 portion]", "22.7%"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PrintingTest, PreviewShowsThePagesSideBySide) {
  CAthDoc doc;
  // Ninety entries in one meal are enough to run past the first page, which the check for at least
  // two pages needs.
  for (int n = 0; n < 90; ++n) doc.Meal(kLunch).Add(CFood(static_cast<FoodId>(n), 100));
  int pages = 0;
  QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::SinglePageView;
  // Looked at once the dialog has laid out its pages side by side, or after ten seconds at the most.
  QTimer look;
  QElapsedTimer waited;
  waited.start();
  // PreviewDay does not return while its dialog is open, so this handler must be connected and the
  // timer started beforehand. It then runs inside the dialog's own event loop.
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
    // The timer may fire before the dialog is up, and the next tick simply looks again.
    if (!dialog) return;
    auto *preview = dialog->findChild<QPrintPreviewWidget *>();
    if (preview) {
      pages = preview->pageCount();
      mode = preview->viewMode();
    }
    if ((pages >= 2 && mode == QPrintPreviewWidget::AllPagesView) || waited.elapsed() > 10000)
      dialog->reject();
  });
  look.start(20);
  // Returns once the handler has rejected the dialog, so pages and mode hold what the last tick
  // saw.
  PreviewDay(Env(), doc, TotalsOf(doc, state_.foods));
  EXPECT_GE(pages, 2);
  EXPECT_EQ(mode, QPrintPreviewWidget::AllPagesView);
}

TEST_F(PrintingTest, ChosenPrinterFontIsStoredInPrinterUnits) {
  // Queued before the call, because ChoosePrinterFont blocks in the font dialog. The zero timer
  // fires in that dialog's event loop and plays the user.
  QTimer::singleShot(0, [] {
    auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
    if (!dialog) return;
    QFont f("DejaVu Serif");
    f.setPointSize(12);
    f.setBold(true);
    dialog->setCurrentFont(f);
    dialog->accept();
  });
  ASSERT_TRUE(ChoosePrinterFont(Env()));
  // printer_ starts out empty. It is usable here because choosing a font has already made the
  // printer.
  const int printerDpi = printer_->logicalDpiY();
  const int screenDpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  // Twelve points on a 96 dpi screen are 16 pixels, stored as -16. For a 1200 dpi printer the
  // expected height is then -16 * 1200 / 96 = -200. Multiplying before dividing keeps the integer
  // result exact here.
  const int onScreen = -qRound(12.0 * screenDpi / 72.0);
  EXPECT_EQ(ReadSetting(state_.settings, settings::kPrinterFontHeight),
            static_cast<std::int16_t>(onScreen * printerDpi / screenDpi));
  // 700 is the weight of a bold font, as chosen in the dialog above.
  EXPECT_EQ(ReadSetting(state_.settings, settings::kPrinterFontWeight), 700);
  EXPECT_EQ(ReadSettingText(state_.settings, settings::kPrinterFontFaceName), "DejaVu Serif");
  EXPECT_EQ(ReadSetting(state_.settings, settings::kPrinterFontPitchAndFamily), 0x12);
  EXPECT_TRUE(font_.UserChose());
  EXPECT_FALSE(state_.values.PrinterFontFromSettingsPending());

  // Cancelling changes nothing.
  QTimer::singleShot(0, [] {
    if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) dialog->reject();
  });
  EXPECT_FALSE(ChoosePrinterFont(Env()));
  EXPECT_EQ(ReadSetting(state_.settings, settings::kPrinterFontWeight), 700);
}

}  // namespace
}  // namespace mw::gui
