// The shell's core pieces: the day template and its untitled names, the recent-file list, the frame
// command table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_ids.h"
#include "app/doc_template.h"
#include "app/frame_commands.h"
#include "app/program_state.h"
#include "app/recent_file_list.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw {
namespace {

TEST(DocTemplate, FieldsOfTheTemplateString) {
  CDocTemplate t = CDocTemplate::DayTemplate();
  EXPECT_EQ(t.WindowTitle(), "");
  EXPECT_EQ(t.DocName(), "MenuDay");
  EXPECT_EQ(t.FileNewName(), "MenuDay Document");
  EXPECT_EQ(t.FilterName(), "Mealwright (*.ffa)");
  EXPECT_EQ(t.FilterExt(), ".ffa");
  EXPECT_EQ(t.RegFileTypeId(), "MWFFA");
  EXPECT_EQ(t.RegFileTypeName(), "Fuel for Athletes");
  // The template counts the titles it has handed out, so each call gives a new number, starting at
  // 1.
  EXPECT_EQ(t.NextUntitledTitle(), "MenuDay1");
  EXPECT_EQ(t.NextUntitledTitle(), "MenuDay2");

  // The fields are separated by newlines. Here the first, the window title, is empty and the
  // second is the document name; fields past the end of the string read as empty.
  CDocTemplate shortOne("\nDay");
  EXPECT_EQ(shortOne.DocName(), "Day");
  EXPECT_EQ(shortOne.FilterExt(), "");
}

// The extension is added only when the last part of the path has none. The dot in "week.1/monday"
// belongs to a directory and the leading dot of ".hidden" starts a name, so both get ".ffa", while
// "notes.txt" keeps its own. The comparison ignores case, so "MONDAY.FFA" is already a day file.
TEST(DocTemplate, DefaultExtension) {
  CDocTemplate t = CDocTemplate::DayTemplate();
  struct Case {
    const char *given, *saved;
    bool isDay;
  } cases[] = {
      {"monday", "monday.ffa", false},          {"monday.ffa", "monday.ffa", true},
      {"/d/MONDAY.FFA", "/d/MONDAY.FFA", true}, {"week.1/monday", "week.1/monday.ffa", false},
      {"notes.txt", "notes.txt", false},        {"/d/.hidden", "/d/.hidden.ffa", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(t.WithDefaultExt(c.given), c.saved) << c.given;
    // Asked of the name as given, before any extension is added, so "monday" is not yet a day
    // file.
    EXPECT_EQ(t.HasFilterExt(c.given), c.isDay) << c.given;
  }
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesAtMostFour) {
  CRecentFileList list;
  // After a, b and c the list is c, b, a. Adding a again moves it to the front: a, c, b. Then e
  // and f go in front, and b, now the fifth, drops off.
  for (const char *p : {"/d/a.ffa", "/d/b.ffa", "/d/c.ffa", "/d/a.ffa", "/d/e.ffa", "/d/f.ffa"}) list.Add(p);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"/d/f.ffa", "/d/e.ffa", "/d/a.ffa", "/d/c.ffa"}));
  list.Remove(1);
  // An index past the end is ignored; only "/d/e.ffa", at index 1, is gone.
  list.Remove(9);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"/d/f.ffa", "/d/a.ffa", "/d/c.ffa"}));
}

TEST(RecentFileList, MenuTexts) {
  CRecentFileList list;
  list.Add("/home/kim/days/week one/very long folder name/monday.ffa");
  list.Add("/elsewhere/tuesday.ffa");
  // Added last, so it has index 0 and the number 1 in the menu. Its "&" is doubled in the menu
  // text, since a single one would mark the next letter as the access key.
  list.Add("/home/kim/days/R&D.ffa");
  EXPECT_EQ(list.MenuText(0, "/home/kim/days"), "&1 R&&D.ffa");
  EXPECT_EQ(list.MenuText(0, "/home/kim/days/"), "&1 R&&D.ffa");
  EXPECT_EQ(list.MenuText(1, "/home/kim/days"), "&2 /elsewhere/tuesday.ffa");
  // The name alone is used only for a file directly in the given directory. This one is in a
  // folder below it, so it is shown as a path, with the middle folders replaced by "...".
  EXPECT_EQ(list.MenuText(2, "/home/kim/days"), "&3 /.../monday.ffa");
  // This path has 21 characters, one over the limit of 20, so leading folders give way to "..."
  // until it fits in 19. The next path has exactly 20 and stays whole.
  EXPECT_EQ(RecentFileDisplayName("/a/b/c/dd/monday1.ffa", "/x", 20), "/.../dd/monday1.ffa");
  EXPECT_EQ(RecentFileDisplayName("/a/b/c/dd/monday.ffa", "/x", 20), "/a/b/c/dd/monday.ffa");
  EXPECT_EQ(RecentFileDisplayName("/tuesday.ffa", "/"), "tuesday.ffa");
}

