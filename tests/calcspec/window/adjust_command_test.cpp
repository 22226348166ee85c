#include "calcspec_fixture.h"

#include <cmath>

#include "common/sp.h"

// "Modify Calculated Spectrum" and its two mouse modes, answered as a user would. The test
// plot: X 0..100 over pixels 100..1100, Y 0..1000 over 800 pixels from window y 850 up.

namespace vexa {
namespace {

using test::CalcSpecTest;

class Adjust : public CalcSpecTest {
 protected:
  void press(int button) {
    fake.answer(278, [button](FakeDlgBackend& f, DLGREC& d) { f.click(d, button); });
  }
  void close() { press(1); }
  // Window y of plot value v.
  static int wy(double v) { return 900 - (50 + static_cast<int>(v * 0.8)); }
};

TEST_F(Adjust, MoveStepsOfTwoPixelsAndStopsAtTheRightEdge) {
  load({80}, {1});
  press(1456);
  mouse(kLeftDown, kKeyLeft, 600, 400);
  mouse(kMove, kKeyLeft, 601, 400);   // one pixel: nothing
  mouse(kMove, kKeyLeft, 603, 400);   // two more: a moves by 0.3
  mouse(kMove, kKeyLeft, 1000, 400);  // the line would pass XHIGH: refused
  mouse(kMove, kKeyLeft, 1010, 400);
  mouse(kLeftUp, 0, 1010, 400);
  close();
  cspManipulate();
  EXPECT_NEAR(records().calcspec.CSPA, 0.3, 1e-12);
  EXPECT_EQ(redraws, (std::vector<int>{-2}));
}

TEST_F(Adjust, BestIsDrawnNormalWhileDragging) {
  load({50}, {1}, 2);
  records().calcspec.ICSPQUAL = 1;
  press(1456);
  mouse(kLeftDown, kKeyLeft, 600, 400);
  mouse(kMove, kKeyLeft, 610, 400);
  mouse(kMove, kKeyLeft, 620, 400);
  mouse(kMove, kKeyRight | kKeyLeft, 640, 400);  // another key ends the drag
  close();
  cspManipulate();
  // Erased before each step and before the final picture: quality 1, 0, then 0.
  EXPECT_EQ(qualities, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(records().calcspec.ICSPQUAL, 1);
  EXPECT_NEAR(records().calcspec.CSPA, 2.0, 1e-12);
}

TEST_F(Adjust, NoLinesInRangeRefusesTheMouse) {
  load({500}, {1});
  EXPECT_EQ(records().cspderiv.ICSPFIRST, -1);
  press(1462);
  ok();
  close();
  cspManipulate();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"No Peaks: Sorry there are no peaks available in this X-range"}));
}

TEST_F(Adjust, NormTakesTheNearestBarTheLaterOfTwo) {
  load({40, 60}, {2, 1});
  press(1462);
  mouse(kLeftDown, kKeyLeft, 600, 400);  // half way: the later line, intensity 1
  mouse(kMove, kKeyLeft, 600, wy(300));
  mouse(kLeftUp, 0, 600, wy(300));
  close();
  cspManipulate();
  const CALCSPEC& cs = records().calcspec;
  // The reference bar ends at the mouse: 300 × CSPIMAX / CSPI(2).
  EXPECT_NEAR(cs.CSPNORM, 600, 1.5);
  EXPECT_FALSE(cs.CSPDEFNORM);
}

TEST_F(Adjust, NormStopsAtOnePercentAndIgnoresAZeroBar) {
  load({50, 60}, {1, 0});
  press(1462);
  mouse(kLeftDown, kKeyLeft, 600, 400);
  mouse(kMove, kKeyLeft, 600, 849);  // at the bottom: the floor
  mouse(kLeftUp, 0, 600, 849);
  press(1462);
  mouse(kLeftDown, kKeyLeft, 700, 400);  // the bar of intensity 0
  mouse(kMove, kKeyLeft, 700, 100);
  mouse(kLeftUp, 0, 700, 100);
  close();
  cspManipulate();
  EXPECT_EQ(records().calcspec.CSPNORM, sp(0.01f) * 1000);
}

TEST_F(Adjust, NormOnAProfileWarnsAtTheBackground) {
  load({50}, {1}, 2);
  press(1462);
  mouse(kLeftDown, kKeyLeft, 1000, 400);  // 45 units off a line of width 5
  ok();
  mouse(kLeftDown, kKeyLeft, 600, 400);
  mouse(kMove, kKeyLeft, 600, wy(250));
  mouse(kLeftUp, 0, 600, wy(250));
  close();
  cspManipulate();
  EXPECT_EQ(boxes(), (std::vector<std::string>{
                         "Warning: The calculated intensity is < 1 % of range at this point\n"
                         "Please select a different point"}));
  EXPECT_NEAR(records().calcspec.CSPNORM, 250, 1.5);
}

