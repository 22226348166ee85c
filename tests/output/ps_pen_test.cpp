#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "output/ps_pen.h"
#include "ps_test_util.h"

namespace vexa {
namespace {

class PsPenTest : public test::PsTest {};

TEST_F(PsPenTest, Lines) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"move", [] { YRPLOT(10, 20, 3); }, {" 28.35 56.69 SM"}},
      {"draw and new origin",
       [] { YRPLOT(10, 20, -2); },
       {" 28.35 56.69 LSM", " 28.35 56.69 translate"}},
      {"colour clamped", [] { SETCOLR(1.5f, -0.2f, 0.5f); }, {" 1.000 0.000 0.500 Sc"}},
      {"grey clamped", [] { SETGRY(2.0f); }, {" 1.000 Sg"}},
      {"thinnest width", [] { SETLW(0.000001f); }, {"Slw0"}},
      {"width", [] { SETLW(0.3f); }, {" 0.300 Slw"}},
      {"circle", [] { CIRCLE(50, 50, 10, true); }, {"Np 141.73 141.73 28.35 C fill"}},
      {"big coordinates keep a blank",
       [] { YRPLOT(5000.0f, -400.0f, 3); },
       {" 14173.23 -1133.86 SM"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawn(c.draw), c.lines) << c.what;
  }
}

// The corners of a band, in millimetres, read back from its point lines.
std::vector<std::array<double, 2>> corners(const std::vector<std::string>& lines) {
  std::vector<std::array<double, 2>> out;
  for (const auto& l : lines) {
    if (!l.ends_with(" M") && !l.ends_with(" L")) continue;
    std::array<double, 2> p{};
    std::sscanf(l.c_str(), "%lf %lf", &p[0], &p[1]);
    out.push_back({p[0] / 2.8346457, p[1] / 2.8346457});
  }
  return out;
}

TEST_F(PsPenTest, BandCorners) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    std::vector<std::array<double, 2>> corners;
  };
  const Case cases[] = {
      {"along x", 0, 0, 10, 0, {{0, 0}, {10, 0}, {10, 2}, {0, 2}}},
      {"vertical, downwards", 0, 10, 0, 0, {{0, 10}, {0, 0}, {2, 0}, {2, 10}}},
      {"vertical, upwards", 0, 0, 0, 10, {{0, 0}, {0, 10}, {-2, 10}, {-2, 0}}},
      {"diagonal", 0, 0, 3, 4, {{0, 0}, {3, 4}, {1.4, 5.2}, {-1.6, 1.2}}},
  };
  for (const Case& c : cases) {
    const auto outline = drawn([&] { RECT(c.x1, c.y1, c.x2, c.y2, 2); });
    EXPECT_EQ(outline.front(), "Np") << c.what;
    EXPECT_EQ(outline.back(), "Cs") << c.what;
    const auto filled = drawn([&] { YR_RECTFILC(c.x1, c.y1, c.x2, c.y2, 2); });
    EXPECT_EQ(filled.back(), "closepath fill") << c.what;
    for (const auto& got : {corners(outline), corners(filled)}) {
      ASSERT_EQ(got.size(), 4u) << c.what;
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i][0], c.corners[i][0], 0.01) << c.what << " corner " << i;
        EXPECT_NEAR(got[i][1], c.corners[i][1], 0.01) << c.what << " corner " << i;
      }
    }
  }
}

TEST_F(PsPenTest, LongCurveRestartsItsPathEveryHundredPoints) {
  std::vector<float> x(250), y(250);
  for (int i = 0; i < 250; ++i) x[i] = 0.1f * float(i);
  const auto lines = drawn([&] { DRWCRV(x, y, 0.0f, false); });
  int points = 0, strokes = 0;
  for (const auto& l : lines) {
    if (l.ends_with(" M") || l.ends_with(" L")) ++points;
    if (l == "stroke") ++strokes;
  }
  EXPECT_EQ(points, 252);
  EXPECT_EQ(strokes, 2);
  EXPECT_EQ(lines.front(), "Np");
  EXPECT_EQ(lines.back(), "S");
  // The path starts again at the hundredth point.
  const auto at = std::find(lines.begin(), lines.end(), "stroke");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at - 1), " 28.06 0.00 L");
  EXPECT_EQ(*(at + 1), " 28.06 0.00 M");
}

TEST_F(PsPenTest, CurveWidthIsSetAndGivenBack) {
  const std::array<float, 2> x{0, 1}, y{0, 1};
  const auto wide = drawn([&] {
    SETLW(0.5f);
    DRWCRV(x, y, 0.3f, true);
  });
  EXPECT_EQ(wide, (std::vector<std::string>{" 0.500 Slw", "Np", " 0.300 Slw", " 0.00 0.00 M",
                                            " 2.83 2.83 L", "Cs", " 0.500 Slw"}));
  EXPECT_FLOAT_EQ(records().psstate.lineWidth, 0.5f);
  const auto same = drawn([&] { DRWCRV(x, y, 0.0f, false); });
  EXPECT_EQ(same, (std::vector<std::string>{"Np", " 0.00 0.00 M", " 2.83 2.83 L", "S"}));
}

TEST_F(PsPenTest, FontsAreReencodedAndInvalidNumbersFallBackToHelvetica) {
  for (int bad : {0, 36}) {
    ::testing::internal::CaptureStderr();
    const auto lines = drawn([&] { SETFNT(bad); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Invalid font number encountered in **setfnt**\nUsing Helvetica default\n"),
              std::string::npos)
        << bad;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/Helvetica findfont", "dup length dict begin",
                         "{ 1 index /FID ne { def} {pop pop} ifelse}",
                         "forall /Encoding ISOLatin1Encoding def", "currentdict", "end",
                         "/Helvetica-1 exch definefont pop", "/Curfnt /Helvetica-1 findfont def",
                         " 12 Setf"}))
        << bad;
    EXPECT_EQ(records().psstate.fontNumber, 20);
  }
  const auto symbol = drawn([] { SETFNT(29); });
  EXPECT_EQ(symbol.front(), "/Symbol findfont");
  EXPECT_EQ(symbol[3], "forall /Encoding ISOLatin1Encoding def");
}

}  // namespace
}  // namespace vexa
