/*
 * Prints one day's food analysis page by page and manages the font it is printed in. PrintReport
 * drives a job: it resets the state, takes metrics and settings from the device and job context,
 * then prints pages until the closing block is out. Each page is laid out anew, gets the header,
 * and continues the body from the saved state, which holds the current meal, the current entry and
 * the parts already printed. A block that does not fit leaves that state in place, so the next
 * page picks it up there. CPrintFont supplies the fonts, built from settings or from the user's
 * choice and rescaled to the device.
 */
#include "analysis/printed_analysis.h"

#include <algorithm>

#include <string>
#include <string_view>

#include "platform/string_table.h"
#include "settings/number_format.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw {
namespace {

constexpr Color kBlack = RGB(0, 0, 0);
constexpr unsigned kSingleLine = dt::kSingleLine | dt::kNoPrefix | dt::kNoClip;

// Integer a × b / c with a 64-bit product, truncating; a when c is 0.
int Scale(int a, int b, int c) {
  if (c == 0) return a;
  return static_cast<int>(static_cast<long long>(a) * b / c);
}

std::string_view Text(unsigned id) {
  return LoadString(id);
}

// The name without its id: the part of the name text after ";".
std::string_view ShownFoodName(std::string_view nameText) {
  // Only the first semicolon counts, so "12;Rice; boiled" gives "Rice; boiled". A text without one
  // is shown whole.
  const auto semicolon = nameText.find(';');
  return semicolon == std::string_view::npos ? nameText : nameText.substr(semicolon + 1);
}

std::string Percent(int value) {
  return std::to_string(value) + "%";
}

}  // namespace

// ---------------------------------------------------------------- the print font

FontSpec LogicalFont::ToFontSpec() const {
  // Escapement, orientation, strikeout, character set, precision and quality are not carried over;
  // those fields matter only in the description itself.
  FontSpec f;
  f.face = faceName;
  f.height = height;
  f.width = width;
  f.weight = weight;
  f.italic = italic;
  f.underline = underline;
  f.pitchAndFamily = pitchAndFamily;
  return f;
}

void CPrintFont::BuildFromSettings(const CSettingsStore &store, int lineHeight, int pixelsPerInchY) {
  // A plain Arial of the device's line height, then whatever the settings hold.
  LogicalFont f;
  f.height = ReadSetting(store, settings::kPrinterFontHeight);
  f.weight = ReadSetting(store, settings::kPrinterFontWeight);
  f.pitchAndFamily = static_cast<std::uint8_t>(ReadSetting(store, settings::kPrinterFontPitchAndFamily));
  f.faceName = ReadSettingText(store, settings::kPrinterFontFaceName);
  if (f.faceName.size() > LogicalFont::kMaxFaceChars) f.faceName.resize(LogicalFont::kMaxFaceChars);
  // A height of 0 stands for "not set". The replacement is positive, hence a cell height: a line
  // height of 33 gives 26.4, cut to 26.
  if (f.height == 0) f.height = static_cast<int>(static_cast<float>(lineHeight) * 0.8f);
  font_ = std::move(f);
  // Font compares this with the resolution of the device being printed on, so it has to be stored
  // together with the height it belongs to.
  pixelsPerInchY_ = pixelsPerInchY;
  made_ = true;
}

void CPrintFont::PrepareForJob(const CSettingsStore &store, SettingsValues &values, int lineHeight,
                               int pixelsPerInchY) {
  // The flag is cleared below whichever way the font came about, so later jobs return here and
  // reuse it. If the flag is raised again after the user chose a font, chosen_ still keeps the
  // settings from replacing that choice.
  if (!values.PrinterFontFromSettingsPending()) return;
  if (!chosen_) BuildFromSettings(store, lineHeight, pixelsPerInchY);
  values.SetPrinterFontFromSettingsPending(false);
}

