// Lines of plain numbers read straight from a block give what the general free-format read gives,
// to the bit, and every line they do not take is left whole to the general read.

#include "common/free_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vexa {
namespace {

// The line and its LF in a window of the readable size; what follows the LF is digits, so that
// a read past the line's end would change a value.
std::string windowOf(const std::string& line) {
  std::string w = line + "\n";
  while (w.size() < kPlainLineWindow + 64) w += "7";
  return w;
}

// Gives whether the fast read took the line; when it did, its values are the general read's.
bool sameAsGeneral(const std::string& line, std::size_t n) {
  const std::string w = windowOf(line);
  double fast[kPlainLineMaxValues] = {};
  const std::size_t used = readPlainLine(w.data(), n, fast);
  if (used == 0) return false;
  EXPECT_EQ(used, line.size() + 1) << '"' << line << '"';
  std::vector<double> general(n, 0.0);
  const std::string text = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
  EXPECT_TRUE(readList(text, std::span<double>(general)).ok()) << '"' << line << "\" taken but not a data line";
  for (std::size_t k = 0; k < n; ++k)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast[k]), std::bit_cast<std::uint64_t>(general[k]))
        << '"' << line << "\" value " << k << ": " << fast[k] << " against " << general[k];
  return true;
}

TEST(PlainLine, TakesTheUsualLinesToTheGeneralReadsBits) {
  const char* lines[] = {
      "    400.0000     1387.057    37.2432", "400.01 1555.77 39.4433", "1 2 3", "\t1\t2\t3\t",
      "-1.5 +2.25 -0", "-0.0 0 0.", ".5 5. -.5", "+.5 -5. 00000000.00000001", "12345678.87654321 1 1",
      "90071992.54740992 0.1 0.2", "0.3 2.675 1.005", "9007199.25474099 1 1", "1 2 3\r",
      "1 2 3 x", "1 2 3 4 5 6", "   1   2   3   ", "0.1 0.7 0.9999999", "4503599.62737049 8 9"};
  for (const char* line : lines)
    for (std::size_t n = 1; n <= 3; ++n) EXPECT_TRUE(sameAsGeneral(line, n)) << '"' << line << "\" n=" << n;
}

// Forms the straight read leaves alone, whatever the general read makes of them: other
// separators, exponents of every letter, long digit runs, the ends of the range.
TEST(PlainLine, LeavesEveryOtherFormToTheGeneralRead) {
  const std::string lines[] = {
      "1,2 3", "1 2/ 3", "3*1.0 2 1", "1.5D3 2 1", "1.5d3 2 1", "1.5E3 2 1", "1.5e3 2 1", "1.5Q3 2 1",
      "1.5q3 2 1", "1.5+3 2 1", "1.e5 2 1", "1e-400 2 1", "1e400 2 1", "4.9406564584124654e-324 1 1",
      "2.2250738585072011e-308 1 1", "1.7976931348623157e308 1 1", "1.7976931348623159e308 1 1",
      "123456789 1 1", "1.123456789 1 1", "9007199254740993 1 1", "9007199254740992.5 1 1",
      "0.30000000000000000444 1 1", "12345678901234567890 1 1", "nan 1 1", "inf 1 1", "'1' 2 3",
      "1..5 2 3", "5.5.5 1 1", "-- 1 1", "+ 1 1", "- 1 1", ". 1 1", "+. 1 1", "1+ 2 3", "1- 2 3",
      "0x10 1 1", "1 x 2", "x 1 2", "", "   ", "\t", "1 2\r3", "1\x01 2 3", "1 2 3\r\r",
      "90071992.54740993 1 1", std::string(70, ' ') + "1 2 3", "1 2 3" + std::string(61, ' '),
  };
  for (const std::string& line : lines) {
    for (std::size_t n = 1; n <= 3; ++n) {
      const std::string w = windowOf(line);
      double out[kPlainLineMaxValues] = {};
      const std::size_t used = readPlainLine(w.data(), n, out);
      // "1 x 2" holds a plain first value: taken for n = 1 only, and then as the general read takes it.
      if (used != 0) {
        EXPECT_TRUE(sameAsGeneral(line, n)) << '"' << line << "\" n=" << n;
        EXPECT_EQ(line.find_first_of("eEdDqQ,/*'"), std::string::npos) << '"' << line << '"';
      }
    }
  }
  // The whole line must be in the first 64 bytes of the window.
  const std::string longLine = std::string(64, ' ') + "1";
  double out[3];
  EXPECT_EQ(readPlainLine(windowOf(longLine).data(), 1, out), 0u);
  EXPECT_EQ(readPlainLine(windowOf(std::string(62, ' ') + "1").data(), 1, out), 64u);
  EXPECT_EQ(readPlainLine(windowOf("1 2 3").data(), kPlainLineMaxValues + 1, out), 0u);
}

