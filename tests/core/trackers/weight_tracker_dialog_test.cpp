/*
 * Drives the weight tracker dialog without a screen, by control id and through a scripted user
 * interface, and checks what it shows, what it asks and what it leaves in wt.dat. A test that
 * needs an existing file writes it before it builds the dialog, then calls Open before it touches
 * a control. From there it types, selects and clicks, and reads the result back from the controls,
 * the graph and the tracker. Message answers and popup choices are put into ui before the click
 * that needs them. ui.Clear() between steps lets later checks count only the new messages.
 */
#include "trackers/weight_tracker_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracker_fixture.h"

namespace mw {
namespace {

using W = CWeightTrackerDlg;

// The ASSERT lines in these helpers end only the helper when they fail. The test that called it
// goes on, so the first failure in the log is the one to look at.
class WeightTrackerTest : public testing::TrackerDialogTest {
 protected:
  // wt.dat with the given users and weights.
  void WriteUsers(std::initializer_list<std::pair<const char *, std::vector<std::uint16_t>>> users) {
    // The file is made by the tracker's own SaveTracker, so it has the format the dialog loads and
    // no test has to spell out its bytes.
    CWeightTracker t;
    // AddUser returns the new user's index and runs before the subscript is applied, so the
    // element already exists when its weights are assigned.
    for (const auto &[name, weights] : users) t[t.AddUser(name)].words = weights;
    ASSERT_TRUE(Succeeded(SaveTracker(File("wt.dat"), t)));
  }
  // The new user becomes the current one, so an AddWeight right after this goes to that user.
  void AddUser(W &dlg, const std::string &name) {
    dlg.TypeText(W::kNewName, name);
    ASSERT_TRUE(dlg.Click(W::kAddUser));
  }
  // A true Click means only that the button took the click. A refused weight passes here too, so
  // callers that care look at the tracker or at the messages.
  void AddWeight(W &dlg, const std::string &text) {
    dlg.TypeText(W::kWeight, text);
    ASSERT_TRUE(dlg.Click(W::kAddWeight));
  }
  // Copies the first series of the graph, which must have one. A user without weights still gives
  // a series, holding a single zero.
  static std::vector<float> Points(const W &dlg) { return dlg.Graph()->Values().front(); }
};

// A missing file is a normal start: no message, no users, and -1 as the current user. Opening must
// not create the file either; only a save may.
TEST_F(WeightTrackerTest, OpensWithoutAFile) {
  W dlg(ui, place);
  EXPECT_EQ(dlg.Caption(), "Weight Tracker");
  Open(dlg);
  EXPECT_EQ(dlg.CurrentUser(), -1);
  EXPECT_EQ(dlg.ItemCount(W::kUsers), 0);
  ASSERT_EQ(dlg.ItemCount(W::kGraphType), 3);
  EXPECT_EQ(dlg.ItemText(W::kGraphType, 0), "Line");
  EXPECT_EQ(dlg.ItemText(W::kGraphType, 1), "Bar");
  EXPECT_EQ(dlg.ItemText(W::kGraphType, 2), "Area");
  EXPECT_EQ(dlg.GetSelection(W::kGraphType), 0);
  // The row in the list is not the graph's own type number. Row 0 goes with type 6 here, and
  // GraphTypesAndPrinting ties rows 1 and 2 to types 3 and 8.
  EXPECT_EQ(dlg.Graph()->GraphType(), 6);
  EXPECT_EQ(dlg.Graph()->LabelsStyle(), 3);
  EXPECT_EQ(dlg.Graph()->YAxisStyle(), 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(Exists("wt.dat"));
}

TEST_F(WeightTrackerTest, OpensOnTheFirstUserOfTheFile) {
  // One user with readings and one without, so that switching between them shows both forms of the
  // title, the graph and the buttons.
  WriteUsers({{"Ann", {150, 148}}, {"Bob", {}}});
  W dlg(ui, place);
  Open(dlg);
  ASSERT_EQ(dlg.ItemCount(W::kUsers), 2);
  EXPECT_EQ(dlg.ItemText(W::kUsers, 1), "Bob");
  EXPECT_EQ(dlg.CurrentUser(), 0);
  EXPECT_EQ(dlg.GetSelection(W::kUsers), 0);
  EXPECT_EQ(Points(dlg), (std::vector<float>{150, 148}));
  EXPECT_EQ(dlg.Graph()->Title(), "Ann's weight trend over 2 weeks");
  EXPECT_EQ(dlg.GetText(W::kEntries), "2 entries");
  EXPECT_EQ(dlg.Graph()->GridStyle(), 1);
  // Only that a redraw took place matters; how many it takes is left open.
  EXPECT_GT(dlg.Graph()->RedrawCount(), 0);
  EXPECT_EQ(dlg.GetText(W::kWeight), "");  // the field waits for a selection

  ASSERT_TRUE(dlg.SelectItem(W::kUsers, 1));
  EXPECT_EQ(dlg.GetText(W::kEntries), "0 entries");
  EXPECT_EQ(dlg.Graph()->Title(), "Bob's weight graph");
  EXPECT_EQ(Points(dlg), std::vector<float>{0});  // one zero point
  EXPECT_FALSE(dlg.IsEnabled(W::kDeleteLast));
  ASSERT_TRUE(dlg.SelectItem(W::kUsers, 0));
  // Selecting a user fills the field with that user's last reading. Opening on the same user left
  // it empty, so the two ways of reaching user 0 differ on purpose in this test.
  EXPECT_EQ(dlg.GetText(W::kWeight), "148");
  EXPECT_TRUE(dlg.IsEnabled(W::kDeleteLast));
}

TEST_F(WeightTrackerTest, TitlesAndEntryCountsFollowTheReadings) {
  W dlg(ui, place);
  Open(dlg);
  AddUser(dlg, "Ann");
  EXPECT_EQ(dlg.CurrentUser(), 0);
  EXPECT_EQ(dlg.GetText(W::kNewName), "");
  EXPECT_EQ(dlg.GetText(W::kEntries), "0 entries");
  EXPECT_EQ(dlg.Graph()->Title(), "Ann's weight graph");
  // Each reading counts as one week. A single reading makes no trend, so the title changes at the
  // second one, and "entry" is singular for exactly one. The repeated 149 is a reading of its own
  // and takes the count from 2 to 3.
  const struct {
    const char *weight;
    const char *entries, *title;
  } steps[] = {
      {"150", "1 entry", "Ann's weight graph"},
      {"149", "2 entries", "Ann's weight trend over 2 weeks"},
      {"149", "3 entries", "Ann's weight trend over 3 weeks"},
      {"147", "4 entries", "Ann's weight trend over 4 weeks"},
      {"146", "5 entries", "Ann's weight trend over 5 weeks"},
  };
  for (const auto &s : steps) {
    AddWeight(dlg, s.weight);
    EXPECT_EQ(dlg.GetText(W::kEntries), s.entries);
    EXPECT_EQ(dlg.Graph()->Title(), s.title);
    EXPECT_EQ(dlg.GetText(W::kWeight), s.weight);  // the field keeps its text
  }
  // Readings stay in the order they were typed, duplicates included.
  EXPECT_EQ(Points(dlg), (std::vector<float>{150, 149, 149, 147, 146}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WeightTrackerTest, WeightFieldTakesTheLeadingInteger) {
  // Leading blanks, tabs and a plus sign are skipped and anything after the digits is ignored, so
  // "150 lbs" gives 150, but "lbs 150" has no number in front. The limits are 20 and 65535, the
  // largest value a 16-bit word holds. 65536 would become 0 if it were cut down to 16 bits, and
  // the long row of nines does not even fit 64 bits, so both have to be refused before the value
  // is stored.
  const struct {
    const char *text;
    int added;  // 0: refused
  } cases[] = {
      {"150 lbs", 150}, {"  +151", 151}, {"20", 20},  {"65535", 65535}, {"19", 0},
      {"abc", 0},       {"", 0},         {"-150", 0}, {"65536", 0},     {"99999999999999999999999", 0},
      {"lbs 150", 0},   {"\t88kg", 88},
  };
  W dlg(ui, place);
  Open(dlg);
  AddUser(dlg, "Ann");
  // All cases share one dialog, so accepted readings pile up. The count is 4 after "65535", stays
  // there through the refusals and reaches 5 with the 88 at the end.
  std::size_t expected = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    ui.Clear();
    AddWeight(dlg, c.text);
    const auto &words = dlg.Tracker()[0].words;
    if (c.added) {
      ++expected;
      ASSERT_EQ(words.size(), expected);
      EXPECT_EQ(words.back(), c.added);
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(words.size(), expected);
      EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Invalid value."});
    }
  }
}

TEST_F(WeightTrackerTest, QuickAddOffersTheLastWeightAndItsNeighbours) {
  W dlg(ui, place);
  Open(dlg);
  // Quick add builds its menu around the last weight, so it needs a user and then a first reading.
  // While either is missing it shows a message, moves the focus to the field to fill in and opens
  // no menu.
  ASSERT_TRUE(dlg.ClickSurface({40, 50}));
  EXPECT_EQ(ui.LastMessage(), "Please add a user.");
  EXPECT_EQ(dlg.FocusId(), W::kNewName);
  EXPECT_TRUE(ui.popups.empty());

  AddUser(dlg, "Ann");
  ASSERT_TRUE(dlg.ClickSurface({40, 50}));
  EXPECT_EQ(ui.LastMessage(), "Please enter Ann's initial weight in edit box.");
  EXPECT_EQ(dlg.FocusId(), W::kWeight);
  EXPECT_TRUE(ui.popups.empty());

  AddWeight(dlg, "150");
  ui.Clear();
  // Ids 3000 to 3006 stand for the last weight minus 3 up to plus 3. After 150 the menu runs from
  // 147 to 153, and 3005 adds 150 - 3 + 5 = 152.
  ui.popupChoices = {3005};
  ASSERT_TRUE(dlg.ClickSurface({40, 50}));
  ASSERT_EQ(ui.popups.size(), 1u);
  const PopupMenu &menu = ui.popups[0];
  EXPECT_EQ(menu.at, (Point{40, 50}));
  EXPECT_EQ(menu.align, PopupMenu::Align::kCenter);
  ASSERT_EQ(menu.items.size(), 7u);
  for (unsigned k = 0; k < 7; ++k) {
    EXPECT_EQ(menu.items[k].id, 3000 + k);
    EXPECT_EQ(menu.items[k].text, std::to_string(147 + k));
  }
  EXPECT_EQ(dlg.Tracker()[0].words, (std::vector<std::uint16_t>{150, 152}));
  EXPECT_EQ(dlg.GetText(W::kWeight), "152");

  // Closing the menu without a choice, or a right click, adds nothing.
  ASSERT_TRUE(dlg.ClickSurface({40, 50}));
  ASSERT_TRUE(dlg.ClickSurface({40, 50}, MouseButton::kRight));
  // The count includes the first menu. The left click opened the second one, which closed without
  // a choice because the only scripted one was used up, and the right click opened none.
  EXPECT_EQ(ui.popups.size(), 2u);
  EXPECT_EQ(dlg.Tracker()[0].words.size(), 2u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WeightTrackerTest, QuickAddBelowTheSmallestWeightIsRefused) {
  // 21 is a valid weight, but its menu starts at 21 - 3 = 18, below the limit of 20. The menu
  // still offers 18, and the refusal comes when it is chosen.
  WriteUsers({{"Kid", {21}}});
  W dlg(ui, place);
  Open(dlg);
  ui.popupChoices = {3000};  // 18
  ASSERT_TRUE(dlg.ClickSurface({10, 10}));
  EXPECT_EQ(ui.LastMessage(), "Invalid value.");
  EXPECT_EQ(dlg.Tracker()[0].words, std::vector<std::uint16_t>{21});
}

TEST_F(WeightTrackerTest, DeletingAndClearingEntries) {
  WriteUsers({{"Ann", {150, 148}}});
  W dlg(ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(W::kDeleteLast));
  // The field follows the reading that is now last: 150 once 148 is gone, then nothing when the
  // list is empty.
  EXPECT_EQ(dlg.GetText(W::kWeight), "150");
  EXPECT_EQ(dlg.GetText(W::kEntries), "1 entry");
  ASSERT_TRUE(dlg.Click(W::kDeleteLast));
  EXPECT_EQ(dlg.GetText(W::kWeight), "");
  EXPECT_EQ(dlg.GetText(W::kEntries), "0 entries");
  // These three buttons need at least one reading. They go off with the last one, whether it was
  // deleted or cleared, and a single new reading brings them back.
  for (int id : {W::kClearAll, W::kDeleteLast, W::kPrint}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;

  AddWeight(dlg, "140");
  for (int id : {W::kClearAll, W::kDeleteLast, W::kPrint}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  AddWeight(dlg, "139");
  ASSERT_TRUE(dlg.Click(W::kClearAll));
  EXPECT_TRUE(dlg.Tracker()[0].words.empty());
  EXPECT_EQ(dlg.GetText(W::kWeight), "");
  EXPECT_EQ(Points(dlg), std::vector<float>{0});
  for (int id : {W::kClearAll, W::kDeleteLast, W::kPrint}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;
}

TEST_F(WeightTrackerTest, DeletingUsers) {
  WriteUsers({{"Ann", {150}}, {"Bob", {200, 199}}});
  W dlg(ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.SelectItem(W::kUsers, 1));
  ASSERT_TRUE(dlg.Click(W::kDeleteUser));  // without asking
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(dlg.ItemCount(W::kUsers), 1);
  // With Bob gone from index 1 the dialog falls back to index 0 and fills the weight field with
  // Ann's last reading, as a selection by hand would.
  EXPECT_EQ(dlg.CurrentUser(), 0);
  EXPECT_EQ(dlg.Graph()->Title(), "Ann's weight graph");
  EXPECT_EQ(dlg.GetText(W::kWeight), "150");

  ASSERT_TRUE(dlg.Click(W::kDeleteUser));
  EXPECT_EQ(dlg.ItemCount(W::kUsers), 0);
  EXPECT_EQ(dlg.CurrentUser(), -1);
  EXPECT_TRUE(dlg.Tracker().empty());
  // With no user left, the buttons that act on a user or on readings are all off, and the title is
  // empty rather than that of the user just deleted.
  for (int id : {W::kDeleteUser, W::kAddWeight, W::kPrint, W::kClearAll, W::kDeleteLast})
    EXPECT_FALSE(dlg.IsEnabled(id)) << id;
  EXPECT_EQ(dlg.Graph()->Title(), "");
  EXPECT_EQ(dlg.GetText(W::kEntries), "0 entries");

  AddUser(dlg, "Cy");  // the first user again brings back the buttons a user without weights has
  for (int id : {W::kDeleteUser, W::kAddWeight}) EXPECT_TRUE(dlg.IsEnabled(id)) << id;
  for (int id : {W::kPrint, W::kClearAll, W::kDeleteLast}) EXPECT_FALSE(dlg.IsEnabled(id)) << id;
}

TEST_F(WeightTrackerTest, UsersNeedANameAndMayShareOne) {
  W dlg(ui, place);
  Open(dlg);
  ASSERT_TRUE(dlg.Click(W::kAddUser));
  EXPECT_EQ(ui.LastMessage(), "Please enter a name first.");
  EXPECT_EQ(dlg.FocusId(), W::kNewName);
  EXPECT_TRUE(dlg.Tracker().empty());
  // Names are not keys. The second Ann is a separate entry at index 1, and users are told apart by
  // index alone.
  AddUser(dlg, "Ann");
  AddUser(dlg, "Ann");
  EXPECT_EQ(dlg.Tracker().size(), 2u);
  EXPECT_EQ(dlg.CurrentUser(), 1);
  EXPECT_EQ(dlg.GetSelection(W::kUsers), 1);
}

// Two programs with the tracker open on one wt.dat: the second to save is asked before the first's
// readings could go, and may take them up, replace them, or save nothing.
TEST_F(WeightTrackerTest, AFileAnotherProgramSavedMeanwhileIsNotReplacedWithoutAsking) {
  using Users = std::vector<std::pair<std::string, std::vector<std::uint16_t>>>;
  // The file starts with Ann at 150, 148 and an empty Bob. The second dialog adds 147 and removes
  // Bob; the first adds 146 and Cy. Yes puts the first's changes on top of the second's file, so
  // Ann has both readings and Bob stays removed. No writes the first's own view, without 147 and
  // with Bob. Cancel leaves the second's file. `saved` tells whether the first dialog wrote the
  // file.
  struct Case {
    MessageAnswer answer;
    bool saved;
    Users inFile;
  } cases[] = {
      {MessageAnswer::kYes, true, {{"Ann", {150, 148, 147, 146}}, {"Cy", {}}}},
      {MessageAnswer::kNo, true, {{"Ann", {150, 148, 146}}, {"Bob", {}}, {"Cy", {}}}},
      {MessageAnswer::kCancel, false, {{"Ann", {150, 148, 147}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    WriteUsers({{"Ann", {150, 148}}, {"Bob", {}}});
    ui.Clear();
    // Both dialogs have to be open before either one saves, so that both start from the same file.
    W first(ui, place), second(ui, place);
    Open(first);
    Open(second);
    // The second program adds a reading for Ann, removes Bob and saves.
    AddWeight(second, "147");
    ASSERT_TRUE(second.SelectItem(W::kUsers, 1));
    ASSERT_TRUE(second.Click(W::kDeleteUser));
    ASSERT_TRUE(second.Click(W::kSave));
    ASSERT_TRUE(ui.messages.empty()) << "nothing changed under it";

    // This one adds its own reading and a user, then saves.
    AddWeight(first, "146");
    AddUser(first, "Cy");
    // The answer has to be in place before the click, because the question comes up while the
    // click is being handled.
    ui.answers = {c.answer};
    ASSERT_TRUE(first.Click(W::kSave));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "wt.dat was changed by another program after the tracker read it.\n\nYes: read it again and add "
        "your changes to it.\nNo: replace it with the users shown here.\nCancel: save nothing now.");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::kYesNoCancel);

    CWeightTracker inFile;
    ASSERT_TRUE(Succeeded(LoadTracker(File("wt.dat"), inFile)));
    Users read;
    // Copied into plain pairs so that names and weights can be compared in one step, order
    // included.
    for (std::size_t i = 0; i < inFile.size(); ++i) read.emplace_back(inFile[i].name, inFile[i].words);
    EXPECT_EQ(read, c.inFile);
    if (c.answer == MessageAnswer::kYes) {
      ASSERT_EQ(first.ItemCount(W::kUsers), 2) << "the dialog shows what it saved";
      EXPECT_EQ(first.ItemText(W::kUsers, 1), "Cy");
      // Cy was the current user before the save. After the file is read again the dialog shows its
      // first user.
      EXPECT_EQ(first.CurrentUser(), 0);
      EXPECT_EQ(Points(first), (std::vector<float>{150, 148, 147, 146}));
    }
    // Once saved, the file is this program's own again: the next save asks nothing.
    ui.Clear();
    // After Cancel the file still differs from what this dialog read, so the same question comes
    // again.
    ASSERT_TRUE(first.Click(W::kSave));
    EXPECT_EQ(ui.messages.size(), c.saved ? 0u : 1u);
  }
}

TEST_F(WeightTrackerTest, GraphTypesAndPrinting) {
  WriteUsers({{"Ann", {150, 148}}});
  W dlg(ui, place);
  Open(dlg);
  // Row 0 comes last because the dialog opens on it. Selected after the others, it has to bring
  // back its type and turn the grid on again.
  const struct { int row, type, grid; } cases[] = {{1, 3, 0}, {2, 8, 1}, {0, 6, 1}};
  for (const auto &c : cases) {
    ASSERT_TRUE(dlg.SelectItem(W::kGraphType, c.row));
    EXPECT_EQ(dlg.Graph()->GraphType(), c.type);
    EXPECT_EQ(dlg.Graph()->GridStyle(), c.grid);
  }
  ASSERT_TRUE(dlg.SelectItem(W::kGraphType, 1));
  AddWeight(dlg, "147");  // the redraw keeps the bar chart's grid off
  EXPECT_EQ(dlg.Graph()->GridStyle(), 0);

  ASSERT_TRUE(dlg.Click(W::kPrint));
  EXPECT_EQ(dlg.Graph()->PrintCount(), 1);
  EXPECT_EQ(dlg.Graph()->PrintStyle(), 1);
}

TEST_F(WeightTrackerTest, SaveOkAndCancel) {
  WriteUsers({{"Ann", {150}}});
  // Kept as raw bytes, so the check after Escape would catch even a rewrite with the same users.
  const std::string before = Read("wt.dat");
  {
    // Each dialog lives in its own block and is gone before the next one opens, so the next can
    // know only what reached the file.
    W dlg(ui, place);
    Open(dlg);
    AddWeight(dlg, "148");
    ASSERT_TRUE(dlg.PressEscape());
    EXPECT_EQ(dlg.Result(), IDCANCEL);
  }
  EXPECT_EQ(Read("wt.dat"), before);
  {
    W dlg(ui, place);
    Open(dlg);
    AddWeight(dlg, "148");
    ASSERT_TRUE(dlg.Click(W::kSave));
    // Save writes and leaves the dialog open; OK, further down, writes and closes it.
    EXPECT_FALSE(dlg.IsEnded());
    AddUser(dlg, "Bob");  // after the save: lost on cancel
    ASSERT_TRUE(dlg.PressEscape());
  }
  {
    W dlg(ui, place);
    Open(dlg);
    // One user and two readings: the 148 from before the save was kept, and the Bob added after it
    // was dropped by Escape.
    ASSERT_EQ(dlg.Tracker().size(), 1u);
    EXPECT_EQ(dlg.Tracker()[0].words, (std::vector<std::uint16_t>{150, 148}));
    AddUser(dlg, "Bob");
    ASSERT_TRUE(dlg.Click(IDOK));
    EXPECT_EQ(dlg.Result(), IDOK);
  }
  CWeightTracker back;
  ASSERT_TRUE(Succeeded(LoadTracker(File("wt.dat"), back)));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].name, "Bob");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WeightTrackerTest, UnreadableFileIsKeptUntilTheUserAgreesToReplaceIt) {
  // The length is given because the second byte is zero, where a plain C string would end. The
  // literal is in two pieces because "ba" would otherwise be read as more hex digits of the \x00
  // escape.
  const std::string garbage(
      "\x01\x00"
      "bad",
      5);
  Write("wt.dat", garbage);
  W dlg(ui, place);
  Open(dlg);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(
      ui.messages[0].text,
      "Unexpected file format.\nwt.dat cannot be read, so the tracker starts with no users. The file is "
      "left as it is unless you save.");
  EXPECT_TRUE(dlg.Tracker().empty());
  // This stays true until a save the user agreed to has replaced the file. It is what makes the
  // next save ask first.
  EXPECT_TRUE(dlg.File().KeepsUnreadableFile());

  AddUser(dlg, "Ann");
  ui.Clear();
  ui.answers = {MessageAnswer::kNo};
  ASSERT_TRUE(dlg.Click(IDOK));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, MessageButtons::kYesNo);
  // Only a piece of the text is compared, so the rest of the wording may change without breaking
  // the test.
  EXPECT_NE(ui.messages[0].text.find("Saving replaces it"), std::string::npos);
  EXPECT_FALSE(dlg.IsEnded());  // declining keeps the dialog open
  EXPECT_EQ(Read("wt.dat"), garbage);

  ui.Clear();
  ui.answers = {MessageAnswer::kYes};
  ASSERT_TRUE(dlg.Click(W::kSave));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(dlg.File().KeepsUnreadableFile());
  CWeightTracker back;
  ASSERT_TRUE(Succeeded(LoadTracker(File("wt.dat"), back)));
  EXPECT_EQ(back[0].name, "Ann");

  ui.Clear();  // the file is ours now: no more warnings
  ASSERT_TRUE(dlg.Click(IDOK));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(dlg.Result(), IDOK);
}

TEST_F(WeightTrackerTest, UnreadableFileSurvivesCancel) {
  Write("wt.dat", std::string("\xFF\xFF", 2));
  W dlg(ui, place);
  Open(dlg);
  // A change in the dialog alone must not touch the unreadable file, so leaving with Escape keeps
  // its two bytes.
  AddUser(dlg, "Ann");
  ASSERT_TRUE(dlg.PressEscape());
  EXPECT_EQ(Read("wt.dat"), std::string("\xFF\xFF", 2));
}

TEST_F(WeightTrackerTest, FailedSaveSaysSoAndStaysOpen) {
  // Makes the rename step of the save fail with "permission denied". It is declared before the
  // dialog, so it outlives the dialog that reaches it through place.fs.
  test::FaultyFileSystem readOnly(test::FaultyFileSystem::Op::kRename, EACCES);
  place.fs = &readOnly;
  W dlg(ui, place);
  Open(dlg);
  AddUser(dlg, "Ann");
  ASSERT_TRUE(dlg.Click(IDOK));
  // OK closes the dialog only after a successful save. Here it stays open and keeps Ann, so
  // nothing typed is lost and the user can try again.
  EXPECT_FALSE(dlg.IsEnded());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("Unable to write to"), std::string::npos);
  EXPECT_FALSE(Exists("wt.dat"));
  EXPECT_EQ(dlg.Tracker().size(), 1u);
}

}  // namespace
}  // namespace mw
