#include "engine/centroid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vexa {
namespace {

std::string pad(std::string s) {
  s.resize(22, ' ');
  return s;
}

double identity(double x) { return x; }

// Points at X = 0, 1, 2, ... with weights 1, fit range over all, plot top 5.
Records& setUp(const std::vector<double>& intensities) {
  resetRecords();
  Records& r = records();
  const int n = static_cast<int>(intensities.size());
  r.dataset.NDATA = n;
  r.dataset.XDATA.allocate(n);
  r.dataset.IDATA.allocate(n);
  r.dataset.WDATA.allocate(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    r.dataset.XDATA(i) = i - 1;
    r.dataset.IDATA(i) = intensities[static_cast<std::size_t>(i - 1)];
  }
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = n;
  r.outformats.OUTFMT = "(F10.4,I8)";
  r.outformats.OUTFMTF = "(F10.4,F10.6)";
  r.outformats.OUTFMTE = "(F10.4,1PE11.3)";
  r.plotscale.YHIGH = 5.0;
  return r;
}

TEST(Subcog, WorkedExample) {
  Records& r = setUp({1, 3, 3, 1});
  r.peaktab.PKPOS(2) = 77.0;
  const CogResult res = SUBCOG(r, identity, 0);
  ASSERT_EQ(res.status, CogResult::Status::Ok);
  EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(1), 1.5);
  EXPECT_DOUBLE_EQ(r.peaktab.PKDPOS(1), std::sqrt(5.0) / 8.0);
  EXPECT_EQ(r.peaktab.PKINT(1), 3.0);
  EXPECT_EQ(r.peaktab.PKDINT(1), 1.0);
  EXPECT_EQ(r.peaktab.BCGCONST, 1.0);
  EXPECT_EQ(r.peaktab.DBCGCONST, 0.0);
  EXPECT_EQ(r.peaktab.PKPOS(2), 77.0);
  EXPECT_TRUE(r.peaktab.PKRESULTS);
  EXPECT_TRUE(r.cmdword.FITREADY);
  EXPECT_EQ(r.fitstate.IMODEL, 20);
  EXPECT_EQ(r.fitstate.NPEAK, 1);
  const std::vector<std::string> expected = {
      pad("Index range        4"), pad("X-range       3.0000"), pad("Mean Int.       2.00"),
      pad("RMS Int.        2.24"), pad("Bcg.           1.000"), pad(" Peak. Pos.  Intensity"),
      pad("    1.5000  3.000000"), pad(""),
  };
  EXPECT_EQ(res.lines, expected);
}

TEST(Subcog, AreaMode) {
  Records& r = setUp({1, 3, 3, 1});
  r.outformats.AREAMODE = 1;
  const CogResult res = SUBCOG(r, identity, 0);
  ASSERT_EQ(res.status, CogResult::Status::Ok);
  EXPECT_EQ(r.peaktab.BCGCONST, 3.0);
  EXPECT_EQ(r.peaktab.PKINT(1), 7.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKDINT(1), std::sqrt(2.5));
  EXPECT_EQ(res.lines[4], pad("Bcg.area       3.000"));
  EXPECT_EQ(res.lines[5], pad(" Peak. Pos.  Area"));
  EXPECT_EQ(res.lines[6], pad("    1.5000  7.000000"));
}

TEST(Subcog, CalibratedHeadingAndCentre) {
  Records& r = setUp({1, 3, 3, 1});
  r.xcal.XCALON = true;
  const CogResult res = SUBCOG(r, [](double x) { return 2.0 * x + 1.0; }, 0);
  ASSERT_EQ(res.status, CogResult::Status::Ok);
  EXPECT_EQ(r.peaktab.PKPOS(1), 1.5);
  EXPECT_EQ(res.lines[1], pad("X-range       6.0000"));
  EXPECT_EQ(res.lines[5], pad("Wavelength   Intensity"));
  EXPECT_EQ(res.lines[6], pad("    4.0000  3.000000"));
  r.outformats.AREAMODE = 1;
  EXPECT_EQ(SUBCOG(r, [](double x) { return 2.0 * x + 1.0; }, 0).lines[5], pad("Wavelength      Area"));
}

