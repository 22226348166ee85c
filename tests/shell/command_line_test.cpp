#include "shell/zormain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexa {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> args;
  std::string DATAFILE;
  bool CMDLINEFILE;
  bool tooLong;
};

TEST(CommandLine, JoinsArgumentsUpToTheFirstEmptyOne) {
  const std::string longName(300, 'a');
  const std::string exact(256, 'b');
  const Case cases[] = {
      {"blanks in the name", {"vexa", "/data/run", "set", "1.spe"}, "/data/run set 1.spe", true,
       false},
      {"an empty argument ends the name", {"vexa", "a.dat", "", "x"}, "a.dat", true, false},
      {"no arguments", {"vexa"}, "", false, false},
      {"empty first argument", {"vexa", "", "b.dat"}, "", false, false},
      {"256 characters still fit", {"vexa", exact}, exact, true, false},
      {"longer than a path may be", {"vexa", longName}, "", false, true},
      {"long when joined", {"vexa", std::string(200, 'c'), std::string(60, 'd')}, "", false, true},
  };
  for (const Case& c : cases) {
    const CommandLineFile f = joinArguments(c.args);
    EXPECT_EQ(f.DATAFILE, c.DATAFILE) << c.what;
    EXPECT_EQ(f.CMDLINEFILE, c.CMDLINEFILE) << c.what;
    EXPECT_EQ(f.tooLong, c.tooLong) << c.what;
  }
}

TEST(CommandLine, TakesAtMostOneHundredArguments) {
  std::vector<std::string> args{"vexa"};
  for (int i = 1; i <= 101; ++i) args.push_back("x");
  const CommandLineFile f = joinArguments(args);
  EXPECT_EQ(f.DATAFILE.size(), 199u);  // 100 names and 99 blanks
}

}  // namespace
}  // namespace vexa
