#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/food_database.h"
#include "platform/archive.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace mw {

inline constexpr const char *kFoodAttributeFileName = "fad.dat";

// One word for each built-in food and the first 4000 personal foods.
inline constexpr std::size_t kAttributeWordCount = 4643;
// The count word and the words.
inline constexpr std::size_t kAttributeFileBytes = 2 + 2 * kAttributeWordCount;

inline constexpr std::uint16_t kHiddenAttribute = 1;
inline constexpr int kPersonalGroupCount = 7;
// The bit of personal food group 1 to 7.
constexpr std::uint16_t PersonalGroupMask(int group) {
  return static_cast<std::uint16_t>(1u << group);
}

// The user's flags on every food: hidden, and membership of the seven personal food groups. Bits 8 to
// 15 are kept as read. Until it is loaded or reset the database has no words.
class CFoodAttributeDatabase : public CObject {
 public:
  static const CRuntimeClass kClass;  // "CFoodAttributeDatabase", schema 0

  const CRuntimeClass &GetRuntimeClass() const override { return kClass; }
  // The count word, then every word in food-id order. Store writes all 4643, a word not held as 0;
  // load takes exactly 4643 and refuses any other count.
  void Serialize(CArchive &ar) override;
  std::unique_ptr<CObject> Clone() const override { return std::make_unique<CFoodAttributeDatabase>(*this); }

  // The food's word AND mask; a food without a word reads as 0.
  std::uint16_t TestAttribute(FoodId id, std::uint16_t mask) const;
  // Word OR mask, word AND NOT mask. A food without a word is refused: false.
  bool SetAttribute(FoodId id, std::uint16_t mask);
  bool ClearAttribute(FoodId id, std::uint16_t mask);
  // 4643 words, all 0.
  void ResetAttributes();

  // Replaces every word with those of the file. A file that cannot be read, holds another count or
  // ends early leaves every word 0; returns whether the file was taken.
  bool LoadAttributes(const std::string &path = kFoodAttributeFileName, FileSystem &fs = RealFileSystem());
  // The same, with why the file was not taken: kFileNotFound for a missing file, kBadFormat for one
  // of another size or count.
  Status ReadAttributes(const std::string &path = kFoodAttributeFileName, FileSystem &fs = RealFileSystem());
  // Any word not 0: some food hidden or in a personal group.
  bool AnySet() const;
  // Writes the 9288-byte file safely: a failure leaves the old file as it was.
  Status SaveAttributes(const std::string &path = kFoodAttributeFileName,
                        FileSystem &fs = RealFileSystem()) const;

  // Built-in foods (ids 0 to 642) in personal food group 1 to 7.
  int CountInGroup(int group) const;
  // Takes every built-in food out of personal food group 1 to 7; personal foods stay in it.
  void EmptyGroup(int group);

  std::size_t size() const { return words_.size(); }
  std::uint16_t Word(FoodId id) const { return id < words_.size() ? words_[id] : 0; }

 private:
  std::vector<std::uint16_t> words_;
};

}  // namespace mw
