#include "data/diet_document.h"

#include <filesystem>
#include <utility>

#include "platform/string_table.h"

namespace mw {

const CRuntimeClass CFood::kClass{"CFood", 0, [] { return std::unique_ptr<CObject>(new CFood); }};
const CRuntimeClass CMeal::kClass{"CMeal", 0, [] { return std::unique_ptr<CObject>(new CMeal); }};

std::string_view MealName(int meal) {
  if (meal < 0 || meal >= kMealCount) return {};
  return LoadString(kFirstMealNameId + static_cast<unsigned>(meal));
}

// ------------------------------------------------------------------ CFood

void CFood::Serialize(CArchive &ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(id);
    ar.WriteWord(amount);
  } else {
    id = ar.ReadWord();
    amount = ar.ReadWord();
  }
}

// ------------------------------------------------------------------ CMeal

CMeal::CMeal(const CMeal &other) : CObject() {
  CopyMealTo(other, *this);
}

CMeal &CMeal::operator=(const CMeal &other) {
  if (this != &other) {
    CMeal copy(other);
    entries_ = std::move(copy.entries_);
  }
  return *this;
}

bool CMeal::operator==(const CMeal &other) const {
  if (size() != other.size()) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if (!((*this)[i] == other[i])) return false;
  return true;
}

void CMeal::Serialize(CArchive &ar) {
  if (ar.IsStoring()) {
    // The count is one word; a longer meal cannot be written truthfully.
    if (entries_.size() > 0xFFFF) throw ArchiveException(ErrorKind::kBadFormat);
    ar.WriteWord(static_cast<std::uint16_t>(entries_.size()));
    for (const auto &food : entries_) ar.WriteObject(food.get());
    return;
  }
  entries_.clear();
  // The smallest entry is a two-byte null or back-reference, so the count is checked against that
  // before anything is reserved.
  const std::uint16_t n = ar.ReadCount(2);
  entries_.reserve(n);
  for (std::uint16_t i = 0; i < n; ++i) {
    // A null reference in a foreign file names no food: the entry is dropped.
    if (std::unique_ptr<CFood> food = ar.ReadObjectOf<CFood>()) entries_.push_back(std::move(food));
  }
}

CFood &CMeal::Add(const CFood &food) {
  entries_.push_back(std::make_unique<CFood>(food));
  return *entries_.back();
}

void CMeal::Add(std::unique_ptr<CFood> food) {
  if (food) entries_.push_back(std::move(food));
}

CFood &CMeal::InsertAt(std::size_t index, const CFood &food) {
  if (index > entries_.size()) index = entries_.size();
  auto it =
      entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<CFood>(food));
  return **it;
}

void CMeal::RemoveAt(std::size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

// ------------------------------------------------------------------ CDay, CAthDoc

void CDay::Serialize(CArchive &ar) {
  for (CMeal &meal : meals_) meal.Serialize(ar);
}

bool CAthDoc::OnNewDocument() {
  for (CMeal &meal : Meals()) meal.RemoveAll();
  modified_ = false;
  path_.clear();
  return true;
}

void CAthDoc::SetPathName(const std::string &path) {
  path_ = path;
  title_ = std::filesystem::path(path).filename().string();
}

// ------------------------------------------------------------------ files

const ClassRegistry &DayFileClasses() {
  static const ClassRegistry classes{&CFood::kClass};
  return classes;
}

namespace {

template <class Day>
Result<Day> ReadDayFile(const std::string &path, FileSystem &fs) {
  Result<std::string> bytes = ReadFileBytes(path, kMaxDayFileBytes, fs);
  if (!bytes) return bytes.error();
  Day day;
  Status s = LoadFromBytes(*bytes, DayFileClasses(), path, [&](CArchive &ar) { day.Serialize(ar); });
  if (!Succeeded(s)) return s;
  return day;
}

}  // namespace

Result<CAthDoc> LoadDayDocument(const std::string &path, FileSystem &fs) {
  // Taken before the read: a write that comes between shows as a change rather than going unseen.
  const FileStamp stamp = StampOf(path, fs);
  Result<CAthDoc> doc = ReadDayFile<CAthDoc>(path, fs);
  if (doc) {
    doc->SetPathName(path);
    doc->SetModifiedFlag(false);
    doc->SetDiskStamp(stamp);
  }
  return doc;
}

Result<CDay> LoadDay(const std::string &path, FileSystem &fs) {
  return ReadDayFile<CDay>(path, fs);
}

std::string DayDocumentBytes(const CDay &day) {
  CArchive ar = CArchive::ForStoring();
  // Storing only reads the meals; the archive shares one entry point for both directions.
  const_cast<CDay &>(day).Serialize(ar);
  return ar.Bytes();
}

Status SaveDayDocument(const std::string &path, const CDay &day, FileSystem &fs) {
  std::string bytes;
  try {
    bytes = DayDocumentBytes(day);
  } catch (const ArchiveException &) {
    // More entries than one file can index: nothing is written.
    return Error(ErrorKind::kGeneric, FileOp::kWrite, path);
  }
  return WriteFileAtomically(path, bytes, fs);
}

// ------------------------------------------------------------------ totals

CNutrients MealTotals(const CMeal &meal, const CFoodDatabase &foods) {
  CNutrients total;
  for (const CFood &food : meal) foods.FoodEntryValues(food.id, food.amount).AddTo(total);
  return total;
}

CServings MealServings(const CMeal &meal, const CFoodDatabase &foods) {
  CServings total;
  for (const CFood &food : meal) foods.PyramidServings(food.id, food.amount).AddTo(total);
  return total;
}

CNutrients DayTotals(const CDay &day, const CFoodDatabase &foods) {
  CNutrients total;
  for (const CMeal &meal : day.Meals()) MealTotals(meal, foods).AddTo(total);
  return total;
}

void CopyMealTo(const CMeal &source, CMeal &destination) {
  if (&source == &destination) {
    // Copying a meal onto itself doubles it; take the copies before appending.
    CMeal copy(source);
    for (const CFood &food : copy) destination.Add(food);
    return;
  }
  for (const CFood &food : source) destination.Add(food);
}

CNutrients LoadDayTotals(const std::string &path, const CFoodDatabase &foods, FileSystem &fs) {
  Result<CDay> day = LoadDay(path, fs);
  if (!day) return CNutrients();
  return DayTotals(*day, foods);
}

}  // namespace mw
