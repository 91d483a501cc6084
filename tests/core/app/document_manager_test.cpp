// The life cycle of day documents without windows: a file opens once, a save asks for a name when it
// needs one, a modified day asks before it closes, and the recent-file list follows.
#include "app/document_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <list>

#include "app/diary.h"
#include "app/doc_template.h"
#include "app/go_to_date_dialog.h"
#include "app/program_state.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace mw {
namespace {

// The windows, as plain data: the open days, which is in front, and the names the user types.
class FakeSite : public DocumentSite {
 public:
  std::vector<CAthDoc *> OpenDocuments() override {
    std::vector<CAthDoc *> out;
    for (CAthDoc &d : docs) out.push_back(&d);
    return out;
  }
  void ActivateDocument(CAthDoc &doc) override { active = &doc; }
  CAthDoc &ShowDocument(CAthDoc &&doc) override {
    docs.push_back(std::move(doc));
    active = &docs.back();
    return docs.back();
  }
  // Logs the prompt before it looks for an answer, so a cancelled prompt is counted too. Answers
  // come from the front of the names queue; with the queue empty the result is an empty string,
  // which the manager takes as the user cancelling.
  std::string PromptFileName(bool save, const std::string &suggested) override {
    prompts.push_back((save ? "save " : "open ") + suggested);
    if (names.empty()) return {};
    std::string n = names.front();
    names.pop_front();
    return n;
  }
  void DocumentSaved(CAthDoc &doc) override { saved.push_back(doc.PathName()); }

  std::list<CAthDoc> docs;  // stable addresses, like windows
  CAthDoc *active = nullptr;
  std::deque<std::string> names;
  std::vector<std::string> prompts, saved;
};

// Joins a manager to real settings in a temporary directory, a scripted user and the fake windows.
// The manager is built from the four members above it, so it must stay declared last: it is then
// constructed after them and destroyed before them.
class DocumentManagerTest : public ::testing::Test {
 protected:
  DocumentManagerTest() { state_.OpenSettings(dir_.File("ATH.INI")); }

  // Writes a day file with one lunch entry of 10 g straight to disk, past the manager, so neither
  // the open documents nor the recent list hear of it. The tests also use it to play another
  // program that changes the file.
  std::string WriteDay(const char *name, int food) {
    const std::string path = dir_.File(name);
    CDay day;
    day.Meal(kLunch).Add(CFood(static_cast<FoodId>(food), 10));
    EXPECT_TRUE(Succeeded(SaveDayDocument(path, day)));
    return path;
  }