// Gives each test an empty directory for its settings and data files, and puts the working
// directory back afterwards.
class ShellStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("mw-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed can be the same in two runs, so the directory may still hold files of an earlier
    // run that did not finish. They would change what the tests read.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    oldDir_ = std::filesystem::current_path();
  }
  void TearDown() override {
    // The working directory is restored before the removal, since some systems refuse to remove
    // the current directory.
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char *name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_, oldDir_;
};

TEST_F(ShellStateTest, RecentFilesRoundTripThroughTheSettings) {
  CSettingsStore store(Path("ATH.INI"));
  WriteSettingString(store, "Recent File List", "File1", "/d/a.ffa");
  WriteSettingString(store, "Recent File List", "File3", "/d/c.ffa");
  // File2 is missing and File4 repeats File1. Reading skips the gap and the duplicate, so two
  // names remain.
  WriteSettingString(store, "Recent File List", "File4", "/d/a.ffa");
  CRecentFileList list;
  list.ReadList(store);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"/d/a.ffa", "/d/c.ffa"}));
  list.Remove(0);
  list.WriteList(store);
  EXPECT_EQ(ReadSettingString(store, "Recent File List", "File1", ""), "/d/c.ffa");
  // The slots past the end of the list are written as empty, so the old File3 and File4 do not
  // come back at the next read. A missing key would give the default "x" here.
  for (const char *key : {"File2", "File3", "File4"})
    EXPECT_EQ(ReadSettingString(store, "Recent File List", key, "x"), "") << key;
}

TEST_F(ShellStateTest, FrameCommandsWiredOrDisabled) {
  CProgramState state;
  state.OpenSettings(Path("ATH.INI"));
  ScriptedUi ui;
  // Stands in for the frame window and records what the commands send to the status bar. A pane
  // index must be 0 to 3, the size of the array.
  struct Site : FrameSite {
    std::string message, pane[4];
    int repaints = 0;
    void SetMessageText(std::string_view t) override { message = t; }
    void SetPaneText(int p, std::string_view t) override { pane[p] = t; }
    void RepaintStatusBar() override { ++repaints; }
  } site;
  FrameContext ctx{state, ui, site};
  CommandTable table;
  RegisterFrameCommands(table, ctx);

  // A row without a function gets no handler and so is disabled; the two checks must agree for
  // each row of the table.
  for (const FrameCommand &row : FrameCommands()) {
    EXPECT_EQ(table.IsEnabled(row.id), row.run != nullptr) << row.id;
    EXPECT_EQ(table.HasHandler(row.id), row.run != nullptr) << row.id;
  }
  // Each wired dialog command runs its own dialog, once.
  struct Dialog {
    unsigned command, templateId;
  } dialogs[] = {
      {cmd::kAppAbout, 100},        {cmd::kMouseOption, 145},        {cmd::kDesirableWeight, 101},
      {cmd::kCaloricNeed, 103},     {cmd::kCaloricExpenditure, 260}, {cmd::kBodyMassIndex, 113},
      {cmd::kTargetHeartRate, 140}, {cmd::kReviewFoodGroups, 152},
  };
  for (const Dialog &d : dialogs) {
    // Emptied before each command, so the comparison also catches a command that runs a second
    // dialog.
    ui.modalDialogs.clear();
    EXPECT_TRUE(table.DispatchRouted(d.command)) << d.command;
    EXPECT_EQ(ui.modalDialogs, std::vector<unsigned>{d.templateId}) << d.command;
  }

  EXPECT_TRUE(table.DispatchRouted(cmd::kIntroduction));
  EXPECT_TRUE(table.DispatchRouted(cmd::kTopTips));
  EXPECT_EQ(ui.helpContexts, (std::vector<unsigned>{0x10000 + 33087, 0x10000 + 33088}));

  // Set before the command is dispatched, because the message and the pane are both made from this
  // value.
  state.values.SetMenuCalorieLevel(1800);
  EXPECT_TRUE(table.DispatchRouted(cmd::kMenuGenerationStatus));
  EXPECT_EQ(site.message, "Generating a 1800-calorie menu...");
  EXPECT_EQ(site.pane[2], "1800");
  EXPECT_EQ(site.repaints, 1);
}

