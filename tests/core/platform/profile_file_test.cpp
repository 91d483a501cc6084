/*
 * Runs CProfileFile against real INI files in a temporary directory. The tests put exact bytes on
 * disk, read or set keys through one object, and compare both the values returned and the bytes
 * left behind, so the file's layout is checked as strictly as its contents. Where a test needs a
 * failing call or a count of rewrites, a FaultyFileSystem is passed in and switched between
 * failing and healed. The last test checks the default path on its own, with a map in place of the
 * environment.
 */
#include "platform/profile_file.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

namespace mw {
namespace {

namespace fs = std::filesystem;

using test::FaultyFileSystem;
using test::Slurp;
using test::Spit;
using Op = FaultyFileSystem::Op;
using test::TempDir;

class ProfileFileTest : public ::testing::Test {
 protected:
  // Returns the path so that it can be nested in a constructor call: the file is then on disk
  // before the CProfileFile exists.
  std::string Ini(const std::string &text) {
    Spit(path_, text);
    return path_;
  }
  TempDir dir_;
  // Must stay declared after dir_, since members are initialised in declaration order and this one
  // calls dir_.File().
  std::string path_ = dir_.File("ATH.INI");
};

TEST_F(ProfileFileTest, MissingFileGivesDefaultsAndFirstWriteCreatesFileAndDirectory) {
  // Two directory levels that nothing has created yet, so the first write has to make both.
  const std::string nested = dir_.File("config/mealwright/ATH.INI");
  CProfileFile ini(nested);
  EXPECT_EQ(ini.GetInt("Options", "Fat Warning Percent", 30), 30);
  EXPECT_EQ(ini.GetString("Options", "Print nutrients", "dflt"), "dflt");
  EXPECT_FALSE(ini.Contains("Options", "Use PDA"));
  // A missing file is an ordinary state and not a read failure, which is why the later Set is
  // allowed to create it.
  EXPECT_TRUE(Succeeded(ini.ReadStatus()));

  ASSERT_TRUE(Succeeded(ini.Set("Options", "Use PDA", "1")));
  EXPECT_EQ(Slurp(nested), "[Options]\nUse PDA=1\n");
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 0), 1);
}

// The accepted range is -32768 to 65535, and the upper half wraps to negative: 49344 - 65536 =
// -16192, and 65535 becomes -1. A key that is present but has no leading number reads as 0, not as
// the default. The limit is on the value and not on the digit count, so a long run of zeros before
// 42 still gives 42.
TEST_F(ProfileFileTest, IntegerReadsTakeTheLeadingNumberAs16Bits) {
  struct Case {
    const char *value;
    int expected;
  } cases[] = {
      {"40", 40},
      {"  -12abc", -12},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"12 34", 12},
      {"65535", -1},
      {"49344", -16192},
      {"-32768", -32768},
      // Outside 16 bits, signed or not: no wrapped value, but the default.
      {"-32769", 77},
      {"65536", 77},
      {"123456789", 77},
      {"99999999999999999999", 77},
      {"-2147483649", 77},
      {"000000000000000000000042", 42},
      {"- 5", 0},
      {"0x10", 0},
  };
  // Key names carry the case index, so k6 holds "65535". The default of 77 matches no number in
  // the table, so a 77 in the results can come from the default alone.
  std::string text = "[S]\n";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    text += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
  CProfileFile ini(Ini(text));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ini.GetInt("S", "k" + std::to_string(i), 77), cases[i].expected)
        << '"' << cases[i].value << '"';
  // Only a missing key gives the default, itself taken as 16 bits.
  EXPECT_EQ(ini.GetInt("S", "missing", 77), 77);
  EXPECT_EQ(ini.GetInt("S", "missing", 49344), -16192);
  // k0 exists in [S], but a lookup must not fall through to another section.
  EXPECT_EQ(ini.GetInt("Nowhere", "k0", -1), -1);
}

