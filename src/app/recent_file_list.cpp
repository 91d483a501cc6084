/*
 * Keeps a short list of distinct paths in order of use, loads it from and saves it to the
 * settings, and makes the menu text for each entry. Add, Remove and ReadList change only the list
 * in memory; a change reaches the settings when WriteList is called.
 */
#include "app/recent_file_list.h"

#include <algorithm>

#include "settings/settings_store.h"

namespace mw {

namespace {
// Entry i of the list is key number first + i of the row.
int EntryNumber(std::size_t i) {
  return settings::kRecentFile.first + static_cast<int>(i);
}
}  // namespace

// With A, B, C, D in the list, adding C gives C, A, B, D, and adding E gives E, A, B, C.
void CRecentFileList::Add(std::string path) {
  if (path.empty()) return;
  auto it = std::find(names_.begin(), names_.end(), path);
  if (it != names_.end()) names_.erase(it);
  names_.insert(names_.begin(), std::move(path));
  if (names_.size() > kSize) names_.resize(kSize);
}

void CRecentFileList::Remove(std::size_t index) {
  if (index < names_.size()) names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string CRecentFileList::MenuText(std::size_t index, std::string_view currentDir) const {
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char c : RecentFileDisplayName(names_.at(index), currentDir)) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

void CRecentFileList::ReadList(CSettingsStore &store) {
  names_.clear();
  for (std::size_t i = 0; i < kSize; ++i) {
    std::string name = ReadSettingText(store, settings::kRecentFile, EntryNumber(i));
    // Add erases only one match, so a path stored twice is dropped here and the first, newer place
    // counts.
    if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end())
      names_.push_back(std::move(name));
  }
}

void CRecentFileList::WriteList(CSettingsStore &store) const {
  // Every slot in one write of the file.
  std::string keys[kSize];
  CProfileFile::Assignment slots[kSize];
  for (std::size_t i = 0; i < kSize; ++i) {
    keys[i] = SettingKeyName(settings::kRecentFile, EntryNumber(i));
    slots[i] = {settings::kRecentFile.section, keys[i],
                i < names_.size() ? std::string_view(names_[i]) : std::string_view()};
  }
  store.file().Set(slots);
}

// With a limit of 30, "/home/user/diet/plans/spring/day.ffa" (36 characters) becomes
// "/.../diet/plans/spring/day.ffa": spring, plans and diet bring it to exactly 30, and user would
// make it 35.
std::string RecentFileDisplayName(std::string_view path, std::string_view currentDir, std::size_t maxLength) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  std::string_view dir = path.substr(0, slash), name = path.substr(slash + 1);
  std::string_view cur = currentDir;
  while (cur.size() > 1 && cur.back() == '/') cur.remove_suffix(1);
  // A file in the root has an empty dir, so it is matched against "/" separately.
  if (dir == cur || (dir.empty() && cur == "/")) return std::string(name);
  if (path.size() <= maxLength) return std::string(path);

  // Keep the root, then as many of the last directories as fit before the name.
  const std::string_view ellipsis = "/...";
  std::string tail = "/" + std::string(name);
  std::string_view rest = dir;
  while (!rest.empty()) {
    std::size_t s = rest.rfind('/');
    std::string_view part = s == std::string_view::npos ? rest : rest.substr(s + 1);
    if (ellipsis.size() + 1 + part.size() + tail.size() > maxLength) break;
    tail = "/" + std::string(part) + tail;
    rest = s == std::string_view::npos ? std::string_view() : rest.substr(0, s);
  }
  // Nothing is left only for a file directly under the root; its long name is returned whole.
  if (rest.empty()) return std::string(path);
  return std::string(ellipsis) + tail;
}

}  // namespace mw
