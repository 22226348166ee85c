// Texts of the working layout: the set-name legend, the limit rows and the Y-axis labels.

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/colscheme.h"
#include "common/text_code.h"
#include "plot/colors.h"
#include "plot/legends.h"
#include "plot/zorlim.h"
#include "plot_fixture.h"
#include "text_window.h"

namespace vexa::test {
namespace {

class WorkingTexts : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    textWindow(1264, 912, 8, 16);
    records().winmetrics.ICOLS = 158;
  }
  // Channels 1..401 over X 400..440.
  static void spectrum() {
    std::vector<double> x(401), y(401);
    for (int i = 0; i < 401; ++i) {
      x[static_cast<std::size_t>(i)] = 400.0 + 0.1 * i;
      y[static_cast<std::size_t>(i)] = 100.0 + i;
    }
    loadData(x, y);
  }
  static void names(std::initializer_list<std::string> list) {
    Records& r = records();
    r.inputchoice.DATANAME = "**MULTI**";
    r.setstate.NSETS = 0;
    for (const std::string& n : list) {
      const int k = ++r.setstate.NSETS;
      r.setnames.SETNAME(k) = n + "  ";
      r.setnames.SETNAMELEN(k) = static_cast<int>(n.size());
    }
  }
};

TEST_F(WorkingTexts, LimitRowsUnderThePlot) {
  spectrum();
  show(1, 401);
  const int row = 57 - 3;
  EXPECT_EQ(columnOf(row, "1 "), 30);
  EXPECT_EQ(columnOf(row, " Index"), 89);
  EXPECT_EQ(columnOf(row, "401"), 154);  // ends in column 156
  EXPECT_EQ(columnOf(row + 1, "400"), 30);
  EXPECT_EQ(columnOf(row + 1, " Input x-units"), 85);
  EXPECT_EQ(columnOf(row + 1, "440"), 154);
  EXPECT_EQ(textRow(0, row + 2).substr(26), std::string(158 - 26, ' '));
  EXPECT_EQ(inkAt(row, 89 + 1), static_cast<ColorRef>(COLORTAB(1)));
}

// A set of one point is shown two whole units either side of it, or beyond 999999 two units of
// its third significant digit (of its fourth at a power of ten): the end labels read the true
// edges, so the point stands where they put it.
TEST_F(WorkingTexts, TheEndLabelsAroundALonePointReadTheTrueEdges) {
  struct Case {
    double x;
    std::string low, high;
  } cases[] = {
      {410.0, "408", "412"},
      {410.3, "408", "412"},
      {0.3, "-2.0000000E+00", "2.0000000E+00"},  // across zero the labels take the E form
      {1e6, "998000", "1002000"},
  };
  for (const Case& c : cases) {
    loadData({c.x}, {100.0});
    show(1, 1);
    std::istringstream row(textRow(0, 57 - 2).substr(26));
    const std::vector<std::string> words{std::istream_iterator<std::string>(row), {}};
    EXPECT_EQ(words, (std::vector<std::string>{c.low, "Input", "x-units", c.high})) << c.x;
  }
}

TEST_F(WorkingTexts, CalibratedRowSmoothedAndActiveSet) {
  spectrum();
  Records& r = records();
  r.xcal.XCALON = true;
  r.xcal.XCAL(1) = 1.0;
  r.xcal.XCAL(2) = 2.0;
  r.smoothing.SMOOTHED = true;
  r.setstate.ONLYACTIVE = true;
  r.setstate.NSETS = 3;
  r.setstate.IACTSET = 2;
  show(1, 401);
  EXPECT_EQ(columnOf(56, "801"), 30);
  EXPECT_EQ(columnOf(56, " Calibrated x-units"), 83);
  EXPECT_EQ(columnOf(56, "881"), 154);
  EXPECT_EQ(columnOf(54, " Smoothed"), 55);
  EXPECT_EQ(columnOf(54, " Active Set:  2"), 119);
  const ColorRef active = static_cast<ColorRef>(*setColour(2));
  EXPECT_EQ(inkAt(54, 56), active);
  EXPECT_EQ(inkAt(54, 121), active);
}

TEST_F(WorkingTexts, RowsAreBlankedBeforeTheyAreWritten) {
  spectrum();
  for (int row = 54; row <= 56; ++row) {
    setTextPosition(0, row, 27);
    outText(0, std::string(132, 'X'));
  }
  show(1, 401);
  EXPECT_EQ(textRow(0, 56).substr(26), std::string(132, ' '));
  EXPECT_EQ(textRow(0, 54).find('X'), std::string::npos);
}

struct YLabel {
  const char* name;
  double ylow, ytop;
  const char* lower;
  const char* upper;
  int upperY;  // plot y of the upper label
};

class YLabels : public WorkingTexts, public ::testing::WithParamInterface<YLabel> {};

