// The batch modes as a script meets them: `ath` run as a process, its exit status, what it writes to
// standard output and error, and the JSON and CSV it gives for several day files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "data/diet_document.h"
#include "gui_support.h"

namespace mw {
namespace {

class BatchModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(test::AthPath())) GTEST_SKIP() << "build the ath target first";
    ASSERT_TRUE(dir_.isValid());
    CDay milk, empty;
    milk.Meal(kBreakfast).Add(CFood(0, 244));
    ASSERT_TRUE(Succeeded(SaveDayDocument(Path("milk.ffa"), milk)));
    ASSERT_TRUE(Succeeded(SaveDayDocument(Path("empty.ffa"), empty)));
    QFile junk(QString::fromStdString(Path("junk.ffa")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a day at all");
  }

  std::string Path(const char *name) const { return dir_.filePath(name).toStdString(); }
  using Run = test::AthRun;
  // Runs ath in the test's directory, where the settings and the day files are.
  Run Ath(const QStringList &args, const QProcessEnvironment &extra = {}) {
    return test::RunAth(dir_.path(), args, [&](QProcessEnvironment &e) {
      for (const QString &name : extra.keys()) e.insert(name, extra.value(name));
    });
  }

  QTemporaryDir dir_;
};

// Every mode's refusals and failures: 2 for a wrong command line, 1 for a file that could not be
// read or written, each message starting "ath: " and naming what was wrong.
TEST_F(BatchModesTest, ErrorsAndExitStatuses) {
  struct Case {
    QStringList args;
    int exit;
    const char *err;  // the first line of standard error; empty: nothing at all
  } cases[] = {
      {{"--version"}, 0, ""},
      {{"--version", "--bogus"}, 2, "ath: unknown option --bogus"},
      {{"--bogus", "--help"}, 2, "ath: unknown option --bogus"},
      {{"--analyze"}, 2, "ath: --analyze needs at least one day file"},
      {{"--analyze", "milk.ffa", "--csv"}, 2, "ath: --csv cannot be given with --analyze"},
      {{"--generate", "abc", "--out", "g.ffa"},
       2,
       "ath: the calorie level must be a number from 800 to 3000"},
      {{"--summary", "milk.ffa", "--json", "--csv"}, 2, "ath: --json and --csv cannot be combined"},
      {{"--analyze", "missing.ffa"}, 1, "ath: missing.ffa: cannot read: no such file or directory"},
      {{"--analyze", "junk.ffa", "--json"}, 1, "ath: junk.ffa: cannot read: not a day file"},
      {{"--summary", "milk.ffa", "missing.ffa"}, 1, "ath: missing.ffa: cannot read"},
      {{"--generate", "--out", "no/such/dir/g.ffa"}, 1, "ath: no/such/dir/g.ffa: cannot write: no such file"},
      {{"--export-csv", "milk.ffa", "--out", "no/such/dir/o.csv"}, 1, "ath: no/such/dir/o.csv: cannot write"},
      {{"--export-csv", "milk.ffa", "--out", "./milk.ffa"}, 2, "ath: ./milk.ffa: is one of the day files"},
      {{"--dir", "no/such/dir", "--analyze", "milk.ffa"},
       1,
       "ath: no/such/dir: cannot change to the directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Run r = Ath(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << r.err;
    const std::string first = r.err.substr(0, r.err.find('\n'));
    if (*c.err) {
      EXPECT_TRUE(first.starts_with(c.err)) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
    if (c.exit == 2) {
      EXPECT_EQ(r.out, "");
    }
  }
}

// Several files in one process: an array in the order given, each object naming its file and its
// columns; one file is the object itself. A file that cannot be read is left out and said.
TEST_F(BatchModesTest, AnalyzeSeveralFilesAsJson) {
  const Run one = Ath({"--analyze", "milk.ffa", "--json"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const auto object = nlohmann::json::parse(one.out);
  ASSERT_TRUE(object.is_object());
  EXPECT_EQ(object["file"], "milk.ffa");
  EXPECT_EQ(object["day"][0], 244);

  const Run several = Ath({"--analyze", "milk.ffa", "missing.ffa", "empty.ffa", "--json"});
  EXPECT_EQ(several.exitCode, 1);
  EXPECT_NE(several.err.find("ath: missing.ffa: cannot read"), std::string::npos) << several.err;
  const auto array = nlohmann::json::parse(several.out);
  ASSERT_TRUE(array.is_array());
  ASSERT_EQ(array.size(), 2u);
  EXPECT_EQ(array[0]["file"], "milk.ffa");
  EXPECT_EQ(array[1]["file"], "empty.ffa");
  for (const auto &a : array) {
    ASSERT_EQ(a["nutrients"].size(), 15u);
    EXPECT_EQ(a["nutrients"][1]["name"], "Energy");
    EXPECT_EQ(a["nutrients"][1]["unit"], "kcal");
  }
  EXPECT_EQ(array[1]["day"][1], 0);
}

TEST_F(BatchModesTest, SummaryAndExport) {
  const Run json = Ath({"--summary", "milk.ffa", "empty.ffa", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["days"].size(), 2u);
  EXPECT_EQ(j["days"][1]["file"], "empty.ffa");
  EXPECT_DOUBLE_EQ(j["average"][0].get<double>(), 122.0);  // 244 g over two days

  const Run csv = Ath({"--summary", "milk.ffa", "empty.ffa", "--csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("file,Weight (g),Energy (kcal),")) << csv.out;
  EXPECT_NE(csv.out.find("\r\naverage,122,"), std::string::npos) << csv.out;

  const Run text = Ath({"--summary", "milk.ffa", "empty.ffa"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("Summary of 2 days"), std::string::npos) << text.out;

  const Run exported = Ath({"--export-csv", "milk.ffa", "empty.ffa", "--out", "out.csv"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  QFile out(QString::fromStdString(Path("out.csv")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  const std::string rows = out.readAll().toStdString();
  EXPECT_TRUE(rows.starts_with("file,meal,food id,food name,unit,grams (g),servings,Weight (g),")) << rows;
  EXPECT_NE(rows.find("\r\nmilk.ffa,BREAKFAST,0,Milk,1 cup,244,1,244,"), std::string::npos) << rows;
}

// A mode that needs no window loads no Qt library: ath itself has none, and it hands only the window
// and the PDF report to the window program. The dynamic loader names every library it loads.
TEST_F(BatchModesTest, ModesWithoutAWindowLoadNoQtLibrary) {
  const QString log = QString::fromStdString(Path("loader"));
  auto librariesLoaded = [&](const QStringList &args, int &exitCode) {
    QProcessEnvironment e;
    e.insert("LD_DEBUG", "libs");
    e.insert("LD_DEBUG_OUTPUT", log);  // log.PID
    const Run r = Ath(args, e);
    exitCode = r.exitCode;
    std::string loaded;
    QDir dir(dir_.path());
    for (const QString &name : dir.entryList({"loader.*"}, QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) loaded += f.readAll().toStdString();
      f.remove();
    }
    return loaded;
  };
  const QStringList withoutQt[] = {{"--help"},
                                   {"--version"},
                                   {"--analyze", "milk.ffa", "--json"},
                                   {"--summary", "milk.ffa", "empty.ffa"},
                                   {"--export-csv", "milk.ffa", "--out", "out.csv"},
                                   {"--generate", "2000", "--seed", "7", "--out", "generated.ffa"},
                                   {"--find-food", "milk", "--limit", "1"}};
  for (const QStringList &args : withoutQt) {
    SCOPED_TRACE(args.join(' ').toStdString());
    int exitCode = -1;
    const std::string loaded = librariesLoaded(args, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_NE(loaded.find("libc.so"), std::string::npos) << "the loader wrote no log";
    EXPECT_EQ(loaded.find("libQt"), std::string::npos) << loaded;
  }
  // The report does load Qt, in the window program.
  int exitCode = -1;
  const std::string loaded = librariesLoaded({"--report", "milk.ffa", "--pdf", "milk.pdf"}, exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(loaded.find("libQt6Gui.so"), std::string::npos);
}

// The USDA table from a script: the dialog's order, values per 100 g, unknown values null in JSON and
// empty in the table.
TEST_F(BatchModesTest, FindFood) {
  const Run json = Ath({"--find-food", "milk", "--limit", "2", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["ndb"], "01077");
  EXPECT_EQ(j[0]["group"], "01");
  EXPECT_EQ(j[0]["description"], "Milk, whole, 3.25% milkfat, with added vitamin D");
  EXPECT_EQ(j[0]["measures"][0], (nlohmann::json{{"name", "1 cup"}, {"grams", 244}}));
  EXPECT_EQ(j[0]["per_100g"].size(), 14u);
  EXPECT_EQ(j[0]["per_100g"]["energy"], 61);
  EXPECT_DOUBLE_EQ(j[0]["per_100g"]["vitamin_a"].get<double>(), 46.167);
  EXPECT_DOUBLE_EQ(j[0]["per_100g"]["protein"].get<double>(), 3.15);

  const Run unknown = Ath({"--find-food", "cheez", "whiz", "light", "--json"});
  ASSERT_EQ(unknown.exitCode, 0) << unknown.err;
  const auto u = nlohmann::json::parse(unknown.out);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_TRUE(u[0]["per_100g"]["vitamin_a"].is_null());

  // The whole table by a nutrient, within a group; the text is a tab-separated table.
  const Run ranked = Ath({"--find-food", "--sort", "vitamin_c", "--group", "09", "--limit", "1"});
  ASSERT_EQ(ranked.exitCode, 0) << ranked.err;
  const auto rows = ranked.out.substr(ranked.out.find('\n') + 1);
  EXPECT_TRUE(ranked.out.starts_with("ndb\tgroup\tdescription\tmeasures\tenergy_kcal\t")) << ranked.out;
  EXPECT_TRUE(rows.starts_with("09001\t09\tAcerola, (west indian cherry), raw\t")) << rows;

  const Run none = Ath({"--find-food", "nothing", "like", "this"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(std::count(none.out.begin(), none.out.end(), '\n'), 1) << none.out;
  const Run bad = Ath({"--find-food"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.starts_with("ath: --find-food needs words")) << bad.err;
}

}  // namespace
}  // namespace mw
