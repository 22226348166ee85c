#include "input/fixed_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vexa {
namespace {

struct Window {
  std::vector<std::string> messages;  // "caption|text"
  std::vector<FormatDialogShown> shown;
  int button = 1;
  std::vector<BfsAnswer> bfsAnswers;
  std::vector<BochumAnswer> bochumAnswers;

  TextReaderHooks hooks() {
    TextReaderHooks h;
    h.message = [this](std::string_view t, std::string_view c) {
      messages.push_back(std::string(c) + "|" + std::string(t));
    };
    return h;
  }
  FixedFormatDialogs dialogs() {
    FixedFormatDialogs d;
    auto plain = [this](const FormatDialogShown& s) {
      shown.push_back(s);
      return button;
    };
    d.zornik = plain;
    d.jet = plain;
    d.gremlin = plain;
    d.bfs = [this](const FormatDialogShown& s) {
      shown.push_back(s);
      if (bfsAnswers.empty()) return BfsAnswer{2, ""};
      auto a = bfsAnswers.front();
      bfsAnswers.erase(bfsAnswers.begin());
      return a;
    };
    d.bochum = [this](const FormatDialogShown& s) {
      shown.push_back(s);
      if (bochumAnswers.empty()) return BochumAnswer{2, true, "", "", ""};
      auto a = bochumAnswers.front();
      bochumAnswers.erase(bochumAnswers.begin());
      return a;
    };
    // Stand-in header reader: three lines, the title first; NPTS from "npts=" or 3.
    d.GETSET = [](InputLines& src) {
      BfsHeader h;
      std::string l;
      for (int k = 0; k < 3; ++k) {
        if (src.readLine(l) != InputLine::Ok) return h;
        if (k == 0) h.title = l;
      }
      h.ok = true;
      h.NPTS = 3;
      return h;
    };
    return d;
  }
};

std::string fixture(const char* name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

TEST(Zornik, ReadsGroupsOfTen) {
  Window w;
  FixedFormatSession s;
  int dlgskip = 0;
  std::ifstream in(fixture("zornik.zor"), std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readZornik(src, s, dlgskip, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.NDATA, 23);  // 10 (3 - 1) + 3
  EXPECT_EQ(r.XDATA[0], 100.0);
  EXPECT_EQ(r.XDATA[1], 100.5);
  EXPECT_EQ(r.XDATA[2], 101.0);
  EXPECT_EQ(r.IDATA[22], 23.0);
  EXPECT_EQ(r.WDATA[0], 1.0);
  EXPECT_EQ(r.WDATA[19], 1.0 / 20);
  EXPECT_EQ(*r.DATATITLE, "Zornik test spectrum");
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0].ab, "a =    100,   b =    0");
}

TEST(Zornik, CountsAndEnds) {
  struct Row {
    const char* name;
    std::string text;
    ReadExit exit;
    int ndataOrLine;
  } rows[] = {
      {"twelve on the last line count ten", "t\n0 1\n1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10 11 12\n",
       ReadExit::Done, 20},
      {"no data lines", "t\n0 1\n", ReadExit::Abandon, 0},
      {"cut group reads what is there", "t\n0 1\n1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9\n", ReadExit::Done, 19},
      {"nan in group 1", "t\n0 1\n1 2 nan 4 5 6 7 8 9 10\n1 2\n", ReadExit::ReadError, 1},
      {"garbage in group 2", "t\n0 1\n1 2 3 4 5 6 7 8 9 10\n\x01\x02\n1 2 3\n", ReadExit::ReadError, 2},
      {"bad a and b", "t\nx 1\n1 2\n", ReadExit::ReadError, 2},
      {"empty", "", ReadExit::ReadError, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Window w;
    FixedFormatSession s;
    int dlgskip = 0;
    std::istringstream in(row.text);
    StreamLines src(in);
    const TextReadResult r = readZornik(src, s, dlgskip, {}, w.hooks(), w.dialogs());
    EXPECT_EQ(r.exit, row.exit);
    if (row.exit == ReadExit::Done) {
      EXPECT_EQ(r.NDATA, row.ndataOrLine);
    } else {
      EXPECT_TRUE(r.XDATA.empty());
    }
    if (row.exit == ReadExit::ReadError) {
      EXPECT_EQ(r.lineCounter, row.ndataOrLine);
    }
    if (row.exit == ReadExit::Abandon) {
      EXPECT_EQ(w.messages, std::vector<std::string>{
                                "Too Few Data Points|This file contains at most 1 data point - abort"});
    }
  }
}

TEST(Zornik, CommandLineFileSkipsTheDialogOnce) {
  Window w;
  FixedFormatSession s;
  int dlgskip = 1;
  const std::string text = "t\n0 1\n1 2 3\n";
  std::istringstream in(text);
  StreamLines src(in);
  EXPECT_EQ(readZornik(src, s, dlgskip, {}, w.hooks(), w.dialogs()).exit, ReadExit::Done);
  EXPECT_TRUE(w.shown.empty());
  EXPECT_EQ(dlgskip, 0);
  w.button = kNewFileButton;
  std::istringstream in2(text);
  StreamLines src2(in2);
  EXPECT_EQ(readZornik(src2, s, dlgskip, {}, w.hooks(), w.dialogs()).exit, ReadExit::NewFile);
}

TEST(Jet, ChannelNumbersAndCancel) {
  Window w;
  FixedFormatSession s;
  std::ifstream in(fixture("jet.dat"), std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readJet(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.XDATA, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r.IDATA, (std::vector<double>{5, -3, 7, 2.5, 9}));
  EXPECT_EQ(r.WDATA[1], 1.0 / 3);
  EXPECT_EQ(w.shown[0].title, "JET shot 4711");

  w.button = kCancelButton;
  std::istringstream in2("t\n1\n2\n");
  StreamLines src2(in2);
  EXPECT_EQ(readJet(src2, s, {}, w.hooks(), w.dialogs()).exit, ReadExit::Abandon);
}

TEST(Jet, LaterSetIsCut) {
  Window w;
  FixedFormatSession s;
  TextReadContext ctx;
  ctx.laterSet = true;
  ctx.NPTS1 = 2;
  std::istringstream in("t\n1\n2\n3\n");
  StreamLines src(in);
  const TextReadResult r = readJet(src, s, ctx, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.NDATA, 2);
  EXPECT_EQ(w.messages,
            std::vector<std::string>{
                "Multiple Data Input|This Set Contains More Points Than The First! Some Data Will Be Lost"});
}

// Found by fuzzing: a huge rate times a huge live time gave an infinite intensity.
TEST(OldBfs, IntensityBeyondTheLargestNumberIsAReadErrorAtItsLine) {
  Window w;
  FixedFormatSession s;
  w.bfsAnswers = {{3, "1E308"}};
  std::istringstream in("BFS\ntwo\nthree\n           100.0    50.0    10.0\n           101.0    40.0  9.9E99\n");
  StreamLines src(in);
  const TextReadResult r = readOldBfs(src, s, {}, w.hooks(), w.dialogs());
  EXPECT_EQ(r.exit, ReadExit::ReadError);
  EXPECT_EQ(r.lineCounter, 2);
  EXPECT_EQ(r.NDATA, 0);
}

// Found by fuzzing: a layout of blank lines announcing 76,242,320 points in a file of 45
// bytes was allocated in full before a line was read.
TEST(OldBfs, AHeaderCountTheFileCannotHoldIsRefusedBeforeAnythingIsRead) {
  Window w;
  FixedFormatSession s;
  std::istringstream in("\n\n\n\n76242320" + std::string(33, '\n'));
  StreamLines src(in);
  std::vector<std::string> said;
  FixedFormatDialogs d = w.dialogs();
  d.GETSET = [&](InputLines& l) {
    return readBfsHeader(l, [&](std::string_view c, std::string_view t) {
      said.push_back(std::string(c) + "|" + std::string(t));
    });
  };
  const TextReadResult r = readOldBfs(src, s, {}, w.hooks(), d);
  EXPECT_EQ(r.exit, ReadExit::Abandon);
  EXPECT_TRUE(r.XDATA.empty());
  EXPECT_TRUE(w.shown.empty());
  EXPECT_EQ(said, std::vector<std::string>{"Error reading BFS header block|This is not a BFS data file!"});
}

TEST(OldBfs, BackgroundRateAndRawCountWeights) {
  Window w;
  FixedFormatSession s;
  w.bfsAnswers = {{3, "abc"}, {3, "20"}};
  std::ifstream in(fixture("oldbfs.dat"), std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readOldBfs(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(w.shown.size(), 2u);  // unreadable rate: the dialog again
  EXPECT_EQ(w.shown[0].count, "Number of Data Points:       3");
  EXPECT_EQ(r.XDATA, (std::vector<double>{100, 101, 102}));
  EXPECT_DOUBLE_EQ(r.IDATA[0], 48.0);  // 50 - 0.2 x 10
  EXPECT_DOUBLE_EQ(r.IDATA[1], 39.0);  // "40" without a point is 40
  EXPECT_EQ(r.WDATA[0], 1.0 / 50);
  EXPECT_EQ(*r.DATATITLE, "BFS run 12");
}

TEST(Bochum, BothChoices) {
  Window w;
  FixedFormatSession s;
  w.bochumAnswers = {{3, false, "", "", "2.0"}};
  std::ifstream in(fixture("bochum.dat"), std::ios::binary);
  StreamLines src(in);
  TextReadResult r = readBochum(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.XDATA, (std::vector<double>{2.0, 3.0, 4.0}));
  EXPECT_EQ(r.IDATA, (std::vector<double>{5, 6, 7}));

  w.bochumAnswers = {{3, true, "1.5", "", ""}, {3, true, "1.5", "0.25", ""}};
  std::ifstream in2(fixture("bochum.dat"), std::ios::binary);
  StreamLines src2(in2);
  r = readBochum(src2, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.XDATA, (std::vector<double>{1.5, 1.75, 2.0}));
  EXPECT_EQ(s.gaugeMode, 1);
}

// Found by fuzzing: a typed step so large that X overflows gave infinite positions.
TEST(Bochum, PositionBeyondTheLargestNumberIsAReadErrorAtItsLine) {
  Window w;
  FixedFormatSession s;
  w.bochumAnswers = {{3, true, "1E308", "1E308", ""}};
  std::ifstream in(fixture("bochum.dat"), std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readBochum(src, s, {}, w.hooks(), w.dialogs());
  EXPECT_EQ(r.exit, ReadExit::ReadError);
  EXPECT_EQ(r.lineCounter, 2);
  EXPECT_EQ(r.NDATA, 0);
}

TEST(Bochum, EmptyAfterTheTitle) {
  Window w;
  FixedFormatSession s;
  w.bochumAnswers = {{3, true, "1", "1", ""}};
  std::istringstream in("title only\n");
  StreamLines src(in);
  EXPECT_EQ(readBochum(src, s, {}, w.hooks(), w.dialogs()).exit, ReadExit::Abandon);
  EXPECT_EQ(w.messages.size(), 1u);
}

TEST(Gremlin, HeaderAndImpliedDecimals) {
  Window w;
  FixedFormatSession s;
  std::ifstream in(fixture("gremlin.dat"), std::ios::binary);
  StreamLines src(in);
  const TextReadResult r = readGremlin(src, s, {}, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  ASSERT_EQ(r.NDATA, 10);
  EXPECT_EQ(r.XDATA[0], 1000.5);
  EXPECT_EQ(r.XDATA[2], 1001.0);
  EXPECT_EQ(r.IDATA[7], 8.0);
  EXPECT_DOUBLE_EQ(r.IDATA[8], 0.009);
  EXPECT_DOUBLE_EQ(r.IDATA[9], 0.01);
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0].ab, "a =   1.00050000E+03, b =   2.50000000E-01");
  EXPECT_EQ(w.shown[0].count, "Number of Data Points:      10");
}

TEST(Gremlin, BadCounts) {
  {
    Window w;
    FixedFormatSession s;
    std::istringstream in("t\na  =       1\nb  =       1\nnpts= 0\nx\n");
    StreamLines src(in);
    EXPECT_EQ(readGremlin(src, s, {}, w.hooks(), w.dialogs()).exit, ReadExit::Abandon);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.shown.size(), 1u);
  }
  {
    Window w;
    FixedFormatSession s;
    std::ifstream in(fixture("gremlin_huge.dat"), std::ios::binary);
    StreamLines src(in);
    const TextReadResult r = readGremlin(src, s, {}, w.hooks(), w.dialogs());
    EXPECT_EQ(r.exit, ReadExit::ReadError);
    EXPECT_EQ(r.lineCounter, 9) << "one data line holds eight values";
  }
  {
    Window w;
    FixedFormatSession s;
    std::istringstream in("t\na  =       1\nb  =       1\nnpts= 9\nx\n1 2 3 4 5 6 7 8\n");
    StreamLines src(in);
    EXPECT_EQ(readGremlin(src, s, {}, w.hooks(), w.dialogs()).exit, ReadExit::ReadError);
  }
  {
    Window w;
    FixedFormatSession s;
    std::istringstream in("t\na  =       1\n");
    StreamLines src(in);
    const TextReadResult r = readGremlin(src, s, {}, w.hooks(), w.dialogs());
    EXPECT_EQ(r.exit, ReadExit::ReadError);
    EXPECT_EQ(r.lineCounter, 3);
  }
}

// A failure in the data reports the number of the value being read.
TEST(Gremlin, ReadErrorInTheDataNamesTheValue) {
  const std::string header = "t\na  =       1\nb  =       1\nnpts= 10\nx\n";
  const std::string eight = "    1.0000    2.0000    3.0000    4.0000    5.0000    6.0000    7.0000    8.0000\n";
  const struct {
    const char* name;
    std::string data;
    int lineCounter;
  } cases[] = {
      {"end of file after eight of ten", eight, 9},
      {"end of file after sixteen of 10 is no error", eight + eight, 0},
      {"bad third value", "    1.0000    2.0000       abc\n" + eight, 3},
      {"bad third value, file too short", "    1.0000    2.0000       abc\n", 3},
      {"no data line", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    FixedFormatSession s;
    std::istringstream in(header + c.data);
    StreamLines src(in);
    const TextReadResult r = readGremlin(src, s, {}, w.hooks(), w.dialogs());
    if (c.lineCounter == 0) {
      EXPECT_EQ(r.exit, ReadExit::Done);
      continue;
    }
    EXPECT_EQ(r.exit, ReadExit::ReadError);
    EXPECT_EQ(r.lineCounter, c.lineCounter);
  }
}

TEST(Gremlin, LaterSeriesFileNeverReadsPastTheFirstCount) {
  Window w;
  FixedFormatSession s;
  s.NDATA = 3;
  TextReadContext later;
  later.laterSeriesFile = true;
  std::istringstream in("t\na  =       0\nb  =       1\nnpts= 8\nx\n1 2 3 4 5 6 7 8\n");
  StreamLines src(in);
  const TextReadResult r = readGremlin(src, s, later, w.hooks(), w.dialogs());
  ASSERT_EQ(r.exit, ReadExit::Done);
  EXPECT_EQ(r.NDATA, 3);
  EXPECT_FALSE(r.STATUSTEXT.empty());
  EXPECT_TRUE(w.shown.empty());
}

}  // namespace
}  // namespace vexa