void CPrintFont::Choose(const LogicalFont &onScreen, Size screenPixelsPerInch, Size printerPixelsPerInch,
                        CSettingsStore &store, SettingsValues &values) {
  LogicalFont f = onScreen;
  // Height follows the vertical resolution and width the horizontal one. A height of -13 at 96
  // dots per inch becomes -81 at 600 (-7800 / 96, truncated); the sign survives, so it remains a
  // character height.
  f.height = Scale(f.height, printerPixelsPerInch.cy, screenPixelsPerInch.cy);
  f.width = Scale(f.width, printerPixelsPerInch.cx, screenPixelsPerInch.cx);
  if (f.faceName.size() > LogicalFont::kMaxFaceChars) f.faceName.resize(LogicalFont::kMaxFaceChars);
  font_ = f;
  pixelsPerInchY_ = printerPixelsPerInch.cy;
  made_ = true;
  chosen_ = true;
  values.SetPrinterFontFromSettingsPending(false);
  // The stored height is the scaled one, in printer units, which is how BuildFromSettings reads it
  // back. Width, italic and underline are not written, so they last only as long as this object's
  // description.
  WriteSetting(store, settings::kPrinterFontHeight, f.height);
  WriteSetting(store, settings::kPrinterFontWeight, f.weight);
  WriteSetting(store, settings::kPrinterFontPitchAndFamily, f.pitchAndFamily);
  WriteSettingText(store, settings::kPrinterFontFaceName, f.faceName);
}

LogicalFont CPrintFont::Variant(PrintFontVariant v) const {
  // Each variant starts from a copy of the description and changes only what it names. A user's
  // italic font therefore stays italic in the regular and bold variants, and kRegular keeps the
  // chosen weight.
  LogicalFont f = font_;
  switch (v) {
    case PrintFontVariant::kRegular:
      break;
    case PrintFontVariant::kBold:
      f.weight = 700;
      break;
    case PrintFontVariant::kSemiBold:
      f.weight = 600;
      break;
    case PrintFontVariant::kHeavy:
      f.weight = 900;
      break;
    case PrintFontVariant::kItalic:
      f.italic = true;
      break;
    case PrintFontVariant::kSmallItalic:
      f.italic = true;
      // Integer arithmetic truncates towards zero for either sign: -81 becomes -64 here, and -101
      // for the title.
      f.height = f.height * 4 / 5;
      break;
    case PrintFontVariant::kTitle:
      f.height = f.height * 5 / 4;
      f.weight = 900;
      break;
  }
  return f;
}

FontSpec CPrintFont::Font(PrintFontVariant v, int pixelsPerInchY) const {
  LogicalFont f = Variant(v);
  // A resolution of 0 on either side means it is unknown, and the font is used unscaled. Otherwise
  // a height of 80 made for 600 dots per inch becomes 40 at 300. Width uses the same vertical
  // ratio, which keeps the letters' proportions.
  if (pixelsPerInchY > 0 && pixelsPerInchY_ > 0 && pixelsPerInchY != pixelsPerInchY_) {
    f.height = Scale(f.height, pixelsPerInchY, pixelsPerInchY_);
    f.width = Scale(f.width, pixelsPerInchY, pixelsPerInchY_);
  }
  return f.ToFontSpec();
}

// ---------------------------------------------------------------- totals

ReportTotals TotalsOf(const CDayAnalysis &analysis) {
  ReportTotals t;
  for (int m = 0; m < kMealCount; ++m) t.meals[static_cast<std::size_t>(m)] = analysis.MealTotal(m);
  t.day = analysis.DayTotal();
  return t;
}

ReportTotals TotalsOf(const CDay &day, const CFoodDatabase &foods) {
  ReportTotals t;
  for (int m = 0; m < kMealCount; ++m) {
    t.meals[static_cast<std::size_t>(m)] = MealTotals(day.Meal(m), foods);
    // The day total grows from the meal totals just made, so the entries are gone through only
    // once.
    t.meals[static_cast<std::size_t>(m)].AddTo(t.day);
  }
  return t;
}

// ---------------------------------------------------------------- the report

// The measures of the page being printed.
struct CPrintedAnalysis::Page {
  Rect r;               // the page less its margins; its top moves down through the header
  int nameRight = 0;    // N
  int columnWidth = 1;  // W
  int bottom = 0;
  bool bodyStarted = false;  // something of the body is on this page
};

// The document and the food database are kept by pointer and must outlive the report. The totals
// are held by value, so changes made to the day afterwards do not reach them, while the entries
// are read from the document as they print.
CPrintedAnalysis::CPrintedAnalysis(const CAthDoc &doc, const CFoodDatabase &foods, ReportTotals totals)
    : doc_(&doc), foods_(&foods), totals_(std::move(totals)) {}

