#include <gtest/gtest.h>

#include <vector>

#include "output/ps_number.h"
#include "ps_test_util.h"

namespace vexa {
namespace {

class PsNumberTest : public test::PsTest {};

TEST(NumsymTest, Texts) {
  struct Case {
    float fpn;
    int ndec;
    bool exp;
    const char* text;
  };
  const Case cases[] = {
      {12.345f, 2, false, "12.35"},  {12.345f, 0, false, "12."},   {12.345f, -1, false, "12"},
      {-0.5f, -1, false, "-0"},      {2.96f, -1, false, "3"},      {2.94f, -1, false, "2"},
      {12345.0f, 2, true, "1.23E+04"}, {0.25f, 3, false, "0.250"},
      // The integer form cuts at the point: tick values of 0 to 2619 in four intervals.
      {654.75f, -1, false, "654"},   {1309.5f, -1, false, "1309"}, {1964.25f, -1, false, "1964"},
      {-654.75f, -1, false, "-654"}, {-1309.5f, -1, false, "-1309"}, {654.96f, -1, false, "655"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NUMSYM(c.fpn, c.ndec, c.exp), c.text) << c.fpn << " " << c.ndec;
  }
}

TEST(NumsymTest, OutOfRangeDecimalsAreReportedAndClamped) {
  ::testing::internal::CaptureStderr();
  const std::string many = NUMSYM(1.5f, 20, false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(many, NUMSYM(1.5f, 15, false));
  EXPECT_NE(err.find(" In call to numsym, ndec gt 15                   20, 15 used"),
            std::string::npos)
      << err;

  ::testing::internal::CaptureStderr();
  const std::string negative = NUMSYM(12345.0f, -2, true);
  const std::string err2 = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(negative, NUMSYM(12345.0f, 0, true));
  EXPECT_NE(err2.find(" in numsym, exponential format specified with ndec=  -2, 0 used"),
            std::string::npos)
      << err2;
}

TEST_F(PsNumberTest, NumberLines) {
  const auto lines = drawn([] { QUVNUM(10, 20, 4, 12.345f, 0, 2, 2); });
  EXPECT_EQ(lines, (std::vector<std::string>{"S", " 18 Setf", " 28.35 Xposd", " 56.69 Yposd",
                                             "(12.35) Lend 1.000 Xposjd",
                                             "xydef mover (12.35) show", " 0.0 Xyprset"}));
}

TEST_F(PsNumberTest, JustificationAndAngle) {
  const auto lines = drawn([] { QUVEXP(10, 20, 4, 12345.0f, 90, 2, 1); });
  ASSERT_EQ(lines.size(), 7u);
  const std::string& measure = lines[4];
  EXPECT_TRUE(measure.starts_with("(1.23E+04) Lend ")) << measure;
  EXPECT_NE(measure.find(" Xposjd"), std::string::npos) << measure;
  EXPECT_TRUE(measure.ends_with(" 0.500 Yposjd")) << measure;
  EXPECT_EQ(lines[5], "xydef mover 90.0 rotate (1.23E+04) show -90.0 rotate");
  EXPECT_EQ(lines[6], " 90.0 Xyprset");
}

TEST_F(PsNumberTest, SizeLineOnlyForANewSize) {
  const auto lines = drawn([] {
    QUVNUM(10, 20, 4, 1.0f, 0, 1, 0);
    QUVNUM(10, 30, 4, 2.0f, 0, 1, 0);
  });
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " 18 Setf"), 1);
  EXPECT_EQ(lines.size(), 13u);
}

TEST_F(PsNumberTest, Symbols) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::string> lines;
  };
  const float h = 12 * 0.6f / 2.8346457f;  // 12 points: no size line
  const std::vector<Case> cases = {
      {"parentheses escaped",
       [&] { QUVSYM(0, 0, h, "a(b)", 0, 4, 0); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(a\\(b\\)) Lend", "xydef mover (a\\(b\\)) show",
        " 0.0 Xyprset"}},
      {"backslash escaped",
       [&] { QUVSYM(0, 0, h, "\\", 0, 1, 0); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(\\\\) Lend", "xydef mover (\\\\) show",
        " 0.0 Xyprset"}},
      {"octal code",
       [&] { QUVSYM(0, 0, h, "", 0, -999, 2, 245); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(\\245) Lend 1.000 Xposjd",
        "xydef mover (\\245) show", " 0.0 Xyprset"}},
      {"negative count is left-justified",
       [&] { QUVSYM(0, 0, h, "abcdef", 0, -3, 2); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(abc) Lend", "xydef mover (abc) show",
        " 0.0 Xyprset"}},
      {"one character centred",
       [&] { QUVSYM(0, 0, h, "+", 0, -1, 0); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(+) Lend /Xpos Xpos -2.16 add def /Ypos Ypos -3.60 add def",
        "xydef mover (+) show", " 0.0 Xyprset"}},
      {"at most 80 characters",
       [&] { QUVSYM(0, 0, h, std::string(79, 'a') + "bcd", 0, 100, 0); },
       {"S", " 0.00 Xposd", " 0.00 Yposd", "(" + std::string(79, 'a') + "b) Lend",
        "xydef mover (" + std::string(79, 'a') + "b) show", " 0.0 Xyprset"}},
      {"continuing the previous text",
       [&] { QUVSYM(999, 999, h, "x", 0, 1, 0); },
       {"S", "/Xpos Xpres def", "/Ypos Ypres def", "(x) Lend", "xydef mover (x) show",
        " 0.0 Xyprset"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawn(c.draw), c.lines) << c.what;
  }
}

TEST_F(PsNumberTest, InvalidJustificationIsReportedAndZeroUsed) {
  ::testing::internal::CaptureStderr();
  const auto lines = drawn([] { QUVSYM(0, 0, 4, "ab", 0, 2, 7); });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" incorrect justification code     7found in QUVSYM, zero used"),
            std::string::npos)
      << err;
  EXPECT_TRUE(test::contains(lines, "(ab) Lend"));
}

}  // namespace
}  // namespace vexa
