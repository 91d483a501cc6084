/*
 * Takes arbitrary bytes as a day document, an attribute file, a food line or file, a tracker, a
 * settings file or typed text, and aborts by default when a property of the matching reader does
 * not hold. A typical check loads the bytes, compares the outcome with a second route or a small
 * independent model, then writes the result and reads it back. Readers that accept a FileSystem
 * run on a map in memory, while personal foods and settings use real files in one scratch
 * directory per process. Broken properties go through one replaceable handler shared by the whole
 * process. That handler may return, so checks guard again before using a value that a failed
 * property has put in doubt.
 */
#include "reader_properties.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/analysis_engine.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "data/diet_document.h"
#include "data/food_attributes.h"
#include "data/food_database.h"
#include "data/personal_foods.h"
#include "platform/archive.h"
#include "platform/file_io.h"
#include "platform/profile_file.h"
#include "platform/recording_dc.h"
#include "platform/scripted_ui.h"
#include "settings/nutrient_selection.h"
#include "settings/screen.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "trackers/tracker_files.h"

namespace mw::reliability {
namespace {

// Stops at the first broken property, so that the input causing it is the last one run. It is also
// called directly where nothing could continue even with another handler installed.
void AbortOnFailure(const char *what, const char *file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
  std::abort();
}

FailureHandler g_handler = AbortOnFailure;

// The do-while makes the macro one statement, so it can stand in an unbraced if or loop. The
// condition is evaluated once and its source text becomes the message.
#define MW_PROPERTY(cond)                              \
  do {                                                 \
    if (!(cond)) g_handler(#cond, __FILE__, __LINE__); \
  } while (false)

constexpr std::string_view kBadFormatText = "Unexpected file format.";

// ---------------------------------------------------------------- files held in memory

// Files by path, for the readers that go only through FileSystem: no disk, and every byte counted.
class MemoryFileSystem : public FileSystem {
 public:
  // Public so that a check can plant its input, look at what was written, and count the files to
  // find a leftover temporary one.
  std::map<std::string, std::string> files;

  // Fails like the system call, with errno set and -1 returned, when the path is absent and
  // O_CREAT is not given. The descriptor is the index of the new slot plus kFirstFd, so the first
  // one opened is 1000. Access modes are not enforced.
  int Open(const std::string &path, int flags, unsigned) override {
    auto it = files.find(path);
    if (it == files.end()) {
      if (!(flags & O_CREAT)) return errno = ENOENT, -1;
      it = files.emplace(path, std::string()).first;
    }
    if (flags & O_TRUNC) it->second.clear();
    open_.push_back(OpenFile{path, 0});
    return static_cast<int>(open_.size() - 1) + kFirstFd;
  }
  long Read(int fd, char *buf, std::size_t n) override {
    OpenFile &f = open_.at(static_cast<std::size_t>(fd - kFirstFd));
    const std::string &data = files.at(f.path);
    // The inner min keeps the subtraction from wrapping below zero if the file was cut shorter
    // after this descriptor had moved on. With 10 bytes and a position of 8, a request for 4 gives
    // 2, and the next gives 0, which means end of file.
    const std::size_t k = std::min(n, data.size() - std::min(f.pos, data.size()));
    std::memcpy(buf, data.data() + f.pos, k);
    f.pos += k;
    return static_cast<long>(k);
  }
  // Adds at the end whatever the descriptor's position, which matches a real file only for writers
  // that start from an empty file and go straight through.
  long Write(int fd, const char *buf, std::size_t n) override {
    OpenFile &f = open_.at(static_cast<std::size_t>(fd - kFirstFd));
    files.at(f.path).append(buf, n);
    return static_cast<long>(n);
  }
  int Fsync(int) override { return 0; }
  // The slot stays in open_, so a descriptor number is not handed out twice during the life of the
  // object.
  int Close(int) override { return 0; }
  int Rename(const std::string &from, const std::string &to) override {
    auto it = files.find(from);
    if (it == files.end()) return errno = ENOENT, -1;
    // Replaces an existing target, as POSIX rename does. Inserting into a std::map leaves
    // iterators valid, so the source entry can still be moved from here.
    files[to] = std::move(it->second);
    files.erase(from);
    return 0;
  }
  int Unlink(const std::string &path) override { return files.erase(path) ? 0 : (errno = ENOENT, -1); }
  int Fstat(int fd, struct stat *st) override {
    *st = {};
    // Presents each file as a regular one with its true size; the other fields stay zero.
    st->st_mode = S_IFREG | 0644;
    st->st_size = static_cast<off_t>(files.at(open_.at(static_cast<std::size_t>(fd - kFirstFd)).path).size());
    return 0;
  }

 private:
  static constexpr int kFirstFd = 1000;
  struct OpenFile {
    std::string path;
    std::size_t pos;
  };
  // Indexed by descriptor minus kFirstFd. It holds paths rather than pointers to contents, so each
  // access looks the file up again.
  std::vector<OpenFile> open_;
};

// A directory of this process's own for the readers that need a real file.
const std::filesystem::path &ScratchDir() {
  // Never destroyed, so that it can still be removed at exit.
  static const std::filesystem::path *dir = [] {
    // In memory where there is such a file system: the writers flush every file to disk.
    // MEALWRIGHT_SCRATCH_DIR lets a fuzz run keep its files where it cleans up after itself.
    std::error_code ec;
    // A variable that is set but empty counts as unset. The order is then /dev/shm if it is
    // writable, and the system's temporary directory last.
    const char *given = std::getenv("MEALWRIGHT_SCRATCH_DIR");
    const std::filesystem::path base = given && *given ? std::filesystem::path(given)
                                       : ::access("/dev/shm", W_OK) == 0
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path(ec);
    std::string tmpl = (base / "mw-properties-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place and returns a pointer into the same buffer,
    // so the path has to be copied out before tmpl goes away.
    const char *made = ::mkdtemp(tmpl.data());
    if (made == nullptr) AbortOnFailure("scratch directory", __FILE__, __LINE__);
    // Runs on a normal exit but not after abort, so a broken property leaves its files in place
    // under the default handler.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return new std::filesystem::path(made);
  }();
  return *dir;
}

void WriteWholeFile(const std::string &path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  MW_PROPERTY(fd >= 0);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may accept fewer bytes than asked for, hence the loop. The break below ends it on an
    // error when the handler returns, as otherwise done would not advance.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    MW_PROPERTY(n > 0);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// Reads at most 64 MiB. A failure gives a marker text rather than an empty string, so it cannot
// pass for an empty file.
std::string ReadWholeFile(const std::string &path) {
  Result<std::string> r = ReadFileBytes(path, std::size_t{64} << 20);
  return r ? *r : std::string("\x01unreadable");
}

// 32-bit FNV-1a. It depends on the input alone, so replaying an input repeats every choice derived
// from it. The cast keeps bytes from 0x80 up from being sign-extended before the exclusive or.
std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::size_t EntryCount(const CDay &day) {
  std::size_t n = 0;
  for (const CMeal &meal : day.Meals()) n += meal.size();
  return n;
}

}  // namespace

// Null puts the aborting handler back.
void SetFailureHandler(FailureHandler handler) {
  g_handler = handler ? handler : AbortOnFailure;
}

// ---------------------------------------------------------------- day documents

void CheckDayDocument(std::string_view bytes) {
  const std::string path = "/memory/monday.ffa";
  MemoryFileSystem fs;
  fs.files[path] = std::string(bytes);
  const CFoodDatabase foods;

  // The two loaders take the same bytes by separate calls and have to agree on whether they are
  // acceptable, as well as on the meals.
  Result<CDay> day = LoadDay(path, fs);
  Result<CAthDoc> doc = LoadDayDocument(path, fs);
  MW_PROPERTY(day.ok() == doc.ok());
  if (!day.ok()) {
    MW_PROPERTY(day.error().IsArchiveError());
    MW_PROPERTY(day.error().Message() == kBadFormatText);
    MW_PROPERTY(day.error().path == path);
    // A day that cannot be read counts as all default totals, with no error passed to the caller.
    MW_PROPERTY(LoadDayTotals(path, foods, fs) == CNutrients());
    return;
  }
  MW_PROPERTY(doc->SameMeals(*day));
  MW_PROPERTY(!doc->IsModified());
  MW_PROPERTY(doc->PathName() == path);
  MW_PROPERTY(doc->Title() == "monday.ffa");
  // Every entry takes at least two bytes of the file.
  MW_PROPERTY(EntryCount(*day) <= bytes.size() / 2);

  const CNutrients totals = DayTotals(*day, foods);
  MW_PROPERTY(LoadDayTotals(path, foods, fs) == totals);

  // The view's running totals agree with the sums, also after an entry of each meal is taken away.
  // (A meal total past the 32-bit range wraps round to below 0, and the day's sum leaves it out.)
  bool wrapped = false;
  for (const CMeal &meal : day->Meals()) {
    const CNutrients sum = MealTotals(meal, foods);
    for (std::int32_t v : sum.values()) wrapped = wrapped || v < 0;
  }
  CDayAnalysis analysis(foods);
  analysis.OnFirstShown(*day);
  MW_PROPERTY(wrapped || analysis.DayTotal() == totals);
  // This copy is edited in step with the analysis, so that the running totals can be compared with
  // sums made afresh.
  CDay left = *day;
  for (int m = 0; m < kMealCount; ++m) {
    MW_PROPERTY(analysis.MealTotal(m) == MealTotals(day->Meal(m), foods));
    if (left.Meal(m).empty()) continue;
    // Copied before RemoveAt, because the analysis still needs the entry's food and amount once it
    // is gone from the meal.
    const CFood removed = left.Meal(m)[0];
    left.Meal(m).RemoveAt(0);
    analysis.EntrySelected(removed);
    analysis.EntryDeleted(m, removed);
    MW_PROPERTY(analysis.MealTotal(m) == MealTotals(left.Meal(m), foods));
  }
  MW_PROPERTY(wrapped || analysis.DayTotal() == DayTotals(left, foods));
  // Percentages are held to 0 to 100 only when energy and the three nutrients are non-negative,
  // since wrapped totals can give other shares.
  const bool noneNegative =
      totals[kEnergy] >= 0 && totals[kProtein] >= 0 && totals[kCarbohydrate] >= 0 && totals[kTotalFat] >= 0;
  const int shares[] = {FatCaloriePercent(totals), ProteinCaloriePercent(totals),
                        CarbohydrateCaloriePercent(totals)};
  for (int share : shares) MW_PROPERTY(!noneNegative || (share >= 0 && share <= 100));
  // The results are not judged; the calls just have to complete for whatever totals came in.
  static_cast<void>(FatCalories(totals) + ProteinCalories(totals) + CarbohydrateCalories(totals));

  // What was read saves, and the saved file reads back as the same day and saves to the same bytes.
  std::string saved;
  // DayDocumentBytes throws where SaveDayDocument returns a status, so the failing path checks
  // both, and also that no partial file is left.
  try {
    saved = DayDocumentBytes(*day);
  } catch (const ArchiveException &e) {
    // Copies of back-referenced entries can need more indices than one file holds.
    MW_PROPERTY(e.kind() == ErrorKind::kBadIndex);
    MW_PROPERTY(!Succeeded(SaveDayDocument("/memory/copy.ffa", *day, fs)));
    MW_PROPERTY(fs.files.count("/memory/copy.ffa") == 0);
    return;
  }
  // Saves the document while the expected bytes came from the separately loaded day, which ties
  // the two loaders together once more.
  MW_PROPERTY(Succeeded(SaveDayDocument("/memory/copy.ffa", *doc, fs)));
  MW_PROPERTY(fs.files["/memory/copy.ffa"] == saved);
  MW_PROPERTY(fs.files.size() == 2);  // no temporary file left behind
  Result<CDay> again = LoadDay("/memory/copy.ffa", fs);
  MW_PROPERTY(again.ok());
  if (again.ok()) {
    MW_PROPERTY(again->SameMeals(*day));
    MW_PROPERTY(DayDocumentBytes(*again) == saved);
  }
}

// ---------------------------------------------------------------- food attributes

void CheckFoodAttributes(std::string_view bytes) {
  const std::string path = "/memory/fad.dat";
  MemoryFileSystem fs;
  fs.files[path] = std::string(bytes);

  CFoodAttributeDatabase db;
  db.ResetAttributes();
  // Plants a non-zero word, so that a load which fails without clearing, or takes only part of the
  // file, shows up below.
  db.SetAttribute(7, kHiddenAttribute);  // whatever was there before is replaced
  const bool taken = db.LoadAttributes(path, fs);
  // The size tests come first so that the two header bytes exist when they are read. The header is
  // the word count, low byte first. Extra bytes after the words are accepted up to 64 KiB in
  // total.
  const bool wellFormed = bytes.size() >= kAttributeFileBytes && bytes.size() <= 64 * 1024 &&
                          static_cast<unsigned char>(bytes[0]) == (kAttributeWordCount & 0xFF) &&
                          static_cast<unsigned char>(bytes[1]) == (kAttributeWordCount >> 8);
  MW_PROPERTY(taken == wellFormed);
  MW_PROPERTY(db.size() == kAttributeWordCount);
  if (!taken) {
    // A refused file leaves every word at zero, including the one planted above; the old
    // attributes do not survive.
    for (FoodId id = 0; id < kAttributeWordCount; ++id) MW_PROPERTY(db.Word(id) == 0);
    return;
  }
  for (std::size_t id = 0; id < kAttributeWordCount; ++id) {
    const auto lo = static_cast<unsigned char>(bytes[2 + 2 * id]);
    const auto hi = static_cast<unsigned char>(bytes[3 + 2 * id]);
    // Words follow the two-byte header low byte first, so id 5 is at bytes 12 and 13. Testing
    // before the property lets the loop stop at the first mismatch instead of reporting each later
    // one too.
    if (db.Word(static_cast<FoodId>(id)) != (lo | hi << 8)) {
      MW_PROPERTY(db.Word(static_cast<FoodId>(id)) == (lo | hi << 8));
      break;
    }
  }
  // Saved again, the file is its first 9288 bytes: every word kept, bits 8 to 15 too.
  MW_PROPERTY(Succeeded(db.SaveAttributes(path, fs)));
  // Saving goes over the input itself, so anything after the words is dropped and the map still
  // holds one file.
  MW_PROPERTY(fs.files[path] == bytes.substr(0, kAttributeFileBytes));
  MW_PROPERTY(fs.files.size() == 1);
  for (int g = 1; g <= kPersonalGroupCount; ++g) {
    MW_PROPERTY(db.CountInGroup(g) >= 0 && db.CountInGroup(g) <= kBuiltInFoodCount);
  }
}

// ---------------------------------------------------------------- personal foods

namespace {

// What parsing promises for any text at all. The first value is the serving weight, used when an
// entry's amount is 0, so it may not be zero. A quote in the name is excluded because quotes
// delimit the name in a line.
void ExpectSaneFood(const PersonalFood &food) {
  MW_PROPERTY(food.values[0] > 0);
  for (std::int32_t v : food.values) MW_PROPERTY(v >= 0);
  MW_PROPERTY(food.pyramidCode >= 0 && food.pyramidCode <= 6);
  MW_PROPERTY(food.name.find('"') == std::string::npos);
}

// A model of what building a line does to a name or unit: each character that could end the name,
// the unit or the line becomes one space, so the length stays the same.
std::string Cleaned(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c == '"' || c == '[' || c == ']' || c == '\r' || c == '\n') c = ' ';
  return out;
}

// The reads of a file the way food ids number them, from the rule alone: a read takes up to 298
// characters and then a line end right after them; LF, CR LF and a CR that ends the file are line
// ends. Each read is a run of the file's bytes: its start and length.
struct Read {
  // The length leaves out the line end, so a blank line is a read of length 0 and still takes up a
  // food id.
  std::size_t start, length;
};
std::vector<Read> ModelReads(std::string_view file) {
  const std::size_t n = file.size();
  auto lineEndAt = [&](std::size_t i) {
    // A CR followed by anything but LF is ordinary text inside a line.
    return file[i] == '\n' || (file[i] == '\r' && (i + 1 == n || file[i + 1] == '\n'));
  };
  std::vector<Read> reads;
  std::size_t pos = 0;
  while (pos < n) {
    const std::size_t start = pos;
    while (pos < n && pos - start < kPersonalFoodReadMax && !lineEndAt(pos)) ++pos;
    reads.push_back(Read{start, pos - start});
    // Only a line end directly after the read is swallowed. A line of 298 characters and its LF
    // make one read, while 300 characters and LF make two, of 298 and 2. A read of length 0
    // happens only at a line end, so each pass moves forward.
    if (pos < n && lineEndAt(pos)) pos += file[pos] == '\r' && pos + 1 < n ? 2 : 1;
  }
  return reads;
}

// A line of the form the program writes, for the start of a padded file.
constexpr std::string_view kPaddingLine =
    "\"Pad [1 g]\", 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 6\r\n";

// Checks the reads from firstChecked on and the last few; `lookups` also looks each one up as a food.
void CheckPersonalFoodFileAs(const std::string &contents, std::string_view seed, std::size_t firstChecked,
                             std::size_t span, bool lookups) {
  const std::string path = (ScratchDir() / "userfood.txt").string();
  WriteWholeFile(path, contents);
  const std::vector<Read> model = ModelReads(contents);

  CPersonalFoodDatabase db;
  MW_PROPERTY(Succeeded(db.Open(path)));
  MW_PROPERTY(db.IsWritable());
  MW_PROPERTY(db.PersonalFoodCount() == model.size());
  // Everything below indexes the model by read number, so differing counts end the check here.
  if (db.PersonalFoodCount() != model.size()) return;

  const CFoodDatabase foods(&db);
  const std::size_t n = model.size();
  // A listing reads the file once and sees every read.
  std::size_t listed = 0;
  // Gathers all lines into one flag, so a mismatch is reported once. The test k < n has to come
  // before model[k].
  bool sameReads = true;
  db.ForEachPersonalFoodLine([&](std::uint32_t k, std::string_view text) {
    sameReads = sameReads && k == listed && k < n && text == contents.substr(model[k].start, model[k].length);
    ++listed;
    return true;
  });
  MW_PROPERTY(sameReads && listed == n);
  // Every lookup reads the file from its start, so only some reads are looked at.
  std::vector<std::size_t> checked;
  // The first loop takes a window of span reads, the second the last span reads not already in it.
  // With 100 reads, a start of 0 and a span of 32 this gives 0 to 31 and 68 to 99; with 40 reads
  // the second loop adds only 32 to 39.
  for (std::size_t k = firstChecked; k < n && k < firstChecked + span; ++k) checked.push_back(k);
  for (std::size_t k = n > span ? n - span : 0; k < n; ++k)
    if (k >= firstChecked + span) checked.push_back(k);
  for (std::size_t k : checked) {
    std::optional<std::string> line = db.PersonalFoodLine(static_cast<std::uint32_t>(k));
    MW_PROPERTY(line.has_value() && *line == contents.substr(model[k].start, model[k].length));
    if (!line) continue;
    const PersonalFood food = ParsePersonalFood(*line);
    ExpectSaneFood(food);
    // Reads whose id would pass 0xFFFF are still checked as lines, but cannot be looked up because
    // the cast would turn them into another food's id.
    if (!lookups || kFirstPersonalFoodId + k > 0xFFFF) continue;
    const auto id = static_cast<FoodId>(kFirstPersonalFoodId + k);
    MW_PROPERTY(foods.FoodName(id) == std::to_string(id) + ";" + food.name);
    for (std::uint16_t amount : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{65535}}) {
      const CNutrients v = foods.FoodEntryValues(id, amount);
      // An amount of 0 stands for one serving and takes its weight from the food; any other amount
      // is the weight itself.
      MW_PROPERTY(v[kWeight] == (amount != 0 ? amount : food.values[0]));
      MW_PROPERTY(foods.ServingCount(id, amount) >= 0.0);
      static_cast<void>(foods.PyramidServings(id, amount));
    }
  }
  MW_PROPERTY(!db.PersonalFoodLine(static_cast<std::uint32_t>(n)).has_value());

  // A new food after whatever the file ends with takes the next id and reads back as written.
  std::array<std::int32_t, kNutrientCount> values{};
  // Each value comes from a longer prefix of the seed and lies from 0 to 99999. substr stops at
  // the end, so a 3-byte seed simply gives the same value from index 3 on.
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<std::int32_t>(Hash(seed.substr(0, i)) % 100000);
  const std::string name(seed.substr(0, std::min<std::size_t>(seed.size(), 80)));
  const std::string unit(seed.substr(seed.size() / 2, 20));
  const std::string line = BuildPersonalFoodLine(name, unit, values, static_cast<int>(Hash(seed) % 7));
  const Status appended = db.AppendPersonalFood(line);
  std::string expected = contents;
  // A line longer than one read would come back as two foods, so it has to be refused with the
  // file and the count untouched.
  if (line.size() > kPersonalFoodReadMax) {
    MW_PROPERTY(appended.kind == ErrorKind::kBadFormat);
    MW_PROPERTY(db.PersonalFoodCount() == n);
  } else {
    MW_PROPERTY(Succeeded(appended));
    MW_PROPERTY(db.PersonalFoodCount() == n + 1);
    MW_PROPERTY(db.PersonalFoodLine(static_cast<std::uint32_t>(n)) == line);
    // The new line needs a line end before it. A final CR counts as one only while it is last, so
    // it is completed with LF; other unfinished text gets CR LF, and an empty file or one ending
    // in LF needs nothing.
    if (!expected.empty() && expected.back() == '\r')
      expected += "\n";
    else if (!expected.empty() && expected.back() != '\n')
      expected += "\r\n";
    expected += line + "\r\n";
    MW_PROPERTY(ModelReads(expected).size() == n + 1);
  }
  db.Close();
  // Compares the whole file, so an append that disturbed any earlier byte is caught as well.
  MW_PROPERTY(ReadWholeFile(path) == expected);
}

}  // namespace

void CheckPersonalFoodLine(std::string_view bytes) {
  const PersonalFood food = ParsePersonalFood(bytes);
  ExpectSaneFood(food);

  // Whatever it held, a food built into a line from a name, a unit and these values reads back whole.
  const std::string_view name = bytes.substr(0, std::min<std::size_t>(bytes.size() / 2, 80));
  const std::string_view unit = bytes.substr(name.size(), 20);
  const std::string line = BuildPersonalFoodLine(name, unit, food.values, food.pyramidCode);
  MW_PROPERTY(line.find_first_of("\r\n") == std::string::npos);
  const PersonalFood back = ParsePersonalFood(line);
  MW_PROPERTY(back.name == Cleaned(name) + " [" + Cleaned(unit) + "]");
  MW_PROPERTY(back.values == food.values);
  MW_PROPERTY(back.pyramidCode == food.pyramidCode);
}

void CheckPersonalFoodFile(std::string_view bytes) {
  CheckPersonalFoodFileAs(std::string(bytes), bytes, 0, 32, true);

  // The same content after enough foods that a read block ends somewhere inside it.
  constexpr std::size_t kBlock = 64 * 1024;
  // The number of input bytes that fall before the block's end, from none to all of them. With 10
  // bytes and a cut of 4, the padding is 65532 bytes long and the fifth input byte starts the next
  // block.
  const std::size_t cut = bytes.empty() ? 0 : Hash(bytes) % (bytes.size() + 1);
  std::string padded;
  padded.reserve(kBlock + bytes.size());
  while (padded.size() < kBlock - cut) padded += kPaddingLine;
  // Usually cuts the last padding line short, so the input then continues that line.
  padded.resize(kBlock - cut);
  const std::size_t firstChecked = ModelReads(padded).size();
  padded += bytes;
  // Starts one read early because the last padding read may have joined with the start of the
  // input. The span is short and food lookups are off, since each would read through all the
  // padding again.
  CheckPersonalFoodFileAs(padded, bytes, firstChecked > 0 ? firstChecked - 1 : 0, 6, false);
}

// ---------------------------------------------------------------- trackers

namespace {

template <class Tracker>
bool SameUsers(const Tracker &a, const Tracker &b) {
  // Sizes are compared first so that every index is valid in both trackers.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].words != b[i].words) return false;
  return true;
}

template <class Tracker>
void CheckTracker(std::string_view bytes, const char *fileName) {
  const std::string path = std::string("/memory/") + fileName;
  MemoryFileSystem fs;
  fs.files[path] = std::string(bytes);

  Tracker tracker;
  // A user already present shows whether loading replaces the contents; after a failed load the
  // tracker has to be empty, not as it was.
  tracker.AddUser("left from before");
  const Status loaded = LoadTracker(path, tracker, fs);
  Tracker fromBytes;
  const Status read = ReadTrackerBytes(bytes, fromBytes, path);
  MW_PROPERTY(loaded.kind == read.kind);
  // Compared on failure too, so both routes have to leave the same users behind.
  MW_PROPERTY(SameUsers(tracker, fromBytes));
  if (!Succeeded(loaded)) {
    MW_PROPERTY(loaded.IsArchiveError());
    MW_PROPERTY(loaded.Message() == kBadFormatText);
    MW_PROPERTY(tracker.empty());
    return;
  }
  std::size_t held = 0;
  for (std::size_t i = 0; i < tracker.size(); ++i) {
    // Counts one byte for each name character and two for each word, so a name of 4 with 14 words
    // holds 32. The total may not exceed the input, whatever counts the file claims.
    held += tracker[i].name.size() + 2 * tracker[i].words.size();
    if constexpr (std::is_same_v<Tracker, CDietTracker>)
      MW_PROPERTY(tracker[i].words.size() % kDietWordsPerDay == 0);
  }
  MW_PROPERTY(held <= bytes.size());
  MW_PROPERTY(tracker.size() <= bytes.size() / 2);

  Result<std::string> saved = TrackerFileBytes(tracker);
  if (!saved) {
    // Copies of back-referenced users can need more indices than one file holds.
    MW_PROPERTY(saved.error().kind == ErrorKind::kGeneric);
    MW_PROPERTY(!Succeeded(SaveTracker("/memory/copy.dat", tracker, fs)));
    MW_PROPERTY(fs.files.count("/memory/copy.dat") == 0);
    return;
  }
  MW_PROPERTY(Succeeded(SaveTracker("/memory/copy.dat", tracker, fs)));
  // The same tracker has to give the same bytes through the file and in memory, and the reloaded
  // copy has to give them yet again.
  MW_PROPERTY(fs.files["/memory/copy.dat"] == *saved);
  MW_PROPERTY(fs.files.size() == 2);
  Tracker again;
  MW_PROPERTY(Succeeded(LoadTracker("/memory/copy.dat", again, fs)));
  MW_PROPERTY(SameUsers(again, tracker));
  Result<std::string> savedAgain = TrackerFileBytes(again);
  MW_PROPERTY(savedAgain.ok() && *savedAgain == *saved);
}

}  // namespace

void CheckWeightTracker(std::string_view bytes) {
  CheckTracker<CWeightTracker>(bytes, kWeightTrackerFileName);
}

void CheckDietTracker(std::string_view bytes) {
  CheckTracker<CDietTracker>(bytes, kDietTrackerFileName);
}

// ---------------------------------------------------------------- the settings file

namespace {

// Changes ASCII letters only, independent of the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Section and key names that the text seems to hold, found without the reader's rules.
void NamesIn(std::string_view text, std::vector<std::string> &sections, std::vector<std::string> &keys) {
  std::size_t start = 0;
  // Stops once both lists have 12 names, because every section is later paired with every key.
  // With the written pair added, that is at most 13 by 13, or 169 lookups.
  while (start < text.size() && (sections.size() < 12 || keys.size() < 12)) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(line);
    if (line.starts_with('[')) {
      // A line with an opening bracket and no closing one gives no name, and is not tried as a key
      // either.
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos && sections.size() < 12)
        sections.emplace_back(Trimmed(line.substr(1, close - 1)));
    } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos && keys.size() < 12) {
      keys.emplace_back(Trimmed(line.substr(0, eq)));
    }
  }
}