void CPrintedAnalysis::PreparePrinting() {
  state_ = ReportPrintState{};
  pages_ = 0;
  fontSaved_ = false;
}

void CPrintedAnalysis::BeginPrinting(CanvasDC &dc, const ReportJobContext &job) {
  // The metrics must be read before the first Select, while the device still has its own font. All
  // vertical spacing of the report is derived from this line height, not from the print font's.
  const TextMetrics tm = dc.GetTextMetrics();
  const DeviceCaps caps = dc.GetDeviceCaps();
  metrics_.lineHeight = tm.height;
  metrics_.aveCharWidth = tm.aveCharWidth;
  metrics_.gap = tm.height / 6;
  metrics_.marginX = caps.pixelsPerInchX / 2;
  metrics_.marginY = caps.pixelsPerInchY / 2;

  job.selection.LoadPrintedNutrients(job.store);
  // The count is rebuilt for each job, since Layout divides the page width by it and must agree
  // with the flags in printed_.
  printedCount_ = 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    printed_[static_cast<std::size_t>(i)] = job.selection.IsNutrientPrinted(i);
    if (printed_[static_cast<std::size_t>(i)]) ++printedCount_;
  }
  fatWarningLevel_ = job.values.FatWarningLevel();

  job.font.PrepareForJob(job.store, job.values, metrics_.lineHeight, caps.pixelsPerInchY);
  // Only the address is kept, so the job's font object has to live until the last page is printed.
  font_ = &job.font;
  pixelsPerInchY_ = caps.pixelsPerInchY;
}

void CPrintedAnalysis::Select(CanvasDC &dc, PrintFontVariant v) {
  FontSpec fontSpec = font_ ? font_->Font(v, pixelsPerInchY_) : FontSpec{};
  FontSpec previous = dc.SelectFont(fontSpec);
  // Only the first selection of a job returns the device's own font. Later ones return a font of
  // this report, and saving those would make EndPrinting put back the wrong one.
  if (!fontSaved_) {
    savedFont_ = previous;
    fontSaved_ = true;
  }
}

void CPrintedAnalysis::EndPrinting(CanvasDC &dc) {
  if (fontSaved_) dc.SelectFont(savedFont_);
  fontSaved_ = false;
}

void CPrintedAnalysis::PrintPage(CanvasDC &dc) {
  const DeviceCaps caps = dc.GetDeviceCaps();
  PrintPage(dc, Rect{0, 0, caps.pageWidth, caps.pageHeight});
}

void CPrintedAnalysis::PrintPage(CanvasDC &dc, const Rect &page) {
  ++pages_;
  Select(dc, PrintFontVariant::kRegular);
  // A new Page for every call means bodyStarted begins as false, which exempts the first block on
  // each page from the fit tests.
  Page p;
  p.r = page;
  Layout(p);
  PrintHeader(dc, p);
  PrintBody(dc, p);
}

void CPrintedAnalysis::Layout(Page &p) const {
  const int mx = metrics_.marginX, my = metrics_.marginY;
  p.r.left = mx;
  p.r.right -= mx;
  p.r.top = my;
  p.r.bottom -= my;
  p.bottom = p.r.bottom;
  const int P = printedCount_;
  // The more nutrients are printed, the smaller the share left to the food names. With 14
  // nutrients and a right edge of 4800, names end at 4800 / 4 = 1200 and each column is 3600 / 14
  // = 257 wide. With none, the names get the full width.
  const int c = P >= 13 ? 4 : P >= 10 ? 3 : P >= 1 ? 2 : 1;
  p.nameRight = p.r.right / c;
  p.columnWidth = P > 0 ? (p.r.right - p.nameRight) / P : 1;
}

void CPrintedAnalysis::NumberColumns(CanvasDC &dc, const Page &p, const CNutrients &values, int y) const {
  int q = 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    // q counts printed columns while i runs over all nutrients, so skipped ones leave no hole. If
    // only nutrients 0 and 3 are printed, nutrient 3 takes the second column. PrintHeader uses the
    // same edge formula, which keeps numbers under their headings.
    if (!printed_[static_cast<std::size_t>(i)]) continue;
    const int edge = p.nameRight + (q + 1) * p.columnWidth;
    dc.DrawText(FormatLong(values[i]), Rect{edge - p.columnWidth, y, edge, p.bottom},
                kSingleLine | dt::kRight);
    ++q;
  }
}

