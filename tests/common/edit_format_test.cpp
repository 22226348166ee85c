#include "common/edit_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace vexa {
namespace {

struct WriteCase {
  const char* name;
  const char* format;
  EditValue value;
  const char* expected;
};

// Each row checked against a Fortran compiler's formatted output (gfortran 12).
const WriteCase kSingleValue[] = {
    {"I right-justified", "I8", std::int64_t{42}, "      42"},
    {"I overflow is four asterisks", "I4", std::int64_t{10000}, "****"},
    {"I negative fits exactly", "I4", std::int64_t{-999}, "-999"},
    {"I negative overflow", "I4", std::int64_t{-1000}, "****"},
    {"Iw.m pads digits with zeros", "I4.3", std::int64_t{-7}, "-007"},
    {"Iw.0 of zero is blank", "I4.0", std::int64_t{0}, "    "},
    {"I0 takes the width it needs", "I0", std::int64_t{-123}, "-123"},
    {"I of the most negative 64-bit value", "I20", std::numeric_limits<std::int64_t>::min(),
     "-9223372036854775808"},
    {"F drops the leading zero when tight", "F8.6", -0.5, "-.500000"},
    {"F keeps the leading zero when there is room", "F9.1", 0.0, "      0.0"},
    {"F of negative zero keeps its sign", "F9.1", -0.0, "     -0.0"},
    {"F of a negative value rounding to zero keeps its sign", "F8.2", -0.001, "   -0.00"},
    {"F rounds ties of exact binary values to even", "F5.2", 0.125, " 0.12"},
    {"F rounds 0.375 up to even", "F5.2", 0.375, " 0.38"},
    {"F rounds by the exact binary value", "F10.3", 9.9995, "     9.999"},
    {"F exactly fills the field", "F3.1", 0.0, "0.0"},
    {"F drops the zero to fit", "F2.1", 0.0, ".0"},
    {"F with no decimals keeps its zero", "F2.0", 0.4, "0."},
    {"F with no decimals and no room", "F1.0", 0.0, "*"},
    {"F of -0.4 with no decimals", "F3.0", -0.4, "-0."},
    {"F overflow after rounding", "F4.1", 99.95, "****"},
    {"F just under the rounding overflow", "F4.1", 99.94, "99.9"},
    {"F of a huge value", "F8.2", 1e300, "********"},
    {"F13.4 of a position", "F13.4", 1234.56789, "    1234.5679"},
    {"F0.d drops the leading zero", "F0.3", -0.5, "-.500"},
    {"F of an integer value", "F6.2", std::int64_t{3}, "  3.00"},
    {"E zero scale factor", "E12.3", 2e8, "   0.200E+09"},
    {"E drops the leading zero when tight", "E8.3", 2e8, ".200E+09"},
    {"E keeps it when it fits", "E9.3", 2e8, "0.200E+09"},
    {"E overflow", "E7.3", 2e8, "*******"},
    {"1PE12.3 of 2e8", "(1PE12.3)", 2e8, "   2.000E+08"},
    {"E three-digit exponent drops the letter", "E12.3", 1e-120, "   0.100-119"},
    {"1PE three-digit exponent", "1PE12.3", 1e-120, "   1.000-120"},
    {"E exponent -99 keeps the letter", "E12.3", 1e-100, "   0.100E-99"},
    {"E exponent +101", "E12.3", 1e100, "   0.100+101"},
    {"E rounding carries into the exponent", "1PE10.3", -9.99999e99, "-1.000+100"},
    {"E of zero", "E12.3", 0.0, "   0.000E+00"},
    {"E of negative zero", "E12.3", -0.0, "  -0.000E+00"},
    {"1PE of zero", "1PE12.3", 0.0, "   0.000E+00"},
    {"E with exponent digits", "E12.3E3", 1.5, "  0.150E+001"},
    {"E exponent too wide for its digits", "E12.3E1", 1.5e20, "************"},
    {"E negative drops the zero", "E9.3", -0.5, "-.500E+00"},
    {"E negative keeps the zero", "E10.3", -0.5, "-0.500E+00"},
    {"E rounds to 0.100E+02", "E10.3", 9.9996, " 0.100E+02"},
    {"D uses the letter D", "D12.3", 1.5, "   0.150D+01"},
    {"2P puts two digits before the point", "2PE12.3", 1.5, "   15.00E-01"},
    {"-1P puts zeros after the point", "-1PE12.3", 1.5, "   0.015E+02"},
    {"3PE", "3PE12.4", 1.2345678, "  123.46E-02"},
    {"-3PE", "-3PE12.4", 1.2345678, "  0.0001E+04"},
    {"1PE8.0 rounds ties to even", "1PE8.0", 1.5, "  2.E+00"},
    {"E scale factor out of range", "E8.0", 1.5, "********"},
    {"1P applies to F", "1P,F8.3", 1.23456, "  12.346"},
    {"-1P applies to F", "-1P,F8.3", 1.23456, "   0.123"},
    {"2P applies to small F", "2P,F8.3", 0.00123456, "   0.123"},
    {"A cut to its width", "A3", std::string("abcdef"), "abc"},
    {"A right-justified", "A8", std::string("abc"), "     abc"},
    {"A takes the whole text", "A", std::string("abc def"), "abc def"},
    {"I of a real is an error", "I5", 2.5, "*****"},
    {"F of a text is an error", "F5.1", std::string("x"), "*****"},
    {"NaN through F", "F8.2", std::nan(""), "********"},
    {"Infinity through E", "E10.3", std::numeric_limits<double>::infinity(), "**********"},
    {"-Infinity through 1PE", "1PE11.3", -std::numeric_limits<double>::infinity(), "***********"},
    {"lower-case descriptor", "(f6.2)", 1.5, "  1.50"},
};

TEST(EditWrite, SingleValueTable) {
  for (const WriteCase& c : kSingleValue) {
    const EditValue v[] = {c.value};
    EXPECT_EQ(editWrite(c.format, std::span<const EditValue>(v)), c.expected) << c.name;
  }
}

// printf's exact digits (ties to even) laid out as E, 1PE or F would lay them out.
std::string printed(const char* conversion, int precision, double x) {
  const int n = std::snprintf(nullptr, 0, conversion, precision, x);
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), conversion, precision, x);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string expectedWide(char kind, int w, int d, double x) {
  std::string s;
  if (kind == 'F') {
    s = printed("%.*f", d, x);
  } else {
    // "[-]D.DDDe+XX": E writes 0.DDDD with the exponent one higher, 1PE as it is.
    const std::string sci = printed("%.*e", kind == 'P' ? d : d - 1, x);
    const std::size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string mantissa = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    int exponent = std::atoi(sci.c_str() + e + 1);
    if (kind == 'E') {
      mantissa.erase(1, 1);
      mantissa = "0." + mantissa;
      if (x != 0.0) ++exponent;
    }
    const int mag = std::abs(exponent);
    std::string digits = std::to_string(mag);
    if (digits.size() < 2) digits.insert(0, "0");
    s = std::string(negative ? "-" : "") + mantissa + (mag <= 99 ? "E" : "") + (exponent < 0 ? "-" : "+") + digits;
  }
  // A lone leading zero of F and E goes when the field is one short (1PE's digit stays).
  const std::size_t zero = s[0] == '-' ? 1 : 0;
  if (kind != 'P' && static_cast<int>(s.size()) == w + 1 && s.compare(zero, 2, "0.") == 0) s.erase(zero, 1);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

TEST(EditWrite, ManyDigitsAreTheExactDigitsOfTheValue) {
  // Among them values whose exact expansion ends in a 5 one place after the last digit
  // written (2^-25: 18 digits, 2^-43: 31, 2^-83: 59, 2^-85: 60, 2^-101: 71).
  const double values[] = {1.25,           1.0 / 3.0,        -3.141592653589793,      6.02214076e23,
                           -1e-300,        0.0,              std::ldexp(1.0, -25),    std::ldexp(1.0, -43),
                           std::ldexp(1.0, -83), std::ldexp(1.0, -85), -std::ldexp(1.0, -101), 9.999999999999999e99};
  struct Descriptor {
    char kind;  // 'E', 'P' for 1PE, 'F'
    int w, d;
  };
  const Descriptor descriptors[] = {
      {'E', 25, 17},  {'E', 40, 30},  {'E', 66, 58},  {'E', 67, 59},  {'E', 100, 70}, {'E', 120, 70},
      {'E', 76, 70},  {'E', 77, 70},  {'P', 26, 17},  {'P', 80, 60},  {'P', 67, 58},  {'P', 67, 59},
      {'P', 120, 70}, {'P', 78, 70},  {'F', 40, 17},  {'F', 60, 30},  {'F', 90, 58},  {'F', 90, 59},
      {'F', 120, 70}, {'F', 94, 70},  {'F', 95, 70},
      // The largest width and decimals the check accepts.
      {'E', 32767, 32760}, {'P', 32767, 32761}, {'F', 32767, 32765},
  };
  for (const Descriptor& f : descriptors) {
    const std::string format = std::string(f.kind == 'P' ? "(1PE" : f.kind == 'E' ? "(E" : "(F") +
                               std::to_string(f.w) + "." + std::to_string(f.d) + ")";
    ASSERT_FALSE(editFormatError(format)) << format;
    for (double x : values) {
      EXPECT_EQ(editWrite(format, x), expectedWide(f.kind, f.w, f.d, x)) << format << " of " << x;
    }
  }
}

TEST(EditWrite, WholeRunTimeFormats) {
  EXPECT_EQ(editWrite("(F13.4,I8)", 1234.56789, 42), "    1234.5679      42");
  EXPECT_EQ(editWrite("(F9.3,1PE11.3)", 1234.56789, 12345.678), " 1234.568  1.235E+04");
  EXPECT_EQ(editWrite("(F13.4,F10.6)", -12.5, 0.25), "     -12.5000  0.250000");
}

TEST(EditWrite, ScaleFactorPersistsToTheEndOfTheFormat) {
  EXPECT_EQ(editWrite("(1P,E8.1,E7.1)", 12345.6, 0.5), " 1.2E+045.0E-01");
  EXPECT_EQ(editWrite("('Bcg ',1P,E8.1,' +-',E7.1)", 0.005, 0.0004), "Bcg  5.0E-03 +-4.0E-04");
  EXPECT_EQ(editWrite("(1PE12.3,1X,F10.2)", 1.5, -2.5), "   1.500E+00     -25.00");
  EXPECT_EQ(editWrite("(1P,E13.5,A)", -1.2e-5, "x"), " -1.20000E-05x");
  // Reversion to a group does not reset it; reversion to the whole format meets 1P again.
  EXPECT_EQ(editWrite("(1P,(E10.2))", 1.0, 1.0), "  1.00E+00\n  1.00E+00");
  EXPECT_EQ(editWrite("(1PE10.2,0PE10.2)", 1.0, 1.0, 1.0), "  1.00E+00  0.10E+01\n  1.00E+00");
}

TEST(EditWrite, LiteralsBlanksAndSeparators) {
  EXPECT_EQ(editWrite("(I3,' Lines Copied to Clipboard',$)", 12), " 12 Lines Copied to Clipboard");
  EXPECT_EQ(editWrite("('it''s',I2)", 7), "it's 7");
  EXPECT_EQ(editWrite("(\"q\"\"q\",I2)", 7), "q\"q 7");
  EXPECT_EQ(editWrite("(2X,I2)", 7), "   7");
  EXPECT_EQ(editWrite("(1X,1P,E13.6,$)", 1.0), "  1.000000E+00");
  EXPECT_EQ(editWrite("(I2,/,I2)", 1, 2), " 1\n 2");
  EXPECT_EQ(editWrite("(I2,2/I2)", 1, 2), " 1\n\n 2");
  EXPECT_EQ(editWrite("( F8.2 , I3 )", 1.5, 3), "    1.50  3");
  // X moves the position only; it writes blanks only when something follows.
  EXPECT_EQ(editWrite("(I3,2X,A,3X)", 5, "x"), "  5  x");
}

TEST(EditWrite, DollarKeepsTheRecordOpen) {
  const EditValue v[] = {std::string("ab")};
  EXPECT_FALSE(editWriteRecords("(A,$)", v).advance);
  EXPECT_TRUE(editWriteRecords("(A)", v).advance);
  EXPECT_EQ(editWriteRecords("(A,$)", v).text, "ab");
}

TEST(EditWrite, BackslashKeepsTheRecordOpenAsDollarDoes) {
  const EditValue v[] = {123.45678, std::int64_t{456}};
  EXPECT_FALSE(editWriteRecords("(F12.4,I8\\)", v).advance);
  EXPECT_EQ(editWriteRecords("(F12.4,I8\\)", v).text, "    123.4568     456");
  EXPECT_FALSE(editFormatError("(F12.4,I8\\)", 20));
}

TEST(EditWrite, OutputStopsAtTheFirstDescriptorWithoutAValue) {
  EXPECT_EQ(editWrite("('a',I3,'b',I3,'c')", 1), "a  1b");
  EXPECT_EQ(editWrite("('a',I3,'b',:,I3,'c')", 1), "a  1b");
  EXPECT_EQ(editWrite("(I3,' Lines')"), "");
  EXPECT_EQ(editWrite("(' lit ',I3)"), " lit ");
}

TEST(EditWrite, RepeatsGroupsAndReversion) {
  EXPECT_EQ(editWrite("(3I3)", 1, 2, 3, 4, 5, 6, 7), "  1  2  3\n  4  5  6\n  7");
  EXPECT_EQ(editWrite("(I3,(I3,I4))", 1, 2, 3, 4, 5, 6, 7), "  1  2   3\n  4   5\n  6   7");
  EXPECT_EQ(editWrite("(I3,2(I3,'|'),'e')", 1, 2, 3, 4, 5, 6, 7), "  1  2|  3|e\n  4|  5|e\n  6|  7|e");
  EXPECT_EQ(editWrite("(2(I2,2(A2)))", 1, "a", "b", 2, "c", "d"), " 1 a b 2 c d");
  EXPECT_EQ(editWrite("F5.1", 1.0, 2.0), "  1.0\n  2.0");
}

TEST(EditWrite, InvalidFormatsGiveAsterisks) {
  EXPECT_EQ(editWrite("(F8)", 1.0), "****");
  EXPECT_EQ(editWrite("('abc')", 1.0), "*******");  // values left and nothing writes them
}

struct FormatErrorCase {
  const char* format;
  std::size_t capacity;
  bool valid;
};

TEST(EditFormatError, ValidatesRunTimeFormats) {
  const FormatErrorCase cases[] = {
      {"(F13.4,I8)", 20, true},
      {"(F9.3,1PE11.3)", 20, true},
      {"(F13.4,1PE11.3)      ", 20, true},  // trailing blanks of a fixed-length text
      {"(F13.4,1P,E11.3,A,'x')", 20, false},  // 22 characters: refused, not cut
      {"(F13.4,1P,E11.3,A,'x')", 0, true},
      {"I8", 0, true},
      {"", 0, false},
      {"(F13.4,Q8)", 0, false},
      {"(F13.4", 0, false},
      {"F13.4)", 0, false},
      {"(F13)", 0, false},
      {"(F.4)", 0, false},
      {"(I)", 0, false},
      {"(F13.4I8)", 0, false},
      {"(F13.4,,I8)", 0, false},
      {"(F13.4,)", 0, false},
      {"(0I8)", 0, false},
      {"(E0.3)", 0, false},
      {"('abc)", 0, false},
      {"('abc')", 0, false},  // writes no values
      {"(-I8)", 0, false},
      {"(I4.5)", 0, false},
      {"(1P,E13.5,A)", 20, true},
      {"(1X,1P,E13.6,$)", 0, true},
  };
  for (const FormatErrorCase& c : cases) {
    EXPECT_EQ(!editFormatError(c.format, c.capacity).has_value(), c.valid) << c.format;
  }
}

TEST(EditFormatError, MessagesNameTheFormatAndTheFault) {
  EXPECT_EQ(editFormatError("(F13.4,1P,E11.3,A,'x')", 20),
            "The format (F13.4,1P,E11.3,A,'x') is longer than 20 characters");
  EXPECT_EQ(editFormatError("(F13.4,Q8)"), "The format (F13.4,Q8) is not valid: \"Q\" is not an edit descriptor");
  EXPECT_EQ(editFormatError("(F13.4"), "The format (F13.4 is not valid: a \")\" is missing");
}

}  // namespace
}  // namespace vexa
