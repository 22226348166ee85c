#include "formats/column_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_ui.h"
#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

using namespace std::string_literals;
using Button = FormatsUi::Button;
using Buttons = FormatsUi::Buttons;
using Exit = ColumnDialogResult::Exit;
using test::FakeUi;
using test::okColumns;

const ColumnDialogResult kSkipp{Exit::Skipp, "", "", ""};

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

struct Analysis {
  int istat = 0;
  int nlines = 0;
  int xcol = 0, ycol = 1, scol = 0;
};

class ColumnFile : public ::testing::Test {
 protected:
  void open(const std::string& path) { ASSERT_TRUE(in.open(path)) << path; }
  void openText(const std::string& text) { open(dir.write("t.csv", text)); }
  Analysis analyze(int xcol = 0, int ycol = 1, int scol = 0) {
    Analysis a{0, 0, xcol, ycol, scol};
    a.istat = ANALYZE_COLUMN(in, a.nlines, a.xcol, a.ycol, a.scol);
    return a;
  }
  // As the input routine does: back to the start, the header skipped, the points read.
  int read(const Analysis& a) {
    EXPECT_TRUE(in.rewind());
    std::string skipped;
    for (int k = 0; k < a.istat; ++k) in.readLine(skipped);
    X.allocate(a.nlines);
    I.allocate(a.nlines);
    W.allocate(a.nlines);
    return READ_COLUMN(in, a.nlines, a.xcol, a.ycol, a.scol, X.v, I.v, W.v);
  }

  FakeUi ui;
  test::TempDir dir;
  TextReader in;
  Vector1<double> X, I, W;
};

