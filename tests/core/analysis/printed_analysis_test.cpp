/*
 * Tests the printed day report by drawing it on a device that records its calls, then checking
 * texts, positions and fonts page by page. A small food table with round numbers makes each
 * expected figure computable by hand, and the fixture runs a job in the order prepare, begin,
 * pages while more remain, end. The nutrient selection, fat warning level and print font reach the
 * report through the job context, so a test sets them before printing. The last tests check the
 * print font by itself: its source, scaling, storage and variants.
 */
#include "analysis/printed_analysis.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_dc.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "test_support.h"

namespace mw {
namespace {

using Kind = DrawCall::Kind;

constexpr FoodId kLean = 0;      // 30 % of its calories from fat
constexpr FoodId kRich = 1;      // 31 %
// Food n has id kNumbered + n - 1, so "Food 1" is id 2. These foods contain no fat and are never
// starred.
constexpr FoodId kNumbered = 2;  // "Food 1", "Food 2", … from here on
constexpr int kNumberedCount = 120;

// One row per 100 g serving; energy is stored per 100 g in tenths, the gram contents in hundredths.
std::string Row(int id, const std::string &name, int kcal, int protein, int carbohydrate, int fat) {
  // The fields must follow the column order of the header in FixtureTable. 310 kcal is written as
  // 3100 and 10 g of fat as 1000.
  std::string r = std::to_string(id) + "\t0\t" + name + "\t1 piece\t100\t" + std::to_string(kcal * 10) +
                  "\t" + std::to_string(protein * 100) + "\t" + std::to_string(carbohydrate * 100) + "\t" +
                  std::to_string(fat * 100);
  for (int i = 0; i < 10; ++i) r += "\t0";  // vitamin A to zinc
  for (int i = 0; i < 6; ++i) r += "\t0";   // pyramid
  return r + "\t100\t100\t100\tgiven\n";
}

// Both foods have 10 g of fat and differ only in energy, which puts them on either side of a 30 %
// warning level.
std::string FixtureTable() {
  std::string t =
      "id\tgroup\tname\tunit\tserving_g\tenergy\tprotein\tcarbohydrate\tfat\tvitamin_a\tvitamin_b6\t"
      "vitamin_b12\tvitamin_c\triboflavin\tthiamin\tiron\tmagnesium\tphosphorus\tzinc\tpyr1\tpyr2\tpyr3\t"
      "pyr4\tpyr5\tpyr6\tportion0\tportion1\tportion2\tsource\n";
  t += Row(kLean, "Lean", 310, 10, 10, 10);  // 10 × 930 / 310 = 30
  t += Row(kRich, "Rich", 300, 10, 10, 10);  // 10 × 930 / 300 = 31
  for (int n = 1; n <= kNumberedCount; ++n)
    t += Row(kNumbered + n - 1, "Food " + std::to_string(n), 100, 5, 20, 0);
  return t;
}

// A Letter page at 96 dots per inch with the recording DC's 8 × 16 default font: L = 16, A = 8, G = 2,
// margins 48. The print font is trunc(16 × 0.8) = 12 high with 6-pixel characters. With all fifteen
// nutrients N = 768 / 4 = 192 and W = (768 − 192) / 15 = 38; the header ends at 114, the body at 1008.
RecordingMetrics Page(int height = 1056) {
  // The bottom margin is 48, so a test that wants the body to end at y passes y + 48 as the
  // height.
  RecordingMetrics m;
  m.caps = DeviceCaps{96, 96, 816, height, true};
  return m;
}

// Holds a day and everything a print job needs. Tests fill the day with Eat, adjust store or
// values if needed, and then call Print, which can be repeated after changes to the day.
class PrintedAnalysisTest : public ::testing::Test {
 protected:
  PrintedAnalysisTest() {
    store = std::make_unique<CSettingsStore>((std::filesystem::path(dir_.Path()) / "ATH.INI").string());
  }
  ~PrintedAnalysisTest() override { std::filesystem::remove_all(dir_.Path()); }

  void Eat(int meal, FoodId id, std::uint16_t grams = 100) { doc.Meal(meal).Add(CFood(id, grams)); }