void ExpectWithinRule(const SettingKey &row, int value) {
  switch (row.rule) {
    case ReadRule::kNone:
      MW_PROPERTY(value >= -32768 && value <= 32767);
      break;
    case ReadRule::kClamp:
      MW_PROPERTY(value >= row.lo && value <= row.hi);
      break;
    case ReadRule::kReplaceOutside:
      // The replacement may itself lie outside the range, so it is allowed separately.
      MW_PROPERTY((value >= row.lo && value <= row.hi) || value == row.replacement);
      break;
    case ReadRule::kUnsigned16:
      MW_PROPERTY(value >= 0 && value <= 65535);
      break;
  }
}

}  // namespace

void CheckSettingsFile(std::string_view bytes) {
  const std::string path = (ScratchDir() / "ATH.INI").string();
  WriteWholeFile(path, bytes);
  CSettingsStore store(path);

  ScreenMetrics screen;
  screen.height = 600;
  const std::string screenKey = ScreenModeKey(screen);
  for (const SettingKey &row : AllSettingKeys()) {
    // A key that is not numbered goes through the loop once, with n at 0.
    const int first = row.form == KeyForm::kNumbered ? row.first : 0;
    const int last = row.form == KeyForm::kNumbered ? row.last : 0;
    for (int n = first; n <= last; ++n) {
      if (row.type == SettingType::kInt)
        ExpectWithinRule(row, ReadSetting(store, row, n, screenKey));
      else
        MW_PROPERTY(ReadSettingText(store, row, n, screenKey).size() <= CProfileFile::kMaxValueLength);
    }
  }
  // The readers built on the table.
  CNutrientSelection selection;
  selection.LoadDisplayedNutrients(store, screen);
  MW_PROPERTY(selection.DisplayedNutrientCount() >= CNutrientSelection::kAlwaysDisplayed);
  MW_PROPERTY(selection.DisplayedNutrientCount() <= kNutrientCount);
  const int printed = selection.PrintedNutrientCount(store);
  MW_PROPERTY(printed >= 0 && printed <= kNutrientCount);
  CAnalysisReference reference;
  reference.LoadBounds(store);
  reference.LoadGoal(store);
  // Filled from hashes of ever shorter suffixes of the input. The shift by one clears the sign
  // bit, so no value is negative, and the start is held to the input's length because substr
  // throws past it.
  CNutrients day;
  for (int i = 0; i < kNutrientCount; ++i)
    day[i] = static_cast<std::int32_t>(Hash(bytes.substr(std::min<std::size_t>(i, bytes.size()))) >> 1);
  for (int i = 1; i < kNutrientCount; ++i) {
    static_cast<void>(reference.GoalPercent(day, i));
    static_cast<void>(reference.IntakeClass(day, i));
  }
  static_cast<void>(ReadViewColor(store));

  // One write: to a key the file names, or to a new one, with a value taken from the input.
  std::vector<std::string> sections, keys;
  NamesIn(bytes, sections, keys);
  // One hash makes both choices, with the key taken from h / 8 so that it does not simply follow
  // the section. For h = 12 with 3 sections and 4 keys, these are section 0 and key 1.
  const std::uint32_t h = Hash(bytes);
  const std::string section = sections.empty() || h % 5 == 0 ? "Options" : sections[h % sections.size()];
  const std::string key = keys.empty() || h % 7 == 0 ? "Use PDA" : keys[(h / 8) % keys.size()];
  // Up to 300 bytes, more than a stored value may hold, so the cut is exercised too.
  const std::string value(bytes.substr(bytes.size() / 3, 300));
  // Added before the snapshot, so that the chosen names are also paired with all the others.
  sections.push_back(section);
  keys.push_back(key);

  // Returned for an absent key, which tells it apart from a key with an empty value.
  constexpr std::string_view kMissing = "\x01missing";
  std::map<std::pair<std::string, std::string>, std::string> before;
  const CProfileFile &file = store.file();
  for (const std::string &s : sections)
    for (const std::string &k : keys) before[{s, k}] = file.GetString(s, k, kMissing);

  // A second store does the writing. Its own view is later compared with a third store that reads
  // the file afresh, so a value kept only in memory would show.
  CSettingsStore writer(path);
  const Status written = WriteSettingString(writer, section, key, value);
  const std::string after = ReadWholeFile(path);
  if (!Succeeded(written)) {
    // A refused write leaves the file byte for byte as it was.
    MW_PROPERTY(after == bytes);
    return;
  }
  // Trimmed before it is cut, so blanks at the front do not use up the allowed length.
  const std::string expected = std::string(Trimmed(value)).substr(0, CProfileFile::kMaxValueLength);
  CSettingsStore reread(path);
  const std::string stored = reread.file().GetString(section, key, kMissing);
  MW_PROPERTY(writer.file().GetString(section, key, kMissing) == stored);
  // The value reads back, cut at 259 bytes (less where that would split a character).
  MW_PROPERTY(stored.size() <= CProfileFile::kMaxValueLength && expected.starts_with(stored) &&
              expected.size() - stored.size() < 4);
  for (const auto &[name, old] : before) {
    // Names that differ from the written pair only in case mean the same setting, so their value
    // may change; every other pair has to keep its old one.
    if (Lower(name.first) == Lower(section) && Lower(name.second) == Lower(key)) continue;
    MW_PROPERTY(reread.file().GetString(name.first, name.second, kMissing) == old);
  }
}

