#include "common/free_read.h"

#include "common/text_file.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vexa {
namespace {

constexpr double kUnread = -777.0;

// Three reals read in free format from one line.
struct ListCase {
  const char* name;
  const char* text;
  ReadStatus status;
  int count;
  double a, b, c;  // expected values; kUnread where the target must stay as it was
};

const ListCase kListCases[] = {
    {"blanks", "1.5 2.5   3.5", ReadStatus::Ok, 3, 1.5, 2.5, 3.5},
    {"commas", "1.5,2.5,3.5", ReadStatus::Ok, 3, 1.5, 2.5, 3.5},
    {"tabs", "1.5\t2.5\t3.5", ReadStatus::Ok, 3, 1.5, 2.5, 3.5},
    {"commas with blanks and tabs", " 1.5 , 2.5,\t3.5 ", ReadStatus::Ok, 3, 1.5, 2.5, 3.5},
    {"integers and E/D exponents", "7 2e3 -4D-1", ReadStatus::Ok, 3, 7, 2000, -0.4},
    {"signed exponent without letter", "1.5+3 .5 -5.", ReadStatus::Ok, 3, 1500, 0.5, -5},
    {"repeat count", "3*1.5", ReadStatus::Ok, 3, 1.5, 1.5, 1.5},
    {"extra values are ignored", "1 2 3 4", ReadStatus::Ok, 3, 1, 2, 3},
    {"underflow reads as zero", "1e-400 1 1", ReadStatus::Ok, 3, 0, 1, 1},
    {"two values for three: end of record", "1 2", ReadStatus::End, 2, 1, 2, kUnread},
    {"empty line", "", ReadStatus::End, 0, kUnread, kUnread, kUnread},
    {"blank line", "   \t ", ReadStatus::End, 0, kUnread, kUnread, kUnread},
    {"slash ends the values", "1 / 3", ReadStatus::End, 1, 1, kUnread, kUnread},
    {"text field", "1 abc 3", ReadStatus::Error, 1, 1, kUnread, kUnread},
    {"nan", "1 2 nan", ReadStatus::Error, 2, 1, 2, kUnread},
    {"inf", "inf 2 3", ReadStatus::Error, 0, kUnread, kUnread, kUnread},
    {"Infinity", "1 -Infinity 3", ReadStatus::Error, 1, 1, kUnread, kUnread},
    {"overflow of a double", "1 1e400 3", ReadStatus::Error, 1, 1, kUnread, kUnread},
    {"empty value between commas", "1,,3", ReadStatus::Error, 1, 1, kUnread, kUnread},
    {"leading comma", ",1,2,3", ReadStatus::Error, 0, kUnread, kUnread, kUnread},
    {"exponent without digits", "1e", ReadStatus::Error, 0, kUnread, kUnread, kUnread},
    {"hex is no number", "0x10", ReadStatus::Error, 0, kUnread, kUnread, kUnread},
    {"quoted number", "'1' 2 3", ReadStatus::Error, 0, kUnread, kUnread, kUnread},
};

TEST(ReadList, RealsTable) {
  for (const ListCase& c : kListCases) {
    double a = kUnread, b = kUnread, d = kUnread;
    ReadResult r = readList(c.text, a, b, d);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.count, c.count) << c.name;
    EXPECT_DOUBLE_EQ(a, c.a) << c.name;
    EXPECT_DOUBLE_EQ(b, c.b) << c.name;
    EXPECT_DOUBLE_EQ(d, c.c) << c.name;
  }
}

TEST(ReadList, Integers) {
  int i = 5;
  EXPECT_EQ(readList("2.5", i).status, ReadStatus::Error);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(readList("1e3", i).status, ReadStatus::Error);
  EXPECT_EQ(readList("3000000000", i).status, ReadStatus::Error);
  EXPECT_EQ(i, 5);
  std::int64_t big = 0;
  EXPECT_TRUE(readList("3000000000", big).ok());
  EXPECT_EQ(big, 3000000000);
  int j = 0;
  double x = 0;
  ReadResult r = readList(" +12, -3 4.25", i, j, x);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, -3);
  EXPECT_EQ(x, 4.25);
}

