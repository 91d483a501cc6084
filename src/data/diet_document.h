#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/food_database.h"
#include "data/nutrients.h"
#include "platform/archive.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace mw {

inline constexpr int kMealCount = 6;
inline constexpr unsigned kFirstMealNameId = 700;

enum MealIndex : int { kBreakfast, kMorningSnack, kLunch, kAfternoonSnack, kDinner, kEveningSnack };

// "BREAKFAST", "SNACK - Morning", …: the string-table name of meal 0 to 5.
std::string_view MealName(int meal);

// One food entry of a meal: a food id and the grams eaten (0 stands for one serving).
class CFood : public CObject {
 public:
  static const CRuntimeClass kClass;  // "CFood", schema 0

  CFood() = default;
  CFood(FoodId foodId, std::uint16_t grams) : id(foodId), amount(grams) {}
  bool operator==(const CFood &other) const { return id == other.id && amount == other.amount; }

  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  void Serialize(CArchive &ar) override;
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CFood>(*this); }

  FoodId id = 0;
  std::uint16_t amount = 100;
};

// One meal: its food entries in the order they were added. The meal owns them and never holds a null
// entry. Copying a meal copies every entry.
class CMeal : public CObject {
 public:
  static const CRuntimeClass kClass;  // "CMeal", schema 0; never written to a file

  CMeal() = default;
  CMeal(const CMeal &other);
  CMeal &operator=(const CMeal &other);
  CMeal(CMeal &&) noexcept = default;
  CMeal &operator=(CMeal &&) noexcept = default;
  bool operator==(const CMeal &other) const;

  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  // Store: the count of entries, then each entry as an object reference. Load: replaces the entries.
  void Serialize(CArchive &ar) override;
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CMeal>(*this); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  CFood &operator[](std::size_t i) { return *entries_[i]; }
  const CFood &operator[](std::size_t i) const { return *entries_[i]; }

  // Appends a copy; returns the meal's own entry.
  CFood &Add(const CFood &food);
  // Takes the entry over; a null pointer is not added.
  void Add(std::unique_ptr<CFood> food);
  // Inserts a copy before index (at the end when index is past it).
  CFood &InsertAt(std::size_t index, const CFood &food);
  // Destroys the entry at index; an index past the end removes nothing.
  void RemoveAt(std::size_t index);
  void RemoveAll() { entries_.clear(); }

  // Iterates the entries as CFood references.
  template <class Ptr, class Ref>
  class Iter {
   public:
    explicit Iter(Ptr p) : p_(p) {}
    Ref operator*() const { return **p_; }
    auto *operator->() const { return &**p_; }
    Iter &operator++() {
      ++p_;
      return *this;
    }
    bool operator==(const Iter &o) const { return p_ == o.p_; }

   private:
    Ptr p_;
  };
  using iterator = Iter<std::vector<std::unique_ptr<CFood>>::iterator, CFood &>;
  using const_iterator = Iter<std::vector<std::unique_ptr<CFood>>::const_iterator, const CFood &>;
  iterator begin() { return iterator(entries_.begin()); }
  iterator end() { return iterator(entries_.end()); }
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  std::vector<std::unique_ptr<CFood>> entries_;
};

// The six meals of one day, as the tools that read day files without opening them hold it.
class CDay {
 public:
  virtual ~CDay() = default;
  CDay() = default;
  CDay(const CDay &) = default;
  CDay &operator=(const CDay &) = default;
  CDay(CDay &&) noexcept = default;
  CDay &operator=(CDay &&) noexcept = default;

  // Meals 0 to 5 one after another, each with CMeal::Serialize.
  void Serialize(CArchive &ar);

  CMeal &Meal(int meal) { return meals_[static_cast<std::size_t>(meal)]; }
  const CMeal &Meal(int meal) const { return meals_[static_cast<std::size_t>(meal)]; }
  std::array<CMeal, kMealCount> &Meals() { return meals_; }
  const std::array<CMeal, kMealCount> &Meals() const { return meals_; }
  bool SameMeals(const CDay &other) const { return meals_ == other.meals_; }

 private:
  std::array<CMeal, kMealCount> meals_;
};

// The day a window shows and the meal commands edit: the six meals with the document's own state.
class CAthDoc : public CDay {
 public:
  // A new day: six empty meals, not modified, no file yet.
  bool OnNewDocument();

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  // The file the day was read from or saved to; empty for a new day.
  const std::string &PathName() const { return path_; }
  void SetPathName(const std::string &path);  // the title becomes the file's name
  const std::string &Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The file as it was when the day was read from it or last saved to it, so that a save can tell
  // that another program wrote it since.
  const FileStamp &DiskStamp() const { return stamp_; }
  void SetDiskStamp(const FileStamp &stamp) { stamp_ = stamp; }

 private:
  bool modified_ = false;
  FileStamp stamp_;
  std::string path_;
  std::string title_;
};

// The classes a day file may hold: "CFood" only.
const ClassRegistry &DayFileClasses();

// The largest file a day can be: six meals of 65535 six-byte entries with their counts, plus the one
// class record. The index counter stops real files far sooner; the bound only keeps a foreign file from
// being read whole into memory.
inline constexpr std::size_t kMaxDayFileBytes = kMealCount * (2 + 65535 * 6) + (2 + 2 + 5);

// Reads a day file. Null entries of a foreign file are dropped; a back-reference becomes a copy. The
// document has the path and title of the file and is not modified.
Result<CAthDoc> LoadDayDocument(const std::string &path, FileSystem &fs = RealFileSystem());
Result<CDay> LoadDay(const std::string &path, FileSystem &fs = RealFileSystem());

// Writes the day safely: a failure leaves the old file as it was. The document's flags are not touched.
Status SaveDayDocument(const std::string &path, const CDay &day, FileSystem &fs = RealFileSystem());
// The day file's bytes.
std::string DayDocumentBytes(const CDay &day);

// Sums of the entries' values, each component adding only amounts above 0.
CNutrients MealTotals(const CMeal &meal, const CFoodDatabase &foods);
CServings MealServings(const CMeal &meal, const CFoodDatabase &foods);
CNutrients DayTotals(const CDay &day, const CFoodDatabase &foods);

// Appends a copy of every entry of source to destination, in order.
void CopyMealTo(const CMeal &source, CMeal &destination);

// The day totals of a day file; all zeros when the file cannot be opened or read.
CNutrients LoadDayTotals(const std::string &path, const CFoodDatabase &foods,
                         FileSystem &fs = RealFileSystem());

}  // namespace mw
