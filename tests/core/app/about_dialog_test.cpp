/*
 * Checks the about dialog's texts and the figures it gives for memory, coprocessor and disk. A
 * fake system supplies known values to the dialog, the formatting functions are called directly,
 * and the real system information is held only to loose bounds.
 */
#include "app/about_dialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/scripted_ui.h"
#include "platform/string_table.h"

namespace mw {
namespace {

struct FakeSystem : SystemInfo {
  std::uint64_t memory = 0;
  bool coprocessor = false;
  // An empty value means the free space is unknown, which the dialog shows as "Unavailable" and
  // not as 0 KB.
  std::optional<std::uint64_t> disk;
  std::uint64_t FreeMemoryBytes() const override { return memory; }
  bool HasCoprocessor() const override { return coprocessor; }
  std::optional<std::uint64_t> FreeDiskBytes() const override { return disk; }
};

TEST(AboutDialog, ShowsTitleLinesAndTheMachine) {
  FakeSystem system;
  system.memory = 1572864;  // 1.5 MB
  system.coprocessor = false;
  system.disk = std::nullopt;
  ScriptedUi ui;
  CAboutDlg dlg(ui, system);
  ASSERT_TRUE(dlg.IsValid()) << dlg.TemplateError().path;

  std::string caption, memory, coprocessor, disk, title;
  // Runs inside DoModal while the controls can be read. The texts are copied out for the checks
  // after it, and PressEnter closes the dialog with IDOK.
  ui.onModal = [&](CDialog &d) {
    caption = d.Caption();
    title = d.GetText(400);
    memory = d.GetText(IDC_ABOUT_MEMORY);
    coprocessor = d.GetText(IDC_ABOUT_COPROCESSOR);
    disk = d.GetText(IDC_ABOUT_DISK);
    EXPECT_FALSE(d.GetText(403).empty());
    EXPECT_FALSE(d.GetText(402).empty());
    EXPECT_FALSE(d.GetText(404).empty());
    EXPECT_FALSE(d.IsEnabled(IDC_ABOUT_ICON));
    d.PressEnter();
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(caption, "Mealwright® Fuel for Athletes");
  EXPECT_EQ(title, "Fuel for Athletes");
  // 1,572,864 / 1,024 = 1,536.
  EXPECT_EQ(memory, "1536 KB Free");
  EXPECT_EQ(coprocessor, "Not present");
  EXPECT_EQ(disk, "Unavailable");
}

TEST(AboutDialog, FigureTexts) {
  EXPECT_EQ(CoprocessorText(true), "Present");
  EXPECT_EQ(FreeMemoryText(1023), "0 KB Free") << "whole kilobytes, truncated";
  EXPECT_EQ(FreeDiskText(2048), "2 KB Free");
  // Eight terabytes free would wrap to a small number in 32 bits.
  EXPECT_EQ(FreeDiskText(8ull << 40), "8589934592 KB Free");
}

TEST(AboutDialog, TheRunningMachineGivesPlausibleFigures) {
  // Reads the machine that runs the test, so exact figures cannot be expected.
  LinuxSystemInfo system;
  EXPECT_GT(system.FreeMemoryBytes(), 0u);
  EXPECT_TRUE(system.HasCoprocessor());
  EXPECT_TRUE(system.FreeDiskBytes().has_value());
}

}  // namespace
}  // namespace mw
