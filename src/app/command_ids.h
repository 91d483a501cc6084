/*
 * Numbers the commands in two blocks, the framework's from 57600 and the program's own from 32768.
 * The values are written out because the numbering has gaps, so adding a name shifts no other.
 */
#pragma once

// Command ids of menus, toolbar buttons and accelerators.
namespace mw::cmd {

enum : unsigned {
  // Framework commands.
  kFileNew = 57600,
  kFileOpen = 57601,
  kFileClose = 57602,
  kFileSave = 57603,
  kFileSaveAs = 57604,
  kFilePrintSetup = 57606,
  kFilePrint = 57607,
  kFilePrintPreview = 57609,
  // Only the first of four ids has a name; the last is kFileMru1 + 3.
  kFileMru1 = 57616,  // the recent-file list takes 57616 to 57619
  kEditClearMeal = 57633,
  kEditCopyMeal = 57634,
  kEditCutMeal = 57635,
  kEditPasteMeal = 57637,
  kWindowArrange = 57649,
  kWindowCascade = 57650,
  kWindowTile = 57651,
  kAppAbout = 57664,
  kAppExit = 57665,
  kHelpIndex = 57666,
  kHelpUsing = 57667,
  kContextHelp = 57668,
  kHelp = 57669,
  kDefaultHelp = 57670,

  // The program's own.
  kDesirableWeight = 32768,
  kCaloricNeed = 32769,
  kSearchByName = 32772,
  kShowFoodGroups = 32773,
  kBodyMassIndex = 32776,
  kShowPersonalFoods = 32777,
  kPrinterFont = 32778,
  kWeightControlPlanner = 32780,
  kFatWarningLevel = 32782,
  kCaloricGraph = 32785,
  kNutrientGraph = 32786,
  kScreenColor = 32793,
  kIntakePreference = 32794,
  kCaloricExpenditure = 32909,
  kFindLowest = 32936,
  kFindHighest = 32937,
  kCaloricEquivalence = 32939,
  kReverseGroupList = 32941,
  kPyramidAnalysis = 32942,
  kTargetHeartRate = 32943,
  kWeightTracker = 32944,
  kDietTracker = 32945,
  kMouseOption = 32947,
  kGenerateMenu = 32950,
  kMenuGenerationStatus = 32951,
  kCalorieOptions = 32952,
  kPrintSelection = 32953,
  kAddPersonalFood = 32954,
  kHideSelected = 32955,
  kHideMealFoods = 32956,
  kHideListFoods = 32957,
  kUnhideSelected = 32958,
  kShowHidden = 32959,
  kDisplaySelection = 32960,
  kReviewFoodGroups = 32961,
  kPersonalPreference = 32965,
  kResizeFoodList = 32966,
  kSortAscending = 32967,
  kSortDescending = 32968,
  // This and the next three names each stand for the first id of a run of seven, and an offset of
  // 0 to 6 picks one: 33003 is kAddFoodToGroup + 2. The runs start 20 apart, so they can't
  // overlap.
  kAddFoodToGroup = 33001,   // 33001 to 33007
  kAddMealToGroup = 33021,   // 33021 to 33027
  kShowGroup = 33041,        // 33041 to 33047
  kDeleteFromGroup = 33061,  // 33061 to 33067
  kIntroduction = 33087,
  kTopTips = 33088,
  // A new command must not take 33101 to 33109, though they have no names here; the diary's ids
  // follow directly at 33110.
  kAddUsdaFood = 33100,  // the USDA food library; 33100 to 33109 are kept for it
  // The diary.
  kDiaryToday = 33110,
  kDiaryPreviousDay = 33111,
  kDiaryNextDay = 33112,
  kGoToDate = 33113,
  kSummaryOfDays = 33120,
  kExportDayCsv = 33121,
};

}  // namespace mw::cmd
