/*
 * Checks how a command number finds its handler, first within one table and then along a chain of
 * tables such as view and frame. Update handlers describe the state of a menu item through a
 * CCmdUI, and the same handlers decide whether a command may run. The tests count runs to see
 * which handler was chosen.
 */
#include "platform/command_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw {
namespace {

TEST(CommandTable, RangesComeFirstWhenTheWindowDispatchesItsOwnCommands) {
  CommandTable view;
  std::vector<unsigned> ran;
  view.On(32939, [&] { ran.push_back(1); });
  // The range includes 32939, which also has a handler of its own, so the two ways of dispatching
  // must disagree about it.
  view.OnRange(32938, 32953, [&](unsigned id) { ran.push_back(id); });
  EXPECT_TRUE(view.Dispatch(32939));
  EXPECT_EQ(ran, (std::vector<unsigned>{32939})) << "a popup's find command, not the table entry";
  ran.clear();
  EXPECT_TRUE(view.DispatchRouted(32939));
  EXPECT_EQ(ran, (std::vector<unsigned>{1})) << "routed commands never see the ranges";
  EXPECT_FALSE(view.Dispatch(40000));
  // 32940 lies only in the range, so routing finds nothing for it.
  EXPECT_FALSE(view.DispatchRouted(32940));
}

TEST(CommandTable, UpdateHandlersSetStateTextAndCheck) {
  CommandTable t;
  bool personal = true;
  t.On(32965, [] {});
  t.OnUpdate(32965, [&](CCmdUI &ui) {
    ui.SetCheck(personal ? 1 : 0);
    ui.SetText("Show % P&ersonal Intake Preference");
  });
  CCmdUI ui(32965);
  EXPECT_TRUE(t.Update(ui));
  EXPECT_EQ(ui.checked, 1);
  EXPECT_EQ(ui.text, "Show % P&ersonal Intake Preference");
  EXPECT_FALSE(ui.enabled.has_value()) << "what the handler did not touch stays unset";
  CCmdUI other(1);
  EXPECT_FALSE(t.Update(other));
}

TEST(CommandTable, RoutingFindsTheFirstTableAndDisablesUnhandledMenuItems) {
  CommandTable view, frame;
  int frameRuns = 0, viewRuns = 0;
  view.On(57603, [&] { ++viewRuns; });
  frame.On(57603, [&] { ++frameRuns; });
  frame.On(32768, [&] { ++frameRuns; });
  EXPECT_TRUE(RouteCommand({&view, &frame}, 57603));
  EXPECT_EQ(viewRuns, 1);
  EXPECT_EQ(frameRuns, 0);
  EXPECT_TRUE(RouteCommand({&view, &frame}, 32768));
  EXPECT_EQ(frameRuns, 1);
  EXPECT_FALSE(RouteCommand({&view, &frame}, 12345));

  // No update handler exists yet for these: an item is enabled because some table has its command,
  // and disabled if none does. The false argument turns that default off and leaves the state
  // unset.
  CCmdUI handled(32768), unhandled(12345), toolbar(12345);
  RouteUpdate({&view, &frame}, handled);
  RouteUpdate({&view, &frame}, unhandled);
  RouteUpdate({&view, &frame}, toolbar, false);
  EXPECT_EQ(handled.enabled, true);
  EXPECT_EQ(unhandled.enabled, false);
  EXPECT_FALSE(toolbar.enabled.has_value());

  // The first update handler of the chain decides, even over a later table's handler.
  view.OnUpdate(32768, [](CCmdUI &ui) { ui.Enable(false); });
  frame.OnUpdate(32768, [](CCmdUI &ui) { ui.Enable(true); });
  CCmdUI decided(32768);
  RouteUpdate({&view, &frame}, decided);
  EXPECT_EQ(decided.enabled, false);
}

TEST(CommandTable, DisabledCommandsAreSwallowedNotRun) {
  // As with Ctrl+V while the meal clipboard is empty: the accelerator reaches a disabled command.
  CommandTable view, frame;
  bool clipboardEmpty = true;
  int pastes = 0;
  view.On(57637, [&] { ++pastes; });
  // Reads the flag by reference each time it is asked, so a later change takes effect without
  // registering again.
  view.OnUpdate(57637, [&](CCmdUI &ui) { ui.Enable(!clipboardEmpty); });
  // True means the command was taken, not that it ran; a disabled command stops here instead of
  // being passed on.
  EXPECT_TRUE(RouteCommand({&view, &frame}, 57637));
  EXPECT_TRUE(view.Dispatch(57637));
  EXPECT_EQ(pastes, 0);
  clipboardEmpty = false;
  EXPECT_TRUE(RouteCommand({&view, &frame}, 57637));
  EXPECT_EQ(pastes, 1);
  EXPECT_TRUE(view.IsEnabled(57637));
}

}  // namespace
}  // namespace mw