TEST_F(Adjust, DialogChoices) {
  load({50}, {1});
  CALCSPEC& cs = records().calcspec;
  cs.CSPB = 0;
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1215).text, " 1.0000E+00");
    EXPECT_EQ(f.control(d, 1461).check, 1);
    f.typeText(d, 1212, "700");
    EXPECT_EQ(f.control(d, 1461).check, 0) << "typing clears Use Default";
    f.click(d, 1461);
    EXPECT_EQ(f.control(d, 1212).text, "    500.00");
    EXPECT_EQ(f.control(d, 1461).check, 1);
    f.click(d, 1216);
    f.click(d, 1457);
    EXPECT_EQ(f.control(d, 1216).check, 0) << "one profile at most";
    f.click(d, 1464);
    f.click(d, 1457);
    f.click(d, 1458);  // no box checked: bars
    f.click(d, 1466);  // choosing the quality draws at once
    f.click(d, 1);
  });
  cspManipulate();
  EXPECT_EQ(cs.CSPB, 1);
  EXPECT_EQ(cs.ICSPMODE, 1);
  EXPECT_EQ(cs.ICSPQUAL, 1);
  EXPECT_EQ(redraws, (std::vector<int>{-2, -2})) << "each drawing erased the one before";
  EXPECT_TRUE(cs.CSPDEFNORM);
}

TEST_F(Adjust, TheKeptQualityIsCheckedAlone) {
  struct Case {
    int smallFont, dialog, quality, checked;
  };
  const Case cases[] = {{0, 278, 0, 1465}, {0, 278, 1, 1466}, {1, 156, 0, 1465}, {1, 156, 1, 1466}};
  for (const Case& c : cases) {
    load({50}, {1});
    records().winmetrics.SMALLFONT = c.smallFont;
    records().calcspec.ICSPQUAL = c.quality;
    fake.answer(c.dialog, [c](FakeDlgBackend& f, DLGREC& d) {
      for (int radio : {1465, 1466})
        EXPECT_EQ(f.control(d, radio).check, radio == c.checked ? 1 : 0)
            << "dialog " << c.dialog << ", quality " << c.quality << ", button " << radio;
      f.click(d, 1);
    });
    cspManipulate();
    EXPECT_EQ(records().calcspec.ICSPQUAL, c.quality);
  }
}

TEST_F(Adjust, RefusedValuesLeaveTheSpectrum) {
  load({50}, {1});
  const CALCSPEC before = records().calcspec;
  const std::pair<int, const char*> edits[] = {{1212, "abc"}, {1212, "0"}, {1215, "0"}};
  fake.answer(278, [&](FakeDlgBackend& f, DLGREC& d) {
    for (const auto& [id, text] : edits) {
      const std::string old = f.control(d, id).text;
      f.typeText(d, id, text);
      f.click(d, 1458);
      f.typeText(d, id, old);
    }
    f.click(d, 1);
  });
  for (int k = 0; k < 3; ++k) ok();
  cspManipulate();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: Edit box read error - Please fix",
                                               "Normalization Error: Normalization cannot be zero or negative!",
                                               "Error Transformation: Linear factor cannot be zero!"}));
  CALCSPEC after = records().calcspec;
  after.CSPDEFNORM = before.CSPDEFNORM;  // typing into "Norm:" clears it
  EXPECT_EQ(after, before);
}

TEST_F(Adjust, LargeValuesReadBack) {
  load({50}, {1});
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1216);
    f.typeText(d, 1211, "12345.6");
    f.typeText(d, 1212, "2.5e7");
    f.click(d, 1458);
    f.click(d, 1);
  });
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1211).text, " 1.2346E+04");
    EXPECT_EQ(f.control(d, 1212).text, " 2.5000E+07");
    f.click(d, 1458);
    f.click(d, 1459);
  });
  cspManipulate();
  cspManipulate();
  EXPECT_TRUE(boxes().empty());
  const CALCSPEC& cs = records().calcspec;
  EXPECT_EQ(cs.CSPBCG, 12346);
  EXPECT_EQ(cs.CSPNORM, 2.5e7);
  EXPECT_EQ(cs.ICSPMODE, 0) << "No Plot";
  EXPECT_EQ(redraws.back(), 2);
}

}  // namespace
}  // namespace vexa
