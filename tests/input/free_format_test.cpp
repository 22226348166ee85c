#include "input/free_format.h"

#include "common/sp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace vexa {
namespace {

// Records what the reader asked of the window side and answers from a script.
struct Window {
  std::vector<std::pair<int, std::string>> headerDialogs;
  std::vector<HeaderAnswer> headerAnswers;  // then Other
  std::vector<OnlyIntensitiesAnswer> onlyIAnswers;
  std::vector<std::pair<double, double>> onlyIShown;
  std::vector<int> onlyIShownCount;
  std::vector<std::string> labels;
  std::vector<std::string> onlyITexts;
  std::vector<std::string> messages;  // "caption|text"
  std::vector<std::string> shown;
  int restored = 0;
  int cursorDepth = 0;
  int cursorOn = 0;

  TextReaderHooks hooks() {
    TextReaderHooks h;
    h.message = [this](std::string_view t, std::string_view c) {
      messages.push_back(std::string(c) + "|" + std::string(t));
    };
    h.showStatus = [this](std::string_view t) { shown.emplace_back(t); };
    h.restoreStatus = [this] { ++restored; };
    h.waitCursor = [this](bool on) {
      cursorDepth += on ? 1 : -1;
      cursorOn += on ? 1 : 0;
    };
    return h;
  }
  FreeFormatDialogs dialogs() {
    FreeFormatDialogs d;
    d.headerLine = [this](int n, std::string_view label, std::string_view text) {
      labels.emplace_back(label);
      headerDialogs.emplace_back(n, std::string(text));
      if (headerAnswers.empty()) return HeaderAnswer::Other;
      const HeaderAnswer a = headerAnswers.front();
      headerAnswers.erase(headerAnswers.begin());
      return a;
    };
    d.onlyIntensities = [this](const OnlyIntensitiesShown& sh) {
      onlyIShownCount.push_back(sh.NDATA);
      onlyIShown.emplace_back(sh.a, sh.b);
      onlyITexts.push_back(sh.countText + "|" + sh.aText + "|" + sh.bText);
      if (onlyIAnswers.empty()) return OnlyIntensitiesAnswer{2, "", ""};
      const auto ans = onlyIAnswers.front();
      onlyIAnswers.erase(onlyIAnswers.begin());
      return ans;
    };
    return d;
  }
};

TextReadResult readFive(const std::string& text, Window& w, FreeFormatSession& s,
                        TextReadContext ctx = {}) {
  std::istringstream in(text);
  StreamLines src(in);
  return readFreeFormat(src, s, ctx, w.hooks(), w.dialogs());
}

TextReadResult readSeven(const std::string& text, Window& w, FreeFormatSession& s,
                         TextReadContext ctx = {}) {
  std::istringstream in(text);
  StreamLines src(in);
  return readFreeFormatOnlyI(src, s, ctx, w.hooks(), w.dialogs());
}

std::string pairs(int from, int to) {
  std::string t;
  for (int k = from; k <= to; ++k) t += std::to_string(k) + " " + std::to_string(k % 7 + 30) + "\n";
  return t;
}

double onePercent(double v) { return 1.0 / ((sp(0.01f) * v) * (sp(0.01f) * v)); }

TEST(FreeFormat, TitleLineSkipped) {
  Window w;
  w.headerAnswers = {HeaderAnswer::Skipp};
  FreeFormatSession s;
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/free_title.dat", std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readFreeFormat(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  ASSERT_EQ(w.headerDialogs.size(), 1u);
  EXPECT_EQ(w.headerDialogs[0].first, 1);
  EXPECT_EQ(w.headerDialogs[0].second, "Measured 2026-12-01 run 5");
  EXPECT_EQ(w.labels[0], "Error Reading line:  1");
  EXPECT_EQ(s.headerSkip, 1);
  EXPECT_EQ(r.NDATA, 4);
  EXPECT_EQ(r.XDATA, (std::vector<double>{100, 101, 102, 103}));
  EXPECT_EQ(r.IDATA, (std::vector<double>{12, 15, 9, 11}));
  EXPECT_EQ(r.WDATA[0], onePercent(12.0));
  EXPECT_EQ(r.STATUSTEXT, "No input uncertainties. A 1% error is assumed");
  EXPECT_EQ(w.restored, 1);
  EXPECT_EQ(w.cursorOn, 1);
  EXPECT_EQ(w.cursorDepth, 0);
}

TEST(FreeFormat, UncertaintiesAndZeroUncertainty) {
  Window w;
  FreeFormatSession s;
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/free_di.dat", std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readFreeFormat(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_TRUE(w.headerDialogs.empty());
  EXPECT_EQ(r.WDATA, (std::vector<double>{1.0 / 100, 1.0 / 400, 1.0 / 900, 1.0 / 1600}));
  EXPECT_EQ(r.STATUSTEXT, "");
  EXPECT_EQ(w.restored, 0);
}

struct EndCase {
  const char* name;
  std::string text;
  std::vector<HeaderAnswer> answers;
  ReadExit exit;
  int lineCounter;  // for ReadError
  int ndata;        // for Done
  const char* message;
};

TEST(FreeFormat, EdgesOfTheFile) {
  std::string longLine = std::string(250, ' ') + "3 123456789";
  const EndCase cases[] = {
      {"t line never data", "t 1 2\n1 2\n2 3\n", {}, ReadExit::ReadError, 1, 0, nullptr},
      {"blank line ends the data", pairs(1, 100) + "\n" + pairs(101, 120), {}, ReadExit::Done, 0, 100,
       nullptr},
      {"three numbers then two", "1 2 1\n2 2 1\n3 2 1\n4 2 1\n5 2 1\n6 2 1\n7 2 1\n8 2 1\n9 2 1\n10 2\n",
       {}, ReadExit::ReadError, 10, 0, nullptr},
      {"one data line", "1 2\n", {}, ReadExit::Abandon, 0, 0,
       "Too Few Data Points|This file contains at most 1 data point - abort"},
      {"empty file", "", {}, ReadExit::Abandon, 0, 0,
       "Too Few Data Points|This file contains at most 1 data point - abort"},
      {"only a title", "Title\n", {}, ReadExit::Abandon, 0, 0,
       "Too Few Data Points|This file contains at most 1 data point - abort"},
      {"abort", "Title\n1 2\n3 4\n", {HeaderAnswer::Abort}, ReadExit::Abandon, 0, 0, nullptr},
      {"nan", "1 2\n3 nan\n5 6\n", {}, ReadExit::ReadError, 2, 0, nullptr},
      {"inf", "1 2\n3 inf\n", {}, ReadExit::ReadError, 2, 0, nullptr},
      {"number across column 256", "1 2\n" + longLine + "\n4 5\n", {}, ReadExit::ReadError, 2, 0,
       nullptr},
      {"no final newline", "1 2\n3 4\n5 6", {}, ReadExit::Done, 0, 3, nullptr},
      {"commas", "1,2\n3,4,\n", {}, ReadExit::Done, 0, 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.headerAnswers = c.answers;
    FreeFormatSession s;
    const TextReadResult r = readFive(c.text, w, s);
    EXPECT_EQ(r.exit, c.exit);
    if (c.exit == ReadExit::ReadError) {
      EXPECT_EQ(r.lineCounter, c.lineCounter);
    }
    if (c.exit == ReadExit::Done) {
      EXPECT_EQ(r.NDATA, c.ndata);
      EXPECT_EQ(r.XDATA.size(), static_cast<std::size_t>(c.ndata));
    } else {
      EXPECT_TRUE(r.XDATA.empty());
    }
    if (c.message) {
      ASSERT_EQ(w.messages.size(), 1u);
      EXPECT_EQ(w.messages[0], c.message);
    } else {
      EXPECT_TRUE(w.messages.empty());
    }
    EXPECT_EQ(w.cursorDepth, 0);
  }
}

TEST(FreeFormat, HeaderDialogsShowTheLine) {
  Window w;
  FreeFormatSession s;
  w.headerAnswers = {HeaderAnswer::Skipp, HeaderAnswer::Other, HeaderAnswer::Skipp};
  const TextReadResult r = readFive("a\x01" "b\n\nx 1\n1 2\n2 3\n", w, s);
  ASSERT_EQ(w.headerDialogs.size(), 3u);
  EXPECT_EQ(w.headerDialogs[0].second, "a?b");
  EXPECT_EQ(w.headerDialogs[1].second, "Blank line");
  EXPECT_EQ(w.headerDialogs[2].first, 3);
  EXPECT_EQ(s.headerSkip, 3);
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.NDATA, 2);
}

TEST(FreeFormat, SixteenthLineIsTakenUntested) {
  std::string text;
  for (int k = 1; k <= 16; ++k) text += "title " + std::to_string(k) + "\n";
  text += "1 2\n2 3\n";
  Window w;
  FreeFormatSession s;
  w.headerAnswers.assign(15, HeaderAnswer::Skipp);
  const TextReadResult r = readFive(text, w, s);
  EXPECT_EQ(w.headerDialogs.size(), 15u);
  EXPECT_EQ(s.headerSkip, 15);
  EXPECT_EQ(r.exit, ReadExit::ReadError);  // "title 16" is read as data
  EXPECT_EQ(r.lineCounter, 1);
}

TEST(FreeFormat, DefaultUncertainties) {
  struct Row {
    const char* name;
    std::vector<double> I;
    bool onePercentRule;
  } rows[] = {
      {"between -5 and 15", {-5, 3, 15, 2}, true},
      {"one of 20", {1, 20, 3}, false},
      {"one of -20", {1, -20, 3}, false},
      {"just below 20", {1, 19.999, -19.999}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text;
    for (std::size_t k = 0; k < row.I.size(); ++k)
      text += std::to_string(k) + " " + std::to_string(row.I[k]) + "\n";
    Window w;
    FreeFormatSession s;
    const TextReadResult r = readFive(text, w, s);
    ASSERT_EQ(r.exit, ReadExit::Done);
    for (std::size_t k = 0; k < row.I.size(); ++k)
      EXPECT_EQ(r.WDATA[k], row.onePercentRule ? onePercent(std::fabs(r.IDATA[k]))
                                               : 1.0 / std::max(std::fabs(r.IDATA[k]), 1.0));
    EXPECT_EQ(r.STATUSTEXT, row.onePercentRule ? "No input uncertainties. A 1% error is assumed"
                                               : "No input uncertainties. Poisson distributed errors is assumed");
  }
}

TEST(FreeFormat, ZeroIntensityTakesTheNextNonZero) {
  Window w;
  FreeFormatSession s;
  const TextReadResult r = readFive("1 0\n2 5\n3 2\n4 0\n", w, s);
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.WDATA[0], onePercent(5));
  EXPECT_EQ(r.WDATA[3], onePercent(5));  // wraps round to the first non-zero point
  const TextReadResult z = readFive("1 0\n2 0\n", w, s);
  EXPECT_EQ(z.WDATA[0], 1.0 / ((sp(0.01f) * 1e-35) * (sp(0.01f) * 1e-35)));
}

TEST(FreeFormat, LaterSetIsCutToTheFirst) {
  Window w;
  FreeFormatSession s;
  TextReadContext ctx;
  ctx.laterSet = true;
  ctx.NPTS1 = 3;
  ctx.ISET = 2;
  ctx.NSETS = 2;
  const TextReadResult r = readFive(pairs(1, 5), w, s, ctx);
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.NDATA, 3);
  ASSERT_GE(w.messages.size(), 1u);
  EXPECT_EQ(w.messages[0],
            "Multiple Data Input|This Set Contains More Points Than The First! Some Data Will Be Lost");
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0], "Set #:  2. No input uncertainties. Poisson distributed errors is assumed");
  EXPECT_EQ(r.STATUSTEXT, w.shown[0]);
}