  // Prints the whole job; the calls of each page.
  std::vector<std::vector<DrawCall>> Print(RecordingMetrics metrics = Page()) {
    RecordingDC dc(metrics);
    // The report and its totals are built anew for each call, so entries changed between two calls
    // are reflected in the second.
    CPrintedAnalysis report(doc, foods, TotalsOf(doc, foods));
    report.PreparePrinting();
    report.BeginPrinting(dc, Job());
    std::vector<std::vector<DrawCall>> pages;
    // The limit turns a report that never finishes into a failed page count instead of an endless
    // loop. The device is cleared before each page so that each recorded list holds one page only.
    while (report.ContinuePrinting() && pages.size() < 1000) {
      dc.Clear();
      report.PrintPage(dc);
      pages.push_back(dc.Calls());
    }
    report.EndPrinting(dc);
    fontAfterJob = dc.CurrentFont();
    return pages;
  }

  ReportJobContext Job() { return ReportJobContext{*store, values, selection, font}; }

  // Must stay declared before foods, whose initializer takes the raw pointer from it; members are
  // initialized in declaration order. Ownership stays here.
  std::unique_ptr<const BuiltInFoodTable> table = ParseFoodTable(FixtureTable());
  CFoodDatabase foods{nullptr, table.get()};
  CAthDoc doc;
  std::unique_ptr<CSettingsStore> store;
  SettingsValues values;
  CNutrientSelection selection;
  CPrintFont font;
  // Starts with a face name no report uses, so the check for the device's own font can succeed
  // only after Print has stored a result.
  FontSpec fontAfterJob{"unset"};

 private:
  test::TempDir dir_;
};

// Text reaches the device through two kinds of call, and the helpers below treat them alike.
bool IsText(const DrawCall &c) {
  return c.kind == Kind::kDrawText || c.kind == Kind::kTextOut;
}

std::vector<std::string> Texts(const std::vector<DrawCall> &page) {
  std::vector<std::string> out;
  for (const auto &c : page)
    if (IsText(c)) out.push_back(c.text);
  return out;
}

// Matches the whole text and returns the first hit in drawing order, or null. The pointer refers
// into the given page and becomes invalid once the caller's vector is reassigned.
const DrawCall *Find(const std::vector<DrawCall> &page, std::string_view text) {
  for (const auto &c : page)
    if (IsText(c) && c.text == text) return &c;
  return nullptr;
}

// Adds a bool per call, 1 for an exact match. "Total" therefore does not count "TOTAL FOR DAY".
int Count(const std::vector<DrawCall> &page, std::string_view text) {
  int n = 0;
  for (const auto &c : page) n += IsText(c) && c.text == text;
  return n;
}

// Where a single-line text starts and where it ends on the right.
Point Origin(const DrawCall &c) {
  return c.lines.empty() ? Point{} : c.lines.front().origin;
}
// The right edge is the line's start plus its width, which is where a right-aligned number meets
// its column edge.
int RightEnd(const DrawCall &c) {
  return c.lines.empty() ? 0 : c.lines.front().origin.x + c.lines.front().width;
}

constexpr std::string_view kTitle = "Mealwright  NUTRITIONAL  ANALYSIS";
constexpr std::string_view kDoctor =
    "IMPORTANT:  Before adopting any diet, please obtain your doctor's approval.";
constexpr std::string_view kStarNote = "* Food item has more than 30% of its calories from fat.";

// Fixes the vertical layout with two entries of one food: they sit at 145 and 159, 14 apart, the
// totals follow at 181 and the fat line one 16-pixel line lower at 197.
TEST_F(PrintedAnalysisTest, LunchOnlyPrintsOneMealBlockAndTheClosingBlock) {
  Eat(kLunch, kLean);
  Eat(kLunch, kLean, 200);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  const auto &page = pages[0];
  for (int m = 0; m < kMealCount; ++m) EXPECT_EQ(Count(page, MealName(m)), m == kLunch ? 1 : 0) << m;

  // The meal block from y = 114: name at 124, entries from 145 (12 high, 2 apart), its totals.
  const DrawCall *lunch = Find(page, "LUNCH");
  ASSERT_NE(lunch, nullptr);
  EXPECT_EQ(Origin(*lunch), (Point{48, 124}));
  EXPECT_EQ(lunch->font.weight, 700);
  const DrawCall *first = Find(page, "Lean [1 piece] x 1.0");
  const DrawCall *second = Find(page, "Lean [1 piece] x 2.0");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Origin(*first), (Point{67, 145})) << "left at 48 + trunc(3 × 8 × 0.8)";
  EXPECT_EQ(Origin(*second).y, 159);
  const DrawCall *total = Find(page, "Total");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(Origin(*total), (Point{48, 181}));
  // The meal's 300 g right-aligned at the weight column's edge N + W, its 930 kcal at the next one.
  const DrawCall *grams = Find(page, "300");
  const DrawCall *kcal = Find(page, "930");
  ASSERT_TRUE(grams && kcal);
  // The weight column ends at 192 + 38 = 230, the energy column 38 further at 268.
  EXPECT_EQ(RightEnd(*grams), 230);
  EXPECT_EQ(Origin(*grams).y, 181);
  EXPECT_EQ(RightEnd(*kcal), 268);
  const DrawCall *fat = Find(page, "Fat calories: 30%");
  ASSERT_NE(fat, nullptr);
  EXPECT_TRUE(fat->font.italic);
  EXPECT_EQ(Origin(*fat).y, 197);