void CPrintedAnalysis::PrintHeader(CanvasDC &dc, Page &p) {
  const int L = metrics_.lineHeight, A = metrics_.aveCharWidth, mx = metrics_.marginX;
  Rect &r = p.r;
  // This replaces the top that Layout set. With a line height of 100 the header starts at 200 and
  // the steps below bring the body to 716.
  r.top = 2 * L;

  Select(dc, PrintFontVariant::kTitle);
  dc.DrawText(Text(kIdsReportTitle), Rect{r.left, r.top, r.right, r.bottom}, kSingleLine);
  Select(dc, PrintFontVariant::kRegular);
  dc.DrawText(std::string(Text(kIdsFileName)) + doc_->PathName(), Rect{r.left, r.top, r.right, r.bottom},
              kSingleLine | dt::kRight);

  r.top += 3 * L / 2;
  dc.FillRect(Rect{mx - A, r.top, r.right + A, r.top + L / 4}, kBlack);

  r.top += L / 3;
  Select(dc, PrintFontVariant::kBold);
  // Headings stand right-aligned side by side: the full name only where it leaves a character's gap
  // to the heading on its left, on every device alike.
  const int gap = std::max(1, dc.GetTextMetrics().aveCharWidth);
  int q = 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    if (!printed_[static_cast<std::size_t>(i)]) continue;
    const int edge = p.nameRight + (q + 1) * p.columnWidth;
    std::string_view name = NutrientName(i, NutrientText::kFullName);
    // The width is measured with the bold font selected above, the one the heading is drawn in. In
    // a column 257 wide with a gap of 40, a full name may take up to 217.
    if (dc.GetTextExtent(name).cx + gap > p.columnWidth) name = NutrientName(i, NutrientText::kAbbreviation);
    dc.DrawText(name, Rect{edge - p.columnWidth, r.top, edge, r.bottom}, kSingleLine | dt::kRight);
    ++q;
  }

  r.top += L;
  Select(dc, PrintFontVariant::kRegular);
  dc.DrawText(Text(kIdsFoodNameHeading), Rect{mx + 3 * A, r.top, r.right, r.bottom}, kSingleLine);
  q = 0;
  for (int i = 0; i < kNutrientCount; ++i) {
    if (!printed_[static_cast<std::size_t>(i)]) continue;
    const int edge = p.nameRight + (q + 1) * p.columnWidth;
    dc.DrawText(NutrientName(i, NutrientText::kUnitAbbreviation),
                Rect{edge - p.columnWidth, r.top, edge, r.bottom}, kSingleLine | dt::kRight);
    ++q;
  }

  const int y = r.top + 4 * L / 3;
  const Pen previous = dc.SelectPen(Pen{kBlack, 1, PenStyle::kSolid});
  dc.MoveTo({mx - A, y});
  dc.LineTo({r.right + A, y});
  dc.SelectPen(previous);
  r.top = y + L;

  // PrintBody takes its starting height from this rectangle, so the header has to be printed first
  // on every page.
  state_.lineRect = Rect{mx, r.top, r.right, r.bottom};
}

void CPrintedAnalysis::NextMeal() {
  // starred is left alone here because the note in the closing block covers the whole day.
  ++state_.currentMeal;
  state_.currentEntry = 0;
  state_.mealHeaderDone = false;
  state_.mealTotalsDone = false;
}

void CPrintedAnalysis::PrintBody(CanvasDC &dc, Page &p) {
  // A page that resumes inside a meal puts its entries right under the header.
  state_.nameRect = Rect{metrics_.marginX, state_.lineRect.top, p.nameRight, p.r.bottom};
  while (state_.currentMeal < kMealCount) {
    const CMeal &meal = doc_->Meal(state_.currentMeal);
    // An empty meal gets neither heading nor totals. When the block reports a full page,
    // currentMeal is not advanced, so the next page returns to the same meal.
    if (!meal.empty() && !MealBlock(dc, p, meal)) return;
    NextMeal();
  }
  // Reached once currentMeal has passed the last meal. If the closing block had no room, the next
  // page skips the loop and comes straight here.
  if (!state_.finished) ClosingBlock(dc, p);
}