TEST(FreeFormat, LaterSeriesFileUsesTheFirstFilesChoices) {
  Window w;
  FreeFormatSession s;
  w.headerAnswers = {HeaderAnswer::Skipp};
  ASSERT_EQ(readFive("Title\n1 2\n2 3\n3 4\n", w, s).exit, ReadExit::Done);
  EXPECT_EQ(s.seriesCount, 3);
  TextReadContext later;
  later.laterSeriesFile = true;
  const auto dialogs = w.headerDialogs.size();
  const TextReadResult r = readFive("Other title\n5 6\n6 7\n7 8\n8 9\n", w, s, later);
  EXPECT_EQ(w.headerDialogs.size(), dialogs);
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.XDATA, (std::vector<double>{5, 6, 7}));
  const TextReadResult shorter = readFive("T\n5 6 1\n6 7 1\n", w, s, later);
  EXPECT_EQ(shorter.NDATA, 2);
  const TextReadResult noHeader = readFive("T\n", w, s, later);
  EXPECT_EQ(noHeader.exit, ReadExit::ReadError);
}

// Found by fuzzing: a later file holding only its header was a finished read of no points.
TEST(FreeFormatOnlyI, LaterSeriesFileWithNothingAfterItsHeaderIsAReadError) {
  Window w;
  FreeFormatSession s;
  s.headerSkip = 2;
  s.seriesCount = 11;
  TextReadContext later;
  later.laterSeriesFile = true;
  const TextReadResult r = readSeven("7\n8\n", w, s, later);
  EXPECT_EQ(r.exit, ReadExit::ReadError);
  EXPECT_EQ(r.lineCounter, 1);
  EXPECT_EQ(r.NDATA, 0);
}