TEST_F(ProfileFileTest, NamesMatchWithoutRegardToCase) {
  CProfileFile ini(Ini("[foodgroups]\n1=Fruit\n[OPTIONS]\nfat warning percent=45\n"));
  EXPECT_EQ(ini.GetString("FoodGroups", "1", ""), "Fruit");
  EXPECT_EQ(ini.GetInt("Options", "Fat Warning Percent", 30), 45);

  // A write in another case changes the line that is there instead of adding one.
  ASSERT_TRUE(Succeeded(ini.Set("FoodGroups", "1", "Nuts")));
  // The spelling already in the file wins: the header stays [foodgroups] although the write said
  // FoodGroups.
  EXPECT_EQ(Slurp(path_), "[foodgroups]\n1=Nuts\n[OPTIONS]\nfat warning percent=45\n");
}

TEST_F(ProfileFileTest, MalformedLinesAreSkipped) {
  CProfileFile ini(
      Ini("orphan=1\n"
          "just junk\n"
          "[Options]\n"
          "  Use PDA  =  1  \n"
          "no equals sign\n"
          "=no key\n"
          ";Age=3\n"
          "Age=4\n"
          "Age=5\n"
          "[Broken\n"
          "Lost=1\n"
          "[Options]\n"
          "Second=2\n"
          "[ Spaced ]\n"
          "x=y=z\n"));
  // The readable keys among the junk. An unusable line is passed over without ending its section:
  // Age is still found after three such lines in [Options].
  const std::map<std::pair<std::string, std::string>, std::string> present = {
      {{"Options", "Use PDA"}, "1"},  // blanks around names and values do not count
      {{"Options", "Age"}, "4"},      // the first of two equal keys
      {{"Spaced", "x"}, "y=z"},       // the value runs from the first "="
  };
  for (const auto &[where, value] : present)
    EXPECT_EQ(ini.GetString(where.first, where.second, "-"), value) << where.second;
  // Lines before any section, comments, keys under a broken header or in a repeated section.
  for (const char *key : {"orphan", ";Age", "Lost", "Second", "just junk", "no equals sign", ""})
    EXPECT_FALSE(ini.Contains("Options", key)) << key;
  // A header without its closing bracket opens no section under its own name, yet it does end the
  // one before it, so Lost can be reached through neither.
  EXPECT_FALSE(ini.Contains("Broken", "Lost"));
}

TEST_F(ProfileFileTest, CrLfLinesReadAndStayCrLf) {
  // The file starts with a UTF-8 byte order mark. If it were taken as part of the first line,
  // [Options] would not be recognised as a header.
  CProfileFile ini(Ini("\xEF\xBB\xBF[Options]\r\nUse PDA=1\r\n\r\n[Color]\r\nView HW=192\r\n"));
  EXPECT_EQ(ini.GetString("Options", "Use PDA", ""), "1");
  EXPECT_EQ(ini.GetInt("Color", "View HW", 0), 192);

  ASSERT_TRUE(Succeeded(ini.Set("Options", "Print nutrients", "10")));
  ASSERT_TRUE(Succeeded(ini.Set("Color", "View HW", "0")));
  ASSERT_TRUE(Succeeded(ini.Set("THR", "Age", "40")));
  // The new key goes above the blank line that closes [Options], so the sections stay visibly
  // apart. Added lines, including the blank one before [THR], take the CRLF ending the file
  // already uses, and the byte order mark survives.
  EXPECT_EQ(Slurp(path_),
            "\xEF\xBB\xBF[Options]\r\nUse PDA=1\r\nPrint nutrients=10\r\n\r\n[Color]\r\nView HW=0\r\n"
            "\r\n[THR]\r\nAge=40\r\n");
}

