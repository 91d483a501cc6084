/*
 * Checks the control model behind the dialogs, without any window: list boxes with sorting,
 * selection and an item limit, custom controls with named properties, and text counted in
 * characters. Lists report failure through return codes rather than exceptions. Selections are
 * kept as item indices, so inserting and deleting must shift them.
 */
#include "platform/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw {
namespace {

TEST(Control, SortedListsInsertByTextWithoutRegardToCase) {
  CControl list(ControlKind::kListBox, 1013);
  list.style.sorted = true;
  // The two spellings of apple compare as equal, so the one added later goes after the first.
  for (const char *s : {"monday.ffa", "Apple.ffa", "zed.ffa", "apple.ffa", "Beta.ffa"}) list.AddString(s);
  EXPECT_EQ(list.Items(),
            (std::vector<std::string>{"Apple.ffa", "apple.ffa", "Beta.ffa", "monday.ffa", "zed.ffa"}));
  EXPECT_EQ(list.FindStringExact("ZED.FFA"), 4);
  EXPECT_EQ(list.FindString("ap"), 0);
  // The start item itself is skipped, which lets repeated searches step through the matches.
  EXPECT_EQ(list.FindString("ap", 0), 1) << "searches after the start item";
  EXPECT_EQ(list.FindString("ap", 1), 0) << "and wraps";
  EXPECT_EQ(list.FindString("x"), CControl::kErr);
}

TEST(Control, SelectionFollowsItsItemThroughInsertsAndDeletes) {
  CControl list(ControlKind::kListBox, 4);
  for (const char *s : {"a", "b", "c", "d"}) list.AddString(s);
  list.SetCurSel(2);
  list.InsertString(0, "first");
  EXPECT_EQ(list.CurSel(), 3);
  EXPECT_EQ(list.ItemText(list.CurSel()), "c");
  // Returns how many items are left, 4 of 5. Removing an item above the selection also moves its
  // index from 3 to 2.
  EXPECT_EQ(list.DeleteString(1), 4);
  EXPECT_EQ(list.ItemText(list.CurSel()), "c");
  list.DeleteString(list.CurSel());
  EXPECT_EQ(list.CurSel(), -1) << "deleting the selected item leaves nothing selected";
  EXPECT_EQ(list.DeleteString(7), CControl::kErr);
  EXPECT_EQ(list.InsertString(9, "x"), CControl::kErr);
  EXPECT_EQ(list.SetCurSel(9), CControl::kErr);
  EXPECT_EQ(list.CurSel(), -1);
  EXPECT_EQ(list.ItemText(-1), "");
}

TEST(Control, FullListRefusesMoreItems) {
  CControl list(ControlKind::kListBox, 5);
  list.itemLimit = 2;
  EXPECT_EQ(list.AddString("a"), 0);
  EXPECT_EQ(list.AddString("b"), 1);
  // A full list has its own code, distinct from the one for a bad index.
  EXPECT_EQ(list.AddString("c"), CControl::kErrSpace);
  EXPECT_EQ(list.InsertString(0, "c"), CControl::kErrSpace);
  EXPECT_EQ(list.Count(), 2);
}

TEST(Control, MultiSelectListsKeepASetOfItems) {
  CControl list(ControlKind::kListBox, 261);
  list.style.extendedSelect = true;
  for (const char *s : {"a", "b", "c", "d"}) list.AddString(s);
  list.SetSel(1, true);
  list.SetSel(3, true);
  EXPECT_EQ(list.SelectedItems(), (std::set<int>{1, 3}));
  list.DeleteString(0);
  // Items 1 and 3 have each moved up by one.
  EXPECT_EQ(list.SelectedItems(), (std::set<int>{0, 2}));
  // Index -1 stands for the whole list.
  list.SetSel(-1, true);
  EXPECT_EQ(list.SelectedItems().size(), 3u);
  // Setting a single selection drops the others, even in a list that allows several.
  list.SetCurSel(1);
  EXPECT_EQ(list.SelectedItems(), (std::set<int>{1}));
  EXPECT_TRUE(list.IsSelected(1));
  EXPECT_FALSE(list.IsSelected(0));
}

TEST(Control, EveryPropertyAssignmentReachesTheHook) {
  ControlTemplate t;
  t.kind = ControlKind::kGraph;
  t.id = 181;
  t.properties = {{"GraphType", 3}};
  CControl graph(t);
  EXPECT_EQ(graph.CustomClass(), "GRAPH");
  EXPECT_EQ(graph.IntProperty("GraphType"), 3) << "the template's initial value";

  std::vector<std::string> log;
  // Installed after construction, so the template's initial value does not appear in the log.
  graph.SetPropertyHook([&](CControl &c, std::string_view name, const PropertyValue &v) {
    EXPECT_EQ(c.id, 181);
    log.push_back(std::string(name) + "=" +
                  (std::holds_alternative<float>(v) ? std::to_string(std::get<float>(v)) : "?"));
  });
  graph.SetProperty("GraphData", 1.5f);
  // The double must arrive as a float, or the hook would log a question mark. A repeated
  // assignment counts as well, because a graph is fed its points through the same property.
  graph.SetProperty("GraphData", 2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"GraphData=1.500000", "GraphData=2.000000"}));
  EXPECT_FLOAT_EQ(graph.FloatProperty("GraphData"), 2.0f) << "the last value is kept";

  graph.SetProperty("FloodColor", RGB(255, 0, 0));
  // RGB keeps red in the lowest byte, so pure red reads as 255.
  EXPECT_EQ(graph.IntProperty("FloodColor"), 255);
  graph.SetProperty("GraphTitle", "Ann's weight graph");
  EXPECT_EQ(graph.TextProperty("GraphTitle"), "Ann's weight graph");
  EXPECT_EQ(graph.IntProperty("GraphTitle", -1), -1) << "a text is no number";
  EXPECT_EQ(graph.IntProperty("GraphData"), 2) << "a float reads truncated";
  EXPECT_EQ(graph.GetProperty("Missing"), nullptr);
}

TEST(Control, CharacterCountsAreUtf8Aware) {
  EXPECT_EQ(CharCount("abc"), 3u);
  // Each accented letter takes two bytes, so these five bytes are three characters.
  EXPECT_EQ(CharCount("\xC3\xA9t\xC3\xA9"), 3u);
  // The cut falls between characters: two of them are three bytes here, and no letter is split.
  EXPECT_EQ(FirstChars("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(FirstChars("abc", 5), "abc");
}

}  // namespace
}  // namespace mw