// ---------------------------------------------------------------- the view's amount field

namespace {

// A program state over files of its own, with the profile stored so that no first-use prompt runs.
struct ViewFixture {
  ViewFixture() { test::OpenProgramState(state, (ScratchDir() / "view.ini").string()); }

  ViewServices Services() {
    ViewServices s;
    s.ui = &ui;
    s.metrics = [] {
      ViewMetrics m;
      m.clientWidth = 800;
      m.clientHeight = 600;
      return m;
    };
    // Captures this, so the fixture has to outlive the views made from it. All of them draw into
    // the same recording context.
    s.viewDC = [this] { return dc; };
    s.drawn = [](const Rect &) {};
    s.invalidate = [] {};
    s.sendToFrame = [](unsigned) {};
    return s;
  }

  CProgramState state;
  ScriptedUi ui;
  std::shared_ptr<RecordingDC> dc = std::make_shared<RecordingDC>();
};

}  // namespace

void CheckAmountField(std::string_view bytes) {
  // Kept for the life of the process, so each input clears the recorded messages at the start and
  // the recorded drawing at the end.
  static ViewFixture *fixture = new ViewFixture;  // one program state for every input
  fixture->ui.Clear();
  CAthDoc doc;
  doc.OnNewDocument();
  doc.Meal(kBreakfast).Add(CFood(0, 244));
  doc.Meal(kBreakfast).Add(CFood(8, 30));
  CAthView view(fixture->state, fixture->Services());
  view.OnInitialUpdate(doc);
  const int entry = static_cast<int>(Hash(bytes) % 2);
  MW_PROPERTY(view.SelectItem(CAthView::kMealList, entry));

  view.TypeText(CAthView::kAmountField, bytes);
  // Read back from the control, which may hold something other than what was typed, and before the
  // click, which rewrites the field.
  const std::string typed = view.GetText(CAthView::kAmountField);
  MW_PROPERTY(view.Click(CAthView::kAmountButton));

  // The framework read the field with atoi, four characters at most.
  const int read = std::atoi(typed.substr(0, CAthView::kAmountChars).c_str());
  // Narrowing wraps, so "-5" becomes 65531 before it meets the limit, while "12ab" reads as 12.
  // Zero, text without a number and values over the limit all end as the default amount.
  const auto asWord = static_cast<std::uint16_t>(read);
  const std::uint16_t grams =
      asWord == 0 || asWord > CAthView::kMaxAmount ? CAthView::kDefaultAmount : asWord;
  const CFood &food = doc.Meal(kBreakfast)[static_cast<std::size_t>(entry)];
  MW_PROPERTY(food.amount == grams);
  // The entry that was not selected keeps its starting amount: 30 when entry 0 was changed, 244
  // when entry 1 was.
  MW_PROPERTY(doc.Meal(kBreakfast)[static_cast<std::size_t>(1 - entry)].amount == (entry == 0 ? 30 : 244));
  MW_PROPERTY(view.GetText(CAthView::kAmountField) == std::to_string(grams) + "g");
  MW_PROPERTY(doc.IsModified());
  MW_PROPERTY(view.Analysis().DayTotal() == DayTotals(doc, fixture->state.foods));
  MW_PROPERTY(view.Analysis().MealTotal(kBreakfast) ==
              MealTotals(doc.Meal(kBreakfast), fixture->state.foods));
  fixture->dc->Clear();
}

