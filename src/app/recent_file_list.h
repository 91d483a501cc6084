#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"

namespace mw {

// The framework's list of the four files opened or saved last, newest first, kept in the settings
// row settings::kRecentFile ("Recent File List", keys "File1" to "File4"). Paths are kept as given: the
// caller makes them absolute so that one file has one entry.
class CRecentFileList {
 public:
  static constexpr std::size_t kSize = settings::kRecentFile.last - settings::kRecentFile.first + 1;
  static constexpr std::size_t kMaxDisplayLength = 30;

  // Puts the path first; an entry already in the list moves up, and the oldest falls off.
  void Add(std::string path);
  void Remove(std::size_t index);
  std::size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }
  const std::string &operator[](std::size_t i) const { return names_[i]; }
  const std::vector<std::string> &Names() const { return names_; }

  // "&1 day.ffa": the number as mnemonic, then the display name with every "&" doubled.
  std::string MenuText(std::size_t index, std::string_view currentDir) const;

  // Empty keys are skipped; entries keep their order.
  void ReadList(CSettingsStore &store);
  // Writes all four keys in one write of the file, the unused ones empty, so that a removed entry is
  // gone from the file too.
  void WriteList(CSettingsStore &store) const;

 private:
  std::vector<std::string> names_;
};

// The name the list shows: only the file name for a file in currentDir, else the path, shortened to
// "/…/dir/name" when it is longer than maxLength (the file name itself is never cut).
std::string RecentFileDisplayName(std::string_view path, std::string_view currentDir,
                                  std::size_t maxLength = CRecentFileList::kMaxDisplayLength);

}  // namespace mw
