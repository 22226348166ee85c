#include "fit/result_block.h"

#include "fit/fit_words.h"
#include "fit_fixture.h"
#include "fit/text_panel.h"

// The result block of a fit from hand-filled tables.

namespace vexa::test {
namespace {

class ResultBlockTest : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    FITSTATE& st = records().fitstate;
    st.IMODEL = 1;
    st.NBCG = 1;
    setPeaks({410.0}, 1000.0, 0.5);
    records().peaktab.BCGCONST = 12.3456;
    records().peaktab.DBCGCONST = 0.5;
    fitWords().NITER = 5;
    fitWords().CHISQR = 1.234;
  }
  static std::string lineOf(const ResultBlock& b, std::size_t i) {
    std::string s = i < b.lines.size() ? b.lines[i] : "";
    EXPECT_EQ(s.size(), 22u) << s;
    return s;
  }
};

TEST_F(ResultBlockTest, ChiSquareIsWrittenByItsSize) {
  const struct {
    const char* name;
    double chi;
    const char* line;
  } cases[] = {
      {"small real", 1.234, "IT#  5 Chi2    1.23400"},
      {"exactly 10", 10.0, "IT#  5 Chi2   10.00000"},
      {"integer part", 12.7, "IT#  5 Chi2         12"},
      {"large", 2.5e6, "IT#  5 Chi2   2.50E+06"},
      {"tiny", 0.0005, "IT#  5 Chi2   5.00E-04"},
  };
  for (const auto& c : cases) {
    fitWords().CHISQR = c.chi;
    EXPECT_EQ(lineOf(buildResultBlock(), 1), c.line) << c.name;
  }
}

TEST_F(ResultBlockTest, FunctionWidthAndBackgroundLines) {
  records().peaktab.DFWHMC = 0.0123;
  const ResultBlock b = buildResultBlock();
  EXPECT_EQ(lineOf(b, 0), "Function Number:  1   ");
  EXPECT_EQ(lineOf(b, 2), "FWHM 0.50000 +-.012300");
  EXPECT_EQ(lineOf(b, 3), "Bcg   12.346 +- 0.5000");
  EXPECT_EQ(lineOf(b, 4), " Peak. Pos.  Intensity");
  EXPECT_EQ(lineOf(b, 5), "    410.0000    1000  ");
  EXPECT_EQ(lineOf(b, 6), std::string(22, ' '));
  EXPECT_EQ(b.lines.size(), 7u);
}

TEST_F(ResultBlockTest, BackgroundForms) {
  const struct {
    const char* name;
    double b, db;
    const char* line;
  } cases[] = {
      {"middle", 12.3456, 0.5, "Bcg   12.346 +- 0.5000"},
      {"integer", 1234.7, 10.9, "Bcg     1234 +-     10"},
      {"tiny", 0.005, 0.001, "Bcg  5.0E-03 +-1.0E-03"},
  };
  for (const auto& c : cases) {
    records().peaktab.BCGCONST = c.b;
    records().peaktab.DBCGCONST = c.db;
    EXPECT_EQ(lineOf(buildResultBlock(), 3), c.line) << c.name;
  }
  records().fitstate.NBCG = 3;
  EXPECT_EQ(lineOf(buildResultBlock(), 3), "Polyn. Bcg Degree:  2 ");
}

TEST_F(ResultBlockTest, CommonWidthInCalibratedUnitsCountsOneAsAtMostOne) {
  records().xcal.XCAL(2) = 2.0;  // derivative 2 everywhere
  EXPECT_EQ(lineOf(buildResultBlock(), 2).substr(0, 12), "FWHM 1.00000");
}

TEST_F(ResultBlockTest, VoigtWithFreeWidthsHasTwoWidthsAndNoUncertainty) {
  records().fitstate.IMODEL = 13;
  records().peaktab.PKFWHM(1) = 0.5;
  records().peaktab.PKFWHML(1) = 0.25;
  const ResultBlock b = buildResultBlock();
  EXPECT_EQ(lineOf(b, 0), "Function Number: 12   ");
  EXPECT_EQ(lineOf(b, 3), "W-G, W-L  Peak , Int. ");
  EXPECT_EQ(lineOf(b, 4), "0.50000   0.25000     ");
  EXPECT_EQ(b.lines[4].find("+-"), std::string::npos);
}