TEST_F(ProfileFileTest, StringReadsReturnAtMost259Bytes) {
  const std::string longValue(300, 'x');
  // 258 ASCII bytes and a two-byte character across the limit: the half character is dropped.
  const std::string straddling = std::string(258, 'a') + "\xC3\xA9" + "tail";
  CProfileFile ini(Ini("[S]\nlong=" + longValue + "\nutf8=" + straddling + "\n"));
  EXPECT_EQ(ini.GetString("S", "long", ""), std::string(259, 'x'));
  // The two-byte character fills bytes 259 and 260. A plain cut at 259 would keep its first byte
  // alone, which is invalid UTF-8, so the result ends at 258.
  EXPECT_EQ(ini.GetString("S", "utf8", ""), std::string(258, 'a'));
  // The limit holds for the caller's default as well as for stored values.
  EXPECT_EQ(ini.GetString("S", "missing", longValue), std::string(259, 'x'));
}

TEST_F(ProfileFileTest, WritesKeepEverythingElseOfTheFile) {
  const std::string before =
      "; settings of a careful user\n"
      "[Options]\n"
      "Use PDA=0\n"
      "Fat Warning Percent=30\n"
      "\n"
      "[Unknown Section]\n"
      "Odd line without equals\n"
      "Thing = kept as is \n"
      "\n"
      "[Color]\n"
      "View LW=-16192";  // no line break at the end
  CProfileFile ini(Ini(before));

  ASSERT_TRUE(Succeeded(ini.Set("Options", "Fat Warning Percent", "45")));  // replaced in place
  ASSERT_TRUE(Succeeded(ini.Set("Options", "Scout calories", "1200")));     // after the section's last key
  ASSERT_TRUE(Succeeded(ini.Set("Color", "View LW", "-1")));                // last line, still unterminated
  EXPECT_EQ(Slurp(path_),
            "; settings of a careful user\n"
            "[Options]\n"
            "Use PDA=0\n"
            "Fat Warning Percent=45\n"
            "Scout calories=1200\n"
            "\n"
            "[Unknown Section]\n"
            "Odd line without equals\n"
            "Thing = kept as is \n"
            "\n"
            "[Color]\n"
            "View LW=-1");

  // The last line has no line break at this point, so one must be added first, or the new section
  // would run on from the value.
  ASSERT_TRUE(Succeeded(ini.Set("BMI", "Height", "66")));  // a new section goes at the end
  EXPECT_TRUE(Slurp(path_).ends_with("[Color]\nView LW=-1\n\n[BMI]\nHeight=66\n")) << Slurp(path_);
  // Reading trims the blanks around the value, while the line on disk keeps them.
  EXPECT_EQ(ini.GetString("Unknown Section", "Thing", ""), "kept as is");
}

TEST_F(ProfileFileTest, WritesThatWouldBreakTheFileAreRefused) {
  CProfileFile ini(Ini("[Options]\nUse PDA=1\n"));
  // Names that would not read back as written: "]" ends the header early, "=" moves the split
  // between key and value, a leading ";" makes a comment and a leading "[" a header. A line break
  // would cut the line in two, and an empty section or key has nothing to be found by.
  const std::pair<const char *, const char *> badNames[] = {
      {"Opt]ions", "k"}, {"Options", "a=b"}, {"Options", ";k"},  {"Options", "[k"},
      {"", "k"},         {"Options", ""},    {"Opt\nions", "k"},
  };
  for (const auto &[section, key] : badNames)
    EXPECT_EQ(ini.Set(section, key, "1").kind, ErrorKind::kBadFormat) << section << "/" << key;
  // Written as given, this value would add a second [Options] section to the file, so line breaks
  // are refused in values too.
  EXPECT_EQ(ini.Set("FoodGroups", "1", "Fruit\n[Options]\nUse PDA=0").kind, ErrorKind::kBadFormat);
  EXPECT_EQ(Slurp(path_), "[Options]\nUse PDA=1\n");
}

