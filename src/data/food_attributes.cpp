/*
 * Holds one word of flag bits per food id and moves the whole set to and from a file. Loading
 * fills a scratch object first and takes its words over only on success; a failed load zeroes the
 * held words instead. Setting and clearing bits work only once a load or reset has sized the
 * words, while testing an id without a word reads 0. The group calls apply one group's mask
 * through those same single-word calls.
 */
#include "data/food_attributes.h"

#include <algorithm>

namespace mw {

const CRuntimeClass CFoodAttributeDatabase::kClass{
    "CFoodAttributeDatabase", 0, [] { return std::unique_ptr<CObject>(new CFoodAttributeDatabase); }};

namespace {

// Bytes after the words were never looked at, so a file may carry some; anything this large is not a
// file the program wrote.
constexpr std::size_t kMaxAttributeFileBytes = 64 * 1024;

// Group 0 must be refused: its mask would be 1, the hidden flag, so emptying it would unhide
// foods. Groups above 7 would reach the bits that are kept as read.
bool IsPersonalGroup(int group) {
  return group >= 1 && group <= kPersonalGroupCount;
}

}  // namespace

void CFoodAttributeDatabase::Serialize(CArchive &ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(static_cast<std::uint16_t>(kAttributeWordCount));
    for (std::size_t id = 0; id < kAttributeWordCount; ++id)
      ar.WriteWord(id < words_.size() ? words_[id] : std::uint16_t{0});
    return;
  }
  const std::uint16_t n = ar.ReadCount(2);
  if (n != kAttributeWordCount) throw ArchiveException(ErrorKind::kBadFormat);
  // Filled apart from words_, so a read that throws partway leaves the held words as they were.
  std::vector<std::uint16_t> words(n);
  for (std::uint16_t &w : words) w = ar.ReadWord();
  words_ = std::move(words);
}

// Gives the masked bits themselves, not a plain 1: word 5 with mask 4 gives 4.
std::uint16_t CFoodAttributeDatabase::TestAttribute(FoodId id, std::uint16_t mask) const {
  return static_cast<std::uint16_t>(Word(id) & mask);
}

bool CFoodAttributeDatabase::SetAttribute(FoodId id, std::uint16_t mask) {
  if (id >= words_.size()) return false;
  words_[id] = static_cast<std::uint16_t>(words_[id] | mask);
  return true;
}

bool CFoodAttributeDatabase::ClearAttribute(FoodId id, std::uint16_t mask) {
  if (id >= words_.size()) return false;
  words_[id] = static_cast<std::uint16_t>(words_[id] & ~mask);
  return true;
}

void CFoodAttributeDatabase::ResetAttributes() {
  words_.assign(kAttributeWordCount, 0);
}

bool CFoodAttributeDatabase::LoadAttributes(const std::string &path, FileSystem &fs) {
  return Succeeded(ReadAttributes(path, fs));
}

Status CFoodAttributeDatabase::ReadAttributes(const std::string &path, FileSystem &fs) {
  Result<std::string> bytes = ReadFileBytes(path, kMaxAttributeFileBytes, fs);
  Status s = bytes ? Status() : bytes.error();
  if (bytes) {
    // The words go straight into the stream, without an object tag or class record.
    static const ClassRegistry none;
    CFoodAttributeDatabase read;
    s = LoadFromBytes(*bytes, none, path, [&](CArchive &ar) { read.Serialize(ar); });
    if (Succeeded(s)) {
      words_ = std::move(read.words_);
      return s;
    }
  }
  // A failed read and a failed parse both end here, with s still holding the cause.
  ResetAttributes();
  return s;
}

bool CFoodAttributeDatabase::AnySet() const {
  return std::any_of(words_.begin(), words_.end(), [](std::uint16_t w) { return w != 0; });
}

Status CFoodAttributeDatabase::SaveAttributes(const std::string &path, FileSystem &fs) const {
  CArchive ar = CArchive::ForStoring();
  // The storing branch of Serialize only reads words_, so casting const away changes nothing in
  // the object.
  const_cast<CFoodAttributeDatabase *>(this)->Serialize(ar);
  return WriteFileAtomically(path, ar.Bytes(), fs);
}

int CFoodAttributeDatabase::CountInGroup(int group) const {
  if (!IsPersonalGroup(group)) return 0;
  const std::uint16_t mask = PersonalGroupMask(group);
  int count = 0;
  for (FoodId id = 0; id < kBuiltInFoodCount; ++id)
    if (TestAttribute(id, mask)) ++count;
  return count;
}

void CFoodAttributeDatabase::EmptyGroup(int group) {
  if (!IsPersonalGroup(group)) return;
  const std::uint16_t mask = PersonalGroupMask(group);
  for (FoodId id = 0; id < kBuiltInFoodCount && id < words_.size(); ++id) ClearAttribute(id, mask);
}

}  // namespace mw
