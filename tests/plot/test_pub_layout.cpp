// The dialog "Publication Quality Plot" and the screen layout it fixes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "platform/test_mode.h"
#include "plot/pub_layout.h"
#include "plot/pub_session.h"
#include "tests/fake_backend.h"
#include "tests/plot/pub_frame.h"

namespace vexa {
namespace {

class PubLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    testmode::enable();
    setDlgBackend(&fake);
    test::setPublicationFrame();
  }
  void TearDown() override {
    EXPECT_TRUE(fake.unanswered.empty());
    setDlgBackend(nullptr);
  }

  // Answers dialog 114 once: `edit` changes it, then `button` closes it.
  void answer(std::function<void(FakeDlgBackend&, DLGREC&)> edit, int button = 1) {
    fake.answer(114, [edit, button](FakeDlgBackend& f, DLGREC& d) {
      edit(f, d);
      f.click(d, button);
    });
  }
  static std::string shown(DLGREC& d, int id) {
    std::string s;
    DLGGETCHAR(d, id, s);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  FakeDlgBackend fake;
};

WorkingArea area() { return {700, 400, 80, 60, 16}; }

TEST(PubArea, LengthAspectAndFrameCentreThePlotInTheEnlargedFrame) {
  const PubArea a = pubArea(area(), 400, 1.0, 16);
  EXPECT_EQ(a.IPLOTW, 368);
  EXPECT_EQ(a.IPLOTH, 368);
  EXPECT_EQ(a.IX0, 80 + 166);
  EXPECT_EQ(a.IY0, (432 - 400) / 2 + 60 - 16 + 16);
}

TEST(PubArea, LengthIsKeptBetween50AndTheEnlargedWidth) {
  EXPECT_EQ(pubArea(area(), 10, 0.5, 0).IPUBXLEN, 50);
  EXPECT_EQ(pubArea(area(), 2000, 0.5, 0).IPUBXLEN, 732);
}

TEST(PubArea, TooTallARatioShrinksTheWidthInstead) {
  const PubArea a = pubArea(area(), 400, 2.0, 0);
  EXPECT_EQ(a.IPLOTW, 216);
  EXPECT_EQ(a.IPLOTH, 432);
}

TEST(PubArea, TheLastNumeralMakesRoomOnlyWhenItNeedsIt) {
  EXPECT_EQ(lastNumeralRoom(3, 10, 16), 14);
  EXPECT_EQ(lastNumeralRoom(1, 6, 16), 0);
}

TEST(CheckFontW, RequestedSizesGoUpToTheNextScreenSize) {
  const int cases[][2] = {{3, 6}, {6, 6}, {7, 7}, {8, 8}, {9, 10}, {11, 12}, {17, 18}, {20, 20}, {21, 24}, {99, 24}};
  for (const auto& c : cases) EXPECT_EQ(CHECK_FONTW(c[0]), c[1]) << c[0];
}

TEST_F(PubLayout, PlotScreenLaysOutTheFrameAndMakesRoomForTheLastNumeral) {
  answer([](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1060, "400");
    f.typeText(d, 1061, "1.0");
    f.typeText(d, 1062, "16");
  });
  EXPECT_EQ(SPUBPLOT(), 0);
  const PLOTFRAME& f = records().plotframe;
  EXPECT_EQ(f.IPLOTW, 368);
  EXPECT_EQ(f.IPLOTH, 368);
  EXPECT_EQ(f.IX0, 80 + 152) << "\"440\" at the right end: s = (3/2 + 2) * 10 - 16";
  EXPECT_EQ(records().publayout.IPUBSCREEN, 1);
  EXPECT_EQ(pubSession().IPUBXLEN, 400);
}

TEST_F(PubLayout, WithoutXNumeralsThePlotStaysCentred) {
  answer([](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1060, "400");
    f.typeText(d, 1061, "1.0");
    f.typeText(d, 1077, "0");
  });
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_EQ(records().plotframe.IX0, 80 + 166);
  EXPECT_EQ(records().publayout.NXNUMEVERY, -1);
}

TEST_F(PubLayout, ZeroXTicksTakeTheNumeralsAway) {
  answer([](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1072, "0");
    f.typeText(d, 1077, "3");
  });
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_EQ(records().publayout.NXTICKS, -1);
  EXPECT_EQ(records().publayout.NXNUMEVERY, -1);
}