  // Then the closing block, once, in its order.
  std::vector<std::string> texts = Texts(page);
  // Turns a text into its position in drawing order, so the order of blocks can be compared
  // without relying on coordinates.
  auto at = [&](std::string_view t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("Fat calories: 30%"), at("TOTAL FOR DAY"));
  EXPECT_LT(at("TOTAL FOR DAY"), at("Percentage of calories from fat:   30%"));
  EXPECT_LT(at("Percentage of calories from fat:   30%"), at(kDoctor));
  EXPECT_EQ(Count(page, kStarNote), 0);
  EXPECT_EQ(Find(page, "TOTAL FOR DAY")->font.weight, 900);
  EXPECT_EQ(Find(page, kDoctor)->font.weight, 600);
  EXPECT_EQ(fontAfterJob, FontSpec{}) << "the device gets its own font back";
}

TEST_F(PrintedAnalysisTest, HeaderMeasures) {
  Eat(kBreakfast, kLean);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  const auto &page = pages[0];

  const DrawCall *title = Find(page, kTitle);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(Origin(*title), (Point{48, 32})) << "two lines below the top, whatever the margin";
  // The title is a quarter higher than the print font: 12 × 1.25 = 15.
  EXPECT_EQ(title->font.height, 15);
  EXPECT_EQ(title->font.weight, 900);
  const DrawCall *file = Find(page, "File name: ");
  ASSERT_NE(file, nullptr) << "an unsaved day has no path";
  EXPECT_EQ(Origin(*file).y, 32);
  EXPECT_EQ(RightEnd(*file), 768);
  EXPECT_EQ(file->font.height, 12);

  auto fills = [&] {
    std::vector<Rect> out;
    for (const auto &c : page)
      if (c.kind == Kind::kFillRect) out.push_back(c.rect);
    return out;
  }();
  ASSERT_FALSE(fills.empty());
  // The bar reaches 8 pixels beyond the margins on both sides, from 48 - 8 to 768 + 8, and so does
  // the rule at 98.
  EXPECT_EQ(fills.front(), (Rect{40, 56, 776, 60}));

  const DrawCall *weight = Find(page, "Wt.");  // "Weight" would touch its neighbour
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(Origin(*weight).y, 61);
  EXPECT_EQ(RightEnd(*weight), 230);
  const DrawCall *heading = Find(page, "Food Name");
  ASSERT_NE(heading, nullptr);
  // The heading is indented by three default characters, 48 + 3 × 8 = 72.
  EXPECT_EQ(Origin(*heading), (Point{72, 77}));
  const DrawCall *zincUnit = nullptr;
  // Several nutrients share the unit "mg". The loop keeps the last match, which belongs to zinc as
  // the last column; Find would return the first.
  for (const auto &c : page)
    if (IsText(c) && c.text == "mg") zincUnit = &c;
  ASSERT_NE(zincUnit, nullptr);
  // This is 762, not the margin at 768: 576 / 15 is 38.4, and the truncated column width leaves
  // six pixels unused on the right.
  EXPECT_EQ(RightEnd(*zincUnit), 192 + 15 * 38);
  EXPECT_EQ(Origin(*zincUnit).y, 77);

  const DrawCall *rule = nullptr;
  for (const auto &c : page)
    if (c.kind == Kind::kLine && !rule) rule = &c;
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->from, (Point{40, 98}));
  EXPECT_EQ(rule->to, (Point{776, 98}));
}

