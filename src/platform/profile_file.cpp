/*
 * Reads and writes a settings file of [section] headers and key=value lines, keeping comments,
 * blank lines and order when a value changes. A look-up goes through Refresh, which parses the
 * file again when nothing valid is loaded or its identity (device, inode, size, time) has changed.
 * Parse keeps each raw line and an index of lower-cased section and key names that points into
 * those lines. Set checks its assignments, applies them to the lines in memory and replaces the
 * file once. DefaultSettingsPath chooses the file's place from the environment.
 */
#include "platform/profile_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mw {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, whatever the locale, so names that differ in the case of other letters
// are different names.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// At most kMaxValueLength bytes, without leaving half of a UTF-8 sequence at the end.
std::string Cut(std::string_view s) {
  if (s.size() <= CProfileFile::kMaxValueLength) return std::string(s);
  // s[n] is the first byte dropped. While it is a continuation byte, the cut lies inside a
  // character and moves back, until the character's lead byte is dropped too.
  std::size_t n = CProfileFile::kMaxValueLength;
  // A character has at most three continuation bytes; a longer run is another encoding, cut as it is.
  for (int back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80; ++back) --n;
  return std::string(s.substr(0, n));
}

// Keeps the low 16 bits and reads them as signed: 65535 becomes −1 and 40000 becomes −25536.
std::int16_t To16(long v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long>(v) & 0xFFFFu));
}

}  // namespace

CProfileFile::CProfileFile(std::string path, FileSystem &fs) : path_(std::move(path)), fs_(&fs) {}

CProfileFile::Identity CProfileFile::CurrentIdentity() const {
  Identity id;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    // A missing file is no error: it reads as empty settings, and Set may create it.
    if (errno != ENOENT) id.error = errno;
    return id;
  }
  id.exists = true;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  id.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return id;
}

void CProfileFile::Refresh() const {
  Identity id = CurrentIdentity();
  if (loaded_ && id == identity_) return;
  // The identity was taken before the read, so a save that lands in between differs from it at the
  // next look-up and is read then.
  identity_ = id;
  loaded_ = true;
  readStatus_ = Status();
  // The old lines go first, so that after any early return below look-ups find nothing and give
  // their defaults.
  Parse({});
  if (id.error != 0) {
    readStatus_ = Error::FromErrno(id.error, FileOp::kRead, path_);
    loaded_ = false;  // look again next time
    return;
  }
  if (!id.exists) return;
  // loaded_ stays set here, so a file that is too large is not tried again until its identity
  // changes.
  if (id.size > kMaxFileBytes) {
    readStatus_ = Error(ErrorKind::kBadFormat, FileOp::kRead, path_);
    return;
  }
  Result<std::string> bytes = ReadFileBytes(path_, kMaxFileBytes, *fs_);
  if (!bytes) {
    // Gone between the look-up and the open: the same as a missing file.
    if (bytes.error().kind == ErrorKind::kFileNotFound) return;
    readStatus_ = bytes.error();
    loaded_ = false;
    return;
  }
  Parse(*bytes);
}