TEST_F(ProfileFileTest, AnOversizedFileReadsAsEmptyAndIsNeverOverwritten) {
  // The padding consists of valid comment lines, so size is the one thing wrong with the file.
  std::string big = "[Options]\nUse PDA=1\n";
  while (big.size() <= CProfileFile::kMaxFileBytes) big += "; padding padding padding padding padding\n";
  CProfileFile ini(Ini(big));
  // Use PDA=1 stands at the very top, but the default comes back: an oversized file is not read in
  // part.
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 0), 0);
  EXPECT_EQ(ini.ReadStatus().kind, ErrorKind::kBadFormat);

  Status s = ini.Set("Options", "Use PDA", "0");
  EXPECT_FALSE(Succeeded(s));
  // The status names the write the caller asked for, although the cause lies in the existing file.
  EXPECT_EQ(s.op, FileOp::kWrite);
  EXPECT_EQ(Slurp(path_), big);
}

TEST_F(ProfileFileTest, AWriteThatWouldGrowTheFilePastTheLimitIsRefused) {
  CProfileFile ini(Ini("[S]\nk=1\n"));
  // The value alone is as long as the limit, so with its header and key the file must exceed it.
  const std::string huge(CProfileFile::kMaxFileBytes, 'v');
  EXPECT_EQ(ini.Set("S", "big", huge).kind, ErrorKind::kBadFormat);
  EXPECT_EQ(Slurp(path_), "[S]\nk=1\n");
}

TEST_F(ProfileFileTest, AFailedWriteLeavesTheFileAndTheReadValuesAsTheyWere) {
  const std::string before = "[Options]\r\nUse PDA=1\r\n; note\r\n";
  FaultyFileSystem failing;
  CProfileFile ini(Ini(before), failing);
  ASSERT_EQ(ini.GetInt("Options", "Use PDA", 0), 1);

  // Failing the rename stops the save at the point where the new contents would replace the old
  // file.
  failing.Fail(Op::kRename, ENOSPC);
  Status s = ini.Set("Options", "Use PDA", "0");
  EXPECT_EQ(s.kind, ErrorKind::kDiskFull);
  EXPECT_EQ(s.path, path_);
  EXPECT_EQ(Slurp(path_), before);
  // The new value must not show in reads before it has reached the disk.
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 0), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path_).parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";

  failing.Heal();
  EXPECT_TRUE(Succeeded(ini.Set("Options", "Use PDA", "0")));
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 1), 0);
}

TEST_F(ProfileFileTest, AFileThatCannotBeReadIsNotReplaced) {
  const std::string before = "[Options]\nUse PDA=1\n";
  FaultyFileSystem failing;
  failing.Fail(Op::kRead, EIO);
  CProfileFile ini(Ini(before), failing);
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 0), 0);
  EXPECT_EQ(ini.ReadStatus().kind, ErrorKind::kFileError);
  // Writing after a failed read would produce a file with just the new key and lose Use PDA, so
  // Set refuses.
  EXPECT_FALSE(Succeeded(ini.Set("Options", "Print nutrients", "1")));
  EXPECT_EQ(Slurp(path_), before);

  // Once the file reads again, so do its values.
  failing.Heal();
  // The failed read is not remembered: the same object tries again and finds the value.
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 0), 1);
}