// ---------------------------------------------------------------- the view's search text

void CheckSearchText(std::string_view bytes) {
  // Hides a few foods, the first id among them, so that a search which ignores the attribute lists
  // too many.
  static ViewFixture *fixture = [] {
    auto *f = new ViewFixture;
    for (FoodId id : {FoodId{0}, FoodId{3}, FoodId{100}, FoodId{642}})
      f->state.attributes.SetAttribute(id, kHiddenAttribute);
    return f;
  }();
  fixture->ui.Clear();
  // The first line is the global search and the rest the local one: "milk" LF "skim" searches for
  // milk and then narrows by skim. Without a line end the local text is empty.
  const std::size_t lineEnd = bytes.find('\n');
  const std::string_view global = bytes.substr(0, lineEnd);
  const std::string_view local =
      lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1);

  CAthDoc doc;
  doc.OnNewDocument();
  CAthView view(fixture->state, fixture->Services());
  view.OnInitialUpdate(doc);
  view.FoodList().EnterSearchMode();
  MW_PROPERTY(view.FoodList().InSearchMode());

  const std::vector<std::string> before = view.Control(CAthView::kFoodList).Items();
  view.TypeText(CAthView::kSearchField, global);
  // Prepared from the field's own text, so the model searches for what the view sees. No result
  // means the text gives no search, and the list then has to stay as it was.
  const std::optional<FoodSearch> search = PrepareFoodSearch(view.GetText(CAthView::kSearchField));
  view.FoodList().GlobalSearch();
  std::vector<std::string> expected;
  if (search) {
    std::string compared;
    // Goes through the foods in id order, so the list has to match in order as well as in content.
    for (FoodId id = 0; id < kBuiltInFoodCount; ++id) {
      if (fixture->state.attributes.TestAttribute(id, kHiddenAttribute)) continue;
      const std::string name = fixture->state.foods.FoodName(id);
      SearchComparedText(name, false, compared);
      if (search->Matches(compared)) expected.push_back(name);
    }
  } else {
    expected = before;
  }
  const std::vector<std::string> found = view.Control(CAthView::kFoodList).Items();
  MW_PROPERTY(found == expected);
  // After a real search, a message appears exactly when nothing was found.
  MW_PROPERTY(!search || found.empty() == !fixture->ui.messages.empty());

  view.TypeText(CAthView::kSearchField, local);
  const std::optional<FoodSearch> narrower = PrepareFoodSearch(view.GetText(CAthView::kSearchField));
  view.FoodList().LocalSearch();
  std::vector<std::string> kept;
  if (narrower) {
    std::string compared;
    // Looks only at the items the global search left, in their order; the local search can drop
    // items but not bring any back.
    for (const std::string &item : found) {
      SearchComparedText(item, true, compared);
      if (narrower->Matches(compared)) kept.push_back(item);
    }
  } else {
    kept = found;
  }
  MW_PROPERTY(view.Control(CAthView::kFoodList).Items() == kept);
  fixture->dc->Clear();
}

}  // namespace mw::reliability