// Found by fuzzing: a typed step near the largest number gave infinite X.
TEST(FreeFormatOnlyI, PositionBeyondTheLargestNumberIsAReadErrorAtItsLine) {
  Window w;
  FreeFormatSession s;
  w.onlyIAnswers = {{3, "1", "1E308"}};
  std::istringstream in("5\n7\n9\n");
  StreamLines src(in);
  const TextReadResult r = readFreeFormatOnlyI(src, s, {}, w.hooks(), w.dialogs());
  EXPECT_EQ(r.exit, ReadExit::ReadError);
  EXPECT_EQ(r.lineCounter, 3);
  EXPECT_EQ(r.NDATA, 0);
}

TEST(FreeFormatOnlyI, ReadsWithTheDialogsValues) {
  Window w;
  FreeFormatSession s;
  w.onlyIAnswers = {{3, "10", "0.5"}};
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/only_i.dat", std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readFreeFormatOnlyI(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  ASSERT_EQ(w.onlyIShownCount, std::vector<int>{4});
  EXPECT_EQ(w.onlyIShown[0], std::make_pair(1.0, 1.0));
  EXPECT_EQ(w.onlyITexts[0], "Number of Data Points:       4| 1.000000E+00| 1.000000E+00");
  EXPECT_EQ(r.XDATA, (std::vector<double>{10, 10.5, 11, 11.5}));
  EXPECT_EQ(r.IDATA, (std::vector<double>{5, 7, 0, 3}));
  EXPECT_EQ(r.WDATA[2], 1.0 / ((sp(0.01f) * 1e-15) * (sp(0.01f) * 1e-15)));
  EXPECT_EQ(r.WDATA[0], onePercent(5));
  EXPECT_EQ(r.STATUSTEXT, "No input uncertainties. A 1% error is assumed");
  EXPECT_EQ(s.a, 10.0);
  EXPECT_EQ(s.b, 0.5);
}