// Prints what is left of the meal; false when the page is full. The page-break tests do not apply to
// the first thing on a page: what does not fit on an empty page is printed anyway, so every page
// takes the report further and the job ends.
bool CPrintedAnalysis::MealBlock(CanvasDC &dc, Page &p, const CMeal &meal) {
  const int L = metrics_.lineHeight, A = metrics_.aveCharWidth, mx = metrics_.marginX;
  Rect &line = state_.lineRect;
  Rect &name = state_.nameRect;
  int &y = line.top;
  const int bottom = line.bottom;
  auto full = [&p](bool doesNotFit) { return doesNotFit && p.bodyStarted; };
  const int m = state_.currentMeal;

  if (!state_.mealHeaderDone) {
    // Two lines are what the heading uses up: with a line height of 100, y moves by 66 and then by
    // 133.
    if (full(y + 2 * L > bottom)) return false;
    y += 2 * L / 3;
    Select(dc, PrintFontVariant::kBold);
    dc.DrawText(MealName(m), Rect{line.left, y, line.right, bottom}, kSingleLine);
    y += L / 3 + L;
    name.top = y;
    state_.mealHeaderDone = true;
    p.bodyStarted = true;
  }

  // Set on every call because PrintBody puts the left edge back to the margin on each page. The
  // indent leaves room for the "*" or "-" drawn one character to the left.
  name.left = mx + static_cast<int>(static_cast<float>(3 * A) * 0.8f);
  Select(dc, PrintFontVariant::kRegular);
  while (static_cast<std::size_t>(state_.currentEntry) < meal.size()) {
    const CFood &entry = meal[static_cast<std::size_t>(state_.currentEntry)];
    const std::string text = std::string(ShownFoodName(foods_->FoodName(entry.id))) + " x " +
                             FormatOneDecimal(foods_->ServingCount(entry.id, entry.amount));
    // The measuring call may change the rectangle it is given, so it works on a copy and the name
    // column stays intact.
    Rect measure = name;
    const int h = dc.DrawText(text, measure, dt::kWordBreak | dt::kNoPrefix | dt::kCalcRect);
    // Tested before anything of the entry is drawn, and currentEntry has not moved yet, so the
    // whole entry goes to the next page instead of being split.
    if (full(name.top + h >= bottom)) return false;
    dc.DrawText(text, name, dt::kWordBreak | dt::kNoPrefix);

    const CNutrients values = foods_->FoodEntryValues(entry.id, entry.amount);
    NumberColumns(dc, p, values, name.top);
    const bool star = FatWarningInPrint(values, fatWarningLevel_);
    if (star) state_.starred = true;
    dc.DrawText(star ? "*" : "-", Rect{name.left - A, name.top, name.left, bottom}, kSingleLine);

    // The row is as high as the wrapped name, while its numbers stand beside the first line. y
    // follows name.top because the totals below are placed from y.
    name.top += h + metrics_.gap;
    y = name.top;
    ++state_.currentEntry;
    p.bodyStarted = true;
  }

  const CNutrients &total = totals_.meals[static_cast<std::size_t>(m)];
  if (!state_.mealTotalsDone) {
    // The totals take L / 2 + L + 5L / 4, or 275 for a line height of 100, which three lines
    // cover.
    if (full(y + 3 * L > bottom)) return false;
    Select(dc, PrintFontVariant::kBold);
    y += L / 2;
    // Without printed nutrients the total row stays blank, but y still advances and the fat
    // percentage is printed.
    if (printedCount_ > 0) {
      dc.DrawText(Text(kIdsMealTotal), Rect{line.left, y, line.right, bottom}, kSingleLine);
      NumberColumns(dc, p, total, y);
    }
    y += L;
    Select(dc, PrintFontVariant::kItalic);
    name.top = y;
    dc.DrawText(std::string(Text(kIdsFatCalories)) + Percent(FatCaloriePercent(total)),
                Rect{name.left, name.top, name.right, name.bottom}, kSingleLine | dt::kCenter);
    y += 5 * L / 4;
    const Pen previous = dc.SelectPen(Pen{kBlack, 1, PenStyle::kSolid});
    dc.MoveTo({mx - A, y});
    dc.LineTo({p.r.right + A, y});
    dc.SelectPen(previous);
    state_.mealTotalsDone = true;
    p.bodyStarted = true;
  }

  y += L / 2;
  // False here means the meal is complete but the page is used up. The next page enters again with
  // heading, entries and totals all done, falls through to this point with nothing of the body
  // printed yet, gets true and moves on to the next meal.
  return !full(y >= bottom);
}