TEST(ReadList, Words) {
  std::string a, b;
  EXPECT_TRUE(readList("  F13.4  F9.3  rest", a, b).ok());
  EXPECT_EQ(a, "F13.4");
  EXPECT_EQ(b, "F9.3");
  EXPECT_TRUE(readList("'a b',c/d", a, b).ok());
  EXPECT_EQ(a, "a b");
  EXPECT_EQ(b, "c");
  EXPECT_TRUE(readList("\"it\"\"s\" 'x''y'", a, b).ok());
  EXPECT_EQ(a, "it\"s");
  EXPECT_EQ(b, "x'y");
  std::string cut;
  EXPECT_TRUE(readList("ABCDEFGHIJKL", ReadTarget(cut, 10)).ok());
  EXPECT_EQ(cut, "ABCDEFGHIJ");
  EXPECT_EQ(readList("'open", a).status, ReadStatus::Error);
}

LineSource linesOf(std::vector<std::string> lines, ReadStatus atEnd = ReadStatus::End) {
  auto next = std::make_shared<std::size_t>(0);
  return [lines = std::move(lines), next, atEnd](std::string& line) {
    if (*next == lines.size()) return atEnd;
    line = lines[(*next)++];
    return ReadStatus::Ok;
  };
}

TEST(ReadList, ReadSpansLinesAndDropsTheRestOfTheLast) {
  LineSource src = linesOf({"1 2", "", "3 4 5", "6"});
  double v[4] = {};
  ReadResult r = readList(src, std::span<double>(v));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.lines, 3);
  EXPECT_EQ(v[3], 4);
  double x = 0;
  r = readList(src, x);  // 5 was dropped with the rest of its line
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(x, 6);
  r = readList(src, x);
  EXPECT_EQ(r.status, ReadStatus::End);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(x, 6);
}

TEST(ReadList, EndOfFileAndErrorsMidwayKeepTheUnreadTargets) {
  std::vector<double> v(5, kUnread);
  ReadResult r = readList(linesOf({"1 2", "3"}), std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::End);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3, kUnread, kUnread}));

  std::fill(v.begin(), v.end(), kUnread);
  r = readList(linesOf({"1 2", "3"}, ReadStatus::Error), std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::Error);
  EXPECT_EQ(r.count, 3);

  std::fill(v.begin(), v.end(), kUnread);
  r = readList(linesOf({"1 2", "3 x 5 6"}), std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::Error);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(v[3], kUnread);
}

TEST(ReadFormatted, ImpliedDecimalsOverSeveralLines) {
  // Eight 10-column fields per line; digits without a point carry four decimals.
  LineSource src = linesOf({
      "     12345    1.5000       -25         0     1E2      2.25    100000    -.0001",
      "         7        8.   this is ignored",
  });
  std::vector<double> v(10, kUnread);
  ReadResult r = readFormatted("8F10.4", src, std::span<double>(v));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.count, 10);
  EXPECT_EQ(r.lines, 2);
  const double expected[] = {1.2345, 1.5, -0.0025, 0, 0.01, 2.25, 10, -0.0001, 0.0007, 8};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST(ReadFormatted, ArrayFromOneTextEndsWithTheText) {
  std::vector<double> v(3, kUnread);
  ReadResult r = readFormatted("8F10.4", "      1234    -5.5", std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::Ok);  // a short record reads as blanks
  EXPECT_EQ(r.count, 3);
  EXPECT_DOUBLE_EQ(v[0], 0.1234);
  EXPECT_DOUBLE_EQ(v[1], -5.5);
  EXPECT_EQ(v[2], 0.0);
  std::vector<double> w(10, kUnread);
  r = readFormatted("8F10.4", "         1", std::span<double>(w));
  EXPECT_EQ(r.status, ReadStatus::End);  // reversion wants a second line
  EXPECT_EQ(r.count, 8);
  EXPECT_EQ(w[8], kUnread);
}

