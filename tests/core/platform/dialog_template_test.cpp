/*
 * Checks the text format that describes dialogs: a sample is parsed and compared field by field, a
 * table of malformed texts must each be refused, and an error must carry a kind and the line it
 * arose on. The sample is also cut short and altered one byte at a time to put the parser through
 * broken input. Loading by number and the conversion from dialog units to pixels are checked on
 * their own.
 */
#include "platform/dialog_template.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

// A dialog of every kind of line the format has.
constexpr const char *kSample = R"(# comment line
  # an indented comment with a "stray quote
DIALOG 9001
CAPTION "SET \"LEVEL\""
SIZE 160 64
FONT 9 "Sans Serif"

STATIC -1 "Warn me when\nover" 8 10 40 8
STATIC 174 "30" 50 10 16 8 right
SPIN 175 "" 70 6 10 16 Delay=50 Rate=1.5 Title="two words" Delay=100
EDIT 1003 "" 8 20 40 12 tabstop limit=40
COMBOBOX 1012 "" 8 26 80 60 tabstop vscroll sorted
ITEM "Off"
ITEM "Serving portion"
LISTBOX 261 "" 90 6 60 30 multiselect notify
RADIOBUTTON 162 "&Male" 8 40 30 10 auto group
RADIOBUTTON 163 "&Female" 40 40 30 10 auto
GROUPBOX -1 "User" 0 0 160 50
COMMAND3D 1401 "RDA" 120 40 20 10
DEFPUSHBUTTON 1 "OK" 100 44 50 14 tabstop group disabled
)";

TEST(DialogTemplate, ParsesEveryKindOfLine) {
  auto dlg = ParseDialogTemplate(kSample);
  ASSERT_TRUE(dlg.ok()) << dlg.error().path;
  EXPECT_EQ(dlg->id, 9001u);
  EXPECT_EQ(dlg->caption, "SET \"LEVEL\"");
  EXPECT_EQ(dlg->size, (Size{160, 64}));
  EXPECT_EQ(dlg->fontPoints, 9);
  EXPECT_EQ(dlg->fontFace, "Sans Serif");
  // The two ITEM lines are not counted: they go into the list of the combo box above them.
  ASSERT_EQ(dlg->controls.size(), 11u);

  // Taken by position, since its id of -1 is shared with the group box and cannot single it out.
  const auto &label = dlg->controls[0];
  EXPECT_EQ(label.kind, ControlKind::kStatic);
  EXPECT_EQ(label.id, -1);
  EXPECT_EQ(label.text, "Warn me when\nover");
  // The template gives left, top, width and height, while the rectangle holds edges: 8 + 40 = 48
  // and 10 + 8 = 18.
  EXPECT_EQ(label.rect, (Rect{8, 10, 48, 18}));

  EXPECT_EQ(dlg->Find(174)->style.align, TextAlign::kRight);

  const auto &spin = *dlg->Find(175);
  EXPECT_EQ(spin.kind, ControlKind::kSpinButton);
  ASSERT_EQ(spin.properties.size(), 4u) << "assignments kept in order, repeats included";
  // The spelling of a value picks its type: 50 is held as an integer, 1.5 as a float and quoted
  // text as a string.
  EXPECT_EQ(spin.properties[0], (std::pair<std::string, PropertyValue>{"Delay", 50}));
  EXPECT_EQ(spin.properties[1].second, PropertyValue(1.5f));
  EXPECT_EQ(spin.properties[2].second, PropertyValue(std::string("two words")));
  EXPECT_EQ(spin.properties[3].second, PropertyValue(100));

  const auto &edit = *dlg->Find(1003);
  EXPECT_EQ(edit.style.limit, 40);
  EXPECT_TRUE(edit.style.tabstop);

  const auto &combo = *dlg->Find(1012);
  EXPECT_TRUE(combo.style.sorted && combo.style.vscroll);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"Off", "Serving portion"}));

  EXPECT_TRUE(dlg->Find(261)->style.multiSelect);
  EXPECT_TRUE(dlg->Find(162)->style.autoCheck && dlg->Find(162)->style.group);
  EXPECT_FALSE(dlg->Find(163)->style.group);
  EXPECT_EQ(dlg->Find(1401)->text, "RDA");
  EXPECT_EQ(dlg->Find(1)->kind, ControlKind::kDefPushButton);
  EXPECT_TRUE(dlg->Find(1)->style.disabled);
  EXPECT_EQ(CustomClassName(ControlKind::kCommand3D), "SSCommand");
  EXPECT_EQ(CustomClassName(ControlKind::kEdit), "");
}

