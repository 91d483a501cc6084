/*
 * Drives dialogs without a screen. Dialogs are built from template text and wired with On; the
 * tests then play the person through calls such as Click, TypeText and MoveFocus, while a
 * ScriptedUi records messages and modal runs and hands out prepared answers. An event goes to the
 * handler registered for its id and kind, which changes members the tests read back, and EndDialog
 * sets the result. Field checks report through the same ScriptedUi and move the focus when they
 * fail. The opening values appear only once the dialog is opened, so a test that needs them calls
 * BeginModal first.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_ui.h"

namespace mw {
namespace {

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that yields
// one. After a failure the empty template still lets the caller build its dialog. The error is
// read only when the check fails.
DialogTemplate Parse(const char *text) {
  auto t = ParseDialogTemplate(text);
  EXPECT_TRUE(t.ok()) << t.error().path;
  return t.ok() ? *t : DialogTemplate{};
}

// Two number fields, a name, a spin with its value, a status list and OK / Cancel.
const char *const kForm = R"(DIALOG 9100
CAPTION "FORM"
SIZE 200 120
EDIT 1001 "" 10 10 40 12 tabstop
EDIT 1002 "" 10 30 40 12 tabstop
EDIT 1010 "" 10 50 80 12 tabstop
STATIC 174 "" 60 10 20 8 right
SPIN 175 "" 80 8 10 14 Delay=50
COMBOBOX 1012 "" 100 10 80 60 tabstop
ITEM "Male"
ITEM "Female"
CHECKBOX 1000 "Weight" 100 40 60 10
CHECKBOX 1005 "Vitamin A" 100 50 60 10 auto
CHECKBOX 1006 "Maybe" 100 60 60 10 auto 3state
RADIOBUTTON 162 "&Male" 10 70 30 10 auto group
RADIOBUTTON 163 "&Female" 40 70 30 10 auto
RADIOBUTTON 256 "19 - 34" 10 80 30 10 auto group
RADIOBUTTON 257 "over 34" 40 80 30 10 auto
PUSHBUTTON 1033 "&Add" 10 100 40 14 tabstop
DEFPUSHBUTTON 1 "OK" 100 100 40 14 tabstop group
PUSHBUTTON 2 "Cancel" 150 100 40 14 tabstop
)";

// A dialog as the program writes them: handlers in the constructor, values shown on opening,
// validation on OK.
class FormDlg : public CDialog {
 public:
  // The handlers capture this, so they are good only while the dialog stays where it was built.
  explicit FormDlg(UiServices &ui) : CDialog(Parse(kForm), ui) {
    // The level is raised before it is shown, so from 30 the label goes to 31.
    On(175, EventKind::kSpinUp, [this] { SetInt(174, ++level); });
    On(175, EventKind::kSpinDown, [this] { SetInt(174, --level); });
    // Holds the index of the item, not its text: 1 for "Female". It stays -1 until something is
    // chosen.
    On(1012, EventKind::kSelChange, [this] { status = GetSelection(1012); });
    On(1033, EventKind::kClick, [this] { ++adds; });
    // Clicks on the surface belong to no control and come under kSurfaceId. This handler takes the
    // event itself because it needs the point.
    On(kSurfaceId, EventKind::kSurfaceClick, [this](const ControlEvent &ev) { clicks.push_back(ev.point); });
  }
  int level = 30;
  int status = -1;
  int adds = 0;
  int low = 0, high = 0;
  std::vector<Point> clicks;

 protected:
  void OnInitDialog() override { SetInt(174, level); }
  void OnOK() override {
    // The first failing field stops the check, so the person gets one message and the focus rests
    // on that field. A first field that passes has already been stored in low even when the second
    // then keeps the dialog open.
    if (!GetIntInRange(1001, 0, 9999, low) || !GetIntInRange(1002, 0, 9999, high)) return;
    EndDialog(IDOK);
  }
};

// The value is compared only for texts that pass, the message only for those that fail.
struct IntCase {
  const char *text;
  bool ok;
  int value;
  const char *message;
};

// There are two ways to fail. Text that is no 32-bit integer gets the plain message; an integer
// outside the bounds gets the one naming them. So 99999 is told the range, while 99999999999 is
// told to enter an integer.
TEST(DialogValidation, IntegersParseAsTheFrameworkDid) {
  const IntCase cases[] = {
      {"12", true, 12, ""},
      {" 12 ", true, 12, ""},
      {"\t12\t", true, 12, ""},
      {"-3", true, -3, ""},
      {"+7", true, 7, ""},
      {"0", true, 0, ""},
      {"-100", true, -100, ""},
      {"9999", true, 9999, ""},
      {"12a", false, 0, "Please enter an integer."},
      {"", false, 0, "Please enter an integer."},
      {"   ", false, 0, "Please enter an integer."},
      {"-", false, 0, "Please enter an integer."},
      {"1 2", false, 0, "Please enter an integer."},
      {"- 3", false, 0, "Please enter an integer."},
      {"0x10", false, 0, "Please enter an integer."},
      {"12.5", false, 0, "Please enter an integer."},
      {"99999999999", false, 0, "Please enter an integer."},  // beyond 32 bits is no integer
      {"99999", false, 0, "Please enter an integer between -100 and 9999."},
      {"-101", false, 0, "Please enter an integer between -100 and 9999."},
  };
  for (const auto &c : cases) {
    // A new recorder for each case lets the message count start at zero.
    ScriptedUi ui("Title");
    FormDlg dlg(ui);
    dlg.SetText(1001, c.text);
    // No case has this value, so a write on failure would show.
    int out = 4242;
    EXPECT_EQ(dlg.GetIntInRange(1001, -100, 9999, out), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
      EXPECT_TRUE(ui.messages.empty()) << c.text;
    } else {
      EXPECT_EQ(out, 4242) << "unchanged on failure: " << c.text;
      // Must be an ASSERT, since the lines below read the first message.
      ASSERT_EQ(ui.messages.size(), 1u) << c.text;
      EXPECT_EQ(ui.messages[0].text, c.message);
      EXPECT_EQ(ui.messages[0].caption, "Title");
      EXPECT_EQ(ui.messages[0].icon, MessageIcon::kExclamation);
      EXPECT_EQ(ui.messages[0].buttons, MessageButtons::kOk);
    }
  }
}

TEST(DialogValidation, SixteenBitFieldsRefuseWhatDoesNotFit) {
  int v = 0;
  EXPECT_TRUE(ParseFrameworkInt("32767", v, IntWidth::k16));
  EXPECT_EQ(v, 32767);
  EXPECT_TRUE(ParseFrameworkInt("-32768", v, IntWidth::k16));
  EXPECT_EQ(v, -32768);
  EXPECT_FALSE(ParseFrameworkInt("32768", v, IntWidth::k16));
  EXPECT_FALSE(ParseFrameworkInt("-32769", v, IntWidth::k16));
  EXPECT_TRUE(ParseFrameworkInt("-2147483648", v));
  // The literal 2147483648 does not fit a 32-bit int, so the smallest value is built from two
  // numbers that do.
  EXPECT_EQ(v, -2147483647 - 1);
  EXPECT_FALSE(ParseFrameworkInt("2147483648", v));
  // The value decides, not the number of digits: leading zeros neither hide an overflow here nor
  // spoil the 12 below.
  EXPECT_FALSE(ParseFrameworkInt("000000000000000000000000000000000099999999999999", v));
  EXPECT_TRUE(ParseFrameworkInt("0000000000000000000000000000000000000012", v));
  EXPECT_EQ(v, 12);

  // A 16-bit field with a range: a number too large for the field is "not an integer".
  ScriptedUi ui;
  FormDlg dlg(ui);
  dlg.SetText(1001, "40000");
  EXPECT_FALSE(dlg.GetIntInRange(1001, 800, 3000, v, IntWidth::k16));
  // 5000 fits 16 bits, so it gets past the parsing and fails on the range, which gives the second
  // message.
  dlg.SetText(1001, "5000");
  EXPECT_FALSE(dlg.GetIntInRange(1001, 800, 3000, v, IntWidth::k16));
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Please enter an integer.",
                                                         "Please enter an integer between 800 and 3000."}));
}

TEST(DialogValidation, TextLengthCountsCharacters) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  std::string out;
  dlg.SetText(1010, std::string(40, 'x'));
  EXPECT_TRUE(dlg.GetText(1010, 40, out));
  EXPECT_EQ(out, std::string(40, 'x'));
  std::string accented;
  for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";  // 40 characters, 80 bytes
  dlg.SetText(1010, accented);
  // A limit that counted bytes would refuse this text, as each character takes two in UTF-8.
  EXPECT_TRUE(dlg.GetText(1010, 40, out));
  EXPECT_TRUE(ui.messages.empty());

  dlg.SetText(1010, std::string(41, 'x'));
  // A marker, to show that a refused text does not reach the caller's string.
  out = "kept";
  EXPECT_FALSE(dlg.GetText(1010, 40, out));
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(ui.LastMessage(), "Please enter no more than 40 characters.");
  EXPECT_EQ(dlg.FocusId(), 1010);
}

TEST(DialogValidation, FailingFieldTakesTheFocusWithItsTextSelected) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  // The focus starts on a third field, so both staying and moving can be seen.
  ASSERT_TRUE(dlg.MoveFocus(1010));
  dlg.SetText(1001, "12");
  dlg.SetText(1002, "abc");
  int low = 0, high = 0;
  EXPECT_TRUE(dlg.GetIntInRange(1001, 0, 9999, low));
  EXPECT_EQ(dlg.FocusId(), 1010) << "a field that passes leaves the focus alone";
  EXPECT_FALSE(dlg.GetIntInRange(1002, 0, 9999, high));
  EXPECT_EQ(dlg.FocusId(), 1002);
  EXPECT_EQ(dlg.Control(1002).selStart, 0);
  // The selection runs from 0 up to the length of "abc", so the person can type over the whole
  // wrong entry.
  EXPECT_EQ(dlg.Control(1002).selEnd, 3);
}

TEST(Dialog, OkValidatesAndEndsOnlyWhenEveryFieldPasses) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  // Opens the dialog and returns while it is still open, so the test can act on it step by step.
  ASSERT_TRUE(dlg.BeginModal());
  EXPECT_EQ(dlg.GetText(174), "30") << "OnInitDialog ran";
  dlg.TypeText(1001, "500");
  dlg.TypeText(1002, "99999");
  // True says that the click was taken, not that the dialog closed. OnOK refused, which only
  // IsEnded tells.
  EXPECT_TRUE(dlg.Click(IDOK));
  EXPECT_FALSE(dlg.IsEnded());
  EXPECT_EQ(ui.LastMessage(), "Please enter an integer between 0 and 9999.");
  EXPECT_EQ(dlg.FocusId(), 1002);

  // Typing replaces the 99999 left in the field, as the 200 found in high below confirms.
  dlg.TypeText(1002, "200");
  EXPECT_TRUE(dlg.PressEnter()) << "Enter clicks the default button";
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(dlg.low, 500);
  EXPECT_EQ(dlg.high, 200);
  EXPECT_FALSE(dlg.Click(1033)) << "an ended dialog takes no more events";
  EXPECT_EQ(dlg.adds, 0);
}

TEST(Dialog, CancelEndsWithIdCancelByButtonOrEscape) {
  ScriptedUi ui;
  // Neither dialog is opened first: one that was only constructed handles clicks and keys as well.
  FormDlg byButton(ui), byEscape(ui);
  byButton.Click(IDCANCEL);
  EXPECT_EQ(byButton.Result(), IDCANCEL);
  byEscape.Enable(IDCANCEL, false);
  EXPECT_TRUE(byEscape.PressEscape()) << "Escape works even with the button disabled";
  EXPECT_TRUE(byEscape.IsEnded());
  EXPECT_EQ(byEscape.Result(), IDCANCEL);

  // A dialog without a Cancel button still closes on Escape.
  CDialog bare(Parse("DIALOG 9101\nSIZE 10 10\nDEFPUSHBUTTON 1 \"OK\" 1 1 5 5\n"), ui);
  bare.PressEscape();
  EXPECT_EQ(bare.Result(), IDCANCEL);
}

TEST(Dialog, EnterClicksTheFocusedPushButtonElseTheDefault) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  // This button is not the default one, so Enter must run its handler and leave OK alone.
  dlg.MoveFocus(1033);
  dlg.PressEnter();
  EXPECT_EQ(dlg.adds, 1);
  EXPECT_FALSE(dlg.IsEnded());
  // An edit field is no push button, so Enter falls through to OK. Both numbers are filled in
  // first because OnOK would otherwise refuse to end.
  dlg.MoveFocus(1001);
  dlg.SetText(1001, "1");
  dlg.SetText(1002, "2");
  dlg.PressEnter();
  EXPECT_EQ(dlg.Result(), IDOK);

  CDialog noDefault(Parse("DIALOG 9102\nSIZE 10 10\nPUSHBUTTON 1033 \"&Add\" 1 1 5 5\n"), ui);
  // Without a DEFPUSHBUTTON the default is IDOK, and Enter ends the dialog with it although the
  // template has no such control.
  EXPECT_EQ(noDefault.DefaultButton(), IDOK);
  noDefault.PressEnter();
  EXPECT_EQ(noDefault.Result(), IDOK);
}

TEST(Dialog, EventsReachOnlyTheHandlerOfTheirIdAndKind) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  dlg.BeginModal();
  dlg.SpinUp(175);
  dlg.SpinUp(175);
  dlg.SpinDown(175);
  // Two steps up and one down from 30.
  EXPECT_EQ(dlg.level, 31);
  EXPECT_EQ(dlg.GetText(174), "31");
  EXPECT_TRUE(dlg.SelectItem(1012, 1));
  EXPECT_EQ(dlg.status, 1);
  EXPECT_EQ(dlg.GetText(1012), "Female") << "a combo box shows its selection";
  // The list has items 0 and 1. A refused choice does not run the handler, so status keeps its 1.
  EXPECT_FALSE(dlg.SelectItem(1012, 2)) << "no such item";
  EXPECT_EQ(dlg.status, 1);
  EXPECT_FALSE(dlg.DoubleClick(1033)) << "no handler for a double click";
  EXPECT_FALSE(dlg.HandleEvent(175, EventKind::kClick));
  EXPECT_EQ(dlg.level, 31);
  dlg.ClickSurface({40, 7});
  EXPECT_EQ(dlg.clicks, (std::vector<Point>{{40, 7}}));

  dlg.Enable(175, false);
  EXPECT_FALSE(dlg.SpinUp(175));
  EXPECT_FALSE(dlg.HandleEvent(175, EventKind::kSpinUp)) << "the host's events are refused too";
  // Enabled again before it is hidden, so the refusal that follows is due to hiding alone.
  dlg.Enable(175);
  dlg.Show(175, false);
  EXPECT_FALSE(dlg.SpinUp(175));
  EXPECT_EQ(dlg.level, 31);
  // An id the template lacks throws, whereas a disabled or hidden control merely returns false.
  EXPECT_THROW(dlg.Click(4711), std::out_of_range);
}

TEST(Dialog, TypingStopsAtTheEditLimit) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  dlg.SetTextLimit(1010, 5);
  dlg.TypeText(1010, "abcdefgh");
  // Of the eight characters typed, the first five are kept and the rest dropped.
  EXPECT_EQ(dlg.GetText(1010), "abcde");
  dlg.SetText(1010, "longer from code");
  EXPECT_EQ(dlg.GetText(1010), "longer from code") << "the limit binds the person, not the program";
}

TEST(Dialog, AutoButtonsCheckThemselvesOthersWaitForTheDialog) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  // Checked beforehand, so a click that toggled the box would show as 0.
  dlg.Check(1000);
  dlg.Click(1000);
  EXPECT_EQ(dlg.IsChecked(1000), 1) << "a plain check box leaves its state to the dialog";
  dlg.Click(1005);
  EXPECT_EQ(dlg.IsChecked(1005), 1);
  dlg.Click(1005);
  EXPECT_EQ(dlg.IsChecked(1005), 0);
  // A three-state box goes from unchecked to checked to undetermined and back, so the third click
  // returns it to 0.
  for (int expected : {1, 2, 0}) {
    dlg.Click(1006);
    EXPECT_EQ(dlg.IsChecked(1006), expected);
  }

  // Radio groups: each click clears the others of its own group only.
  dlg.Click(162);
  // The group option on 256 starts a second group, so this click does not touch 162. Only the
  // click on 163 clears that.
  dlg.Click(257);
  dlg.Click(163);
  EXPECT_EQ(dlg.GetCheckedRadioButton(162, 163), 163);
  EXPECT_EQ(dlg.IsChecked(162), 0);
  EXPECT_EQ(dlg.GetCheckedRadioButton(256, 257), 257);
  // Works on the range of ids it is given: 256 is set and 257 cleared.
  dlg.CheckRadioButton(256, 257, 256);
  EXPECT_EQ(dlg.IsChecked(256), 1);
  EXPECT_EQ(dlg.IsChecked(257), 0);
  EXPECT_EQ(dlg.IsChecked(163), 1) << "outside the range";
}

TEST(Dialog, FocusEventsFollowThePerson) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  std::vector<std::string> seen;
  dlg.On(1001, EventKind::kKillFocus, [&] { seen.push_back("kill 1001"); });
  dlg.On(1002, EventKind::kSetFocus, [&] { seen.push_back("set 1002"); });
  // Records nothing, because only the loss of focus is watched on 1001. The next move then reports
  // the field being left before the one being entered.
  dlg.MoveFocus(1001);
  dlg.MoveFocus(1002);
  EXPECT_EQ(seen, (std::vector<std::string>{"kill 1001", "set 1002"}));
  EXPECT_EQ(dlg.FocusId(), 1002);
}

TEST(Dialog, MissingTemplateMakesNoDialog) {
  ScriptedUi ui;
  CDialog dlg(64998, ui);
  EXPECT_FALSE(dlg.IsValid());
  EXPECT_EQ(dlg.TemplateError().kind, ErrorKind::kFileNotFound);
  // The result is neither IDOK nor IDCANCEL, and the host is never asked to run anything.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(ui.modalDialogs.empty());
}

// A dialog that opens a child dialog and acts on its answer.
class ParentDlg : public CDialog {
 public:
  explicit ParentDlg(UiServices &ui)
      : CDialog(Parse("DIALOG 9200\nSIZE 50 50\nPUSHBUTTON 300 \"Child\" 1 1 9 9\n"), ui) {
    On(300, EventKind::kClick, [this] {
      // The child is given the parent's own services, so one script sees and drives both dialogs.
      FormDlg child(Ui());
      // A cancelled child leaves the earlier value in place.
      if (child.DoModal() == IDOK) childLow = child.low;
      // Only No ends the parent; after Yes it stays open for another child.
      if (Message("Again?", MessageButtons::kYesNo) == MessageAnswer::kNo) EndDialog(IDOK);
    });
  }
  int childLow = -1;
};

TEST(ScriptedUi, DrivesChildDialogsAndAnswersMessages) {
  ScriptedUi ui;
  int runs = 0;
  // Called once for each modal dialog, and nested, since clicking 300 opens a child while the
  // parent's call is still running. Run 1 is the parent. Run 2 is the first child, left alone and
  // so cancelled, and the answer Yes keeps the parent open. Run 3 types 7 and 8 and confirms, and
  // the answer No ends the parent with IDOK.
  ui.onModal = [&](CDialog &dlg) {
    ++runs;
    if (dlg.TemplateId() == 9200) {
      dlg.Click(300);  // first child: left open, so it is cancelled
      dlg.Click(300);  // second child: filled in and confirmed
    } else if (runs == 3) {
      dlg.TypeText(1001, "7");
      dlg.TypeText(1002, "8");
      dlg.Click(IDOK);
    }
  };
  ui.answers = {MessageAnswer::kYes, MessageAnswer::kNo};
  ParentDlg parent(ui);
  EXPECT_EQ(parent.DoModal(), IDOK);
  EXPECT_EQ(parent.childLow, 7);
  // Listed in the order of opening, the parent first.
  EXPECT_EQ(ui.modalDialogs, (std::vector<unsigned>{9200, 9100, 9100}));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::kQuestion) << "Yes/No asks with a question mark";
  EXPECT_EQ(ui.messages[0].caption, "Mealwright");

  // With nothing scripted a dialog is cancelled and a question answered with its first button.
  ScriptedUi quiet;
  FormDlg alone(quiet);
  EXPECT_EQ(alone.DoModal(), IDCANCEL);
  EXPECT_EQ(quiet.Message("Sure?", MessageButtons::kYesNoCancel), MessageAnswer::kYes);
}

TEST(ScriptedUi, PopupChoicesMustBeOffered) {
  ScriptedUi ui;
  PopupMenu menu;
  // The last flag of "Protein" marks it as grayed.
  menu.items = {{0, "Find food lowest in:"}, {32940, "Energy"}, {32941, "Protein", false, true}};
  EXPECT_EQ(ui.TrackPopupMenu(menu), 0u) << "nothing chosen";
  ui.popupChoices = {32940, 32941};
  EXPECT_EQ(ui.TrackPopupMenu(menu), 32940u);
  EXPECT_THROW(ui.TrackPopupMenu(menu), std::invalid_argument) << "a grayed item cannot be chosen";
  // The refused call is counted too: a menu is recorded before its choice is checked.
  EXPECT_EQ(ui.popups.size(), 3u);
}

TEST(Dialog, HelpOpensTheDialogsTopic) {
  ScriptedUi ui;
  FormDlg dlg(ui);
  dlg.ShowDialogHelp();
  // The topic is the template's id added to 0x20000: 131072 + 9100 = 140172.
  EXPECT_EQ(ui.helpContexts, (std::vector<unsigned>{0x20000 + 9100}));
}

}  // namespace
}  // namespace mw
