/*
 * Reads and writes settings as described by the rows of a table. SettingKeyName makes the key for
 * a row, and the plain int and string functions pass it to the profile file. Int rows end their
 * read in ApplyReadRule, while writes apply no rule, so a number outside a row's range can be
 * stored and is corrected only when read through that row.
 */
#include "settings/settings_store.h"

#include <charconv>

namespace mw {

std::int16_t ReadSettingInt(const CSettingsStore &store, std::string_view section, std::string_view key,
                            int def) {
  return store.file().GetInt(section, key, def);
}

std::string ReadSettingString(const CSettingsStore &store, std::string_view section, std::string_view key,
                              std::string_view def) {
  return store.file().GetString(section, key, def);
}

Status WriteSettingInt(CSettingsStore &store, std::string_view section, std::string_view key, int value) {
  // Going through unsigned keeps the low 16 bits of any int: 65536 is stored as 0 and 65535 as -1.
  const auto v16 =
      static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(value) & 0xFFFFu));
  char buf[8];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int>(v16));
  (void)ec;  // six characters always fit
  return store.file().Set(section, key, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

Status WriteSettingString(CSettingsStore &store, std::string_view section, std::string_view key,
                          std::string_view text) {
  return store.file().Set(section, key, text);
}

bool HasSetting(const CSettingsStore &store, std::string_view section, std::string_view key) {
  return store.file().Contains(section, key);
}

// ---------------------------------------------------------------- the table

using namespace settings;

// A numbered row appends n without checking it against first and last, so "F" with 3 gives "F3"
// and the caller must keep n in range. The other forms ignore n.
std::string SettingKeyName(const SettingKey &row, int n, std::string_view screenModeKey) {
  switch (row.form) {
    case KeyForm::kFixed:
      break;
    case KeyForm::kNumbered:
      return std::string(row.key) + std::to_string(n);
    case KeyForm::kScreenMode:
      return std::string(screenModeKey);
  }
  return std::string(row.key);
}

int ApplyReadRule(const SettingKey &row, std::int16_t stored) {
  switch (row.rule) {
    case ReadRule::kNone:
      break;
    case ReadRule::kClamp: {
      // As unsigned, a negative number lands above hi: with a range of 20 to 65, a stored -1 is
      // 65535 and becomes 65, not 20.
      const auto u = static_cast<std::uint16_t>(stored);
      if (u < row.lo) return row.lo;
      if (u > row.hi) return row.hi;
      return u;
    }
    case ReadRule::kReplaceOutside:
      // This comparison is signed, so with a range of 0 to 14 and a replacement of 1, both -1 and
      // 20 become 1.
      return stored < row.lo || stored > row.hi ? row.replacement : stored;
    case ReadRule::kUnsigned16:
      return static_cast<std::uint16_t>(stored);
  }
  return stored;
}

int ReadSetting(const CSettingsStore &store, const SettingKey &row, int n, std::string_view screenModeKey) {
  const std::string key = SettingKeyName(row, n, screenModeKey);
  int def = row.intDefault;
  // The fallback counts only when the row's own key is missing, and its value still passes this
  // row's rule. With no "Current Weight" in "CalExp" and an ideal weight of 350, the dialog's row
  // gives 300.
  if (!row.fallbackKey.empty() && !HasSetting(store, row.section, key))
    def = ReadSettingInt(store, row.fallbackSection, row.fallbackKey, row.intDefault);
  return ApplyReadRule(row, ReadSettingInt(store, row.section, key, def));
}

std::string ReadSettingText(const CSettingsStore &store, const SettingKey &row, int n,
                            std::string_view screenModeKey) {
  return ReadSettingString(store, row.section, SettingKeyName(row, n, screenModeKey), row.stringDefault);
}

Status WriteSetting(CSettingsStore &store, const SettingKey &row, int value, int n,
                    std::string_view screenModeKey) {
  return WriteSettingInt(store, row.section, SettingKeyName(row, n, screenModeKey), value);
}

Status WriteSettingText(CSettingsStore &store, const SettingKey &row, std::string_view text, int n,
                        std::string_view screenModeKey) {
  return WriteSettingString(store, row.section, SettingKeyName(row, n, screenModeKey), text);
}

// Both rows use the unsigned rule, which the OR below depends on: a low half stored as -16192
// comes back as 0xC0C0. Sign-extended, it would set all the upper bits and hide the high half.
std::uint32_t ReadViewColor(const CSettingsStore &store) {
  const auto high = static_cast<std::uint32_t>(ReadSetting(store, kViewColorHigh));
  const auto low = static_cast<std::uint32_t>(ReadSetting(store, kViewColorLow));
  return high << 16 | low;
}

Status WriteViewColor(CSettingsStore &store, std::uint32_t color) {
  Status high = WriteSetting(store, kViewColorHigh, static_cast<int>(color >> 16));
  Status low = WriteSetting(store, kViewColorLow, static_cast<int>(color & 0xFFFFu));
  // Both halves have been attempted by now; if both failed, the high half's status is the one
  // returned.
  return Succeeded(high) ? low : high;
}

}  // namespace mw
