/*
 * Verifies how panel, spin button and 3D command button models turn loosely typed control
 * properties into values ready for drawing. Each test sets properties on a CControl and then calls
 * the model's From, which supplies defaults and brings out-of-range numbers into bounds. A
 * property changed afterwards shows only in a model taken anew.
 */
#include "controls/custom_controls.h"

#include <gtest/gtest.h>

#include "platform/control.h"

namespace mw {
namespace {

TEST(PanelModel, FloodGrowsFromTheEdgeItsTypeNames) {
  // Linear floods take their share of the width: 30% of 100 is 30, giving x from 10 to 40 for type
  // 1 and from 80 to 110 for type 2. Type 5 measures the shorter side: 50% of 20 is a 10-wide
  // square around the centre (60, 30).
  const Rect inner{10, 20, 110, 40};  // 100 × 20
  struct Case {
    int type, percent;
    Rect flood;
  };
  const Case cases[] = {
      {1, 30, {10, 20, 40, 40}},    // from the left
      {2, 30, {80, 20, 110, 40}},   // from the right
      {5, 50, {55, 25, 65, 35}},    // a circle of half the shorter side, centred
      {1, 0, {}},                   // nothing flooded
      {1, 250, {10, 20, 110, 40}},  // more than the whole is the whole
      {1, -5, {}},                  //
      {0, 50, {}},                  // no flood
      {17, 50, {}},                 // a type the panel does not know floods nothing
  };
  for (const auto &c : cases) {
    CControl panel(ControlKind::kPanel3D, 1016);
    panel.SetProperty("FloodType", c.type);
    panel.SetProperty("FloodPercent", c.percent);
    EXPECT_EQ(PanelModel::From(panel).FloodRect(inner), c.flood) << c.type << " at " << c.percent;
  }
}

TEST(PanelModel, PropertiesAndPercentText) {
  CControl panel(ControlKind::kPanel3D, 1009);
  PanelModel fresh = PanelModel::From(panel);
  EXPECT_EQ(fresh.PercentText(), "0%");

  panel.SetProperty("FloodPercent", 42);
  // Colours hold red in the lowest byte, then green, then blue: 65280 is 0x00FF00, pure green.
  panel.SetProperty("FloodColor", 65280);
  panel.SetProperty("ForeColor", static_cast<int>(0xFF0000FF));  // bits above the colour are ignored
  panel.SetProperty("BevelWidth", 0);
  panel.SetProperty("Outline", 1);
  PanelModel m = PanelModel::From(panel);
  EXPECT_EQ(m.floodColor, RGB(0, 255, 0));
  EXPECT_EQ(m.foreColor, RGB(255, 0, 0));
  EXPECT_EQ(m.bevelWidth, 0);
  EXPECT_TRUE(m.outline);
  EXPECT_EQ(m.PercentText(), "42%");

  // Hiding the percentage gives empty text even though FloodPercent is still 42.
  panel.SetProperty("FloodShowPct", 0);
  EXPECT_EQ(PanelModel::From(panel).PercentText(), "");
}

TEST(SpinButtonModel, DelayIsKeptWithinReason) {
  CControl spin(ControlKind::kSpinButton, 175);
  EXPECT_EQ(SpinButtonModel::From(spin).delay, SpinButtonModel::kDefaultDelay);
  spin.SetProperty("Delay", 50);
  spin.SetProperty("ForeColor", 16711935);
  SpinButtonModel m = SpinButtonModel::From(spin);
  EXPECT_EQ(m.delay, 50);
  EXPECT_EQ(m.foreColor, RGB(255, 0, 255));
  // The pause before the first repeat may equal the repeat delay but must not be shorter.
  EXPECT_GE(m.InitialDelay(), m.delay);
  // Zero is a value the property can hold, so the model has to replace it; the test requires just
  // a positive delay, not a particular one.
  spin.SetProperty("Delay", 0);
  EXPECT_GT(SpinButtonModel::From(spin).delay, 0) << "no repeat without a pause";
}

TEST(Command3DModel, CaptionComesFromTheTemplateText) {
  CControl button(ControlKind::kCommand3D, 1033);
  button.text = "RDA";
  EXPECT_EQ(Command3DModel::From(button).caption, "RDA");
  button.SetProperty("Picture", "cmdgraph.png");
  EXPECT_EQ(Command3DModel::From(button).picture, "cmdgraph.png");
}

}  // namespace
}  // namespace mw