TEST(DialogTemplate, RefusesMalformedText) {
  // Supplies the id and the size, so a case built on it is not refused for lacking either.
  const std::string head = "DIALOG 5\nSIZE 100 50\n";
  // Each text aims at one rule. In the case of the right edge, a left of 32767 plus a width of 3
  // gives 32770.
  const std::string cases[] = {
      "",
      "# only a comment\n",
      "SIZE 10 10\nDIALOG 5\n",  // DIALOG must come first
      "DIALOG x\nSIZE 1 1\n",
      "DIALOG 0\nSIZE 1 1\n",
      "DIALOG 5 6\nSIZE 1 1\n",
      "DIALOG 5\n",  // no size
      "DIALOG 5\nSIZE 0 10\n",
      "DIALOG 5\nSIZE 10\n",
      head + "SIZE 10 10\n",  // twice
      head + "CAPTION \"unterminated\n",
      head + "CAPTION no quotes\n",
      head + "CAPTION \"a\\q\"\n",    // unknown escape
      head + "CAPTION \"a\"\"b\"\n",  // two texts glued
      head + "CAPTION \"a\" \"b\"\n",
      head + "FONT 8\n",
      head + "FONT 0 \"Sans\"\n",
      head + "FONT 8 \"\"\n",
      head + "STATIC -1 \"x\" 1 2 3\n",  // too few fields
      head + "STATIC -1 label 1 1 1 1\n",
      head + "SLIDER 5 \"\" 1 1 1 1\n",
      head + "PUSHBUTTON -1 \"x\" 1 1 1 1\n",  // only labels and frames may be unnamed
      head + "EDIT 0 \"\" 1 1 1 1\n",
      head + "STATIC 0 \"\" 1 1 1 1\n",
      head + "EDIT 70000 \"\" 1 1 1 1\n",
      head + "EDIT 7 \"\" 1 1 1 1\nEDIT 7 \"\" 1 1 1 1\n",
      head + "EDIT 7 \"\" 1 1 -3 4\n",
      head + "EDIT 7 \"\" 99999999999 1 3 4\n",
      head + "EDIT 7 \"\" 32767 1 3 4\n",  // right edge past the coordinate range
      head + "EDIT 7 \"\" 1 1 1 1x\n",
      head + "EDIT 7 \"\" 1 1 1 1 bogus\n",
      head + "PUSHBUTTON 7 \"\" 1 1 1 1 sorted\n",  // option of another kind
      head + "STATIC 7 \"\" 1 1 1 1 readonly\n",
      head + "PUSHBUTTON 7 \"\" 1 1 1 1 right\n",
      head + "STATIC 7 \"\" 1 1 1 1 limit=5\n",
      head + "EDIT 7 \"\" 1 1 1 1 limit=0\n",
      head + "EDIT 7 \"\" 1 1 1 1 limit=abc\n",
      head + "EDIT 7 \"\" 1 1 1 1 Delay=50\n",  // properties belong to custom controls
      head + "SPIN 7 \"\" 1 1 1 1 Delay=5x\n",
      head + "SPIN 7 \"\" 1 1 1 1 Delay=\n",
      head + "SPIN 7 \"\" 1 1 1 1 Title=\"open\n",
      head + "SPIN 7 \"\" 1 1 1 1 1Name=3\n",
      head + "SPIN 7 \"\" 1 1 1 1 =3\n",
      head + "SPIN 7 \"\" 1 1 1 1 Rate=1.5.5\n",
      head + "ITEM \"before any control\"\n",
      head + "EDIT 7 \"\" 1 1 1 1\nITEM \"after an edit\"\n",
      head + "LISTBOX 7 \"\" 1 1 1 1\nITEM unquoted\n",
      head + "LISTBOX 7 \"\" 1 1 1 1\nITEM \"a\" \"b\"\n",
  };
  for (const auto &c : cases) EXPECT_FALSE(ParseDialogTemplate(c).ok()) << c;
}

TEST(DialogTemplate, ErrorNamesTheLine) {
  // The comment counts as a line, so the EDIT with the unknown option is the fourth.
  auto dlg = ParseDialogTemplate("DIALOG 5\n# fine\nSIZE 10 10\nEDIT 7 \"\" 1 1 1 1 bogus\n");
  ASSERT_FALSE(dlg.ok());
  EXPECT_EQ(dlg.error().kind, ErrorKind::kBadFormat);
  EXPECT_EQ(dlg.error().path, "line 4");
}

// There is nothing to compare here: the test passes when every call returns.
TEST(DialogTemplate, DamagedTextNeverCrashes) {
  const std::string sample = kSample;
  // The bound is inclusive, so the cuts run from the empty text to the whole sample.
  for (std::size_t cut = 0; cut <= sample.size(); ++cut) (void)ParseDialogTemplate(sample.substr(0, cut));
  for (std::size_t i = 0; i < sample.size(); ++i) {
    // Most of these bytes mean something to the format. Where char is signed, '\xff' is also a
    // negative value, which catches code that uses a character as an index.
    for (char c : {'"', '\\', '\n', ' ', '=', '\0', '9', '\xff'}) {
      // A fresh copy each time keeps the damage to a single byte.
      std::string damaged = sample;
      damaged[i] = c;
      (void)ParseDialogTemplate(damaged);
    }
  }
}

TEST(DialogTemplate, MissingResourceIsNotFound) {
  auto dlg = LoadDialogTemplate(64999);
  ASSERT_FALSE(dlg.ok());
  // Absence has a kind of its own, so a caller can tell it from a template that is there but
  // malformed.
  EXPECT_EQ(dlg.error().kind, ErrorKind::kFileNotFound);
}

// With halves going up, 10 * 7 / 4 = 17.5 becomes 18, while 13 * 15 / 8 = 24.375 becomes 24.
TEST(DialogTemplate, DialogUnitsMapByTheFontsAverageCharacter) {
  // A font 7 pixels wide and 15 high: 4 units across are 7 pixels, 8 down are 15, rounded.
  EXPECT_EQ(DialogUnitsToPixels({4, 8, 10, 13}, 7, 15), (Rect{7, 15, 18, 24}));
  // These divide evenly: 160 * 6 / 4 = 240 and 64 * 13 / 8 = 104.
  EXPECT_EQ(DialogUnitsToPixels({0, 0, 160, 64}, 6, 13), (Rect{0, 0, 240, 104}));
}

}  // namespace
}  // namespace mw
