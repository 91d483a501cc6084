#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/system_info.h"

namespace mw {

// Control ids of the About box.
inline constexpr int IDC_ABOUT_ICON = 130;
inline constexpr int IDC_ABOUT_MEMORY = 131;
inline constexpr int IDC_ABOUT_COPROCESSOR = 134;
inline constexpr int IDC_ABOUT_DISK = 135;

// The texts of the three machine figures.
std::string FreeMemoryText(std::uint64_t bytes);               // "1536 KB Free"
std::string CoprocessorText(bool present);                     // "Present" / "Not present"
std::string FreeDiskText(std::optional<std::uint64_t> bytes);  // "… KB Free" or "Unavailable"

// Dialog 100: the program's title lines, its enlarged icon and what the machine has free. The
// owner-drawn button 130 is drawn by the window as the program icon at twice its size.
class CAboutDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 100;
  CAboutDlg(UiServices &ui, const SystemInfo &system);

 protected:
  void OnInitDialog() override;

 private:
  const SystemInfo &system_;
};

}  // namespace mw
