// The fast way through format 5 (block reads, plain numbers read directly) gives what the general
// free-format read gives: the same values to the bit, the same results, messages and line numbers.

#include "input/free_format.h"
#include "input/text_lines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace vexa {
namespace {

void expectSameAsGeneral(const std::string& line, std::size_t n) {
  std::vector<double> fast, general;
  const NumberRead a = readNumbers(line, InputLine::Ok, n, fast);
  const NumberRead b = readNumbersInGeneral(line, InputLine::Ok, n, general);
  ASSERT_EQ(a, b) << "\"" << line << "\" n=" << n;
  if (a != NumberRead::Ok) return;
  for (std::size_t k = 0; k < n; ++k)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast[k]), std::bit_cast<std::uint64_t>(general[k]))
        << "\"" << line << "\" value " << k << ": " << fast[k] << " against " << general[k];
}

TEST(FreeFormatFast, EveryLineFormReadsAsTheGeneralReadReadsIt) {
  const char* lines[] = {
      "1 2 3", "  +1.5E+03\t-2.25e-2 7", "1,2 3", "1 2/", "3*1.0", "1.5D3 2", "1.5+3 2", "1.5q3 2", ".5 5.",
      "+.5 -.5", "1.e5 2", "1e+5 2", "1E05 2", "1e0005 2", "1e00005 2", "1e 2", "1e+ 2", "1e400 2", "1e-400 2",
      "1e-310 2", "0.000000000000000000000012345678901234567890 2", "12345678901234567890123 1",
      "9007199254740993 1", "9007199254740992 1", "123456789012345678 0.1", "-0 -0.0", "nan 1", "inf 1",
      "1 abc", "1", "", "   ", "'1' 2", "1.5x 2", "1 2 3 4 5", "1..5 2", "-- 1", "+ 1", ". 1", "1e5.5 2",
      "4.9406564584124654e-324 1", "1.7976931348623157e308 2", "1.7976931348623159e308 2", "0x10 1",
      "1\r 2", "T 1 2", "1 2 garbage", "1e22 1e23", "1e-22 1e-23", "400.0100 1234.567 35.1364",
      // Digit runs around eight at a time, 19 and 20 digits, leading zeros.
      "12345678 87654321", "123456789 1234567.8", "12345678.87654321 1", "99999999.99999999e-5 1",
      "1234567890123456789 1", "12345678901234567890 1", "00000000000000000001 2", "0.00000001 1",
      "+12345678.87654321e+5 -00000000.5", "9007199254740991.5 1", "18446744073709551615 1",
      "18446744073709551616 1", "123456789012345678901234567890e-30 1", "1d5 2", "1D-5 2", "5. .5e3",
      "\t12345678\t1", "1.2345678e 1", "12345678x 1", "1234567a 1"};
  for (const char* line : lines)
    for (std::size_t n = 1; n <= 3; ++n) expectSameAsGeneral(line, n);
}

TEST(FreeFormatFast, RandomNumbersReadToTheSameBits) {
  std::mt19937_64 rng(36);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30), digits(1, 20), form(0, 3);
  for (int k = 0; k < 20000; ++k) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    const int d = digits(rng);
    char a[64], b[64];
    switch (form(rng)) {
      case 0: std::snprintf(a, sizeof a, "%.*g", d, v); break;
      case 1: std::snprintf(a, sizeof a, "%.*f", d % 12, v); break;
      case 2: std::snprintf(a, sizeof a, "%+.*E", d, v); break;
      default: std::snprintf(a, sizeof a, "%.*e", d, v); break;
    }
    std::snprintf(b, sizeof b, "%.17g", -v);
    expectSameAsGeneral(std::string(a) + " " + b, 2);
  }
}

