#include "app/command_line.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using M = CommandLine::Mode;

TEST(CommandLine, Modes) {
  struct Case {
    std::vector<std::string> args;
    M mode;
  } cases[] = {
      {{}, M::kWindow},
      {{"day.ffa"}, M::kWindow},
      {{"-e"}, M::kWindow},
      {{"--help"}, M::kHelp},
      {{"--version"}, M::kVersion},
      {{"--analyze", "d.ffa"}, M::kAnalyze},
      {{"--analyze", "d.ffa", "--json", "--settings", "s.ini"}, M::kAnalyze},
      {{"--report", "d.ffa", "--pdf", "o.pdf"}, M::kReport},
      {{"--generate", "--out", "g.ffa"}, M::kGenerate},
      {{"--generate", "2000", "--seed", "7", "--out", "g.ffa"}, M::kGenerate},
      {{"--analyze"}, M::kError},
      {{"--analyze", "d.ffa", "--report", "d.ffa"}, M::kError},
      {{"--report", "d.ffa"}, M::kError},
      {{"--generate", "799", "--out", "g.ffa"}, M::kError},
      {{"--generate", "3001", "--out", "g.ffa"}, M::kError},
      {{"--generate"}, M::kError},
      {{"--generate", "--seed", "x", "--out", "g"}, M::kError},
      {{"--json"}, M::kError},
      {{"--frobnicate"}, M::kError},
      {{"--analyze", "d.ffa", "extra"}, M::kError},
  };
  for (const auto &c : cases) {
    CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.mode, c.mode) << (c.args.empty() ? "" : c.args.front()) << " " << cl.error;
  }
}

TEST(CommandLine, Values) {
  CommandLine g =
      ParseCommandLine({"--dir", "/tmp/d", "--generate", "2000", "--seed", "42", "--out", "g.ffa"});
  EXPECT_EQ(g.directory, "/tmp/d");
  EXPECT_EQ(g.calories, 2000);
  EXPECT_TRUE(g.seeded);
  EXPECT_EQ(g.seed, 42u);
  EXPECT_EQ(g.outFile, "g.ffa");
  EXPECT_EQ(ParseCommandLine({"--generate", "--out", "g.ffa"}).calories, 0);
  CommandLine w = ParseCommandLine({"my", "day.ffa", "--settings", "x.ini"});
  EXPECT_EQ(w.windowArgs, (std::vector<std::string>{"my", "day.ffa"}));
  EXPECT_EQ(w.settingsFile, "x.ini");
  EXPECT_NE(CommandLineHelp().find("--analyze"), std::string::npos);
}

}  // namespace
}  // namespace mw
