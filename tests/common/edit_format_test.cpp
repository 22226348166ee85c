#include "common/edit_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