TEST(FreeFormatOnlyI, RefusedAndUnreadableValues) {
  Window w;
  FreeFormatSession s;
  w.onlyIAnswers = {{3, "2", "0"}, {3, "3", "-1"}, {3, "x", "4"}, {3, "", "5"}, {1, "7", "2"}};
  const TextReadResult r = readSeven("1\n2\n", w, s);
  ASSERT_EQ(r.exit, ReadExit::Done);
  const std::string sorry = "Sorry!|b Must Be Positiv, Since Decreasing X-Values Cannot Be Handled";
  EXPECT_EQ(w.messages, (std::vector<std::string>{sorry, sorry}));
  // Each value read replaces the remembered one at once, a refused b too.
  const std::vector<std::pair<double, double>> shown = {{1, 1}, {2, 0}, {3, -1}, {3, 4}, {3, 5}};
  EXPECT_EQ(w.onlyIShown, shown);
  EXPECT_EQ(r.XDATA, (std::vector<double>{7, 9}));
}

TEST(FreeFormatOnlyI, NewFileAndCancel) {
  Window w;
  FreeFormatSession s;
  w.onlyIAnswers = {{1154, "", ""}};
  EXPECT_EQ(readSeven("1\n2\n", w, s).exit, ReadExit::NewFile);
  w.onlyIAnswers = {{2, "", ""}};
  EXPECT_EQ(readSeven("1\n2\n", w, s).exit, ReadExit::Abandon);
}