// Digit strings of every length around the eight-at-a-time steps, across the exponent range.
TEST(FreeFormatFast, RandomDigitStringsReadToTheSameBits) {
  std::mt19937_64 rng(3636);
  std::uniform_int_distribution<int> length(0, 26), digit(0, 9), exponent(-340, 340), form(0, 7);
  auto digits = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + digit(rng));
    return s;
  };
  for (int k = 0; k < 20000; ++k) {
    const int f = form(rng);
    std::string a = f == 0 ? "+" : f == 1 ? "-" : "";
    a += digits(length(rng));
    if (f != 2) a += "." + digits(length(rng));
    if (f >= 5) a += (f == 5 ? "e" : f == 6 ? "E-" : "e+") + std::to_string(std::abs(exponent(rng)) % (f == 7 ? 30 : 400));
    expectSameAsGeneral(a + " " + digits(1 + length(rng) % 9) + "." + digits(length(rng) % 9), 2);
  }
}

// Records what the reader told the window side.
struct Seen {
  std::vector<std::string> said;
  TextReaderHooks hooks() {
    TextReaderHooks h;
    h.message = [this](std::string_view t, std::string_view c) { said.push_back("message " + std::string(c) + "|" + std::string(t)); };
    h.showStatus = [this](std::string_view t) { said.push_back("status " + std::string(t)); };
    h.restoreStatus = [this] { said.push_back("restore"); };
    return h;
  }
  FreeFormatDialogs dialogs() {
    FreeFormatDialogs d;
    d.headerLine = [this](int n, std::string_view label, std::string_view text) {
      said.push_back("header " + std::to_string(n) + " " + std::string(label) + "|" + std::string(text));
      return HeaderAnswer::Skipp;
    };
    return d;
  }
};

struct Outcome {
  TextReadResult r;
  std::vector<std::string> said;
};

// Lines that count how often the reader goes back to the file's start.
class CountedLines : public InputLines {
 public:
  explicit CountedLines(InputLines& lines) : lines_(lines) {}
  InputLine readLine(std::string& line) override { return lines_.readLine(line); }
  InputLine readLineView(std::string_view& line, std::string& storage) override {
    return lines_.readLineView(line, storage);
  }
  std::size_t readPlainRows(std::size_t n, double* const* columns, std::size_t maxRows) override {
    return lines_.readPlainRows(n, columns, maxRows);
  }
  bool rewind() override {
    ++rewinds;
    return lines_.rewind();
  }
  std::int64_t bytesLeft() override { return lines_.bytesLeft(); }
  int rewinds = 0;

 private:
  InputLines& lines_;
};

Outcome viaFile(const std::string& text, int* rewinds = nullptr) {
  const auto path = std::filesystem::temp_directory_path() / ("vexa_fast_" + std::to_string(::getpid()) + ".dat");
  std::ofstream(path, std::ios::binary) << text;
  TextReader file;
  EXPECT_TRUE(file.open(path.string()));
  FileLines fileLines(file);
  CountedLines lines(fileLines);
  FreeFormatSession session;
  Seen seen;
  Outcome o{readFreeFormat(lines, session, TextReadContext{}, seen.hooks(), seen.dialogs()), {}};
  o.said = seen.said;
  if (rewinds) *rewinds = lines.rewinds;
  file.close();
  std::filesystem::remove(path);
  return o;
}

// Lines from a stream: the line reading the fast file path replaces.
Outcome viaStream(const std::string& text) {
  std::istringstream in(text);
  StreamLines lines(in);
  FreeFormatSession session;
  Seen seen;
  Outcome o{readFreeFormat(lines, session, TextReadContext{}, seen.hooks(), seen.dialogs()), {}};
  o.said = seen.said;
  return o;
}

void expectSameOutcome(const Outcome& a, const Outcome& b) {
  EXPECT_EQ(a.r.exit, b.r.exit);
  EXPECT_EQ(a.r.lineCounter, b.r.lineCounter);
  EXPECT_EQ(a.r.NDATA, b.r.NDATA);
  EXPECT_EQ(a.r.STATUSTEXT, b.r.STATUSTEXT);
  EXPECT_EQ(a.r.cutPlotRange, b.r.cutPlotRange);
  EXPECT_EQ(a.said, b.said);
  ASSERT_EQ(a.r.XDATA.size(), b.r.XDATA.size());
  for (std::size_t i = 0; i < a.r.XDATA.size(); ++i) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.r.XDATA[i]), std::bit_cast<std::uint64_t>(b.r.XDATA[i])) << i;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.r.IDATA[i]), std::bit_cast<std::uint64_t>(b.r.IDATA[i])) << i;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.r.WDATA[i]), std::bit_cast<std::uint64_t>(b.r.WDATA[i])) << i;
  }
}