TEST_F(PubLayout, DecimalsAreKeptToZeroToNine) {
  const std::pair<const char*, int> cases[] = {{"10", 9}, {"-2", 0}, {"4", 4}};
  for (const auto& c : cases) {
    const char* typed = c.first;
    const int kept = c.second;
    answer([typed](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1080, typed);
      f.typeText(d, 1081, typed);
    });
    EXPECT_EQ(SPUBPLOT(), 0);
    EXPECT_EQ(records().publayout.NXDEC, kept) << typed;
    EXPECT_EQ(records().publayout.NYDEC, kept) << typed;
  }
}

TEST_F(PubLayout, AnUnusableRatioOrAxisCountIsRefused) {
  // A ratio of zero, below zero or not a number shows the dialog again.
  for (const char* bad : {"0", "-1.5", "nan", "abc"}) {
    int shown = 0;
    answer([&shown, bad](FakeDlgBackend& f, DLGREC& d) {
      ++shown;
      f.typeText(d, 1061, bad);
    });
    answer([&shown](FakeDlgBackend&, DLGREC&) { ++shown; });
    EXPECT_EQ(SPUBPLOT(), 0) << bad;
    EXPECT_EQ(shown, 2) << bad;
    EXPECT_GT(records().publayout.PUBASPECT, 0.0) << bad;
  }
  answer([](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1453, "-1"); });
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_EQ(records().publayout.NAXES, 4);
}

TEST_F(PubLayout, StackedSetsOfferNoYTicksNumeralsOrLabel) {
  SETSTATE& s = records().setstate;
  s.MULTISET = true;
  s.NSETS = 2;
  s.SETOFFSET = 1.0;
  PUBLAYOUT& p = records().publayout;
  p.YLABEL = "Counts";
  p.NYLABEL = 1;
  answer([](FakeDlgBackend&, DLGREC&) {});
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_EQ(p.NYTICKS, -1);
  EXPECT_EQ(p.NYNUMEVERY, -1);
  EXPECT_EQ(p.NYLABEL, 0);
}

TEST_F(PubLayout, TinyXValuesEnterWithExponentialNumerals) {
  PLOTSCALE& s = records().plotscale;
  s.XLOW = 0.00005;
  s.XHIGH = 0.0003;
  std::string dec;
  bool exp = false;
  answer([&](FakeDlgBackend&, DLGREC& d) {
    dec = shown(d, 1080);
    DLGGETLOG(d, 1093, exp);
  });
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_TRUE(exp);
  EXPECT_EQ(dec, "   3");
  EXPECT_EQ(records().publayout.IXEFMT, 1);
  EXPECT_EQ(records().publayout.NXDEC, 3);
}

TEST_F(PubLayout, DefaultLabelsAreOfferedAndAOneCharacterLabelIsDropped) {
  std::string x, y;
  answer([&](FakeDlgBackend& f, DLGREC& d) {
    x = shown(d, 1086);
    y = shown(d, 1088);
    f.typeText(d, 1088, "I");
  });
  EXPECT_EQ(SPUBPLOT(), 0);
  EXPECT_EQ(x, "Wavelength / Å");
  EXPECT_EQ(y, "Intensity");
  const PUBLAYOUT& p = records().publayout;
  EXPECT_EQ(p.NXLABEL, 1);
  EXPECT_EQ(p.XLABEL, "Wavelength / Å");
  EXPECT_EQ(p.NYLABEL, 0);
}

TEST_F(PubLayout, CancelAndPostscriptFileAnswerTheCaller) {
  answer([](FakeDlgBackend&, DLGREC&) {}, 2);
  EXPECT_EQ(SPUBPLOT(), 1);
  EXPECT_EQ(records().publayout.IPUBSCREEN, 0);
  answer([](FakeDlgBackend&, DLGREC&) {}, 1353);
  EXPECT_EQ(SPUBPLOT(), 2);
  EXPECT_EQ(records().publayout.IPUBSCREEN, 1);
}

TEST_F(PubLayout, ANonLinearCalibrationIsNotedOncePerData) {
  records().xcal.XCALDEG = 2;
  answer([](FakeDlgBackend&, DLGREC&) {}, 2);
  answer([](FakeDlgBackend&, DLGREC&) {}, 2);
  SPUBPLOT();
  SPUBPLOT();
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Non-linear calibration of X-scale");
}

}  // namespace
}  // namespace vexa