TEST(ReadFormatted, SkippedColumnsAndBlankFields) {
  struct Case {
    const char* name;
    const char* line;
    ReadStatus status;
    double x, c, t;
  };
  const Case cases[] = {
      {"three fields", "00000001    12.5     100      3.", ReadStatus::Ok, 12.5, 100, 3},
      {"blank field is zero", "00000001    12.5     100        ", ReadStatus::Ok, 12.5, 100, 0},
      {"short line reads as blanks", "00000001    12.5", ReadStatus::Ok, 12.5, 0, 0},
      {"blanks inside a field are ignored", "        1 2 3   -4 0    7", ReadStatus::Ok, 123, -40, 7},
      {"text in a field", "00000001    12.5    abc        ", ReadStatus::Error, 12.5, kUnread, kUnread},
  };
  for (const Case& c : cases) {
    double x = kUnread, cnt = kUnread, t = kUnread;
    ReadResult r = readFormatted("(8X,3F8.0)", c.line, x, cnt, t);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(cnt, c.c) << c.name;
    EXPECT_EQ(t, c.t) << c.name;
  }
}

TEST(ReadFormatted, IntegersWordsAndFailures) {
  int n = 0, m = 0;
  std::string w;
  EXPECT_TRUE(readFormatted("(I3,2X,I3,A5)", " 12xx-45ABCDEFG", n, m, w).ok());
  EXPECT_EQ(n, 12);
  EXPECT_EQ(m, -45);
  EXPECT_EQ(w, "ABCDE");
  std::string shortWord;
  EXPECT_TRUE(readFormatted("A8", "ABCDEFGH", ReadTarget(shortWord, 5)).ok());
  EXPECT_EQ(shortWord, "DEFGH");  // a wider field keeps its rightmost characters

  EXPECT_EQ(readFormatted("I5", "  2.5", n).status, ReadStatus::Error);
  double x = kUnread, y = kUnread;
  ReadResult r = readFormatted("(F5.1)", "  1.0", x, y);  // reversion needs a second line
  EXPECT_EQ(r.status, ReadStatus::End);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(y, kUnread);
  r = readFormatted("(F5.1)", linesOf({"  1.0"}), std::span<double>(&x, 1));
  EXPECT_TRUE(r.ok());
  std::vector<double> v(3, kUnread);
  r = readFormatted("(F5.1)", linesOf({"  1.0", "  2.0"}), std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::End);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(v[2], kUnread);
  EXPECT_EQ(readFormatted("(F5.1", "  1.0", x).status, ReadStatus::Error);
  EXPECT_EQ(readFormatted("('a',F5.1)", "  1.0", x).status, ReadStatus::Error);
}

TEST(ReadLine, CutsPadsAndTellsEndFromError) {
  std::string longLine(300, 'x');
  std::istringstream in("abc\r\n" + longLine + "\nlast");
  std::string line;
  EXPECT_EQ(readLine(in, line), ReadStatus::Ok);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(readLine(in, line), ReadStatus::Ok);
  EXPECT_EQ(line, std::string(256, 'x'));
  EXPECT_EQ(readLine(in, line, 80, true), ReadStatus::Ok);
  EXPECT_EQ(line, "last" + std::string(76, ' '));
  EXPECT_EQ(readLine(in, line), ReadStatus::End);
  EXPECT_EQ(line, "");

  // The cut falls between whole letters: € would end at byte 7.
  std::istringstream letters("abcde€f\nabcde€f\n");
  EXPECT_EQ(readLine(letters, line, 6), ReadStatus::Ok);
  EXPECT_EQ(line, "abcde");
  EXPECT_EQ(readLine(letters, line, 6, true), ReadStatus::Ok);
  EXPECT_EQ(line, "abcde ");

  std::istringstream broken("abc\n");
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(readLine(broken, line), ReadStatus::Error);

  std::istringstream data("1 2\n3\n");
  double v[3] = {};
  ReadResult r = readList(lineSource(data), std::span<double>(v));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(v[2], 3);
}

TEST(ReadList, FromATextFile) {
  const test::TempDir dir;
  const std::string path = dir.write("free_read_lines.txt", "title\r\n 1.5, 2.5\r\n3.5 99\r\n");
  TextReader file;
  ASSERT_TRUE(file.open(path));
  LineSource lines = lineSource(file);
  std::string title;
  EXPECT_EQ(lines(title), ReadStatus::Ok);
  EXPECT_EQ(title, "title");
  std::vector<double> v(5, kUnread);
  ReadResult r = readList(lines, std::span<double>(v));
  EXPECT_EQ(r.status, ReadStatus::End);
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.lines, 2);
  EXPECT_EQ(v, (std::vector<double>{1.5, 2.5, 3.5, 99, kUnread}));
}

}  // namespace
}  // namespace vexa