TEST_F(PrintedAnalysisTest, SavedDayPrintsItsPath) {
  doc.SetPathName("/home/user/days/monday.ffa");
  Eat(kDinner, kLean);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(Find(pages[0], "File name: /home/user/days/monday.ffa"), nullptr);
}

TEST_F(PrintedAnalysisTest, NoPrintedNutrientLeavesOutTotalsAndColumns) {
  // One character per nutrient, "0" leaving it out. The selection is read when a job starts, so it
  // has to be stored before Print.
  WriteSettingText(*store, settings::kPrintNutrients, "000000000000000");
  Eat(kBreakfast, kLean);
  Eat(kDinner, kRich);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  const auto &page = pages[0];
  EXPECT_EQ(Count(page, "Total"), 0);
  EXPECT_EQ(Count(page, "TOTAL FOR DAY"), 0);
  EXPECT_EQ(Count(page, "Weight"), 0);
  EXPECT_EQ(Count(page, "100"), 0) << "no number columns";
  EXPECT_EQ(Count(page, "Lean [1 piece] x 1.0"), 1);
  EXPECT_EQ(Count(page, "Fat calories: 30%"), 1);
  EXPECT_EQ(Count(page, "Fat calories: 31%"), 1);
  // The day's share is computed from the summed amounts, not by averaging the meals: 20 g × 930 /
  // 610 kcal is 30.49, cut to 30.
  EXPECT_EQ(Count(page, "Percentage of calories from fat:   30%"), 1);
  EXPECT_EQ(Count(page, kDoctor), 1);
  EXPECT_EQ(Count(page, kStarNote), 1);
  // With no number column the name column spans the page.
  const DrawCall *entry = Find(page, "Lean [1 piece] x 1.0");
  EXPECT_EQ(entry->rect.right, 768);
}

// Each entry gets exactly one mark in front of its name, a star only when its fat share is
// strictly above the level and a dash otherwise. One starred entry is enough to bring the note
// into the closing block.
TEST_F(PrintedAnalysisTest, EntryAboveTheWarningLevelIsStarred) {
  values.SetFatWarningLevel(30);
  Eat(kBreakfast, kLean);
  Eat(kBreakfast, kRich);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  const auto &page = pages[0];
  const DrawCall *lean = Find(page, "Lean [1 piece] x 1.0");
  const DrawCall *rich = Find(page, "Rich [1 piece] x 1.0");
  const DrawCall *dash = Find(page, "-");
  const DrawCall *star = Find(page, "*");
  ASSERT_TRUE(lean && rich && dash && star);
  EXPECT_EQ(Count(page, "-"), 1);
  EXPECT_EQ(Count(page, "*"), 1);
  // The mark stands one 8-pixel character left of the entry's name: 67 - 8 = 59.
  EXPECT_EQ(Origin(*dash), (Point{59, Origin(*lean).y})) << "30 % is not above the level of 30";
  EXPECT_EQ(Origin(*star), (Point{59, Origin(*rich).y}));
  const DrawCall *note = Find(page, kStarNote);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->font.italic);
  EXPECT_EQ(note->font.height, 9) << "four fifths of 12";
  EXPECT_GT(Origin(*note).y, Origin(*Find(page, kDoctor)).y);
}

TEST_F(PrintedAnalysisTest, MealTotalsCarryOverWithoutTheMealName) {
  // One entry fits (145 + 12 < 180) but its totals do not (159 + 48 > 180).
  Eat(kLunch, kLean);
  auto pages = Print(Page(180 + 48));
  // More than two pages are allowed because the body from 114 to 180 is only 66 high, too little
  // for the closing block's 96 as well.
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(Count(pages[0], "LUNCH"), 1);
  EXPECT_EQ(Count(pages[0], "Lean [1 piece] x 1.0"), 1);
  EXPECT_EQ(Count(pages[0], "Total"), 0);
  EXPECT_EQ(Count(pages[1], kTitle), 1) << "the header comes again";
  EXPECT_EQ(Count(pages[1], "LUNCH"), 0);
  EXPECT_EQ(Count(pages[1], "Lean [1 piece] x 1.0"), 0);
  const DrawCall *total = Find(pages[1], "Total");
  ASSERT_NE(total, nullptr);
  // The carried totals start half a line below the header, at 122, with no gap reserved for the
  // missing name.
  EXPECT_EQ(Origin(*total).y, 114 + 8);
  EXPECT_EQ(Count(pages[1], "Fat calories: 30%"), 1);
}