TEST_P(YLabels, WrittenByMagnitudeAtTheirPlaces) {
  const YLabel& c = GetParam();
  spectrum();
  records().plotscale.YMINREQ = c.ylow;
  records().plotscale.YMAXREQ = c.ytop;
  show(1, 401);
  std::vector<Op> turned;
  for (const Op& o : canvas->of("text"))
    if (o.rotation == 900) turned.push_back(o);
  ASSERT_EQ(turned.size(), 3u);
  EXPECT_EQ(turned[0].text, std::string(c.lower) + "@T'COURIER NEW'H14W7");
  EXPECT_EQ(turned[0].pts[0].x, 205);
  EXPECT_EQ(turned[0].pts[0].y, 912 - 80);
  EXPECT_EQ(turned[1].text, " Intensity@T'COURIER NEW'H14W7");
  EXPECT_EQ(turned[1].pts[0].y, 912 - 451);
  EXPECT_EQ(turned[2].text, std::string(c.upper) + "@T'COURIER NEW'H14W7");
  EXPECT_EQ(turned[2].pts[0].y, 912 - c.upperY);
  EXPECT_EQ(turned[2].colour, COLORTAB(1));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, YLabels,
    ::testing::Values(YLabel{"ZeroAndNineAndAHalf", 0.0, 9.5, " 0", " 9", 880},
                      YLabel{"FixedBelowTwo", 1.5, 9.0, " 1.500", " 9.000", 864},
                      YLabel{"ExponentAboveTenToTheFive", 250000.0, 300000.0, " 2.50E+05",
                             " 3.00E+05", 840},
                      YLabel{"IntegersBetween", 20.0, 150000.0, "    20", " 1.50E+05", 840},
                      YLabel{"SixDigitIntegers", 20.0, 5000.0, "    20", "  5000", 864}),
    [](const auto& info) { return std::string(info.param.name); });

// A limit that is not a number (no data to scale by) is written, not cut to an integer.
TEST(YLimitLabel, NotANumberIsWrittenAsTheFixedFieldWritesIt) {
  const double nan = std::nan("");
  EXPECT_EQ(yLimitLabel(nan, false, false), yLimitLabel(nan, false, true));
  EXPECT_EQ(yLimitLabel(nan, true, false), yLimitLabel(nan, true, true));
}

TEST_F(WorkingTexts, LogPlotLabelsAreFixedPoint) {
  spectrum();
  records().plotscale.LOGPLOT = true;
  records().plotscale.YMINREQ = -9.0;  // automatic: the lowest intensity, 100
  show(1, 401);
  std::vector<std::string> texts;
  for (const Op& o : canvas->of("text"))
    if (o.rotation == 900) texts.push_back(o.text.substr(0, o.text.find('@')));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], " 4.605");  // ln 100
  EXPECT_EQ(texts[1], "log(Intensity)");
}

TEST_F(WorkingTexts, StackedSetsHaveNoYLabels) {
  spectrum();
  show(1, 401);
  canvas->ops.clear();
  names({"abc", "de"});
  records().setstate.MULTISET = true;
  records().setstate.SETOFFSET = 0.5;
  drawLimitTexts();
  for (const Op& o : canvas->of("text")) EXPECT_NE(o.rotation, 900) << o.text;
}

TEST_F(WorkingTexts, SetNamesCentredInTheirColours) {
  spectrum();
  show(1, 401);
  names({"abc", "de", "fghij"});
  drawSetNameLegend();
  EXPECT_EQ(columnOf(1, "abcdefghij"), 88);
  EXPECT_EQ(inkAt(1, 88), static_cast<ColorRef>(*setColour(1)));
  EXPECT_EQ(inkAt(1, 91), static_cast<ColorRef>(*setColour(2)));
  EXPECT_EQ(inkAt(1, 93), static_cast<ColorRef>(*setColour(3)));
}

// Names with letters beyond ASCII take a cell a letter and a wide letter two: three names of 5,
// 3 and 6 cells with their blanks, 14 in all, start two columns left of the 10 above.
TEST_F(WorkingTexts, SetNamesBeyondAsciiTakeACellALetterAndAWideLetterTwo) {
  spectrum();
  show(1, 401);
  Records& r = records();
  r.inputchoice.DATANAME = "**MULTI**";
  r.setstate.NSETS = 3;
  const char* shown[] = {"spé  ", "λ  ", "光谱  "};
  const int cells[] = {5, 3, 6};
  for (int k = 1; k <= 3; ++k) {
    r.setnames.SETNAME(k) = shown[k - 1];
    r.setnames.SETNAMELEN(k) = cells[k - 1];
  }
  drawSetNameLegend();
  EXPECT_EQ(textRow(0, 1), std::string(85, ' ') + "spé  λ  光谱  " + std::string(59, ' '));
}

// The labels of two files named by 30 wide letters: the first 14 letters and two blanks, 30
// cells each.
const std::string kWideLabels[] = {"光谱一二三四五六七八九十甲乙  ", "光谱甲乙丙丁戊己庚辛壬癸一二  "};

