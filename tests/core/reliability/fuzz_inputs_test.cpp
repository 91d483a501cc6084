// The fuzz targets' checks on the seed files and on every input a fuzz run found a fault with, so
// that what was fixed stays fixed without clang or a fuzz run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader_properties.h"

namespace mw::reliability {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char *name;  // the folder under fuzz/corpus and fuzz/regressions
  void (*check)(std::string_view);
};

const Target kTargets[] = {
    {"day_document", CheckDayDocument},
    {"food_attributes", CheckFoodAttributes},
    {"personal_food_line", CheckPersonalFoodLine},
    {"personal_food_file", CheckPersonalFoodFile},
    {"settings_file", CheckSettingsFile},
    {"weight_tracker", CheckWeightTracker},
    {"diet_tracker", CheckDietTracker},
    {"amount_field", CheckAmountField},
    {"search_text", CheckSearchText},
};

std::string g_input;  // the file being checked, for the failure message

void RecordFailure(const char *what, const char *file, int line) {
  ADD_FAILURE_AT(file, line) << what << "\n  for the input " << g_input;
}

std::vector<fs::path> FilesIn(const fs::path &dir) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto &e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzInputs : public testing::TestWithParam<Target> {
 protected:
  void SetUp() override { SetFailureHandler(RecordFailure); }
  void TearDown() override { SetFailureHandler(nullptr); }
};

TEST_P(FuzzInputs, SeedsAndFoundInputsKeepEveryProperty) {
  const fs::path root = fs::path(MEALWRIGHT_SOURCE_DIR) / "fuzz";
  const std::vector<fs::path> seeds = FilesIn(root / "corpus" / GetParam().name);
  EXPECT_FALSE(seeds.empty()) << "a target without seeds starts from nothing";
  std::vector<fs::path> inputs = seeds;
  for (const fs::path &p : FilesIn(root / "regressions" / GetParam().name)) inputs.push_back(p);
  for (const fs::path &p : inputs) {
    std::ifstream in(p, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    g_input = p.string();
    GetParam().check(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzInputs, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target> &target) {
                           return std::string(target.param.name);
                         });

}  // namespace
}  // namespace mw::reliability