// On the first page 211 + 96 = 307 passes the body's end at 260. Below a fresh header 114 + 96 =
// 210 fits, so one further page is enough.
TEST_F(PrintedAnalysisTest, ClosingBlockThatDoesNotFitGoesAloneOnTheNextPage) {
  // The lunch block ends at 211; the closing block needs 6L = 96 below it, and the body ends at 260.
  Eat(kLunch, kLean);
  auto pages = Print(Page(260 + 48));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Count(pages[0], "Fat calories: 30%"), 1);
  EXPECT_EQ(Count(pages[0], "TOTAL FOR DAY"), 0);
  EXPECT_EQ(Count(pages[0], kDoctor), 0);

  const auto &last = pages[1];
  EXPECT_EQ(Count(last, kTitle), 1);
  EXPECT_EQ(Count(last, "Food Name"), 1);
  EXPECT_EQ(Count(last, "LUNCH"), 0);
  EXPECT_EQ(Count(last, "Lean [1 piece] x 1.0"), 0);
  EXPECT_EQ(Count(last, "Fat calories: 30%"), 0);
  const DrawCall *day = Find(last, "TOTAL FOR DAY");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(Origin(*day).y, 114 + 16);
  EXPECT_EQ(Count(last, kDoctor), 1);
}

TEST_F(PrintedAnalysisTest, StarredDayNeedsRoomForTheNote) {
  // The same page holds the closing block of a day without a star (211 + 96 ≤ 320), but not with
  // one (211 + 128 > 320).
  Eat(kLunch, kLean);
  // The star note adds two lines, 32 pixels, to the space needed. The second run swaps only the
  // food, so its meal block has the same height and the note alone causes the extra page.
  EXPECT_EQ(Print(Page(320 + 48)).size(), 1u);
  doc.Meal(kLunch).RemoveAll();
  Eat(kLunch, kRich);
  EXPECT_EQ(Print(Page(320 + 48)).size(), 2u);
}

TEST_F(PrintedAnalysisTest, HeadingTooWideForItsColumnIsAbbreviated) {
  // All fifteen: columns 38 wide, bold characters 6 wide. A full heading needs a character's gap to
  // the one on its left, or the two would run together ("WeightEnergy").
  Eat(kBreakfast, kLean);
  auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  for (int i = 0; i < kNutrientCount; ++i) {
    std::string_view full = NutrientName(i), abbreviation = NutrientName(i, NutrientText::kAbbreviation);
    // Repeats the report's rule in numbers: a name of five characters needs 36 pixels and is
    // printed in full, one of six needs 42 and is replaced by its abbreviation.
    const bool fits = static_cast<int>(full.size()) * 6 + 6 <= 38;
    SCOPED_TRACE(full);
    const DrawCall *shown = Find(pages[0], fits ? full : abbreviation);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->font.weight, 700);
    EXPECT_EQ(Origin(*shown).y, 61);
  }
  EXPECT_NE(Find(pages[0], "Car."), nullptr);
  EXPECT_EQ(Find(pages[0], "Carbohydrate"), nullptr);
  EXPECT_NE(Find(pages[0], "Wt."), nullptr) << "Weight: 36 of 38 pixels, no gap left";

  // Carbohydrate alone: N = 768 / 2, a column of 384.
  WriteSettingText(*store, settings::kPrintNutrients, "000100000000000");
  // Reassigning pages invalidates pointers found in the earlier job, so nothing from it may be
  // used below this line.
  pages = Print();
  const DrawCall *wide = Find(pages[0], "Carbohydrate");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(RightEnd(*wide), 768);
  EXPECT_EQ(Find(pages[0], "Car."), nullptr);
}