  test::TempDir dir_;
  CProgramState state_;
  CDocTemplate template_ = CDocTemplate::DayTemplate();
  ScriptedUi ui_;
  FakeSite site_;
  CDocumentManager docs_{state_, template_, ui_, site_};
};

TEST_F(DocumentManagerTest, AFileOpensOnceAndJoinsTheRecentList) {
  const std::string path = WriteDay("monday.ffa", 5);
  CAthDoc *first = docs_.OpenDocumentFile(path);
  ASSERT_NE(first, nullptr);
  WriteDay("tuesday.ffa", 6);
  docs_.OpenDocumentFile(dir_.File("tuesday.ffa"));
  // The same file by another spelling of its path is the day already open.
  EXPECT_EQ(docs_.OpenDocumentFile(dir_.Path() + "/./../" +
                                   std::filesystem::path(dir_.Path()).filename().string() + "/monday.ffa"),
            first);
  EXPECT_EQ(site_.active, first);
  EXPECT_EQ(site_.docs.size(), 2u);
  // The newest name comes first. Asking again for monday.ffa, which was already open, brought its
  // window to the front but did not move it ahead of tuesday.ffa in this list.
  EXPECT_EQ(state_.recentFiles.Names(), (std::vector<std::string>{dir_.File("tuesday.ffa"), path}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DocumentManagerTest, ARecentFileThatNoLongerOpensLeavesTheList) {
  const std::string kept = WriteDay("kept.ffa", 5);
  const std::string gone = WriteDay("gone.ffa", 6);
  docs_.AddToRecentFiles(kept);
  docs_.AddToRecentFiles(gone);
  std::filesystem::remove(gone);
  // The file added last has index 0, so this asks for the removed one. Once it has left the list,
  // index 0 means the kept file, which is why the same call succeeds further down.
  EXPECT_EQ(docs_.OpenRecentFile(0), nullptr);
  EXPECT_EQ(ui_.messages.size(), 1u) << "the user is told why";
  EXPECT_EQ(state_.recentFiles.Names(), std::vector<std::string>{kept});
  // A second list read from the same settings shows that the removal was written out and not just
  // made in memory.
  CRecentFileList reread;
  reread.ReadList(state_.settings);
  EXPECT_EQ(reread.Names(), std::vector<std::string>{kept}) << "and the settings file forgets it too";
  EXPECT_NE(docs_.OpenRecentFile(0), nullptr);
  // An index past the end of the list gives null.
  EXPECT_EQ(docs_.OpenRecentFile(5), nullptr);
}

TEST_F(DocumentManagerTest, SaveAsksForANameOnlyWhenItNeedsOne) {
  CAthDoc &doc = site_.ShowDocument(CAthDoc());
  doc.SetTitle("MenuDay1");
  doc.SetModifiedFlag();
  // No name is queued yet, so the prompt comes back empty. The save must then report failure and
  // leave the modified flag on, or the day could be closed and lost.
  EXPECT_FALSE(docs_.SaveDocument(doc, false)) << "cancelled";
  EXPECT_TRUE(doc.IsModified());
  site_.names = {dir_.File("friday")};
  ASSERT_TRUE(docs_.SaveDocument(doc, false));
  // The user typed "friday" without an extension, and the manager added .ffa.
  EXPECT_EQ(doc.PathName(), dir_.File("friday.ffa"));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(site_.saved, std::vector<std::string>{dir_.File("friday.ffa")});
  ASSERT_TRUE(docs_.SaveDocument(doc, false));
  // Three saves but two prompts: the cancelled one and the one that got a name. The third found a
  // path on the document and asked nothing.
  EXPECT_EQ(site_.prompts, (std::vector<std::string>{"save MenuDay1.ffa", "save MenuDay1.ffa"}));
  // Save As suggests the file's own name.
  EXPECT_FALSE(docs_.SaveDocument(doc, true));
  EXPECT_EQ(site_.prompts.back(), "save friday.ffa");
  EXPECT_EQ(state_.recentFiles.Names(), std::vector<std::string>{dir_.File("friday.ffa")});
}

TEST_F(DocumentManagerTest, AModifiedDayAsksBeforeItCloses) {
  const std::string path = WriteDay("monday.ffa", 5);
  CAthDoc *doc = docs_.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(docs_.SaveModified(*doc)) << "unmodified: no question";
  EXPECT_TRUE(ui_.messages.empty());

  // Yes writes the day and clears the flag. No lets the day close but leaves the flag on, since
  // nothing was saved; Cancel stops the close.
  struct Case {
    MessageAnswer answer;
    bool mayClose, stillModified;
  } cases[] = {
      {MessageAnswer::kCancel, false, true},
      {MessageAnswer::kNo, true, true},
      {MessageAnswer::kYes, true, false},
  };
  for (const Case &c : cases) {
    // The flag is set again in each pass, because an unmodified day would raise no question.
    doc->SetModifiedFlag();
    ui_.Clear();
    ui_.answers = {c.answer};
    EXPECT_EQ(docs_.SaveAllModified(), c.mayClose);
    EXPECT_EQ(ui_.LastMessage(), "Save Changes to " + path + "?");
    EXPECT_EQ(doc->IsModified(), c.stillModified);
  }
}

// Another program writes the open day's file: a save asks before it replaces that program's day.
TEST_F(DocumentManagerTest, ADayChangedOnDiskIsNotOverwrittenWithoutAsking) {
  const std::string path = WriteDay("monday.ffa", 5);
  CAthDoc *doc = docs_.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  doc->Meal(kDinner).Add(CFood(7, 20));
  doc->SetModifiedFlag();
  // Saving must also renew what the document remembers of its file. Otherwise the next save would
  // take the manager's own write for a foreign change.
  ASSERT_TRUE(docs_.SaveDocument(*doc, false));
  EXPECT_TRUE(ui_.messages.empty()) << "its own save is no change";

  // No comes first, so the second pass starts from a day whose save was refused. Having refused
  // once must not count as consent: the question has to come again.
  for (MessageAnswer answer : {MessageAnswer::kNo, MessageAnswer::kYes}) {
    SCOPED_TRACE(answer == MessageAnswer::kYes ? "overwrite" : "cancel");
    WriteDay("monday.ffa", 9);  // the other program's day
    const std::string theirs = test::Slurp(path);
    doc->SetModifiedFlag();
    ui_.Clear();
    ui_.answers = {answer};
    EXPECT_EQ(docs_.SaveDocument(*doc, false), answer == MessageAnswer::kYes);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, path +
                                        " was changed by another program after this day was opened or last "
                                        "saved.\n\nSave this day over it, and lose those changes?");
    EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::kYesNo);
    if (answer == MessageAnswer::kNo) {
      // After No the file still has the other program's bytes, and the day stays modified so that
      // the user can save it elsewhere.
      EXPECT_EQ(test::Slurp(path), theirs);
      EXPECT_TRUE(doc->IsModified());
    } else {
      EXPECT_EQ(test::Slurp(path), DayDocumentBytes(*doc));
    }
  }
  // Removed meanwhile: nothing to lose, so nothing to ask.
  std::filesystem::remove(path);
  ui_.Clear();
  EXPECT_TRUE(docs_.SaveDocument(*doc, false));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DocumentManagerTest, ADayTooLargeForItsFileSaysHowLargeOneMayBe) {
  CAthDoc &doc = site_.ShowDocument(CAthDoc());
  // The entries are dealt out over all meals in turn, so the limit is shown to apply to the day as
  // a whole and not to one meal.
  for (int i = 0; i < 32765; ++i) doc.Meal(i % kMealCount).Add(CFood(5, 1));
  site_.names = {dir_.File("big.ffa"), dir_.File("big.ffa")};
  ASSERT_TRUE(docs_.SaveDocument(doc, false)) << "the most a file holds";
  doc.Meal(kLunch).Add(CFood(5, 1));
  // This is entry 32766, one too many. Save As prompts even though the day has a path by now,
  // which is why the same name was queued twice.
  EXPECT_FALSE(docs_.SaveDocument(doc, true));
  EXPECT_EQ(ui_.LastMessage(),
            dir_.File("big.ffa") +
                " was not saved: a day file holds at most 32765 entries. Move some of them "
                "to another day and save again.");
}

// ---------------------------------------------------------------- the diary on the same windows

class DiaryDaysTest : public DocumentManagerTest {
 protected:
  DiaryDaysTest() {
    WriteSettingText(state_.settings, settings::kDiaryFolder, dir_.File("diary"));
    state_.today = [] { return CalendarDate{2026, 12, 25}; };
  }
  CDiary diary_{state_, docs_, site_, ui_};
};

TEST_F(DiaryDaysTest, ADayWithoutAFileOpensEmptyAndSavesUnderItsDateWithoutAsking) {
  CAthDoc *today = diary_.OpenDay(state_.today());
  ASSERT_NE(today, nullptr);
  // The document has its path before any file exists. That is what lets the save below go through
  // without a prompt.
  EXPECT_EQ(today->PathName(), dir_.File("diary/2026-12-25.ffa"));
  EXPECT_FALSE(today->IsModified());
  EXPECT_EQ(diary_.DateOf(today), state_.today());
  EXPECT_EQ(diary_.OpenDay({2026, 12, 25}), today);  // the open day, not a second one
  EXPECT_EQ(site_.docs.size(), 1u);

  today->Meal(kBreakfast).Add(CFood(0, 244));
  today->SetModifiedFlag();
  diary_.PrepareSave(*today);  // makes the folder the settings name
  ASSERT_TRUE(docs_.SaveDocument(*today, false));
  EXPECT_TRUE(site_.prompts.empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.File("diary/2026-12-25.ffa")));
  EXPECT_TRUE(ui_.messages.empty());
}