TEST(FreeFormatOnlyI, SeveralSetsPoissonText) {
  Window w;
  FreeFormatSession s;
  w.onlyIAnswers = {{3, "1", "1"}};
  TextReadContext ctx;
  ctx.NSETS = 3;
  ctx.ISET = 1;
  const TextReadResult r = readSeven("1\n200\n", w, s, ctx);
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.STATUSTEXT, "Set #:  1. No input uncertainties.Poisson distributed errors is assumed");
  EXPECT_EQ(r.WDATA, (std::vector<double>{1.0, 1.0 / 200}));
}

TEST(FreeFormatOnlyI, EmptyFile) {
  Window w;
  FreeFormatSession s;
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/empty.dat", std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readFreeFormatOnlyI(src, s, {}, w.hooks(), w.dialogs());
  EXPECT_EQ(r.exit, ReadExit::Abandon);
  EXPECT_EQ(w.messages,
            std::vector<std::string>{"Too Few Data Points|This file contains at most 1 data point - abort"});
  EXPECT_TRUE(w.onlyIShown.empty());
}

TEST(FreeFormat, BinaryGarbage) {
  Window w;
  FreeFormatSession s;
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/garbage.dat", std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readFreeFormat(src, s, {}, w.hooks(), w.dialogs());
  // Both lines offered as titles, neither skipped: the read fails at its first line.
  ASSERT_EQ(w.headerDialogs.size(), 2u);
  for (const auto& d : w.headerDialogs)
    for (char c : d.second) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
  EXPECT_EQ(r.exit, ReadExit::ReadError);
  EXPECT_EQ(r.lineCounter, 1);
  EXPECT_TRUE(r.XDATA.empty());
}

struct FakeColumns {
  ColumnAnalysis analysis;
  std::vector<std::string> firstLines;
  ColumnRoutines routines() {
    ColumnRoutines c;
    c.ANALYZE_COLUMN = [this](InputLines& src, int, int, int) {
      std::string l;
      while (src.readLine(l) == InputLine::Ok) {}
      return analysis;
    };
    c.READ_COLUMN = [this](InputLines& src, int n, int, int, int scol, std::vector<double>& X,
                           std::vector<double>& I, std::vector<double>& W) {
      std::string l;
      for (int k = 0; k < n; ++k) {
        src.readLine(l);
        firstLines.push_back(l);
        X[k] = k + 1;
        I[k] = 100.0 * (k + 1);
        W[k] = scol > 0 ? 0.25 : 1.0 / I[k];
      }
      return 0;
    };
    return c;
  }
};

TEST(GeneralColumn, AroundTheColumnRoutines) {
  Window w;
  FreeFormatSession s;
  FakeColumns f;
  f.analysis = {2, 3, 1, 2, 0};
  std::istringstream in("h1\nh2\na\nb\nc\n");
  StreamLines src(in);
  TextReadResult r = readGeneralColumn(src, s, {}, w.hooks(), f.routines());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(f.firstLines, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(r.NDATA, 3);
  EXPECT_EQ(r.WDATA[2], 1.0 / 300);
  EXPECT_EQ(r.STATUSTEXT, "No input uncertainties. Poisson distributed errors is assumed");
  EXPECT_EQ(s.columnHeader, 2);

  f.analysis = {0, 2, 1, 2, 3};
  std::istringstream in2("a\nb\n");
  StreamLines src2(in2);
  r = readGeneralColumn(src2, s, {}, w.hooks(), f.routines());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.WDATA, (std::vector<double>{0.25, 0.25}));
  EXPECT_EQ(r.STATUSTEXT, "");
}

TEST(GeneralColumn, CancelAndNewFile) {
  Window w;
  FreeFormatSession s;
  FakeColumns f;
  std::istringstream in("1 2\n");
  StreamLines src(in);
  f.analysis.status = -1;
  EXPECT_EQ(readGeneralColumn(src, s, {}, w.hooks(), f.routines()).exit, ReadExit::Abandon);
  f.analysis.status = -2;
  EXPECT_EQ(readGeneralColumn(src, s, {}, w.hooks(), f.routines()).exit, ReadExit::NewFile);
}

}  // namespace
}  // namespace vexa
