#pragma once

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
// row per reader, told apart by `reader`.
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
};

namespace settings {

using enum SettingType;
using enum ReadRule;

// Caloric need profile.
inline constexpr SettingKey kCaloricNeedAgeDialog{.section = "Caloric Need",
                                                  .key = "Age",
                                                  .reader = "dialog",
                                                  .intDefault = 40,
                                                  .rule = kClamp,
                                                  .lo = 20,
                                                  .hi = 65};
inline constexpr SettingKey kCaloricNeedAge{
    .section = "Caloric Need", .key = "Age", .reader = "allowances", .intDefault = 0};
inline constexpr SettingKey kCaloricNeedWeight{.section = "Caloric Need",
                                               .key = "Weight",
                                               .reader = "dialog",
                                               .intDefault = 180,
                                               .rule = kClamp,
                                               .lo = 100,
                                               .hi = 300};
inline constexpr SettingKey kCaloricNeedIdealWeight{
    .section = "Caloric Need", .key = "Ideal Weight", .reader = "allowances", .intDefault = 0};
inline constexpr SettingKey kCaloricNeedIdealWeightExpenditure{
    .section = "Caloric Need", .key = "Ideal Weight", .reader = "expenditure", .intDefault = -1};
inline constexpr SettingKey kCaloricNeedActivityDialog{.section = "Caloric Need",
                                                       .key = "Activity",
                                                       .reader = "dialog",
                                                       .intDefault = 5,
                                                       .rule = kClamp,
                                                       .lo = 1,
                                                       .hi = 10};
inline constexpr SettingKey kCaloricNeedActivity{
    .section = "Caloric Need", .key = "Activity", .reader = "allowances", .intDefault = 0};
inline constexpr SettingKey kCaloricNeedSex{.section = "Caloric Need", .key = "Sex", .intDefault = 0};

// Desirable weight and body mass index.
inline constexpr SettingKey kRecommendedWeightHeight{
    .section = "Recommended Weight", .key = "Height", .intDefault = 68, .rule = kClamp, .lo = 57, .hi = 80};
inline constexpr SettingKey kRecommendedWeightAge{
    .section = "Recommended Weight", .key = "Age", .intDefault = 0};
inline constexpr SettingKey kRecommendedWeightSex{
    .section = "Recommended Weight", .key = "Sex", .reader = "written only", .intDefault = 0};
inline constexpr SettingKey kBmiHeight{
    .section = "BMI", .key = "Height", .intDefault = 66, .rule = kClamp, .lo = 48, .hi = 85};
inline constexpr SettingKey kBmiWeight{
    .section = "BMI", .key = "Weight", .intDefault = 225, .rule = kClamp, .lo = 50, .hi = 400};
inline constexpr SettingKey kBmiSex{.section = "BMI", .key = "Sex", .intDefault = 1};
inline constexpr SettingKey kBmiMortality{.section = "BMI", .key = "Mortality", .intDefault = 0};

// Caloric expenditure and target heart rate.
inline constexpr SettingKey kCalExpCurrentWeightStatusBar{
    .section = "CalExp", .key = "Current Weight", .reader = "status bar", .intDefault = -1};
// Missing, it starts from the profile's ideal weight, or 200 when that is missing too.
inline constexpr SettingKey kCalExpCurrentWeightDialog{.section = "CalExp",
                                                       .key = "Current Weight",
                                                       .reader = "dialog",
                                                       .intDefault = 200,
                                                       .rule = kClamp,
                                                       .lo = 100,
                                                       .hi = 300,
                                                       .fallbackSection = "Caloric Need",
                                                       .fallbackKey = "Ideal Weight"};
inline constexpr SettingKey kCalExpDuration{
    .section = "CalExp", .key = "Duration", .intDefault = 45, .rule = kClamp, .lo = 10, .hi = 180};
inline constexpr SettingKey kCalExpActivity{
    .section = "CalExp", .key = "Activity", .intDefault = 0, .rule = kClamp, .lo = 0, .hi = 129};
inline constexpr SettingKey kCalExpFavoriteActivity{.section = "CalExp",
                                                    .key = "Favorite Activity",
                                                    .intDefault = -1,
                                                    .rule = kReplaceOutside,
                                                    .lo = 0,
                                                    .hi = 129,
                                                    .replacement = -1};
inline constexpr SettingKey kThrAge{
    .section = "THR", .key = "Age", .intDefault = 40, .rule = kClamp, .lo = 15, .hi = 65};
inline constexpr SettingKey kThrPulse{
    .section = "THR", .key = "Pulse", .intDefault = 22, .rule = kClamp, .lo = 10, .hi = 34};

// Weight control planner.
inline constexpr SettingKey kPlanCurrentWeight{.section = "Weight Control Plan",
                                               .key = "Current Weight",
                                               .intDefault = 180,
                                               .rule = kClamp,
                                               .lo = 100,
                                               .hi = 400};
inline constexpr SettingKey kPlanActivityLevel{.section = "Weight Control Plan",
                                               .key = "Activity Level",
                                               .intDefault = 5,
                                               .rule = kClamp,
                                               .lo = 1,
                                               .hi = 10};
inline constexpr SettingKey kPlanDays{
    .section = "Weight Control Plan", .key = "Days", .intDefault = 60, .rule = kClamp, .lo = 7, .hi = 365};

// Intake preference bounds, "F1" to "F14" and "T1" to "T14"; "F1" read with an empty default tells
// whether preferences are stored at all.
inline constexpr SettingKey kNipLower{.section = "NIP",
                                      .key = "F",
                                      .type = kString,
                                      .stringDefault = "1",
                                      .form = KeyForm::kNumbered,
                                      .first = 1,
                                      .last = 14};
inline constexpr SettingKey kNipUpper{.section = "NIP",
                                      .key = "T",
                                      .type = kString,
                                      .stringDefault = "9999",
                                      .form = KeyForm::kNumbered,
                                      .first = 1,
                                      .last = 14};
inline constexpr SettingKey kNipPresent{
    .section = "NIP", .key = "F1", .type = kString, .reader = "preferences stored", .stringDefault = ""};

// Options.
inline constexpr SettingKey kFatWarningPercentDialog{.section = "Options",
                                                     .key = "Fat Warning Percent",
                                                     .reader = "dialog",
                                                     .intDefault = 30,
                                                     .rule = kClamp,
                                                     .lo = 0,
                                                     .hi = 99};
inline constexpr SettingKey kFatWarningPercent{
    .section = "Options", .key = "Fat Warning Percent", .reader = "view", .intDefault = 30};
inline constexpr SettingKey kScoutCaloriesDialog{.section = "Options",
                                                 .key = "Scout calories",
                                                 .reader = "dialog",
                                                 .intDefault = 0,
                                                 .rule = kClamp,
                                                 .lo = 800,
                                                 .hi = 3000};
inline constexpr SettingKey kScoutCalories{
    .section = "Options", .key = "Scout calories", .reader = "view", .intDefault = 0};
inline constexpr SettingKey kUsePda{.section = "Options",
                                    .key = "Use PDA",
                                    .intDefault = 0,
                                    .rule = kReplaceOutside,
                                    .lo = 0,
                                    .hi = 1,
                                    .replacement = 0};
inline constexpr SettingKey kPrintNutrients{
    .section = "Options", .key = "Print nutrients", .type = kString, .stringDefault = ""};
// More ones than nutrients: a screen mode never chosen shows every nutrient the screen can hold.
inline constexpr SettingKey kDisplayedNutrients{.section = "Options",
                                                .type = kString,
                                                .stringDefault = "1111111111111111111111111111",
                                                .form = KeyForm::kScreenMode};

// The view's background colour in two 16-bit halves, light grey (0xC0C0C0) by default.
inline constexpr SettingKey kViewColorLow{
    .section = "Color", .key = "View LW", .intDefault = 49344, .rule = kUnsigned16};
inline constexpr SettingKey kViewColorHigh{
    .section = "Color", .key = "View HW", .intDefault = 192, .rule = kUnsigned16};

inline constexpr SettingKey kMouseLeft{.section = "Mouse Option", .key = "Left", .intDefault = 1};
inline constexpr SettingKey kMouseRight{.section = "Mouse Option", .key = "Right", .intDefault = 2};
inline constexpr SettingKey kMealGraphNutrient{.section = "MealGraph",
                                               .key = "Nutrient",
                                               .intDefault = 1,
                                               .rule = kReplaceOutside,
                                               .lo = 0,
                                               .hi = 14,
                                               .replacement = 1};
// Keys "1" to "7"; an empty name stands for "Personal list " and the number.
inline constexpr SettingKey kFoodGroupName{.section = "FoodGroups",
                                           .type = kString,
                                           .stringDefault = "",
                                           .form = KeyForm::kNumbered,
                                           .first = 1,
                                           .last = 7};

// Printer font; a height of 0 means one derived from the printer.
inline constexpr SettingKey kPrinterFontHeight{.section = "Printer Font", .key = "Height", .intDefault = 0};
inline constexpr SettingKey kPrinterFontWeight{.section = "Printer Font", .key = "Weight", .intDefault = 400};
inline constexpr SettingKey kPrinterFontPitchAndFamily{
    .section = "Printer Font", .key = "PitchAndFamily", .intDefault = 32};
inline constexpr SettingKey kPrinterFontFaceName{
    .section = "Printer Font", .key = "FaceName", .type = kString, .stringDefault = "Arial"};

// The framework's own settings.
inline constexpr SettingKey kRecentFile{.section = "Recent File List",
                                        .key = "File",
                                        .type = kString,
                                        .stringDefault = "",
                                        .form = KeyForm::kNumbered,
                                        .first = 1,
                                        .last = 4};
inline constexpr SettingKey kPreviewPages{.section = "Settings", .key = "PreviewPages", .intDefault = 0};

}  // namespace settings

// Every row above, in file order.
std::span<const SettingKey> AllSettingKeys();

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