TEST(Subcog, NegativeIntensitiesCountByTheirSize) {
  Records& r = setUp({-1, -3, -3, -1, 0});
  r.fitstate.ILAST = 4;
  ASSERT_EQ(SUBCOG(r, identity, 0).status, CogResult::Status::Ok);
  EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(1), 1.5);
  EXPECT_EQ(r.peaktab.PKINT(1), -1.0);  // the largest, the first of equals
}

TEST(Subcog, NothingForThreePointsOrAllZero) {
  struct Case {
    const char* name;
    std::vector<double> intensities;
    CogResult::Status status;
  } cases[] = {
      {"three points", {1, 3, 1}, CogResult::Status::TooFewPoints},
      {"all zero", {0, 0, 0, 0, 0}, CogResult::Status::AllZero},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.intensities);
    r.fitstate.IMODEL = 5;
    r.peaktab.PKPOS(1) = 42.0;
    const CogResult res = SUBCOG(r, identity, 0);
    EXPECT_EQ(res.status, c.status) << c.name;
    EXPECT_TRUE(res.lines.empty()) << c.name;
    EXPECT_EQ(r.peaktab.PKPOS(1), 42.0) << c.name;
    EXPECT_EQ(r.fitstate.IMODEL, 5) << c.name;
    EXPECT_FALSE(r.peaktab.PKRESULTS) << c.name;
    EXPECT_FALSE(r.cmdword.FITREADY) << c.name;
  }
}

TEST(Subcog, ZeroWeightsGiveInfiniteUncertainties) {
  Records& r = setUp({1, 1, 5, 1, 1});
  r.dataset.WDATA(3) = 0.0;  // the maximum, at the centre itself
  ASSERT_EQ(SUBCOG(r, identity, 0).status, CogResult::Status::Ok);
  EXPECT_EQ(r.peaktab.PKPOS(1), 2.0);
  EXPECT_EQ(r.peaktab.PKDPOS(1), INFINITY);
  EXPECT_EQ(r.peaktab.PKDINT(1), INFINITY);
  r.outformats.AREAMODE = 1;
  ASSERT_EQ(SUBCOG(r, identity, 0).status, CogResult::Status::Ok);
  EXPECT_EQ(r.peaktab.PKDINT(1), INFINITY);
}

TEST(Subcog, FormatClassOfThePositionLine) {
  struct Case {
    const char* name;
    double yhigh;
    bool logplot;
    bool intfmti;
    std::vector<double> intensities;
    const char* line;
  } cases[] = {
      {"9.95 is small", 9.95, false, false, {1, 3, 3, 1}, "    1.5000  3.000000"},
      {"9.99 is small", 9.99, false, false, {1, 3, 3, 1}, "    1.5000  3.000000"},
      {"9.995 is middle", 9.995, false, false, {1, 3, 3, 1}, "    1.5000  3.000000"},
      {"log plot of 5", std::log(5.0), true, false, {1, 3, 3, 1}, "    1.5000  3.000000"},
      {"tiny", 5e-5, false, false, {1, 3, 3, 1}, "    1.5000  3.000E+00"},
      {"huge", 5e8, false, false, {1, 3, 3, 1}, "    1.5000  3.000E+00"},
      {"integer truncates", 500, false, true, {1, 12.9, 12.9, 1}, "    1.5000      12"},
      {"negative truncates to zero", 500, false, true, {-20, -12.9, -12.9, -20}, "    1.5000     -12"},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.intensities);
    r.outformats.OUTFMT = c.intfmti ? "(F10.4,I8)" : "(F10.4,F10.6)";
    r.outformats.INTFMTI = c.intfmti;
    r.plotscale.YHIGH = c.yhigh;
    r.plotscale.LOGPLOT = c.logplot;
    const CogResult res = SUBCOG(r, identity, 0);
    ASSERT_EQ(res.status, CogResult::Status::Ok) << c.name;
    EXPECT_EQ(res.lines[6], pad(c.line)) << c.name;
  }
}

