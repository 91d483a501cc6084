#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/profile_file.h"

namespace mw {

// The program's settings file. The program-wide state owns one; tests make one on a file of their own.
class CSettingsStore {
 public:
  explicit CSettingsStore(std::string path, FileSystem &fs = RealFileSystem()) : file_(std::move(path), fs) {}

  CProfileFile &file() { return file_; }
  const CProfileFile &file() const { return file_; }
  const std::string &path() const { return file_.path(); }

 private:
  CProfileFile file_;
};

// The four operations every reader and writer of a setting goes through. Integers are 16-bit: a
// written value is stored as the signed decimal of its low 16 bits, so 49344 is stored as -16192.
// A write that fails leaves the file as it was; callers that have nothing to tell the user may
// ignore the status.
std::int16_t ReadSettingInt(const CSettingsStore &store, std::string_view section, std::string_view key,
                            int def);
std::string ReadSettingString(const CSettingsStore &store, std::string_view section, std::string_view key,
                              std::string_view def);
Status WriteSettingInt(CSettingsStore &store, std::string_view section, std::string_view key, int value);
Status WriteSettingString(CSettingsStore &store, std::string_view section, std::string_view key,
                          std::string_view text);
bool HasSetting(const CSettingsStore &store, std::string_view section, std::string_view key);

// ---------------------------------------------------------------- the table of settings

enum class SettingType : std::uint8_t { kInt, kString };

// What a reader does with the stored number.
enum class ReadRule : std::uint8_t {
  kNone,            // the value as stored
  kClamp,           // compared as unsigned 16-bit: below lo becomes lo, above hi becomes hi
  kReplaceOutside,  // a value outside lo..hi (signed) becomes replacement
  kUnsigned16,      // the 16-bit pattern read as unsigned (0 to 65535)
};

// How the key name is made.
enum class KeyForm : std::uint8_t {
  kFixed,       // key as written
  kNumbered,    // key followed by the decimal of n, for n from first to last ("F1" to "F14")
  kScreenMode,  // the screen-mode key of the current screen ("600x16")
};

// One way a setting is read. A key that two readers read with different defaults or ranges has one
// row per reader, told apart by `reader`. Rows are made with Int() or Text() and the modifiers below.
struct SettingKey {
  std::string_view section = {};
  std::string_view key = {};
  SettingType type = SettingType::kInt;
  std::string_view reader = {};  // "" when there is only one
  int intDefault = 0;
  std::string_view stringDefault = {};
  ReadRule rule = ReadRule::kNone;
  int lo = 0, hi = 0, replacement = 0;
  KeyForm form = KeyForm::kFixed;
  int first = 0, last = 0;  // kNumbered
  // When set, a missing key reads this other int key of the same table, with intDefault as its
  // default, before the rule applies.
  std::string_view fallbackSection = {}, fallbackKey = {};