std::string manyLines(int n, bool uncertainty, const std::string& eol = "\n") {
  std::string t;
  char buf[96];
  for (int i = 0; i < n; ++i) {
    if (uncertainty)
      std::snprintf(buf, sizeof buf, "%12.4f %12.3f %10.4f", 400.0 + 0.01 * i, 50.0 + (i * 7919LL % 4950), 3.0 + i % 17);
    else
      std::snprintf(buf, sizeof buf, "%+.6E\t%.3e", 400.0 + 0.01 * i, 50.0 + (i * 7919LL % 4950));
    t += buf;
    t += eol;
  }
  return t;
}

TEST(FreeFormatFast, FilesReadAsLineByLine) {
  const std::string longLine = "1 2 " + std::string(260, ' ') + "3\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"x y dy", manyLines(3000, true)},
      {"x y, exponents, signs and tabs", manyLines(3000, false)},
      {"CR LF", manyLines(500, true, "\r\n")},
      {"CR LF across blocks", manyLines(4000, false, "\r\n")},
      {"cut lines across blocks", manyLines(10, true) + [] {
         std::string t;
         for (int k = 0; k < 400; ++k) t += "1 2 3 " + std::string(250 + k % 9, ' ') + (k % 2 ? "\r\n" : "\n");
         return t;
       }()},
      {"tab and CR blank line ends the data", "1 2\n2 3\n \t\r\n4 5\n"},
      {"last line without newline", "1 2 3\n2 3 4\n3 4 5"},
      {"title lines", "Title\nTitel two\n1 2\n2 3\n3 4\n"},
      {"blank line ends the data", "1 2\n2 3\n\n4 5\n"},
      {"blank lines before the data", "\n\n1 2\n2 3\n"},
      {"read error at line 1", "1 x\n"},
      {"read error later", "1 2 3\n2 3 4\n3 x 5\n4 5 6\n"},
      {"short line later", "1 2 3\n2 3\n3 4 5\n"},
      {"comma and repeat forms", "1,2,3\n2 3*4\n3 4 5\n"},
      {"past column 256", "1 2\n" + longLine + "3 4\n"},
      {"cut line with the values before the cut", "1 2\n3 4 " + std::string(300, '9') + "\n5 6\n"},
      {"one point only", "1 2\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameOutcome(viaFile(c.text), viaStream(c.text));
  }
}