TEST(Subcog, DefaultFormatsOverflowTheLine) {
  Records& r = setUp({1, 3, 3, 1});
  r.outformats.OUTFMTF = "(F13.4,F10.6)";
  const CogResult res = SUBCOG(r, identity, 0);
  EXPECT_EQ(res.status, CogResult::Status::OutputOverflow);
  EXPECT_EQ(res.format, "(F13.4,F10.6)");
  EXPECT_TRUE(res.lines.empty());
  EXPECT_EQ(r.fitstate.IMODEL, 20);  // the result itself stays
  EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(1), 1.5);
}

TEST(Subcog, MarkerPixels) {
  Records& r = setUp({1, 3, 3, 1});
  r.plotframe.IX0 = 100;
  r.plotframe.IY0 = 50;
  r.plotscale.XLOW = 0.0;
  r.plotscale.XSCALE = 10.3;  // 1.5 x 10.3 + 0.5 = 15.95
  CogResult res = SUBCOG(r, identity, 0);
  EXPECT_EQ(res.marker.column, 115);
  EXPECT_EQ(res.marker.baseY, 60);
  EXPECT_EQ(res.marker.apexY, 70);
  res = SUBCOG(r, identity, 37);
  EXPECT_EQ(res.marker.baseY, 97);
  EXPECT_EQ(res.marker.apexY, 107);
}

// Records the calls of the command in order, as the user would see them happen.
struct RecordingCogUi : CogUi {
  std::vector<std::string> calls;
  void messageBox(const std::string& caption, const std::string& text) override {
    calls.push_back("box " + caption + ": " + text);
  }
  void enableRepeat() override { calls.push_back("repeat enabled"); }
  void showBlock(const std::vector<std::string>& lines) override {
    calls.push_back("block of " + std::to_string(lines.size()));
  }
  void outputOverflow(const std::string& format) override { calls.push_back("overflow " + format); }
  void W2LOGFILE(int mode) override { calls.push_back("log " + std::to_string(mode)); }
  void drawMarker(const CogMarker& m) override {
    calls.push_back("triangle at " + std::to_string(m.column) + "," + std::to_string(m.baseY));
  }
};

TEST(Subcog, CommandShowsLogsAndMarks) {
  struct Case {
    const char* name;
    std::vector<double> intensities;
    bool logon;
    const char* outfmtf;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"plain", {1, 3, 3, 1}, false, "(F10.4,F10.6)", {"repeat enabled", "block of 8", "triangle at 15,10"}},
      {"logged", {1, 3, 3, 1}, true, "(F10.4,F10.6)",
       {"repeat enabled", "block of 8", "log 0", "triangle at 15,10"}},
      {"overflow drops block and log", {1, 3, 3, 1}, true, "(F13.4,F10.6)",
       {"repeat enabled", "overflow (F13.4,F10.6)", "triangle at 15,10"}},
      {"all zero", {0, 0, 0, 0}, true, "(F10.4,F10.6)",
       {"box Cannot Perform Miracles !: Sorry, all intensities in the fit range are zero!"}},
      {"three points", {1, 3, 1}, true, "(F10.4,F10.6)", {}},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.intensities);
    r.logstate.LOGON = c.logon;
    r.outformats.OUTFMTF = c.outfmtf;
    r.plotscale.XSCALE = 10.0;
    RecordingCogUi ui;
    runSUBCOG(r, ui, identity, 0);
    EXPECT_EQ(ui.calls, c.calls) << c.name;
  }
}

}  // namespace
}  // namespace vexa