void CProfileFile::Parse(std::string_view text) const {
  lines_.clear();
  sections_.clear();
  endsWithNewline_ = text.empty() || text.back() == '\n';
  crlf_ = false;
  bool sawLineEnd = false;

  SectionIndex *current = nullptr;  // keys outside a section, or in a repeated one, are not read
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = text.size();
    Line line;
    // The raw line keeps its '\r', and the first one its byte order mark, so that Applied can give
    // untouched lines back byte for byte.
    line.raw = std::string(text.substr(start, end - start));
    start = terminated ? end + 1 : end;

    std::string_view content = line.raw;
    const bool cr = !content.empty() && content.back() == '\r';
    if (cr) content.remove_suffix(1);
    // The first terminated line decides the line ending that added lines get.
    if (terminated && !sawLineEnd) {
      crlf_ = cr;
      sawLineEnd = true;
    }
    if (lines_.empty() && content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    content = Trim(content);

    const std::size_t index = lines_.size();
    if (content.empty() || content.front() == ';') {
      // blank or comment
    } else if (content.front() == '[') {
      const std::size_t close = content.find(']');
      if (close == std::string_view::npos) {
        current = nullptr;  // a broken header: its keys belong to no section
      } else {
        line.kind = Line::Kind::kSection;
        line.name = std::string(Trim(content.substr(1, close - 1)));
        // The first section of a name wins; the lines of a repeated one stay in lines_ but are not
        // indexed.
        auto [it, added] = sections_.try_emplace(Lower(line.name));
        if (added) {
          it->second.header = index;
          it->second.lastContent = index;
          current = &it->second;
        } else {
          current = nullptr;
        }
      }
    } else if (const std::size_t eq = content.find('='); eq != std::string_view::npos) {
      std::string_view name = Trim(content.substr(0, eq));
      if (!name.empty()) {
        line.kind = Line::Kind::kKey;
        line.name = std::string(name);
        line.value = std::string(Trim(content.substr(eq + 1)));
        if (current) {
          // The first of several equal keys wins as well, yet a repeated one still moves
          // lastContent, so a new key goes after it.
          current->keys.try_emplace(Lower(name), index);
          current->lastContent = index;
        }
      }
    }
    lines_.push_back(std::move(line));
  }
}

// Names are trimmed and folded as Parse stored them. The pointer leads into lines_, which the next
// Parse clears, so use it before another look-up or change.
const CProfileFile::Line *CProfileFile::Find(std::string_view section, std::string_view key) const {
  Refresh();
  auto s = sections_.find(Lower(Trim(section)));
  if (s == sections_.end()) return nullptr;
  auto k = s->second.keys.find(Lower(Trim(key)));
  if (k == s->second.keys.end()) return nullptr;
  return &lines_[k->second];
}

bool CProfileFile::Contains(std::string_view section, std::string_view key) const {
  return Find(section, key) != nullptr;
}

std::string CProfileFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  const Line *line = Find(section, key);
  // A key that is there with an empty value gives the empty string, not the default; the default
  // is cut to the limit too.
  return Cut(line ? std::string_view(line->value) : def);
}

std::int16_t CProfileFile::GetInt(std::string_view section, std::string_view key, int def) const {
  const Line *line = Find(section, key);
  if (!line) return To16(def);
  std::string_view v = line->value;
  bool negative = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  // A number that fits 16 bits, signed or not, is taken modulo 65536 as a 16-bit reader takes it.
  // One far outside them would wrap to any value at all, so it reads as no number: the default,
  // which the key's own range then applies to.
  long n = 0;
  // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "abc" gives
  // 0, not the default. The check at each digit keeps n from overflowing: 70000 returns the
  // default at its fifth digit.
  for (char c : v) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > (negative ? 32768 : 65535)) return To16(def);
  }
  return To16(negative ? -n : n);
}

Status CProfileFile::ReadStatus() const {
  Refresh();
  return readStatus_;
}

Status CProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const Assignment one[] = {{section, key, value}};
  return Set(one);
}

Status CProfileFile::Set(std::span<const Assignment> assignments) {
  // All assignments are checked before the first is applied, so a bad one changes nothing. What is
  // refused would be read back as something else: '=' would end the key early, and a leading ';'
  // would make the line a comment.
  for (const Assignment &a : assignments) {
    const std::string_view section = Trim(a.section), key = Trim(a.key);
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(a.value) || section.find_first_of("[]") != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[')
      return Error(ErrorKind::kBadFormat, FileOp::kWrite, path_);
  }

  Refresh();
  if (!Succeeded(readStatus_)) {
    // Whatever is there could not be read, so rewriting it would lose it.
    Error e = readStatus_;
    e.op = FileOp::kWrite;
    return e;
  }

  // Each assignment is made on the parsed lines; the file is written once, and not at all when every
  // key already holds its value.
  bool changed = false;
  std::string text;
  for (const Assignment &a : assignments) {
    const Line *old = Find(a.section, a.key);
    if (old && old->value == Trim(a.value)) continue;
    changed = true;
    // Parsing the new text brings the indexes up to date, so that a second key for a section just
    // added finds it and adds no other header.
    text = Applied(Trim(a.section), Trim(a.key), Trim(a.value));
    Parse(text);
  }
  if (!changed) return Status();
  auto failed = [this](Status s) {
    loaded_ = false;  // the lines in memory are not the file's: read it again next time
    return s;
  };
  // Refresh would refuse to read a file above this size, so none is written.
  if (text.size() > kMaxFileBytes) return failed(Error(ErrorKind::kBadFormat, FileOp::kWrite, path_));

  const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return failed(Error::FromErrno(ec.value(), FileOp::kWrite, path_));
  }
  Status written = WriteFileAtomically(path_, text, *fs_);
  if (!Succeeded(written)) return failed(written);

  // The rename put another inode at the path. With the new identity noted, the next Refresh keeps
  // the lines already parsed unless the file changes again.
  identity_ = CurrentIdentity();
  loaded_ = true;
  readStatus_ = Status();
  return Status();
}

