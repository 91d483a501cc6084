#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace mw {

inline constexpr const char *kPersonalFoodFileName = "userfood.txt";

// Food ids are 16-bit: read 64892 is food 65535, the last id there is. A file may hold more reads,
// but no food past that id can be named, so none is added after it.
inline constexpr std::uint32_t kMaxPersonalFoodCount = 0x10000 - kFirstPersonalFoodId;

// A read of the personal food file takes at most this many characters and the line end right after
// them. Food ids count reads, not lines, so a longer line takes more than one id.
inline constexpr std::size_t kPersonalFoodReadMax = 298;

// One line of the personal food file, taken apart.
struct PersonalFood {
  std::string name;  // the name field between the quotes: "Oatmeal [1 bowl]"
  // Serving grams (never 0), then energy to zinc for that serving in working units; none below 0.
  std::array<std::int32_t, kNutrientCount> values{};
  int pyramidCode = 0;  // pyramid group 1 to 6, or 0 for none
};

// Reads a line as written by BuildPersonalFoodLine, tolerating anything a hand edit may leave.
PersonalFood ParsePersonalFood(std::string_view line);

// The line for a new food, without its line end: "\"name [unit]\", v0, v1, ..., v14, code".
// Double quotes and square brackets in the name and unit become blanks, and so do line breaks.
std::string BuildPersonalFoodLine(std::string_view name, std::string_view unit,
                                  const std::array<std::int32_t, kNutrientCount> &values, int code);

// The user's own foods: food id 643 + k is read k of the file. The file stays open while the database
// is; new foods are appended and nothing is ever changed or removed.
//
// Other programs may share the file: another instance appends to it, an editor replaces it. Every
// look at the foods first checks that the open file is still the one at the path and still as long
// as when it was counted, and takes up the file now there when it is not; every append goes to the
// file now at the path, counted afresh under an advisory lock that other instances take as well.
class CPersonalFoodDatabase {
 public:
  explicit CPersonalFoodDatabase(FileSystem &fs = RealFileSystem());
  ~CPersonalFoodDatabase();
  CPersonalFoodDatabase(const CPersonalFoodDatabase &) = delete;
  CPersonalFoodDatabase &operator=(const CPersonalFoodDatabase &) = delete;

  // Opens the file for reading and appending, creating it when missing, and counts its foods. A file
  // that can be read but not written opens read-only. On failure the database is empty.
  Status Open(const std::string &path = kPersonalFoodFileName);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  bool IsWritable() const { return fd_ >= 0 && writable_; }
  const std::string &Path() const { return path_; }

  std::uint32_t PersonalFoodCount() const;

  // Read k (0-based) of the file, without its line end, read afresh from the start of the file.
  // Empty when k is not below the count or the file no longer holds it.
  std::optional<std::string> PersonalFoodLine(std::uint32_t k) const;

  // Reads the file once from its start and calls fn(k, text) for each read k in order, the text
  // without its line end and valid only during the call, until fn returns false or the count is
  // reached. For listings of the whole database, where a lookup per food would read the file again
  // for every food.
  void ForEachPersonalFoodLine(const std::function<bool(std::uint32_t, std::string_view)> &fn) const;

  // Writes the line and its line end at the end of the file now at the path and flushes it to disk
  // before returning; on success the food has id 643 + PersonalFoodCount() - 1, which counts any
  // foods another program added meanwhile. On failure the file is left as it was. A line with a line
  // break or longer than one read is refused, since it would shift later ids; so is any line once
  // the file holds kMaxPersonalFoodCount reads (kGeneric), as its id would not fit.
  Status AppendPersonalFood(std::string_view line);

  // Takes up the file now at the path when it is another file than the one open, or has changed
  // since it was counted; true when it did. The lookups above do this themselves.
  bool Refresh() const;

 private:
  // Counts the reads of fd, under a shared lock unless the caller holds one; the error when reading
  // failed.
  Status Count(int fd, std::uint32_t &count, bool lock) const;
  // Makes fd the open file, counted as count; closes the one before.
  void Attach(int fd, bool writable, std::uint32_t count) const;
  // Opens the path for appending when it may be, else for reading, and checks that it is a file.
  Result<int> OpenAtPath(bool create, bool &writable) const;

  FileSystem &fs_;
  std::string path_;
  mutable int fd_ = -1;
  mutable bool writable_ = false;
  mutable FileStamp stamp_;
  Status openError_;
  mutable std::uint32_t count_ = 0;
  mutable std::vector<char> buffer_;
};

}  // namespace mw
