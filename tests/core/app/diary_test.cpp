/*
 * Exercises the functions that tie a day file to its calendar date through names such as
 * 2026-12-25.ffa. A date becomes a file name, a name or a path is read back as a date, and the
 * folder between them comes from a setting or from the working directory. Later tests step from
 * day to day, word titles and list entries through a ScriptedUi, and scan a temporary folder into
 * a set of recorded days. The tests share no state, so their order does not matter.
 */
#include "app/diary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_ui.h"
#include "test_support.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

TEST(Diary, NamesAreDatesAndNothingElse) {
  EXPECT_EQ(DiaryFileName({2026, 12, 25}), "2026-12-25.ffa");
  // Years are padded to four digits, so year 33 becomes 0033 and names keep one fixed width.
  EXPECT_EQ(DiaryFileName({33, 1, 2}), "0033-01-02.ffa");
  struct Case {
    const char *name;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2026-12-25.ffa", CalendarDate{2026, 12, 25}},
      {"2028-02-29.ffa", CalendarDate{2028, 2, 29}},
      {"2026-02-30.ffa", std::nullopt},  // just a day file
      {"2026-12-25.FFA", std::nullopt},
      {"2026-12-25.ffa.bak", std::nullopt},
      {"x2026-12-25.ffa", std::nullopt},
      {"2026-12-25", std::nullopt},
      {"monday.ffa", std::nullopt},
  };
  for (const Case &c : cases) EXPECT_EQ(DiaryDateOfName(c.name), c.date) << c.name;
}

TEST(Diary, TheFolderIsTheWorkingDirectoryUnlessTheSettingsSayOtherwise) {
  test::TempDir dir;
  CSettingsStore store(dir.File("ATH.INI"));
  EXPECT_EQ(DiaryFolder(store, "/home/u/work"), "/home/u/work");
  WriteSettingText(store, settings::kDiaryFolder, "diary");
  // A relative setting is joined to the working directory, while the absolute one below replaces
  // it and keeps its trailing slash.
  EXPECT_EQ(DiaryFolder(store, "/home/u/work"), "/home/u/work/diary");
  WriteSettingText(store, settings::kDiaryFolder, "/srv/days/");
  EXPECT_EQ(DiaryFolder(store, "/home/u/work"), "/srv/days/");
  EXPECT_EQ(DiaryPath("/srv/days", {2026, 1, 2}), "/srv/days/2026-01-02.ffa");
}

TEST(Diary, ADiaryDayIsADiaryNameInTheDiaryFolder) {
  test::TempDir dir;
  fs::create_directory(dir.File("other"));
  const CalendarDate christmas{2026, 12, 25};
  EXPECT_EQ(DiaryDateOfPath(dir.File("2026-12-25.ffa"), dir.Path()), christmas);
  // Folders are compared after the path is resolved: "other/.." cancels out, and the slash added
  // to the diary folder makes no difference.
  EXPECT_EQ(DiaryDateOfPath(dir.File("other/../2026-12-25.ffa"), dir.Path() + "/"), christmas);
  EXPECT_EQ(DiaryDateOfPath(dir.File("other/2026-12-25.ffa"), dir.Path()), std::nullopt);
  EXPECT_EQ(DiaryDateOfPath(dir.File("2026-02-30.ffa"), dir.Path()), std::nullopt);
  EXPECT_EQ(DiaryDateOfPath("", dir.Path()), std::nullopt);
}

TEST(Diary, PreviousAndNextDayCountFromTheActiveDayOrToday) {
  const CalendarDate today{2026, 12, 25};
  struct Case {
    std::optional<CalendarDate> active;
    int step;
    CalendarDate to;
  } cases[] = {
      {std::nullopt, -1, {2026, 12, 24}},
      {std::nullopt, +1, {2026, 12, 26}},
      {CalendarDate{2026, 12, 31}, +1, {2027, 1, 1}},
      {CalendarDate{2027, 1, 1}, -1, {2026, 12, 31}},
      {CalendarDate{2028, 3, 1}, -1, {2028, 2, 29}},
      {CalendarDate{2026, 3, 1}, -1, {2026, 2, 28}},
      {CalendarDate{9999, 12, 31}, +1, {9999, 12, 31}},  // the calendar's end
  };
  for (const Case &c : cases) EXPECT_EQ(SteppedDiaryDay(c.active, today, c.step), c.to) << c.to.Iso();
}

TEST(Diary, TitlesAndListsNameTheDate) {
  ScriptedUi ui;
  EXPECT_EQ(DiaryDayTitle(ui, {2026, 12, 25}), "Friday, 25 December 2026 (2026-12-25.ffa)");
  EXPECT_EQ(DayFileListText(ui, "2026-12-25.ffa"), "2026-12-25.ffa  Fri 25 Dec");
  EXPECT_EQ(DayFileListText(ui, "monday.ffa"), "monday.ffa");
  EXPECT_EQ(DayFileListText(ui, "2026-02-30.ffa"), "2026-02-30.ffa");
}

TEST(Diary, TheScanFindsTheRecordedDaysOfTheFolder) {
  test::TempDir dir;
  for (const char *name : {"2026-12-01.ffa", "2026-12-24.ffa", "2026-12-31.ffa", "2027-01-01.ffa",
                           "2026-11-30.ffa", "2026-02-30.ffa", "notes.txt"})
    std::ofstream(dir.File(name)) << "x";
  fs::create_directory(dir.File("2026-12-02.ffa"));  // not a file
  const CRecordedDays days = CRecordedDays::Scan(dir.Path());
  // Seven files were written; the impossible 30 February and notes.txt drop out, and the directory
  // with a valid day name is not counted.
  EXPECT_EQ(days.Count(), 5u);
  EXPECT_TRUE(days.Has({2026, 12, 24}));
  EXPECT_FALSE(days.Has({2026, 12, 2}));
  // Day d sits in bit d - 1, so days 1, 24 and 31 set bits 0, 23 and 30.
  EXPECT_EQ(days.MonthMask(2026, 12), 1u | 1u << 23 | 1u << 30);
  EXPECT_EQ(days.MonthMask(2026, 11), 1u << 29);
  EXPECT_EQ(days.MonthMask(2027, 1), 1u);
  EXPECT_EQ(days.MonthMask(2027, 2), 0u);
  EXPECT_EQ(CRecordedDays::Scan(dir.File("missing")).Count(), 0u);

  CRecordedDays more = days;
  more.Add({2026, 12, 2});
  more.Add({2026, 12, 2});
  // Adding the same day twice counts once: five days become six, and bit 1 appears in the mask.
  EXPECT_EQ(more.Count(), 6u);
  EXPECT_EQ(more.MonthMask(2026, 12), days.MonthMask(2026, 12) | 2u);
}

}  // namespace
}  // namespace mw