  constexpr SettingKey For(std::string_view readerName) const {
    SettingKey r = *this;
    r.reader = readerName;
    return r;
  }
  constexpr SettingKey Clamp(int low, int high) const {
    SettingKey r = *this;
    r.rule = ReadRule::kClamp, r.lo = low, r.hi = high;
    return r;
  }
  constexpr SettingKey ReplaceOutside(int low, int high, int by) const {
    SettingKey r = *this;
    r.rule = ReadRule::kReplaceOutside, r.lo = low, r.hi = high, r.replacement = by;
    return r;
  }
  constexpr SettingKey Unsigned16() const {
    SettingKey r = *this;
    r.rule = ReadRule::kUnsigned16;
    return r;
  }
  constexpr SettingKey Numbered(int from, int to) const {
    SettingKey r = *this;
    r.form = KeyForm::kNumbered, r.first = from, r.last = to;
    return r;
  }
  constexpr SettingKey ScreenMode() const {
    SettingKey r = *this;
    r.form = KeyForm::kScreenMode;
    return r;
  }
  constexpr SettingKey FallbackTo(std::string_view otherSection, std::string_view otherKey) const {
    SettingKey r = *this;
    r.fallbackSection = otherSection, r.fallbackKey = otherKey;
    return r;
  }
};

constexpr SettingKey Int(std::string_view section, std::string_view key, int def) {
  SettingKey r;
  r.section = section, r.key = key, r.intDefault = def;
  return r;
}
constexpr SettingKey Text(std::string_view section, std::string_view key, std::string_view def) {
  SettingKey r;
  r.section = section, r.key = key, r.type = SettingType::kString, r.stringDefault = def;
  return r;
}

namespace settings {

// Every setting the program reads or writes, in file order; the names below refer into it. A row
// added here is read back by the round-trip test and seeded for the fuzzer.
// clang-format off
inline constexpr std::array kTable{
    // Caloric need profile.
    Int("Caloric Need", "Age", 40).For("dialog").Clamp(20, 65),
    Int("Caloric Need", "Age", 0).For("allowances"),
    Int("Caloric Need", "Weight", 180).For("dialog").Clamp(100, 300),
    Int("Caloric Need", "Ideal Weight", 0).For("allowances"),
    Int("Caloric Need", "Ideal Weight", -1).For("expenditure"),
    Int("Caloric Need", "Activity", 5).For("dialog").Clamp(1, 10),
    Int("Caloric Need", "Activity", 0).For("allowances"),
    Int("Caloric Need", "Sex", 0),
    // Desirable weight and body mass index.
    Int("Recommended Weight", "Height", 68).Clamp(57, 80),
    Int("Recommended Weight", "Age", 0),
    Int("Recommended Weight", "Sex", 0).For("written only"),
    Int("BMI", "Height", 66).Clamp(48, 85),
    Int("BMI", "Weight", 225).Clamp(50, 400),
    Int("BMI", "Sex", 1),
    Int("BMI", "Mortality", 0),
    // Caloric expenditure and target heart rate. Missing, the dialog's weight starts from the
    // profile's ideal weight, or 200 when that is missing too.
    Int("CalExp", "Current Weight", -1).For("status bar"),
    Int("CalExp", "Current Weight", 200).For("dialog").Clamp(100, 300)
        .FallbackTo("Caloric Need", "Ideal Weight"),
    Int("CalExp", "Duration", 45).Clamp(10, 180),
    Int("CalExp", "Activity", 0).Clamp(0, 129),
    Int("CalExp", "Favorite Activity", -1).ReplaceOutside(0, 129, -1),
    Int("THR", "Age", 40).Clamp(15, 65),
    Int("THR", "Pulse", 22).Clamp(10, 34),
    // Weight control planner.
    Int("Weight Control Plan", "Current Weight", 180).Clamp(100, 400),
    Int("Weight Control Plan", "Activity Level", 5).Clamp(1, 10),
    Int("Weight Control Plan", "Days", 60).Clamp(7, 365),
    // Intake preference bounds, "F1" to "F14" and "T1" to "T14". The dialog reads them with an empty
    // default (a row without a stored bound shows the suggested one); "F1" read with an empty default
    // tells whether preferences are stored at all.
    Text("NIP", "F", "1").Numbered(1, 14),
    Text("NIP", "T", "9999").Numbered(1, 14),
    Text("NIP", "F", "").For("dialog").Numbered(1, 14),
    Text("NIP", "T", "").For("dialog").Numbered(1, 14),
    Text("NIP", "F1", "").For("preferences stored"),
    // Options. More ones than nutrients in the screen mode's row: a screen mode never chosen shows
    // every nutrient the screen can hold.
    Int("Options", "Fat Warning Percent", 30).For("dialog").Clamp(0, 99),
    Int("Options", "Fat Warning Percent", 30).For("view"),
    Int("Options", "Scout calories", 0).For("dialog").Clamp(800, 3000),
    Int("Options", "Scout calories", 0).For("view"),
    Int("Options", "Use PDA", 0).ReplaceOutside(0, 1, 0),
    Text("Options", "Print nutrients", ""),
    Text("Options", "", "1111111111111111111111111111").ScreenMode(),
    // The view's background colour in two 16-bit halves, light grey (0xC0C0C0) by default.
    Int("Color", "View LW", 49344).Unsigned16(),
    Int("Color", "View HW", 192).Unsigned16(),
    Int("Mouse Option", "Left", 1),
    Int("Mouse Option", "Right", 2),
    Int("MealGraph", "Nutrient", 1).ReplaceOutside(0, 14, 1),
    // Keys "1" to "7"; an empty name stands for "Personal list " and the number.
    Text("FoodGroups", "", "").Numbered(1, 7),
    // Printer font; a height of 0 means one derived from the printer.
    Int("Printer Font", "Height", 0),
    Int("Printer Font", "Weight", 400),
    Int("Printer Font", "PitchAndFamily", 32),
    Text("Printer Font", "FaceName", "Arial"),
    // The folder of the diary's days ("2026-12-25.ffa"); empty is the working directory, and a
    // relative folder is taken from it.
    Text("Diary", "Folder", ""),
    // The framework's own settings.
    Text("Recent File List", "File", "").Numbered(1, 4),
    Int("Settings", "PreviewPages", 0),
};
// clang-format on

// The row of section and key read by reader ("" when there is only one); a name not in the table
// does not compile.
consteval const SettingKey &Row(std::string_view section, std::string_view key,
                                std::string_view reader = {}) {
  for (const SettingKey &row : kTable)
    if (row.section == section && row.key == key && row.reader == reader) return row;
  throw "no such row in the settings table";
}

consteval bool EveryRowIsNamedOnce() {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    for (std::size_t j = i + 1; j < kTable.size(); ++j)
      if (kTable[i].section == kTable[j].section && kTable[i].key == kTable[j].key &&
          kTable[i].reader == kTable[j].reader)
        return false;
  return true;
}
static_assert(EveryRowIsNamedOnce(), "two rows of the settings table have the same section, key and reader");

// Caloric need profile.
inline constexpr const SettingKey &kCaloricNeedAgeDialog = Row("Caloric Need", "Age", "dialog");
inline constexpr const SettingKey &kCaloricNeedAge = Row("Caloric Need", "Age", "allowances");
inline constexpr const SettingKey &kCaloricNeedWeight = Row("Caloric Need", "Weight", "dialog");
inline constexpr const SettingKey &kCaloricNeedIdealWeight =
    Row("Caloric Need", "Ideal Weight", "allowances");
inline constexpr const SettingKey &kCaloricNeedIdealWeightExpenditure =
    Row("Caloric Need", "Ideal Weight", "expenditure");
inline constexpr const SettingKey &kCaloricNeedActivityDialog = Row("Caloric Need", "Activity", "dialog");
inline constexpr const SettingKey &kCaloricNeedActivity = Row("Caloric Need", "Activity", "allowances");
inline constexpr const SettingKey &kCaloricNeedSex = Row("Caloric Need", "Sex");
// Desirable weight and body mass index.
inline constexpr const SettingKey &kRecommendedWeightHeight = Row("Recommended Weight", "Height");
inline constexpr const SettingKey &kRecommendedWeightAge = Row("Recommended Weight", "Age");
inline constexpr const SettingKey &kRecommendedWeightSex = Row("Recommended Weight", "Sex", "written only");
inline constexpr const SettingKey &kBmiHeight = Row("BMI", "Height");
inline constexpr const SettingKey &kBmiWeight = Row("BMI", "Weight");
inline constexpr const SettingKey &kBmiSex = Row("BMI", "Sex");
inline constexpr const SettingKey &kBmiMortality = Row("BMI", "Mortality");
// Caloric expenditure and target heart rate.
inline constexpr const SettingKey &kCalExpCurrentWeightStatusBar =
    Row("CalExp", "Current Weight", "status bar");
inline constexpr const SettingKey &kCalExpCurrentWeightDialog = Row("CalExp", "Current Weight", "dialog");
inline constexpr const SettingKey &kCalExpDuration = Row("CalExp", "Duration");
inline constexpr const SettingKey &kCalExpActivity = Row("CalExp", "Activity");
inline constexpr const SettingKey &kCalExpFavoriteActivity = Row("CalExp", "Favorite Activity");
inline constexpr const SettingKey &kThrAge = Row("THR", "Age");
inline constexpr const SettingKey &kThrPulse = Row("THR", "Pulse");
// Weight control planner.
inline constexpr const SettingKey &kPlanCurrentWeight = Row("Weight Control Plan", "Current Weight");
inline constexpr const SettingKey &kPlanActivityLevel = Row("Weight Control Plan", "Activity Level");
inline constexpr const SettingKey &kPlanDays = Row("Weight Control Plan", "Days");
// Intake preferences.
inline constexpr const SettingKey &kNipLower = Row("NIP", "F");
inline constexpr const SettingKey &kNipUpper = Row("NIP", "T");
inline constexpr const SettingKey &kNipLowerDialog = Row("NIP", "F", "dialog");
inline constexpr const SettingKey &kNipUpperDialog = Row("NIP", "T", "dialog");
inline constexpr const SettingKey &kNipPresent = Row("NIP", "F1", "preferences stored");
// Options.
inline constexpr const SettingKey &kFatWarningPercentDialog = Row("Options", "Fat Warning Percent", "dialog");
inline constexpr const SettingKey &kFatWarningPercent = Row("Options", "Fat Warning Percent", "view");
inline constexpr const SettingKey &kScoutCaloriesDialog = Row("Options", "Scout calories", "dialog");
inline constexpr const SettingKey &kScoutCalories = Row("Options", "Scout calories", "view");
inline constexpr const SettingKey &kUsePda = Row("Options", "Use PDA");
inline constexpr const SettingKey &kPrintNutrients = Row("Options", "Print nutrients");
inline constexpr const SettingKey &kDisplayedNutrients = Row("Options", "");
inline constexpr const SettingKey &kViewColorLow = Row("Color", "View LW");
inline constexpr const SettingKey &kViewColorHigh = Row("Color", "View HW");
inline constexpr const SettingKey &kMouseLeft = Row("Mouse Option", "Left");
inline constexpr const SettingKey &kMouseRight = Row("Mouse Option", "Right");
inline constexpr const SettingKey &kMealGraphNutrient = Row("MealGraph", "Nutrient");
inline constexpr const SettingKey &kFoodGroupName = Row("FoodGroups", "");
// Printer font.
inline constexpr const SettingKey &kPrinterFontHeight = Row("Printer Font", "Height");
inline constexpr const SettingKey &kPrinterFontWeight = Row("Printer Font", "Weight");
inline constexpr const SettingKey &kPrinterFontPitchAndFamily = Row("Printer Font", "PitchAndFamily");
inline constexpr const SettingKey &kPrinterFontFaceName = Row("Printer Font", "FaceName");
// The diary.
inline constexpr const SettingKey &kDiaryFolder = Row("Diary", "Folder");
// The framework's own settings.
inline constexpr const SettingKey &kRecentFile = Row("Recent File List", "File");
inline constexpr const SettingKey &kPreviewPages = Row("Settings", "PreviewPages");

}  // namespace settings

// Every row of the table, in file order.
inline std::span<const SettingKey> AllSettingKeys() {
  return settings::kTable;
}

// The key name of a row: the key itself, key + n for a numbered row, or the given screen-mode key.
std::string SettingKeyName(const SettingKey &row, int n = 0, std::string_view screenModeKey = {});

// Reads an int row: the stored value or the row's default, then the row's rule.
int ReadSetting(const CSettingsStore &store, const SettingKey &row, int n = 0,
                std::string_view screenModeKey = {});
// Reads a string row: the stored text or the row's default.
std::string ReadSettingText(const CSettingsStore &store, const SettingKey &row, int n = 0,
                            std::string_view screenModeKey = {});
Status WriteSetting(CSettingsStore &store, const SettingKey &row, int value, int n = 0,
                    std::string_view screenModeKey = {});
Status WriteSettingText(CSettingsStore &store, const SettingKey &row, std::string_view text, int n = 0,
                        std::string_view screenModeKey = {});

// The rule of a row applied to a value as read.
int ApplyReadRule(const SettingKey &row, std::int16_t stored);

// The view's background colour, 0x00BBGGRR, from "View HW" and "View LW" (light grey by default).
std::uint32_t ReadViewColor(const CSettingsStore &store);
Status WriteViewColor(CSettingsStore &store, std::uint32_t color);

}  // namespace mw