// A fad.dat the program cannot read is said at start-up and kept: left as it is while no food is
// hidden or grouped, and kept as fad.dat.bad once one is.
TEST_F(ShellStateTest, AnUnreadableAttributeFileIsToldAndKept) {
  using test::Slurp;
  struct Case {
    const char *what;
    std::string bytes;   // "/" for a directory
    const char *reason;  // what the reader says, "" for a file read or missing
  } cases[] = {
      {"missing", "", ""},
      {"truncated copy", std::string(100, '\x01'), "Unexpected file format."},
      {"empty", std::string(), "Unexpected file format."},
      {"a word short", std::string(kAttributeFileBytes - 2, '\0'), "Unexpected file format."},
      {"a directory", "/", " is a directory, not a file."},  // after the path
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Path("fad.dat"));
    std::filesystem::remove_all(Path("fad.dat.bad"));
    // The missing and the empty file both have no bytes, so only the case's name tells them apart.
    const bool missing = std::string(c.what) == "missing", directory = c.bytes == "/";
    if (directory) {
      std::filesystem::create_directory(Path("fad.dat"));
    } else if (!missing) {
      // The temporary stream closes at the end of the statement, so the file is complete before it
      // is loaded.
      std::ofstream(Path("fad.dat"), std::ios::binary) << c.bytes;
    }
    CProgramState state;
    state.OpenSettings(Path("ATH.INI"));
    state.attributesPath = Path("fad.dat");
    state.LoadFrameData(ScreenMetrics{});
    // Whatever was found on disk, the attributes have their full size with no food hidden or
    // grouped, so the rest of the program can index them as usual.
    EXPECT_EQ(state.attributes.size(), kAttributeWordCount);
    EXPECT_EQ(state.attributes.Word(0), 0);
    const std::string warning = state.FrameDataWarning();
    // For a directory the reader's message starts with the path, which is known only at run time
    // and so is not in the table of cases.
    const std::string reason = directory ? Path("fad.dat") + c.reason : std::string(c.reason);
    if (*c.reason == '\0') {
      EXPECT_EQ(warning, "");
    } else if (directory) {
      EXPECT_EQ(
          warning,
          reason + "\n" + Path("fad.dat") +
              " cannot be used, so every food "
              "starts shown and in no personal food group, and changes to them are not kept in this run.");
    } else {
      EXPECT_EQ(warning, reason + "\n" + Path("fad.dat") +
                             " cannot be read, so every food "
                             "starts shown and in no personal food group. The file is left as it is; when "
                             "you hide a food or "
                             "fill a personal food group, it is kept as " +
                             Path("fad.dat") + ".bad and a new " + Path("fad.dat") + " is written.");
    }

    // Nothing changed: a file that could not be read stays as it was; a missing one is written.
    EXPECT_TRUE(Succeeded(state.SaveFrameData()));
    // With no old file there is nothing to protect, so the first save writes a full file even
    // though nothing changed. The steps below, about setting an old file aside, do not apply.
    if (missing) {
      EXPECT_EQ(std::filesystem::file_size(Path("fad.dat")), kAttributeFileBytes);
      continue;
    }
    if (!directory) {
      EXPECT_EQ(Slurp(Path("fad.dat")), c.bytes);
    }

    // A food hidden: the old file goes aside, whole, and the new one is written.
    ASSERT_TRUE(state.attributes.SetAttribute(5, kHiddenAttribute));
    const Status s = state.SaveFrameData();
    // A directory is not moved aside, unlike an unreadable file: the save fails, the directory
    // stays and the message says the changes are lost.
    if (directory) {
      EXPECT_EQ(
          state.FrameDataNotSaved(s),
          reason + "\n" + Path("fad.dat") +
              " was not saved, so the foods hidden and the personal food groups changed in this run are not "
              "kept.");
      EXPECT_TRUE(std::filesystem::is_directory(Path("fad.dat")));
      continue;
    }
    ASSERT_TRUE(Succeeded(s));
    EXPECT_EQ(Slurp(Path("fad.dat.bad")), c.bytes);
    CFoodAttributeDatabase read;
    // Read back through a new object, so the value comes from the file and not from the state's
    // memory.
    ASSERT_TRUE(read.LoadAttributes(Path("fad.dat")));
    EXPECT_EQ(read.Word(5), kHiddenAttribute);
    EXPECT_EQ(state.FrameDataWarning(), "") << "from now on the file is the program's own";
  }
}

TEST_F(ShellStateTest, SeedIsTimePlusTicks) {
  CProgramState a, b;
  // The seed is the sum, 1000 + 234 = 1234, so both generators give the same sequence.
  a.SeedRandom(1000, 234);
  b.random.Seed(1234);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.random.Next(), b.random.Next());
}

}  // namespace
}  // namespace mw