TEST(SplitColumns, SeparatorRunsCountOnce) {
  const struct {
    const char* line;
    std::vector<std::string_view> columns;
  } cases[] = {
      {"1,,2;;3", {"1", "2", "3"}},
      {"  \t,1\t 2", {"1", "2"}},
      {"a b;c,d\te", {"a", "b", "c", "d", "e"}},
      {" , ; ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitColumns(c.line), c.columns) << c.line;
}

TEST(ColumnText, LongColumnsAreCutAfterTwentyCharacters) {
  EXPECT_EQ(columnText("1234567890123456789"), "1234567890123456789");
  EXPECT_EQ(columnText("12345678901234567890"), "12345678901234567890...");
  EXPECT_EQ(columnText("1234567890123456789012345"), "12345678901234567890...");
  EXPECT_EQ(columnText("a\x01" "b\x7f"), "a?b?");
}

TEST(Cbcol, ShowsTheChosenColumnsText) {
  const std::vector<std::string> texts = {"x", "y", "dy"};
  EXPECT_EQ(CBCOL(1512, "   2", texts), "y");
  EXPECT_EQ(CBCOL(1512, "3", texts), "dy");
  EXPECT_EQ(CBCOL(1512, "   4", texts), std::nullopt);
  EXPECT_EQ(CBCOL(1512, "   0", texts), std::nullopt);
  EXPECT_EQ(CBCOL(1512, "two", texts), std::nullopt);
  EXPECT_EQ(CBCOL(1513, "   1", texts), std::nullopt);
}

TEST_F(ColumnFile, HeaderLinesSkippedThenThreeColumnsRead) {
  open(fixture("header_semicolons.csv"));
  ui.columnAnswers = {kSkipp, kSkipp, okColumns("1", "2", "3")};
  const Analysis a = analyze();
  EXPECT_EQ(a.istat, 2);
  EXPECT_EQ(a.nlines, 3);  // the blank line ends the data
  EXPECT_EQ((std::vector<int>{a.xcol, a.ycol, a.scol}), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(ui.columnRequests.size(), 3u);
  const ColumnDialogRequest& first = ui.columnRequests[0];
  EXPECT_EQ(first.info, "The input file contains  4 columns of data.");
  EXPECT_EQ(first.columnItems, (std::vector<std::string>{"   1", "   2", "   3", "   4"}));
  EXPECT_EQ(first.currentItem, "   1");
  EXPECT_EQ(first.contents, "Run");
  EXPECT_EQ(first.xText, "    ");
  EXPECT_EQ(first.intensityText, "   1");
  EXPECT_EQ(first.uncertaintyText, "    ");
  EXPECT_EQ(ui.columnRequests[1].columnTexts, (std::vector<std::string>{"Wavelength", "Intensity", "Error"}));
  EXPECT_EQ(ui.columnRequests[2].columnTexts, (std::vector<std::string>{"400.0", "120", "11"}));
  EXPECT_TRUE(ui.messages.empty());

  ASSERT_EQ(read(a), 0);
  EXPECT_EQ(X.v, (std::vector<double>{400.0, 400.5, 401.0}));
  EXPECT_EQ(I.v, (std::vector<double>{120, 150, 90}));
  EXPECT_EQ(W.v, (std::vector<double>{1.0 / 121, 1.0 / 156.25, 1.0}));  // s 0.5 counts as 1
}

TEST_F(ColumnFile, WordLineSkippedAndIndexAsX) {
  open(fixture("words_no_final_newline.vxcol"));
  ui.columnAnswers = {kSkipp, okColumns("", "2", "0")};
  const Analysis a = analyze(0, 1, 0);
  EXPECT_EQ(ui.columnRequests[0].contents, "x");
  EXPECT_EQ(a.istat, 1);
  EXPECT_EQ(a.nlines, 4);  // the last line has no line end
  ASSERT_EQ(read(a), 0);
  EXPECT_EQ(X.v, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(I.v, (std::vector<double>{10, -20, 0.5, 7}));
  EXPECT_EQ(W.v, (std::vector<double>{0.1, 0.05, 1.0, 1.0 / 7}));
}

TEST_F(ColumnFile, UncertaintyWeights) {
  openText("1 10 0.5\n2 10 2\n3 10 0\n");
  ui.columnAnswers = {okColumns("1", "2", "3")};
  const Analysis a = analyze();
  ASSERT_EQ(read(a), 0);
  EXPECT_EQ(W.v, (std::vector<double>{1.0, 0.25, 1.0}));
}

TEST_F(ColumnFile, TrailingSeparatorRefusedOnlyAsFirstDataLine) {
  open(fixture("trailing_comma.csv"));
  ui.columnAnswers = {okColumns("1", "2", "")};
  const Analysis a = analyze();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Error in textline");
  EXPECT_EQ(ui.messages[0].text, "Line  1 ends on a separation character (, ; or tab) - skipp this line ?");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(a.istat, 1);
  EXPECT_EQ(a.nlines, 3);
  ASSERT_EQ(read(a), 0);
  EXPECT_EQ(I.v, (std::vector<double>{6, 7, 8}));
  EXPECT_EQ(ui.messages.size(), 1u);
}

struct QuestionCase {
  const char* what;
  std::string text;
  const char* caption;
  const char* question;
  Buttons buttons;
};

TEST_F(ColumnFile, AnsweringNoAbandons) {
  const QuestionCase cases[] = {
      {"short line", "ab\n1 2\n3 4\n", "Empty line?", "Line  1 contains < 3 characters - skipp this line ?",
       Buttons::YesNo},
      {"blank line", "\n1 2\n3 4\n", "Empty line?", "Line  1 contains < 3 characters - skipp this line ?",
       Buttons::YesNo},
      {"ends on a tab", "1 2\t\n1 2\n", "Error in textline",
       "Line  1 ends on a separation character (, ; or tab) - skipp this line ?", Buttons::YesNo},
      {"one column", "12345\n1 2\n", "Not Enough Data",
       "Line  1 contains at most one column - skipp this line ?", Buttons::YesNo},
      {"too long", std::string(300, '1') + " 2\n1 2\n", "Too Long Line",
       "Only the first 256 characters in each line will be used", Buttons::OkCancel},
  };
  for (const QuestionCase& c : cases) {
    FakeUi fresh;
    openText(c.text);
    fresh.answers = {c.buttons == Buttons::YesNo ? Button::No : Button::Cancel};
    const Analysis a = analyze();
    EXPECT_EQ(a.istat, -1) << c.what;
    ASSERT_EQ(fresh.messages.size(), 1u) << c.what;
    EXPECT_EQ(fresh.messages[0].caption, c.caption) << c.what;
    EXPECT_EQ(fresh.messages[0].text, c.question) << c.what;
    EXPECT_EQ(fresh.messages[0].buttons, c.buttons) << c.what;
    EXPECT_TRUE(fresh.columnRequests.empty()) << c.what;
  }
}

TEST_F(ColumnFile, SkippedLinesAreNumberedInTheQuestions) {
  openText("a\n\nxyz\n1 2\n3 4\n");
  ui.columnAnswers = {okColumns("1", "2", "")};
  const Analysis a = analyze();
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "Line  1 contains < 3 characters - skipp this line ?");
  EXPECT_EQ(ui.messages[1].text, "Line  2 contains < 3 characters - skipp this line ?");
  EXPECT_EQ(ui.messages[2].text, "Line  3 contains at most one column - skipp this line ?");
  EXPECT_EQ(a.istat, 3);
  EXPECT_EQ(a.nlines, 2);
}

TEST_F(ColumnFile, LongFirstLineAcceptedUsesItsFirst256Characters) {
  openText(std::string(250, ' ') + "1 2 3 4 5 6\n7 8\n");
  ui.answers = {Button::Ok};
  ui.columnAnswers = {okColumns("1", "2", "")};
  const Analysis a = analyze();
  EXPECT_EQ(a.istat, 0);
  ASSERT_EQ(ui.columnRequests.size(), 1u);
  EXPECT_EQ(ui.columnRequests[0].columnTexts, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ColumnFile, DialogValidation) {
  openText("1 2 3\n4 5 6\n");
  ui.columnAnswers = {
      okColumns("2", "2", ""),      // identical: message, again
      okColumns("x", "1", ""),      // unreadable X: again, silently
      okColumns("3", "4", ""),      // X kept, intensity beyond NC: again
      okColumns("1", "", ""),       // blank intensity: again
      okColumns("1", "2", "2"),     // identical uncertainty: message, again
      okColumns("0", "1", "0"),     // accepted
  };
  const Analysis a = analyze(0, 1, 0);
  EXPECT_EQ(a.istat, 0);
  EXPECT_EQ((std::vector<int>{a.xcol, a.ycol, a.scol}), (std::vector<int>{0, 1, 0}));
  ASSERT_EQ(ui.messages.size(), 2u);
  for (const auto& m : ui.messages) {
    EXPECT_EQ(m.caption, "Input Error");
    EXPECT_EQ(m.text, "Column numbers cannot be identical");
  }
  ASSERT_EQ(ui.columnRequests.size(), 6u);
  // Each showing is filled from the values accepted so far.
  const std::vector<std::vector<std::string>> shown = {
      {"    ", "   1", "    "}, {"   2", "   2", "    "}, {"   2", "   2", "    "},
      {"   3", "   2", "    "}, {"   1", "   2", "    "}, {"   1", "   2", "   2"},
  };
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const ColumnDialogRequest& r = ui.columnRequests[k];
    EXPECT_EQ((std::vector<std::string>{r.xText, r.intensityText, r.uncertaintyText}), shown[k]) << k;
    EXPECT_EQ(r.currentItem, "   1");
  }
}

TEST_F(ColumnFile, CancelAndNewFile) {
  const struct {
    ColumnDialogResult answer;
    int istat;
  } cases[] = {{{Exit::Cancel, "", "", ""}, -1}, {{Exit::NewFile, "", "", ""}, -2}};
  for (const auto& c : cases) {
    FakeUi fresh;
    openText("1 2\n3 4\n5 6\n");
    fresh.columnAnswers = {c.answer};
    const Analysis a = analyze();
    EXPECT_EQ(a.istat, c.istat);
    EXPECT_EQ(a.nlines, 3);
    EXPECT_TRUE(fresh.messages.empty());
  }
}

TEST_F(ColumnFile, FilesWithoutTwoDataLines) {
  const char* texts[] = {"", "1 2\n", "1 2\n\n3 4\n", "header only\n"};
  for (const char* text : texts) {
    FakeUi fresh;
    openText(text);
    fresh.columnAnswers = {okColumns("1", "2", ""), kSkipp};
    const Analysis a = analyze();
    EXPECT_EQ(a.istat, -1) << text;
    EXPECT_LE(a.nlines, 1) << text;
    ASSERT_FALSE(fresh.messages.empty()) << text;
    EXPECT_EQ(fresh.messages.back().caption, "Not Enough Data");
    EXPECT_EQ(fresh.messages.back().text, "This file contains at most one line ! ");
  }
}

struct ReadErrorCase {
  const char* what;
  std::string text;
  int xcol, ycol, scol, npts;
  const char* caption;
  std::string message;
};

TEST_F(ColumnFile, ReadErrorsStopWithTheirMessage) {
  const std::string longNumber = std::string(250, ' ') + "1 2 345678901\n";
  const ReadErrorCase cases[] = {
      {"end of file early", "1 2\n3 4\n", 1, 2, 0, 3, "Error", "End-of-file before all points were read"},
      {"blank line", "1 2\n    \n", 1, 2, 0, 2, "Not Enough Data", "Line    2 does not contain enough data ! "},
      {"separators only", "1 2\n,;\t,\n", 1, 2, 0, 2, "Not Enough Data",
       "Line    2 does not contain enough data ! "},
      {"not a number", "1 2\n3 x4\n", 1, 2, 0, 2, "Data Read Error", "Read error in data line    2 column    2"},
      {"nan", "1 2\n3 nan\n", 1, 2, 0, 2, "Data Read Error", "Read error in data line    2 column    2"},
      {"infinity", "1 2\n-inf 4\n", 1, 2, 0, 2, "Data Read Error", "Read error in data line    2 column    1"},
      {"overflow", "1 2 3\n4 5 1e999\n", 1, 2, 3, 2, "Data Read Error",
       "Read error in data line    2 column    3"},
      {"too few columns", "1 2 3\n4 5 6\n7 8\n", 0, 1, 3, 3, "Not Enough Data",
       "Line    3 does not contain enough columns !"},
      {"a number across column 256", "1 2 3\n" + longNumber, 1, 3, 0, 2, "Data Read Error",
       "Read error in data line    2 column    3"},
  };
  for (const ReadErrorCase& c : cases) {
    FakeUi fresh;
    openText(c.text);
    std::vector<double> x(c.npts), i(c.npts), w(c.npts);
    EXPECT_EQ(READ_COLUMN(in, c.npts, c.xcol, c.ycol, c.scol, x, i, w), 1) << c.what;
    ASSERT_EQ(fresh.messages.size(), 1u) << c.what;
    EXPECT_EQ(fresh.messages[0].caption, c.caption) << c.what;
    EXPECT_EQ(fresh.messages[0].text, c.message) << c.what;
    EXPECT_EQ(fresh.messages[0].buttons, Buttons::Ok) << c.what;
  }
}

// The message names the column that could not be read; a line that cannot be read at
// all fails at the first chosen column.
TEST_F(ColumnFile, ReadErrorNamesTheColumn) {
  const struct {
    const char* what;
    std::vector<std::string> lines;  // "!" stands for a line the source cannot read
    int xcol, ycol, scol;
    const char* message;
  } cases[] = {
      {"bad value in column 3", {"1 2 3", "4 5 x"}, 1, 2, 3, "Read error in data line    2 column    3"},
      {"bad X in column 3", {"1 2 3", "4 5 x"}, 3, 1, 0, "Read error in data line    2 column    3"},
      {"unreadable line, columns 3 and 4", {"1 2 3 4", "!"}, 0, 3, 4, "Read error in data line    2 column    3"},
      {"unreadable line, X in column 2", {"!"}, 2, 3, 0, "Read error in data line    1 column    2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUi fresh;
    std::size_t next = 0;
    const ColumnLines source = [&](std::string& line) {
      if (next >= c.lines.size()) return LineStatus::EndOfFile;
      line = c.lines[next++];
      if (line != "!") return LineStatus::Ok;
      line.clear();
      return LineStatus::Error;
    };
    std::vector<double> x(2), i(2), w(2);
    EXPECT_EQ(READ_COLUMN(source, 2, c.xcol, c.ycol, c.scol, x, i, w), 1);
    ASSERT_EQ(fresh.messages.size(), 1u);
    EXPECT_EQ(fresh.messages[0].caption, "Data Read Error");
    EXPECT_EQ(fresh.messages[0].text, c.message);
  }
}

TEST_F(ColumnFile, ColumnsBeyondTheLastChosenAreNotLookedAt) {
  openText("1 2 junk\n3 4 " + std::string(300, 'z') + "\n");
  std::vector<double> x(2), i(2), w(2);
  ASSERT_EQ(READ_COLUMN(in, 2, 1, 2, 0, x, i, w), 0);
  EXPECT_EQ(i, (std::vector<double>{2, 4}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ColumnFile, BadFixtures) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"binary_garbage.csv", "Read error in data line    1 column    1"},
      {"nan_value.csv", "Read error in data line    1 column    2"},
  };
  for (const auto& c : cases) {
    FakeUi fresh;
    open(fixture(c.file));
    fresh.columnAnswers = {okColumns("1", "2", "")};
    const Analysis a = analyze();
    ASSERT_EQ(a.istat, 0) << c.file;
    for (const std::string& t : fresh.columnRequests.at(0).columnTexts) {
      for (char ch : t) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << c.file;
    }
    EXPECT_EQ(read(a), 1) << c.file;
    ASSERT_EQ(fresh.messages.size(), 1u) << c.file;
    EXPECT_EQ(fresh.messages[0].text, c.message) << c.file;
  }
}

}  // namespace
}  // namespace vexa