TEST_F(PrintedAnalysisTest, LongDayRunsOverPagesWithEveryEntryOnce) {
  // From 145 in steps of 14, about 61 entries fit above 1008. Breakfast's 70 therefore run on to
  // the second page, and dinner starts within a page.
  for (int n = 0; n < kNumberedCount; ++n)
    Eat(n < 70 ? kBreakfast : kDinner, static_cast<FoodId>(kNumbered + n));
  auto pages = Print();
  ASSERT_GE(pages.size(), 3u);

  // Each page opens with the same header as the first.
  std::vector<DrawCall> header;
  // Everything drawn before the first meal name is taken as the header, and the other pages must
  // begin with the same calls in the same order.
  for (const auto &c : pages[0]) {
    if (IsText(c) && c.text == "BREAKFAST") break;
    header.push_back(c);
  }
  std::map<std::string, int> seen;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    ASSERT_GE(pages[p].size(), header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
      EXPECT_EQ(pages[p][i].text, header[i].text);
      EXPECT_EQ(pages[p][i].rect, header[i].rect);
    }
    for (const auto &c : pages[p]) {
      // The column heading "Food Name" starts like the numbered entries and has to be skipped, or
      // it would be counted once per page.
      if (!IsText(c) || !c.text.starts_with("Food ") || c.text == "Food Name") continue;
      ++seen[c.text];
      // Below the header and above the bottom margin, continued meals included.
      EXPECT_GE(c.rect.top, 114) << c.text;
      ASSERT_FALSE(c.lines.empty());
      EXPECT_LE(c.lines.back().origin.y + 12, 1008) << c.text;
    }
  }
  // 120 different texts, each seen once, rule out both an entry lost at a page break and one
  // printed on two pages.
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kNumberedCount));
  for (const auto &[text, n] : seen) EXPECT_EQ(n, 1) << text;
  EXPECT_EQ(Count(pages.back(), kDoctor), 1);
  // A meal that continues does not repeat its name, so the two pages together show it once.
  EXPECT_EQ(Count(pages[0], "BREAKFAST") + Count(pages[1], "BREAKFAST"), 1);
}

// Progress must not depend on a block fitting. If a page that has no room were left empty, the
// same block would be tried again on every following page.
TEST_F(PrintedAnalysisTest, PageTooShortForAnyBlockStillEnds) {
  // The body is 14 pixels high: nothing fits, so each page takes one thing.
  for (int n = 0; n < 3; ++n) Eat(kBreakfast, static_cast<FoodId>(kNumbered + n));
  auto pages = Print(Page(114 + 14 + 48));
  // Reaching 1000 would mean that Print stopped at its limit and not that the report had ended.
  ASSERT_LT(pages.size(), 1000u);
  int entries = 0, closing = 0;
  for (const auto &page : pages) {
    for (int n = 1; n <= 3; ++n) entries += Count(page, "Food " + std::to_string(n) + " [1 piece] x 1.0");
    closing += Count(page, kDoctor);
  }
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(closing, 1);
}

// The same report object prints twice, so starting a job must reset the position reached by the
// previous one; otherwise the second job would have nothing left to print.
TEST_F(PrintedAnalysisTest, EveryJobStartsOver) {
  Eat(kLunch, kLean);
  RecordingDC dc(Page());
  CPrintedAnalysis report(doc, foods, TotalsOf(doc, foods));
  EXPECT_EQ(PrintReport(report, dc, Job(), {}), 1);
  // Clearing the device makes sure that the "LUNCH" found at the end was drawn by the second job.
  dc.Clear();
  EXPECT_EQ(PrintReport(report, dc, Job(), {}), 1);
  EXPECT_EQ(dc.FindText("LUNCH") != nullptr, true);
}

// ---------------------------------------------------------------- the print font