// Every split of up to eight digits before and eight after the point, signs, runs of nines and a
// last five, against the general read.
TEST(PlainLine, RandomNumbersReadToTheGeneralReadsBits) {
  std::mt19937_64 rng(3636);
  std::uniform_int_distribution<int> length(0, 8), digit(0, 9), form(0, 5), blanks(1, 4);
  auto digits = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + digit(rng));
    return s;
  };
  int taken = 0;
  for (int k = 0; k < 30000; ++k) {
    std::string line;
    for (int v = 0; v < 3; ++v) {
      line += std::string(static_cast<std::size_t>(blanks(rng)), v == 1 ? '\t' : ' ');
      const int f = form(rng);
      if (f == 0) line += '-';
      if (f == 1) line += '+';
      std::string whole = digits(length(rng)), fraction = digits(length(rng));
      if (f == 4) fraction = std::string(fraction.size(), '9');
      if (f == 5 && !fraction.empty()) fraction.back() = '5';
      line += whole;
      if (f != 3) line += "." + fraction;
      if (whole.empty() && (f == 3 || fraction.empty())) line += "0";
    }
    taken += sameAsGeneral(line, 3) ? 1 : 0;
  }
  EXPECT_GT(taken, 25000);  // the straight read does take the lines it is made for
}

// Lines read one after another as from a file's block: lines of one layout in runs, with signs,
// digits and widths changing within it, give the values each line gives read alone.
TEST(PlainLine, RunsOfLinesReadAsEachLineAlone) {
  std::mt19937_64 rng(1212);
  std::uniform_int_distribution<int> pick(0, 9), digit(0, 9);
  const std::string layouts[] = {"  ddd.dddd   dddd.ddd", " sddd.dddd   dddd.ddd  dd.d", "dd ddd", "  .ddd dd.",
                                 "dddddddd.dddddddd d", "ddd.dd.d d", "d d\r", "  ddd.dddd", "ddd ddd x",
                                 // Blanks and line ends in the same places, points not.
                                 "ddd.dd dd", "dd.ddd dd", "dddddd dd", "dddddd d.d"};
  std::string text;
  std::vector<std::string> lines;
  std::uniform_int_distribution<std::size_t> which(0, std::size(layouts) - 1);
  for (int run = 0; run < 800; ++run) {
    const std::string& layout = layouts[which(rng)];
    for (int k = pick(rng); k >= 0; --k) {
      std::string line = layout;
      for (char& c : line) {
        if (c == 'd') c = static_cast<char>('0' + digit(rng));
        if (c == 's') c = "-+ 0"[digit(rng) % 4];
      }
      lines.push_back(line);
      text += line + "\n";
    }
  }
  text += std::string(kPlainLineWindow, '\n');
  for (std::size_t n = 1; n <= 3; ++n) {
    std::vector<double> a(lines.size()), b(lines.size()), c(lines.size());
    double* const columns[] = {a.data(), b.data(), c.data()};
    std::size_t at = 0, row = 0;
    while (row < lines.size()) {
      std::size_t used = 0;
      const std::size_t rows = readPlainLines(text.data() + at, text.size() - at, n, columns, lines.size() - row, used);
      for (std::size_t k = 0; k < rows; ++k, ++row) {
        double alone[kPlainLineMaxValues] = {};
        ASSERT_NE(readPlainLine(windowOf(lines[row]).data(), n, alone), 0u) << lines[row];
        const double* got[] = {&a[k], &b[k], &c[k]};
        for (std::size_t v = 0; v < n; ++v)
          ASSERT_EQ(std::bit_cast<std::uint64_t>(*got[v] ), std::bit_cast<std::uint64_t>(alone[v])) << lines[row];
      }
      at += used;
      if (row == lines.size()) break;
      // The line that stopped the run is not taken alone either.
      double alone[kPlainLineMaxValues];
      ASSERT_EQ(readPlainLine(windowOf(lines[row]).data(), n, alone), 0u) << lines[row] << " n=" << n;
      at += lines[row].size() + 1;
      ++row;
    }
  }
}