TEST_F(ResultBlockTest, FreeWidthLinesCarryTheirUncertainty) {
  records().fitstate.IMODEL = 5;
  records().peaktab.PKFWHM(1) = 2.5;
  records().peaktab.PKDFWHM(1) = 0.125;
  records().xcal.XCALON = true;
  const ResultBlock b = buildResultBlock();
  EXPECT_EQ(lineOf(b, 3), "   FWHM, Wavel., Int. ");
  EXPECT_EQ(lineOf(b, 4), "    2.500 +-     0.125");
}

TEST_F(ResultBlockTest, PlotMaximumChoosesTheFormat) {
  const struct {
    const char* name;
    double top;
    bool log;
    const char* line;
  } cases[] = {
      {"small", 5.0, false, "    410.0000999.999900"},
      {"small up to 9.99", 9.95, false, "    410.0000999.999900"},
      {"middle", 500.0, false, "    410.0000     999  "},
      {"log middle", std::log(1000.0), true, "    410.0000     999  "},
      {"extreme", 5e7, false, "  410.0000  1.000E+03 "},
  };
  records().peaktab.PKINT(1) = 999.9999;
  for (const auto& c : cases) {
    records().plotscale.YHIGH = c.top;
    records().plotscale.LOGPLOT = c.log;
    EXPECT_EQ(lineOf(buildResultBlock(), 5), c.line) << c.name;
  }
}

TEST_F(ResultBlockTest, IntegerIntensityIsTruncatedAndTheLineDoesNotAdvance) {
  records().peaktab.PKINT(1) = 99.9;
  EXPECT_EQ(lineOf(buildResultBlock(), 5), "    410.0000      99  ");
  records().peaktab.PKPOS(1) = 123.45678;
  records().peaktab.PKINT(1) = -456.2;  // absorption: the size is written
  EXPECT_EQ(lineOf(buildResultBlock(), 5), "    123.4568     456  ");
}

TEST_F(ResultBlockTest, AsterisksInAFieldAreNoOverflow) {
  records().peaktab.PKINT(1) = 1.0e9;
  EXPECT_EQ(lineOf(buildResultBlock(), 5), "    410.0000********  ");
}

TEST_F(ResultBlockTest, OverflowShowsItsMessageAndLeavesNoBlockNorLog) {
  records().outformats.OUTFMT = "(F20.4,I8)";
  records().logstate.LOGON = true;
  const int before = records().textpanel.TBCOUNT;
  EXPECT_FALSE(writeResultBlock());
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Output Overflow|Output of peak position and intensity exceeds 22 "
                         "characters using the current format:\r(F20.4,I8\\)\rUse menu Fit "
                         "Control/Output Format"});
  EXPECT_EQ(records().textpanel.TBCOUNT, before);
  EXPECT_FALSE(records().textpanel.TBBUSY.load());
  ASSERT_TRUE(panelGestureBegin());  // the panel still scrolls
  panelGestureEnd();
}

TEST_F(ResultBlockTest, AWrittenBlockEndsUpInThePanel) {
  ASSERT_TRUE(writeResultBlock());
  EXPECT_EQ(panelFrom(1), (std::vector<std::string>{"Function Number:  1", "IT#  5 Chi2    1.23400",
                                                    "FWHM 0.50000 +-.000000", "Bcg   12.346 +- 0.5000",
                                                    " Peak. Pos.  Intensity", "    410.0000    1000",
                                                    ""}));
}

TEST_F(ResultBlockTest, AreasComeFromTheAreaRoutine) {
  records().outformats.AREAMODE = 1;
  fitBranchHooks().AREA = [](int, double& A, double& DA) {
    A = -1234.0;
    DA = 1.0;
  };
  const ResultBlock b = buildResultBlock();
  EXPECT_EQ(lineOf(b, 4), " Peak. Pos.  Area     ");
  EXPECT_EQ(lineOf(b, 5), "    410.0000    1234  ");
}

}  // namespace
}  // namespace vexa::test