TEST_F(PrintedAnalysisTest, PrintFontIsBuiltFromTheSettingsByTheFirstJobOnly) {
  // The pending flag allows one reading of the settings; the first job clears it.
  ASSERT_TRUE(values.PrinterFontFromSettingsPending());
  font.PrepareForJob(*store, values, 50, 300);
  EXPECT_FALSE(values.PrinterFontFromSettingsPending());
  LogicalFont plain;
  plain.height = 40;  // trunc(50 × 0.8)
  EXPECT_EQ(font.Description(), plain);

  WriteSetting(*store, settings::kPrinterFontHeight, -60);
  // Neither the new setting of -60 nor the new text height of 100, which would give 80, may change
  // a font that is already prepared.
  font.PrepareForJob(*store, values, 100, 300);
  EXPECT_EQ(font.Description().height, 40) << "later jobs keep the font";

  // A new font object with new values has its flag still pending, as after a restart. A stored
  // height is taken as it is: -60 is not multiplied by 0.8.
  CPrintFont nextRun;
  SettingsValues nextValues;
  WriteSetting(*store, settings::kPrinterFontWeight, 700);
  WriteSetting(*store, settings::kPrinterFontPitchAndFamily, 18);
  WriteSettingText(*store, settings::kPrinterFontFaceName, "Times New Roman");
  nextRun.PrepareForJob(*store, nextValues, 50, 300);
  EXPECT_EQ(nextRun.Description().height, -60);
  EXPECT_EQ(nextRun.Description().weight, 700);
  EXPECT_EQ(nextRun.Description().pitchAndFamily, 18);
  EXPECT_EQ(nextRun.Description().faceName, "Times New Roman");
}

TEST_F(PrintedAnalysisTest, ChosenFontIsScaledToThePrinterKeptAndStored) {
  LogicalFont onScreen;
  onScreen.height = -16;
  onScreen.width = 7;
  onScreen.weight = 700;
  onScreen.pitchAndFamily = 34;
  onScreen.faceName = "Courier New";
  // Height scales with the vertical and width with the horizontal resolution, which is why the
  // printer has two different values here. The width of 43.75 is cut to 43, and the sign of the
  // height is kept.
  font.Choose(onScreen, Size{96, 96}, Size{600, 300}, *store, values);
  EXPECT_EQ(font.Description().height, -50) << "-16 × 300 / 96";
  EXPECT_EQ(font.Description().width, 43) << "7 × 600 / 96";
  EXPECT_TRUE(font.UserChose());
  EXPECT_EQ(ReadSetting(*store, settings::kPrinterFontHeight), -50);
  EXPECT_EQ(ReadSetting(*store, settings::kPrinterFontWeight), 700);
  EXPECT_EQ(ReadSetting(*store, settings::kPrinterFontPitchAndFamily), 34);
  EXPECT_EQ(ReadSettingText(*store, settings::kPrinterFontFaceName), "Courier New");

  // A job afterwards does not go back to the settings.
  values.SetPrinterFontFromSettingsPending(true);
  WriteSetting(*store, settings::kPrinterFontHeight, 0);
  font.PrepareForJob(*store, values, 50, 300);
  EXPECT_EQ(font.Description().height, -50);
}

// The variants are derived from the one prepared font. Small italic is four fifths of its height,
// 40 to 32, and the title five quarters, 40 to 50; the others change only weight or slant.
TEST_F(PrintedAnalysisTest, FontVariants) {
  WriteSetting(*store, settings::kPrinterFontHeight, 40);
  font.PrepareForJob(*store, values, 50, 300);
  struct Case {
    PrintFontVariant variant;
    int height, weight;
    bool italic;
  };
  for (const Case &c :
       {Case{PrintFontVariant::kRegular, 40, 400, false}, Case{PrintFontVariant::kBold, 40, 700, false},
        Case{PrintFontVariant::kSemiBold, 40, 600, false}, Case{PrintFontVariant::kHeavy, 40, 900, false},
        Case{PrintFontVariant::kItalic, 40, 400, true}, Case{PrintFontVariant::kSmallItalic, 32, 400, true},
        Case{PrintFontVariant::kTitle, 50, 900, false}}) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    FontSpec f = font.Font(c.variant, 300);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.weight, c.weight);
    EXPECT_EQ(f.italic, c.italic);
    // No face or pitch was stored, so these are the defaults, shared by all variants.
    EXPECT_EQ(f.face, "Arial");
    EXPECT_EQ(f.pitchAndFamily, 32);
  }
  // On a device of another resolution the font keeps its size on paper.
  EXPECT_EQ(font.Font(PrintFontVariant::kRegular, 600).height, 80);
}

}  // namespace
}  // namespace mw