// The pixels of `cells` cells of row 1 from column col.
std::vector<ColorRef> rowOnePixels(const Surface& s, int col, int cells) {
  std::vector<ColorRef> px;
  for (int y = 0; y < s.cellHeight(); ++y)
    for (int x = (col - 1) * s.cellWidth(); x < (col - 1 + cells) * s.cellWidth(); ++x)
      px.push_back(s.getPixel(x, y));
  return px;
}

// Each wide letter of `label`, written from column col of row 1 of the graphics window, looks
// as it does drawn alone in the same colours.
void expectWholeLetters(const std::string& label, int col, ColorRef ink) {
  Surface& alone = surface(9);
  alone.resize(16, 16);
  alone.setCellSize(8, 16);
  alone.setTextGrid(2, 1);
  alone.setBkColorRGB(0);
  alone.setTextColorRGB(ink);
  for (char32_t c : decodeText(label)) {
    if (c == U' ') break;
    alone.clear();
    alone.setTextPosition(1, 1);
    alone.outText(encodeText(std::u32string(1, c)));
    EXPECT_EQ(rowOnePixels(surface(0), col, 2), rowOnePixels(alone, 1, 2))
        << encodeText(std::u32string(1, c)) << " at column " << col;
    col += 2;
  }
}

// 60 cells of 130: the names fill columns 63 to 122, whole letters each, the blanks unlit.
TEST_F(WorkingTexts, TwoNamesOfWideLettersStayInTheirCells) {
  spectrum();
  show(1, 401);
  Records& r = records();
  r.inputchoice.DATANAME = "**MULTI**";
  r.setstate.NSETS = 2;
  for (int k = 1; k <= 2; ++k) {
    r.setnames.SETNAME(k) = kWideLabels[k - 1];
    r.setnames.SETNAMELEN(k) = 30;
  }
  drawSetNameLegend();
  EXPECT_EQ(textRow(0, 1), std::string(62, ' ') + kWideLabels[0] + kWideLabels[1] + std::string(36, ' '));
  expectWholeLetters(kWideLabels[0], 63, static_cast<ColorRef>(*setColour(1)));
  expectWholeLetters(kWideLabels[1], 93, static_cast<ColorRef>(*setColour(2)));
  for (int col : {62, 91, 92, 121, 122, 123}) EXPECT_EQ(inkAt(1, col), kNoPixel) << col;
}

// A frame of 25 columns holds 12 of the active name's 14 wide letters: the cut falls between
// letters, and nothing is written beyond the frame.
TEST_F(WorkingTexts, TheActiveNameOfWideLettersIsCutBetweenWholeLetters) {
  spectrum();
  show(1, 401);
  Records& r = records();
  r.inputchoice.DATANAME = "**MULTI**";
  r.setstate.NSETS = 2;
  r.setstate.ONLYACTIVE = true;
  r.setstate.IACTSET = 2;
  for (int k = 1; k <= 2; ++k) {
    r.setnames.SETNAME(k) = kWideLabels[k - 1];
    r.setnames.SETNAMELEN(k) = 30;
  }
  r.plotframe.IPLOTW -= 105 * 8;  // 130 columns to 25
  drawSetNameLegend();
  EXPECT_EQ(textRow(0, 1), std::string(26, ' ') + "光谱甲乙丙丁戊己庚辛壬癸" + std::string(108, ' '));
  expectWholeLetters("光谱甲乙丙丁戊己庚辛壬癸", 27, static_cast<ColorRef>(*setColour(2)));
  EXPECT_EQ(inkAt(1, 51), kNoPixel);
}

TEST_F(WorkingTexts, OnlyTheActiveNameOneColumnFurtherLeft) {
  spectrum();
  show(1, 401);
  names({"abc", "de", "fghij"});
  records().setstate.ONLYACTIVE = true;
  records().setstate.IACTSET = 2;
  drawSetNameLegend();
  EXPECT_EQ(columnOf(1, "de"), 27 + (130 - 2) / 2);
  EXPECT_EQ(textRow(0, 1).find("abc"), std::string::npos);
}

TEST_F(WorkingTexts, NamesCutWithDotsWhenTheFrameIsTooNarrow) {
  spectrum();
  const std::string thirty(30, 'n');
  show(1, 401);
  names({thirty, thirty, thirty, thirty, "o" + std::string(29, 'p')});
  drawSetNameLegend();
  const std::string row = textRow(0, 1);
  EXPECT_EQ(columnOf(1, thirty), 28);
  EXPECT_EQ(row.substr(145, 4), " ...");
  EXPECT_EQ(row.find('o'), std::string::npos);
  EXPECT_EQ(inkAt(1, 147), static_cast<ColorRef>(COLORTAB(1)));
}

TEST_F(WorkingTexts, NoLegendForASingleSet) {
  spectrum();
  show(1, 401);
  EXPECT_EQ(textRow(0, 1), std::string(158, ' '));
}

}  // namespace
}  // namespace vexa::test
