#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/analysis_engine.h"
#include "data/diet_document.h"
#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/canvas_dc.h"
#include "platform/geometry.h"
#include "string_ids.h"

namespace mw {

class CNutrientSelection;
class CSettingsStore;
struct SettingsValues;

// ---------------------------------------------------------------- the print font

// A logical font description as the printer font keeps it. Heights are in the printer's units: a
// negative height is a character height, a positive one a cell height.
struct LogicalFont {
  static constexpr std::size_t kMaxFaceChars = 31;

  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 32;  // variable pitch, sans serif
  std::string faceName = "Arial";

  FontSpec ToFontSpec() const;
  friend bool operator==(const LogicalFont &, const LogicalFont &) = default;
};

// The fonts the printed reports use, all made from the print font.
enum class PrintFontVariant {
  kRegular,
  kBold,      // weight 700
  kSemiBold,  // weight 600
  kHeavy,     // weight 900
  kItalic,
  kSmallItalic,  // italic at four fifths of the height
  kTitle,        // five quarters of the height, weight 900
};

// The printer font: one for the whole run, shared by the printed analysis and the planner's printout.
// It is built from the "Printer Font" settings by the first print job of a run, unless the user chose
// a font before; later jobs reuse it.
class CPrintFont {
 public:
  // Readies the font for a job on a device whose default font is lineHeight high and which has
  // pixelsPerInchY dots per inch. Builds it only while the settings module's pending flag is set, and
  // clears the flag.
  void PrepareForJob(const CSettingsStore &store, SettingsValues &values, int lineHeight, int pixelsPerInchY);

  // Builds the font from the "Printer Font" keys: height (0 becomes trunc(lineHeight × 0.8)), weight,
  // pitch and family, face name; every other field as a plain Arial.
  void BuildFromSettings(const CSettingsStore &store, int lineHeight, int pixelsPerInchY);

  // The font the user chose in the font dialog, with its height and width in screen units: scaled to
  // the printer, kept for the rest of the run (no job rebuilds it) and written to the settings.
  void Choose(const LogicalFont &onScreen, Size screenPixelsPerInch, Size printerPixelsPerInch,
              CSettingsStore &store, SettingsValues &values);

  bool IsMade() const { return made_; }
  bool UserChose() const { return chosen_; }
  const LogicalFont &Description() const { return font_; }
  // The resolution the description's heights and widths are for.
  int PixelsPerInchY() const { return pixelsPerInchY_; }

  // A variant of the description, for the device the font was made for.
  LogicalFont Variant(PrintFontVariant v) const;
  // The variant for a device of this resolution: heights and widths scaled when the job's device
  // differs from the one the font was made for, so a second printer gets the same size on paper.
  FontSpec Font(PrintFontVariant v, int pixelsPerInchY) const;

 private:
  LogicalFont font_;
  int pixelsPerInchY_ = 0;
  bool made_ = false;
  bool chosen_ = false;
};

// ---------------------------------------------------------------- the printed analysis

// The totals the report prints: the view's meal totals and day total.
struct ReportTotals {
  std::array<CNutrients, kMealCount> meals;
  CNutrients day;
};
ReportTotals TotalsOf(const CDayAnalysis &analysis);
// For a day no view holds: the same sums, made from the entries.
ReportTotals TotalsOf(const CDay &day, const CFoodDatabase &foods);

// Where printing is when a page ends; the next page resumes from here.
struct ReportPrintState {
  int currentMeal = 0;
  int currentEntry = 0;
  bool mealHeaderDone = false;
  bool mealTotalsDone = false;
  bool starred = false;   // an entry was marked "*"
  bool finished = false;  // the closing block is printed
  Rect lineRect;          // where the next line goes
  Rect nameRect;          // the food-name column
};

// Taken from the device's default font when printing starts.
struct ReportPageMetrics {
  int lineHeight = 0;    // L
  int aveCharWidth = 0;  // A
  int gap = 0;           // G = L / 6, after each entry
  int marginX = 0;       // half an inch
  int marginY = 0;
};

// The program-wide things a print job reads: the settings (print selection, printer font keys), the
// settings module's values (fat warning level, printer font pending flag), the print selection and
// the printer font itself.
struct ReportJobContext {
  const CSettingsStore &store;
  SettingsValues &values;
  CNutrientSelection &selection;
  CPrintFont &font;
};

// The report of one day, printed page by page on any device context. The calls follow a print job:
// PreparePrinting, BeginPrinting, then PrintPage for each page while ContinuePrinting, then
// EndPrinting.
class CPrintedAnalysis {
 public:
  CPrintedAnalysis(const CAthDoc &doc, const CFoodDatabase &foods, ReportTotals totals);

  // Every job starts from the first meal.
  void PreparePrinting();
  // Page metrics from the device's current font, the printed nutrients from the settings, the fat
  // warning level, and the print font readied.
  void BeginPrinting(CanvasDC &dc, const ReportJobContext &job);
  // False once the closing block is printed: the job has no further page.
  bool ContinuePrinting() const { return !state_.finished; }
  // One page in page, the device's printable area (origin at its top left).
  void PrintPage(CanvasDC &dc, const Rect &page);
  void PrintPage(CanvasDC &dc);  // the page the device reports
  // Puts back the font the device had before the first page.
  void EndPrinting(CanvasDC &dc);

  const ReportPrintState &State() const { return state_; }
  const ReportPageMetrics &Metrics() const { return metrics_; }
  int PrintedNutrientCount() const { return printedCount_; }
  int PagesPrinted() const { return pages_; }

 private:
  struct Page;
  void Layout(Page &p) const;
  void PrintHeader(CanvasDC &dc, Page &p);
  void PrintBody(CanvasDC &dc, Page &p);
  bool MealBlock(CanvasDC &dc, Page &p, const CMeal &meal);
  void ClosingBlock(CanvasDC &dc, Page &p);
  void NumberColumns(CanvasDC &dc, const Page &p, const CNutrients &values, int y) const;
  void Select(CanvasDC &dc, PrintFontVariant v);
  void NextMeal();

  const CAthDoc *doc_;
  const CFoodDatabase *foods_;
  ReportTotals totals_;
  ReportPrintState state_;
  ReportPageMetrics metrics_;
  std::array<bool, kNutrientCount> printed_{};
  int printedCount_ = 0;
  int fatWarningLevel_ = 30;
  const CPrintFont *font_ = nullptr;
  int pixelsPerInchY_ = 0;
  FontSpec savedFont_;
  bool fontSaved_ = false;
  int pages_ = 0;
};

// The drawing state of a report that prints in the print font: the font readied for the device's line
// height and selected, black lines and text on a transparent background. What the device had comes
// back when the scope ends.
class ReportPrintScope {
 public:
  ReportPrintScope(CanvasDC &dc, const ReportJobContext &job);
  ~ReportPrintScope();
  ReportPrintScope(const ReportPrintScope &) = delete;
  ReportPrintScope &operator=(const ReportPrintScope &) = delete;

 private:
  CanvasDC &dc_;
  FontSpec font_;
  Pen pen_;
  Color text_;
  BkMode mode_;
};

// A whole job on one device: prepare, begin, each page (newPage runs between two pages), end. Returns
// the number of pages.
int PrintReport(CPrintedAnalysis &report, CanvasDC &dc, const ReportJobContext &job,
                const std::function<void()> &newPage);

}  // namespace mw