std::string CProfileFile::Applied(std::string_view section, std::string_view key,
                                  std::string_view value) const {
  // The '\n' is added when the lines are joined below, so only the '\r' is needed here.
  const char *eol = crlf_ ? "\r" : "";
  std::vector<std::string> out;
  out.reserve(lines_.size() + 3);
  for (const Line &l : lines_) out.push_back(l.raw);
  bool appended = false;

  const std::string keyLine = std::string(key) + "=" + std::string(value);
  auto s = sections_.find(Lower(section));
  if (s != sections_.end()) {
    auto k = s->second.keys.find(Lower(key));
    if (k != s->second.keys.end()) {
      const Line &old = lines_[k->second];
      const bool cr = !old.raw.empty() && old.raw.back() == '\r';
      // The line keeps the spelling of its name and its own line ending, but not the blanks around
      // them: setting size to 4 turns " Size = 3" into "Size=4".
      out[k->second] = old.name + "=" + std::string(value) + (cr ? "\r" : "");
    } else {
      // A new key follows the section's last key, or its header, ahead of trailing blanks and
      // comments. In "[A]", "x=1", "", "[B]", lastContent of A is 1, so the key goes in at 2,
      // before the blank line.
      const std::size_t at = s->second.lastContent + 1;
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), keyLine + eol);
      appended = at == out.size() - 1;
    }
  } else {
    // A blank line sets the new section off, unless the file is empty or already ends with one.
    if (!out.empty() && !Trim(lines_.back().raw.substr(0, lines_.back().raw.find('\r'))).empty())
      out.push_back(eol);
    out.push_back("[" + std::string(section) + "]" + eol);
    out.push_back(keyLine + eol);
    appended = true;
  }

  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    text += out[i];
    // A last line that was only edited stays without a newline if it had none; one that was added
    // always gets it.
    if (i + 1 < out.size() || endsWithNewline_ || appended) text += '\n';
  }
  return text;
}

// An unset variable and an empty one count the same, and the first usable one decides. The look-up
// is a parameter, so a caller can supply its own environment.
std::string DefaultSettingsPath(const std::function<const char *(const char *)> &getenv) {
  auto var = [&](const char *name) -> std::string {
    const char *v = getenv(name);
    return v ? std::string(v) : std::string();
  };
  namespace fs = std::filesystem;
  if (std::string home = var("MEALWRIGHT_HOME"); !home.empty()) return (fs::path(home) / "ATH.INI").string();
  // A relative XDG_CONFIG_HOME is to be ignored.
  if (std::string xdg = var("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/')
    return (fs::path(xdg) / "mealwright" / "ATH.INI").string();
  if (std::string home = var("HOME"); !home.empty())
    return (fs::path(home) / ".config" / "mealwright" / "ATH.INI").string();
  // A bare name lies in the working directory; its parent path is empty, so Set creates no
  // directory for it.
  return "ATH.INI";
}

std::string DefaultSettingsPath() {
  return DefaultSettingsPath([](const char *name) { return std::getenv(name); });
}

}  // namespace mw