// Line ends mixed in runs of every length, in both orders, and CRs that end no line: each line a
// run takes reads as the general read reads it alone (a CR before the LF dropped, as the file's
// lines drop it).
TEST(PlainLine, MixedLineEndsReadAsEachLineAloneInTheGeneralRead) {
  std::mt19937_64 rng(4242);
  std::uniform_int_distribution<int> digit(0, 9);
  const std::vector<std::string> cases[] = {
      {"ddd ddd\r", "ddd dddd"},  // CR LF, then LF with the same blanks and LF
      {"dd dd", "dd d\r"},        // LF, then CR LF
      {"dd.d ddd\r", "dd.d dddd", "dd.d dddd dd"},
      {"dd ddd", "dd d\rd"},      // a CR inside a value
      {"dd ddd", "dd \rdd"},      // a CR where a value starts
      {"dd ddd", "\rd ddd"},      // a CR that starts the line
      {"dd ddd\r", "dd dd\r\r"},  // two CRs before the LF
      {"d d d\r", "d d dd", "d d d\rd", "d d \rd"},
      {"d\rd d", "ddd d"},  // a lone CR between values: "1\r2 3" is one value the general read refuses
  };
  const int runs[] = {1, 2, 7, 150};
  for (const auto& forms : cases) {
    for (const int run : runs) {
      std::string text;
      std::vector<std::string> lines;
      for (int k = 0; k < 600; ++k) {
        std::string line = forms[static_cast<std::size_t>(k / run) % forms.size()];
        for (char& c : line)
          if (c == 'd') c = static_cast<char>('0' + digit(rng));
        lines.push_back(line);
        text += line + "\n";
      }
      text += std::string(kPlainLineWindow, '\n');
      for (std::size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(forms[0] + " / " + forms[1] + ", runs of " + std::to_string(run) + ", n=" + std::to_string(n));
        std::vector<double> a(lines.size()), b(lines.size()), c(lines.size());
        double* const columns[] = {a.data(), b.data(), c.data()};
        std::size_t at = 0, row = 0, taken = 0;
        while (row < lines.size()) {
          std::size_t used = 0;
          const std::size_t rows = readPlainLines(text.data() + at, text.size() - at, n, columns, lines.size() - row, used);
          for (std::size_t k = 0; k < rows; ++k, ++row) {
            const std::string& line = lines[row];
            std::vector<double> general(n, 0.0);
            const std::string alone = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
            ASSERT_TRUE(readList(alone, std::span<double>(general)).ok()) << "line " << row << " taken, but no data line";
            const double* got[] = {&a[k], &b[k], &c[k]};
            for (std::size_t v = 0; v < n; ++v)
              ASSERT_EQ(std::bit_cast<std::uint64_t>(*got[v]), std::bit_cast<std::uint64_t>(general[v]))
                  << "line " << row << " value " << v << ": " << *got[v] << " against " << general[v];
          }
          taken += rows;
          at += used;
          if (row == lines.size()) break;
          at += lines[row].size() + 1;  // the line that stopped the run goes the general way
          ++row;
        }
        if (n <= 2) {
          EXPECT_GT(taken, 0u);  // every case has a plain form of two values
        }
      }
    }
  }
}

}  // namespace
}  // namespace vexa
