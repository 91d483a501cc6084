// Every file the program rewrites survives a write that fails at any step: the old file stays byte for
// byte, no temporary file is left beside it, what is in memory is kept, and the user is told why in
// the program's words.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "app/doc_template.h"
#include "app/document_manager.h"
#include "app/program_state.h"
#include "data/diet_document.h"
#include "data/food_attributes.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "trackers/tracker_files.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

// The three ways a safe write goes wrong on a real disk.
enum class Step { kTemporaryNotCreated, kDiskFillsMidway, kRenameFails };

std::string ExpectedMessage(Step step, const std::string &path) {
  if (step == Step::kDiskFillsMidway) return "Destination disk drive is full.";
  return "Unable to write to " + path + ", it is read-only or opened by someone else.";
}

// One kind of file: how it is written the first time, and the later write that is made to fail. The
// attempt returns what the user is told ("" when the write succeeded) and checks what it kept in memory.
struct FileKind {
  const char *name;
  std::function<void(const std::string &path)> writeOld;
  std::function<std::string(const std::string &path, FileSystem &fs)> attempt;
};

CDay BigDay() {
  CDay day;
  for (int i = 0; i < 3000; ++i) day.Meal(i % kMealCount).Add(CFood(static_cast<FoodId>(i % 643), 100));
  return day;
}

// The one window of the day being saved.
class OneDaySite : public DocumentSite {
 public:
  std::vector<CAthDoc *> OpenDocuments() override {
    return day_ ? std::vector<CAthDoc *>{&*day_} : std::vector<CAthDoc *>{};
  }
  void ActivateDocument(CAthDoc &) override {}
  CAthDoc &ShowDocument(CAthDoc &&doc) override { return day_.emplace(std::move(doc)); }
  std::string PromptFileName(bool, const std::string &) override { return {}; }
  void DocumentSaved(CAthDoc &) override {}

 private:
  std::optional<CAthDoc> day_;
};

const FileKind kKinds[] = {
    {"day document",
     [](const std::string &path) {
       CDay day;
       day.Meal(kLunch).Add(CFood(5, 10));
       ASSERT_TRUE(Succeeded(SaveDayDocument(path, day)));
     },
     [](const std::string &path, FileSystem &fs) {
       // Through the program's document life cycle, which tells the user itself.
       test::TempDir settingsDir;
       CProgramState state;
       state.OpenSettings(settingsDir.File("ATH.INI"));
       const CDocTemplate docTemplate = CDocTemplate::DayTemplate();
       ScriptedUi ui;
       OneDaySite site;
       CDocumentManager docs(state, docTemplate, ui, site, fs);
       CAthDoc *doc = docs.OpenDocumentFile(path);
       EXPECT_NE(doc, nullptr);
       if (!doc) return std::string();
       // The user edits the open day, then saves it. Only a save that worked clears the flag.
       const CDay edited = BigDay();
       for (int m = 0; m < kMealCount; ++m) doc->Meal(m) = edited.Meal(m);
       doc->SetModifiedFlag();
       const bool saved = docs.SaveDocument(*doc, false);
       EXPECT_EQ(saved, ui.messages.empty());
       if (!saved) {
         EXPECT_TRUE(doc->IsModified());
         EXPECT_EQ(doc->PathName(), path);
         EXPECT_TRUE(doc->SameMeals(edited)) << "the edits are still there to save again";
       }
       return ui.LastMessage();
     }},
    {"fad.dat",
     [](const std::string &path) {
       CFoodAttributeDatabase db;
       db.ResetAttributes();
       db.SetAttribute(5, kHiddenAttribute);
       ASSERT_TRUE(Succeeded(db.SaveAttributes(path)));
     },
     [](const std::string &path, FileSystem &fs) {
       CFoodAttributeDatabase db;
       db.LoadAttributes(path);
       db.SetAttribute(6, kHiddenAttribute | PersonalGroupMask(2));
       const Status s = db.SaveAttributes(path, fs);
       EXPECT_EQ(db.Word(6), kHiddenAttribute | PersonalGroupMask(2));
       return s.Message();
     }},
    {"wt.dat",
     [](const std::string &path) {
       CWeightTracker t;
       t[t.AddUser("Ann")].words = {150, 148};
       ASSERT_TRUE(Succeeded(SaveTracker(path, t)));
     },
     [](const std::string &path, FileSystem &fs) {
       // Through the dialogs' file side, which tells the user itself.
       ScriptedUi ui;
       CControlHost host(ui);
       TrackerPlace place{fs::path(path).parent_path().string(), &fs, nullptr};
       TrackerFileKeeper keeper(kWeightTrackerFileName, place);
       CWeightTracker t;
       EXPECT_TRUE(keeper.Open(t, host));
       t[0].words.push_back(147);
       t.AddUser("Bob");
       const bool saved = keeper.Save(t, host);
       EXPECT_EQ(t.size(), 2u);
       EXPECT_EQ(saved, ui.messages.empty());
       return ui.LastMessage();
     }},
    {"ATH.INI",
     [](const std::string &path) {
       CSettingsStore store(path);
       ASSERT_TRUE(Succeeded(WriteSettingInt(store, "Caloric Need", "Age", 34)));
       ASSERT_TRUE(Succeeded(WriteSettingString(store, "FoodGroups", "1", "Breakfast things")));
     },
     [](const std::string &path, FileSystem &fs) {
       CSettingsStore store(path, fs);
       const Status s = WriteSettingInt(store, "Caloric Need", "Age", 35);
       // The store goes on reading what the file holds.
       EXPECT_EQ(ReadSettingInt(store, "Caloric Need", "Age", 0), Succeeded(s) ? 35 : 34);
       return s.Message();
     }},
};

TEST(SafeWrite, AFailedWriteAtAnyStepKeepsTheOldFileAndSaysWhy) {
  for (const FileKind &kind : kKinds) {
    for (Step step : {Step::kTemporaryNotCreated, Step::kDiskFillsMidway, Step::kRenameFails}) {
      SCOPED_TRACE(std::string(kind.name) + ", step " + std::to_string(static_cast<int>(step)));
      TempDir dir;
      const std::string path = dir.File(kind.name == std::string("day document") ? "monday.ffa" : kind.name);
      kind.writeOld(path);
      const std::string before = Slurp(path);
      ASSERT_FALSE(before.empty());

      test::FaultyFileSystem failing;
      using Op = test::FaultyFileSystem::Op;
      if (step == Step::kTemporaryNotCreated) failing.Fail(Op::kOpenForWriting, EACCES);
      if (step == Step::kDiskFillsMidway) failing.FailWriteMidway(ENOSPC);
      if (step == Step::kRenameFails) failing.Fail(Op::kRename, EPERM);
      EXPECT_EQ(kind.attempt(path, failing), ExpectedMessage(step, path));
      EXPECT_EQ(Slurp(path), before);
      EXPECT_EQ(dir.FileCount(), 1u) << "no temporary file is left beside it";

      // The same write on a working disk goes through.
      EXPECT_EQ(kind.attempt(path, RealFileSystem()), "");
      EXPECT_NE(Slurp(path), before);
      EXPECT_EQ(dir.FileCount(), 1u);
    }
  }
}

}  // namespace
}  // namespace mw
