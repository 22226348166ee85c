#include "bench/summarise/summarise.h"

#include <gtest/gtest.h>

namespace vexa::bench {
namespace {

struct Case {
  const char* what;
  std::optional<std::string> output;
  std::string ratio;  // of the first row
  std::string note;   // of the first row
  bool failed;
};

class SummariseRows : public ::testing::TestWithParam<Case> {};

TEST_P(SummariseRows, GiveTheRatioOrTheReason) {
  const Case& c = GetParam();
  const std::vector<Row> rows = rowsOf("b", c.output);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].ratio, c.ratio);
  EXPECT_EQ(rows[0].note, c.note);
  EXPECT_EQ(anyFailed(rows), c.failed);
}

const std::string kBadZero = "ratio: b | one | ours 2 ms | numpy 0 ms";
const std::string kBadMissing = "ratio: b | one | ours 2 ms | numpy";

INSTANTIATE_TEST_SUITE_P(
    Table, SummariseRows,
    ::testing::Values(Case{"good line", "ratio: b | one | ours 2 ms | numpy 8 ms\nexit: 0\n", "0.25", "", false},
                      Case{"ms against s", "ratio: b | one | ours 50 ms | numpy 0.2 s\nexit: 0\n", "0.25", "", false},
                      Case{"us against ns", "ratio: b | one | ours 3 us | cerf 1500 ns\nexit: 0\n", "2", "", false},
                      Case{"pairs give the median", "ratio: b | one | ours 2 ms | r 8 ms | pairs 0.2 0.3 0.4\nexit: 0\n",
                           "0.3", "", false},
                      Case{"peer cut", "ratio: b | one | ours 3 s | scipy > 300 s\nexit: 0\n", "< 0.01", "", false},
                      Case{"ours cut", "ratio: b | one | ours > 300 s | trf 3 s\nexit: 0\n", "> 100", "", false},
                      Case{"both cut", "ratio: b | one | ours > 300 s | fityk > 300 s\nexit: 0\n", "both cut", "",
                           false},
                      Case{"zero reference", kBadZero + "\nexit: 0\n", "failed", "\"" + kBadZero + "\"", true},
                      Case{"missing reference", kBadMissing + "\nexit: 0\n", "failed", "\"" + kBadMissing + "\"", true},
                      Case{"no line", "something else\nexit: 0\n", "failed", "no result line", true},
                      Case{"no command", "exit: not built\n", "not built", "", true},
                      Case{"no output at all", std::nullopt, "not built", "", true},
                      Case{"absent peer", "peer missing: b | one | cfityk\nexit: 0\n", "peer missing", "", false},
                      Case{"crashed", "exit: 139\n", "failed", "exit status 139", true}),
    [](const auto& info) {
      std::string s = info.param.what;
      for (char& ch : s)
        if (ch == ' ') ch = '_';
      return s;
    });

TEST(Summarise, AFailedBenchmarkKeepsTheRowsItPrinted) {
  const std::vector<Row> rows = rowsOf("b", "ratio: b | one | ours 2 ms | r 4 ms\nexit: 1\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ratio, "0.5");
  EXPECT_EQ(rows[1].ratio, "failed");
  EXPECT_EQ(rows[1].note, "exit status 1");
  EXPECT_TRUE(anyFailed(rows));
}

TEST(Summarise, PairsShowTheirSpread) {
  const std::vector<Row> rows = rowsOf("b", "ratio: b | one | ours 2 ms | r 8 ms | pairs 0.2 0.3 0.4\nexit: 0\n");
  EXPECT_EQ(rows[0].spread, "0.2 - 0.4");
  EXPECT_NE(markdownTable(rows).find("| b | one | ours 2 ms | r 8 ms | 0.3 | 0.2 - 0.4 |  |"), std::string::npos);
}

TEST(Summarise, SuiteLinesGiveNameCommandAndQuickArguments) {
  const auto s = parseSuite("# comment\n\nvoigt | {build}/bench/bench_voigt | --quick\nplain | run\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "voigt");
  EXPECT_EQ(s[0].command, "{build}/bench/bench_voigt");
  EXPECT_EQ(s[0].quick, "--quick");
  EXPECT_EQ(s[1].command, "run");
  EXPECT_EQ(s[1].quick, "");
}

}  // namespace
}  // namespace vexa::bench