// A file is read once, its points taken while the lines are counted; that gives what the count
// and a reading after it give, and a file the first reading cannot take whole is read again.
TEST(FreeFormatFast, OneReadingGivesWhatCountingAndReadingGive) {
  struct Case {
    const char* what;
    std::string text;
    int rewinds;
  } cases[] = {
      {"x y dy", manyLines(5000, true), 0},
      {"x y, exponents, signs and tabs", manyLines(3000, false), 0},
      {"CR LF across blocks", manyLines(6000, true, "\r\n"), 0},
      {"title line skipped", "Title\n" + manyLines(3000, true), 0},
      {"blank line ends the data", manyLines(3000, false) + "\n" + manyLines(10, false), 0},
      {"more values than needed", "1 2 3 4\n2 3 4 5\n3 4 5 6\n", 0},
      {"uncertainties only on the first line", "1 2 3\n2 3\n3 4\n", 1},
      {"read error after a block", manyLines(3000, true) + "3 x 5\n4 5 6\n", 1},
      {"read error at line 2", "1 2\n3 x\n", 1},
      {"last line without newline", manyLines(3000, true) + "1 2 3", 0},
      {"cut line with its values before the cut", manyLines(100, true) + "1 2 3 4" + std::string(300, ' ') + "5\n" + manyLines(100, true), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int rewinds = -1;
    const Outcome once = viaFile(c.text, &rewinds);
    EXPECT_EQ(rewinds, c.rewinds);
    expectSameOutcome(once, viaStream(c.text));
    if (once.r.exit != ReadExit::Done) continue;
    // The reading after the count alone, with the choices and the count the first reading made.
    std::istringstream in(c.text);
    StreamLines lines(in);
    FreeFormatSession session;
    session.headerSkip = c.text.starts_with("Title") ? 1 : 0;
    session.seriesCount = once.r.NDATA;
    TextReadContext later;
    later.laterSeriesFile = true;
    Seen seen;
    Outcome second{readFreeFormat(lines, session, later, seen.hooks(), seen.dialogs()), seen.said};
    // The header dialogs belong to the count.
    Outcome first = once;
    std::erase_if(first.said, [](const std::string& s) { return s.starts_with("header "); });
    expectSameOutcome(first, second);
  }
}

TEST(FreeFormatFast, AReadErrorNearTheEndOfAMillionLines) {
  std::string text = manyLines(999'998, true);
  text += "1 x 3\n1 2 3\n";
  const Outcome a = viaFile(text);
  EXPECT_EQ(a.r.exit, ReadExit::ReadError);
  EXPECT_EQ(a.r.lineCounter, 999'999);
  expectSameOutcome(a, viaStream(text));
}

// Files whose lines end in CR LF and LF mixed, in runs across the read-ahead blocks: every point
// is what the general read makes of its line alone, and a line it refuses is the read error.
TEST(FreeFormatFast, MixedLineEndsAcrossBlocksReadAsEachLineAlone) {
  // Line k of a run: "k y" with y of three or four digits, so that "150 189\r" and "151 1554"
  // have their blanks and LF in the same places.
  auto line = [](int k, const std::string& eol) {
    return std::to_string(100 + k % 900) + " " + std::to_string(k % 3 ? 1000 + k * 7 % 9000 : 100 + k % 900) + eol;
  };
  auto runs = [&](int lines, int run, const std::string& first, const std::string& second) {
    std::string t;
    for (int k = 0; k < lines; ++k) t += line(k, (k / run) % 2 ? second : first);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    int errorLine;  // 0: read whole
  } cases[] = {
      {"150 CR LF lines, then 150 LF lines", runs(30000, 150, "\r\n", "\n"), 0},
      {"150 LF lines, then 150 CR LF lines", runs(30000, 150, "\n", "\r\n"), 0},
      {"CR LF and LF line by line", runs(30000, 1, "\r\n", "\n"), 0},
      {"LF and CR LF in runs of 7", runs(30000, 7, "\n", "\r\n"), 0},
      {"a lone CR ending a line", runs(20000, 150, "\n", "\r\n") + "123 45\r\r\n" + runs(200, 3, "\n", "\r\n"), 20001},
      {"a CR inside a value", runs(20000, 150, "\r\n", "\n") + "123 4\r5\n" + runs(200, 3, "\n", "\r\n"), 20001},
      {"a CR before a value", runs(20000, 150, "\r\n", "\n") + "123 \r45\n" + runs(200, 3, "\n", "\r\n"), 20001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = viaFile(c.text);
    if (c.errorLine != 0) {
      EXPECT_EQ(o.r.exit, ReadExit::ReadError);
      EXPECT_EQ(o.r.lineCounter, c.errorLine);
      continue;
    }
    ASSERT_EQ(o.r.exit, ReadExit::Done);
    std::istringstream in(c.text);
    std::string text;
    std::size_t k = 0;
    std::vector<double> v;
    for (; std::getline(in, text); ++k) {
      if (text.ends_with('\r')) text.pop_back();
      ASSERT_EQ(readNumbersInGeneral(text, InputLine::Ok, 2, v), NumberRead::Ok) << text;
      ASSERT_LT(k, o.r.XDATA.size());
      ASSERT_EQ(std::bit_cast<std::uint64_t>(o.r.XDATA[k]), std::bit_cast<std::uint64_t>(v[0])) << "point " << k + 1;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(o.r.IDATA[k]), std::bit_cast<std::uint64_t>(v[1]))
          << "point " << k + 1 << ": " << o.r.IDATA[k] << " for \"" << text << "\"";
    }
    EXPECT_EQ(o.r.XDATA.size(), k);
  }
}

}  // namespace
}  // namespace vexa