void CPrintedAnalysis::ClosingBlock(CanvasDC &dc, Page &p) {
  const int L = metrics_.lineHeight, A = metrics_.aveCharWidth, mx = metrics_.marginX;
  Rect &line = state_.lineRect;
  int &y = line.top;
  const int bottom = line.bottom;
  // The steps below add up to 5L before the approval line, which needs one more: 6L. The star note
  // lies 1.5L further down, and 7.5L is rounded up to 8L. Returning leaves finished false, so
  // ContinuePrinting asks for another page, where the block is printed whatever its height.
  if (p.bodyStarted && y + (state_.starred ? 8 * L : 6 * L) > bottom) return;
  state_.finished = true;

  y += L;
  Select(dc, PrintFontVariant::kHeavy);
  if (printedCount_ > 0) {
    dc.DrawText(Text(kIdsDayTotal), Rect{line.left, y, line.right, bottom}, kSingleLine);
    NumberColumns(dc, p, totals_.day, y);
  }
  y += L;
  dc.DrawText(std::string(Text(kIdsDayFatPercent)) + Percent(FatCaloriePercent(totals_.day)),
              Rect{line.left, y, line.right, bottom}, kSingleLine);

  y += 3 * L / 2;
  dc.FillRect(Rect{mx - A, y, p.r.right + A, y + L / 8}, kBlack);

  y += 3 * L / 2;
  Select(dc, PrintFontVariant::kSemiBold);
  dc.DrawText(Text(kIdsDoctorsApproval), Rect{line.left, y, line.right, bottom}, kSingleLine);

  if (state_.starred) {
    y += 3 * L / 2;
    Select(dc, PrintFontVariant::kSmallItalic);
    dc.DrawText(std::string(Text(kIdsStarNoteBegin)) + std::to_string(fatWarningLevel_) +
                    std::string(Text(kIdsStarNoteEnd)),
                Rect{line.left, y, line.right, bottom}, kSingleLine);
  }
  p.bodyStarted = true;
}

ReportPrintScope::ReportPrintScope(CanvasDC &dc, const ReportJobContext &job) : dc_(dc) {
  // The font is made for the device's own line height, as the printed analysis makes it.
  const DeviceCaps caps = dc.GetDeviceCaps();
  // The line height has to be read before the print font is selected in the next step, after which
  // the device would report that font's height.
  job.font.PrepareForJob(job.store, job.values, dc.GetTextMetrics().height, caps.pixelsPerInchY);
  font_ = dc.SelectFont(job.font.Font(PrintFontVariant::kRegular, caps.pixelsPerInchY));
  pen_ = dc.SelectPen(Pen{RGB(0, 0, 0), 1, PenStyle::kSolid});
  text_ = dc.SetTextColor(RGB(0, 0, 0));
  mode_ = dc.SetBkMode(BkMode::kTransparent);
}

// The device context is held by reference and must outlive this scope.
ReportPrintScope::~ReportPrintScope() {
  dc_.SetBkMode(mode_);
  dc_.SetTextColor(text_);
  dc_.SelectPen(pen_);
  dc_.SelectFont(font_);
}

int PrintReport(CPrintedAnalysis &report, CanvasDC &dc, const ReportJobContext &job,
                const std::function<void()> &newPage) {
  report.PreparePrinting();
  report.BeginPrinting(dc, job);
  int pages = 0;
  // PreparePrinting has cleared finished, so even a day without entries gets one page with the
  // header and closing block.
  while (report.ContinuePrinting()) {
    // Not called before the first page, so a caller has to start that one itself. An empty
    // function is skipped.
    if (pages > 0 && newPage) newPage();
    report.PrintPage(dc);
    ++pages;
  }
  report.EndPrinting(dc);
  return pages;
}

}  // namespace mw
