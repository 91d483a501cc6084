/*
 * Fills the About box as it opens: the title lines come from the string table, the machine figures
 * from the SystemInfo passed to the constructor. Each figure is read once and turned into text by
 * a function that needs no dialog, so the box doesn't follow later changes.
 */
#include "app/about_dialog.h"

#include "platform/string_table.h"

namespace mw {
namespace {

constexpr unsigned kStrDiskUnavailable = 18;
constexpr unsigned kStrDiskFree = 19;
constexpr unsigned kStrNoCoprocessor = 20;
constexpr unsigned kStrCoprocessor = 21;
constexpr unsigned kStrMemoryFree = 22;
constexpr unsigned kStrCaption = 401;

// Kilobytes in full: on machines with terabytes free a 32-bit count would wrap to a small number.
std::string Kilobytes(std::uint64_t bytes) {
  return std::to_string(bytes / 1024);
}

}  // namespace

std::string FreeMemoryText(std::uint64_t bytes) {
  return FormatString(kStrMemoryFree, {Kilobytes(bytes)});
}

std::string CoprocessorText(bool present) {
  return std::string(LoadString(present ? kStrCoprocessor : kStrNoCoprocessor));
}

std::string FreeDiskText(std::optional<std::uint64_t> bytes) {
  // No value means the figure is unknown; a full disk has the value 0 and shows as 0 KB.
  if (!bytes) return std::string(LoadString(kStrDiskUnavailable));
  return FormatString(kStrDiskFree, {Kilobytes(*bytes)});
}

CAboutDlg::CAboutDlg(UiServices &ui, const SystemInfo &system) : CDialog(kTemplateId, ui), system_(system) {}

void CAboutDlg::OnInitDialog() {
  SetCaption(LoadString(kStrCaption));
  // Each number is control id and string id at once.
  for (int id : {400, 402, 404}) SetText(id, LoadString(static_cast<unsigned>(id)));
  SetText(403, FormatString(403, {MEALWRIGHT_VERSION}));
  SetText(IDC_ABOUT_MEMORY, FreeMemoryText(system_.FreeMemoryBytes()));
  SetText(IDC_ABOUT_COPROCESSOR, CoprocessorText(system_.HasCoprocessor()));
  SetText(IDC_ABOUT_DISK, FreeDiskText(system_.FreeDiskBytes()));
}

}  // namespace mw