// Step returns the day now shown and, in left, the day the caller may close. It closes nothing
// itself, so the pointers from earlier steps stay usable here.
TEST_F(DiaryDaysTest, AStepLeavesBehindOnlyADiaryDayWithNothingUnsaved) {
  CDiary::Stepped back = diary_.Step(nullptr, -1);  // no day: from today
  ASSERT_NE(back.shown, nullptr);
  EXPECT_EQ(back.shown->PathName(), dir_.File("diary/2026-12-24.ffa"));
  EXPECT_EQ(back.left, nullptr);
  CDiary::Stepped again = diary_.Step(back.shown, -1);
  EXPECT_EQ(again.shown->PathName(), dir_.File("diary/2026-12-23.ffa"));
  EXPECT_EQ(again.left, back.shown);
  again.shown->SetModifiedFlag();
  // The day being left has unsaved changes, so left is null and it stays open.
  EXPECT_EQ(diary_.Step(again.shown, 1).left, nullptr);
  // A day that is not in the diary counts from today and stays.
  CAthDoc &other = site_.ShowDocument(CAthDoc());
  // An untitled day has no diary date, so the step goes from today, the 25th, to the 26th.
  CDiary::Stepped fromOther = diary_.Step(&other, 1);
  EXPECT_EQ(fromOther.shown->PathName(), dir_.File("diary/2026-12-26.ffa"));
  EXPECT_EQ(fromOther.left, nullptr);
}

TEST_F(DiaryDaysTest, GoToDateOpensTheDayChosenInTheCalendar) {
  // The handler runs while the dialog is open. Starting from today, one click on the previous
  // month turns 25 December into 25 November, and Enter accepts it.
  ui_.onModal = [](CDialog &d) {
    d.Click(CGoToDateDlg::kPreviousMonth);
    d.PressEnter();
  };
  CAthDoc *day = diary_.GoToDate(nullptr);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->PathName(), dir_.File("diary/2026-11-25.ffa"));
  ui_.onModal = [](CDialog &d) { d.PressEscape(); };
  // Escape gives null even though a day was passed in, so the caller must not read the result as
  // the current day.
  EXPECT_EQ(diary_.GoToDate(day), nullptr);
  EXPECT_EQ(ui_.modalDialogs, (std::vector<unsigned>{CGoToDateDlg::kTemplateId, CGoToDateDlg::kTemplateId}));
}

}  // namespace
}  // namespace mw