TEST_F(ProfileFileTest, SeveralKeysAreSetWithOneWriteAndKeysThatHoldTheirValueWithNone) {
  FaultyFileSystem counting;
  CProfileFile ini(Ini("[Recent File List]\nFile1=/d/a.ffa\nFile2=/d/b.ffa\n"), counting);
  // The entries shift down as in a recent files list. File4 is new and empty, and is still written
  // as "File4=", so an absent key and an empty one are different things.
  const CProfileFile::Assignment list[] = {{"Recent File List", "File1", "/d/c.ffa"},
                                           {"Recent File List", "File2", "/d/a.ffa"},
                                           {"Recent File List", "File3", "/d/b.ffa"},
                                           {"Recent File List", "File4", ""}};
  ASSERT_TRUE(Succeeded(ini.Set(list)));
  // Renames count the rewrites, as a save ends by renaming the new file over the old one.
  EXPECT_EQ(counting.renames, 1);
  EXPECT_EQ(Slurp(path_), "[Recent File List]\nFile1=/d/c.ffa\nFile2=/d/a.ffa\nFile3=/d/b.ffa\nFile4=\n");

  // The same list again, or one key with its own value: the file is not rewritten.
  ASSERT_TRUE(Succeeded(ini.Set(list)));
  // Names compare without case and the value without its leading blank, so this counts as no
  // change.
  ASSERT_TRUE(Succeeded(ini.Set("recent file list", "file2", " /d/a.ffa")));
  EXPECT_EQ(counting.renames, 1);

  // All or none: a failed write leaves the file and the values read as they were.
  const std::string before = Slurp(path_);
  counting.Fail(Op::kRename, ENOSPC);
  const CProfileFile::Assignment other[] = {{"Recent File List", "File1", "/d/x.ffa"}, {"New", "key", "v"}};
  EXPECT_FALSE(Succeeded(ini.Set(other)));
  EXPECT_EQ(Slurp(path_), before);
  EXPECT_EQ(ini.GetString("Recent File List", "File1", ""), "/d/c.ffa");
  EXPECT_FALSE(ini.Contains("New", "key"));

  // A refused key refuses the whole list before anything is written.
  counting.Heal();
  // The valid assignment comes first, so writing keys one at a time would leave [New] behind.
  const CProfileFile::Assignment broken[] = {{"New", "key", "v"}, {"New", "bad=key", "v"}};
  EXPECT_EQ(ini.Set(broken).kind, ErrorKind::kBadFormat);
  EXPECT_EQ(Slurp(path_), before);
}

TEST_F(ProfileFileTest, ChangesByAnotherProgramAreSeen) {
  CProfileFile ini(Ini("[Options]\nUse PDA=1\n"));
  ASSERT_EQ(ini.GetInt("Options", "Use PDA", 0), 1);

  Spit(path_, "[Options]\nUse PDA=0\nScout calories=1500\n");  // rewritten in place, another size
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 1), 0);
  EXPECT_EQ(ini.GetInt("Options", "Scout calories", 0), 1500);

  // Replaced by a file of the same size, the way a safe writer does it.
  const std::string other = dir_.File("other.ini");
  Spit(other, "[Options]\nUse PDA=1\nScout calories=2500\n");
  // The size is the same as before, so a check on size alone would miss this change.
  fs::rename(other, path_);
  EXPECT_EQ(ini.GetInt("Options", "Scout calories", 0), 2500);

  // A write merges into what is on disk now, not into what was read before.
  Spit(path_, "[Options]\nUse PDA=1\n[New]\nkey=v\n");
  ASSERT_TRUE(Succeeded(ini.Set("Options", "Use PDA", "0")));
  EXPECT_EQ(Slurp(path_), "[Options]\nUse PDA=0\n[New]\nkey=v\n");

  fs::remove(path_);
  // Values from the deleted file are dropped as well, and the default applies again.
  EXPECT_EQ(ini.GetInt("Options", "Use PDA", 7), 7);
}

// MEALWRIGHT_HOME comes first and holds the file directly; the other two get a mealwright folder.
// An empty variable counts as unset, a relative XDG_CONFIG_HOME is ignored in favour of HOME, and
// with nothing set the bare file name remains.
TEST(DefaultSettingsPath, FollowsTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  } cases[] = {
      {{{"MEALWRIGHT_HOME", "/srv/mw"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/home/u"}}, "/srv/mw/ATH.INI"},
      {{{"MEALWRIGHT_HOME", ""}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/home/u"}}, "/x/mealwright/ATH.INI"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.config/mealwright/ATH.INI"},
      {{{"HOME", "/home/u"}}, "/home/u/.config/mealwright/ATH.INI"},
      {{}, "ATH.INI"},
  };
  for (const Case &c : cases) {
    // Answers as getenv does, with nullptr for an unset name and "" for an empty one, so the two
    // cases stay distinct. The pointers stay valid because c.env outlives the call.
    auto lookup = [&](const char *name) -> const char * {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultSettingsPath(lookup), c.expected);
  }
}

}  // namespace
}  // namespace mw
