#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/error.h"
#include "platform/file_io.h"

namespace mw {

// The private-profile settings file: "[Section]" header lines, each followed by "key=value" lines.
// Section and key names match without regard to case; the first of two equal sections or keys wins.
// Blank lines, lines starting with ";" and lines the format does not know are kept as they are when
// the file is rewritten.
//
// The file is parsed once and kept in memory; each access checks the file's identity (inode, size,
// modification time) and parses it again when another program has changed it.
class CProfileFile {
 public:
  // A settings file is a few kilobytes; anything past this is not one of ours. Such a file reads as
  // empty and is never overwritten.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  // A string read fills a buffer of 260 bytes, the last one for the terminator.
  static constexpr std::size_t kMaxValueLength = 259;

  explicit CProfileFile(std::string path, FileSystem &fs = RealFileSystem());

  const std::string &path() const { return path_; }

  bool Contains(std::string_view section, std::string_view key) const;

  // The value, cut to kMaxValueLength bytes, or def when the section or key is missing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;

  // The leading signed decimal number of the value (after blanks) as a 16-bit value: the number
  // modulo 65536 read as signed. A value without a leading number reads as 0; a missing key, or a
  // number outside -32768 to 65535, gives def, itself taken as a 16-bit value.
  std::int16_t GetInt(std::string_view section, std::string_view key, int def) const;

  // Sets the key (adding the section or key when missing) and writes the whole file at once through
  // a temporary file, creating its directory when needed. On failure the file on disk is as it was.
  // Section and key names may not hold a line break, "[" or "]" (sections) or "=" (keys) and a value
  // may not hold a line break: such a write is refused rather than breaking the file's structure. A key
  // that holds the value already leaves the file untouched.
  Status Set(std::string_view section, std::string_view key, std::string_view value);

  // Several keys set with one write of the file, all or none. Keys that already hold their values are
  // not written again, and the file is not rewritten when all of them do.
  struct Assignment {
    std::string_view section, key, value;
  };
  Status Set(std::span<const Assignment> assignments);

  // Why the file could not be read at the last access (kNone when it was read or does not exist).
  Status ReadStatus() const;

 private:
  struct Line {
    enum class Kind : std::uint8_t { kOther, kSection, kKey } kind = Kind::kOther;
    std::string raw;    // the line as in the file, without "\n" (a "\r" before it is kept)
    std::string name;   // section or key name as written, without surrounding blanks
    std::string value;  // key lines: the value without surrounding blanks
  };
  struct SectionIndex {
    std::size_t header = 0;                             // line of the first header with this name
    std::size_t lastContent = 0;                        // last key line of that section, or the header
    std::unordered_map<std::string, std::size_t> keys;  // lower-case key -> first line holding it
  };
  struct Identity {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeSec = 0, mtimeNsec = 0;
    int error = 0;  // errno of a failed look-up other than "no such file"
    bool operator==(const Identity &) const = default;
  };

  void Refresh() const;
  void Parse(std::string_view text) const;
  const Line *Find(std::string_view section, std::string_view key) const;
  // The file's text with one key set, from the parsed lines.
  std::string Applied(std::string_view section, std::string_view key, std::string_view value) const;
  Identity CurrentIdentity() const;

  std::string path_;
  FileSystem *fs_;

  // The cache of the parsed file, refreshed from const readers.
  mutable bool loaded_ = false;
  mutable Identity identity_;
  mutable Status readStatus_;
  mutable std::vector<Line> lines_;
  mutable bool endsWithNewline_ = true;
  mutable bool crlf_ = false;  // the file's lines end in CR LF, so added lines do too
  mutable std::unordered_map<std::string, SectionIndex> sections_;
};

// Where the settings file lives: "ATH.INI" in $MEALWRIGHT_HOME if set, else in
// $XDG_CONFIG_HOME/mealwright, else in ~/.config/mealwright. The environment comes from getenv, or
// from the given lookup (which returns nullptr for a variable that is not set).
std::string DefaultSettingsPath();
std::string DefaultSettingsPath(const std::function<const char *(const char *)> &getenv);

}  // namespace mw
