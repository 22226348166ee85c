#include "dialog_fixture.h"

#include "input/view_commands.h"

#include <cmath>

namespace vexa {
namespace {

using V = std::vector<std::string>;

class ViewDialogs : public test::DialogCommandTest {
 protected:
  void SetUp() override {
    DialogCommandTest::SetUp();
    records().dataset.NDATA = 1000;
    records().plotscale.IPLOT1 = 11;
    records().plotscale.IPLOT2 = 900;
  }
  int pushes() { return records().xundostack.NXUNDO; }
};

TEST_F(ViewDialogs, IndexRangeIsClampedToTheData) {
  const struct {
    const char* name;
    const char* start;
    const char* end;
    int button;
    double RCH1, RCH2;
  } cases[] = {
      {"start 0", "0", "500", 1, 1, 500},
      {"end 1", "10", "1", 1, 10, 2},
      {"end beyond the data", "10", "5000", 1, 10, 1000},
      {"full range", "abc", "abc", 1000, 1, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    records().xundostack.NXUNDO = 0;
    records().xundostack.NXMOVES = 4;
    std::string start, end;
    fake.answer(103, [&](FakeDlgBackend& f, DLGREC& d) {
      start = f.control(d, 1004).text;
      end = f.control(d, 1002).text;
      f.typeText(d, 1004, c.start);
      f.typeText(d, 1002, c.end);
      f.click(d, c.button);
    });
    hookproc(HookMessage::Command, 50001);
    EXPECT_EQ(ran(), V{"Z11"});
    EXPECT_TRUE(busy[0] == false) << "the menus come back before the range is shown";
    EXPECT_EQ(start, "        11");
    EXPECT_EQ(end, "       900");
    EXPECT_EQ(records().plotscale.RCH1, c.RCH1);
    EXPECT_EQ(records().plotscale.RCH2, c.RCH2);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(records().xundostack.IXUFIRST(1), 11);
    EXPECT_EQ(records().xundostack.NXMOVES, 0);
  }
}

TEST_F(ViewDialogs, AnUnreadableIndexAsksAgainAfterItsPush) {
  const struct {
    const char* name;
    const char* start;
    const char* end;
  } cases[] = {
      {"end not a number", "10", "abc"},
      {"end empty", "10", ""},
      {"end beyond 32 bits", "10", "99999999999"},
      {"start with decimals", "2.5", "20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    records().xundostack.NXUNDO = 0;
    answer(103, {{1004, c.start}, {1002, c.end}}, 1);
    answer(103, {{1004, "10"}, {1002, "20"}}, 1);
    hookproc(HookMessage::Command, 50001);
    EXPECT_EQ(ran(), V{"Z11"});
    EXPECT_EQ(pushes(), 2);
    EXPECT_EQ(records().plotscale.RCH1, 10);
    EXPECT_EQ(records().plotscale.RCH2, 20);
  }
}

TEST_F(ViewDialogs, CancelChangesNothing) {
  for (int id : {50001, 50002, 50006, 50009}) {
    SCOPED_TRACE(id);
    clearCalls();
    records().plotscale.YMAXREQ = 7;
    records().plotscale.YMINREQ = 3;
    fake.answer(id == 50001 ? 103 : id == 50002 ? 104 : id == 50006 ? 101 : 102,
                [](FakeDlgBackend& f, DLGREC& d) {
                  EXPECT_TRUE(records().menustate.MENUSBUSY.load());
                  f.click(d, 2);
                });
    hookproc(HookMessage::Command, id);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(records().plotscale.YMAXREQ, 7);
    EXPECT_EQ(records().plotscale.YMINREQ, 3);
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }
}

TEST_F(ViewDialogs, XRangeStartsWhereTheBoxesShowIt) {
  auto& p = records().plotscale;
  p.XLOW = 400.03;
  p.XHIGH = 440.0;
  std::string start, span, units;
  fake.answer(104, [&](FakeDlgBackend& f, DLGREC& d) {
    start = f.control(d, 1005).text;
    span = f.control(d, 1002).text;
    units = f.control(d, 1008).text;
    f.click(d, 1);
  });
  hookproc(HookMessage::Command, 50002);
  EXPECT_EQ(ran(), V{"Z15"});
  EXPECT_EQ(start, "      400.0");
  EXPECT_EQ(span, "     39.970");
  EXPECT_EQ(units, "Use Input X-units");
  EXPECT_DOUBLE_EQ(p.RCH1, 400.0);
  EXPECT_NEAR(p.RCH2, 439.97, 1e-9);
  EXPECT_EQ(pushes(), 1);
}

TEST_F(ViewDialogs, XRangeInCalibratedUnits) {
  const struct {
    const char* name;
    int degree;
    double c0;
    const char* units;
    const char* start;
  } cases[] = {
      {"offset", 1, 10.0, "Use X-values in Calibrated Scale", "      410.0"},
      {"degree 0 counts as calibrated", 0, 0.0, "Use X-values in Calibrated Scale", "      400.0"},
      {"none", 1, 0.0, "Use Input X-units", "      400.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    records().xcal.XCALDEG = c.degree;
    records().xcal.XCAL(1) = c.c0;
    records().plotscale.XLOW = 400.0;
    records().plotscale.XHIGH = 450.0;
    std::string start, units;
    fake.answer(104, [&](FakeDlgBackend& f, DLGREC& d) {
      start = f.control(d, 1005).text;
      units = f.control(d, 1008).text;
      f.click(d, 2);
    });
    hookproc(HookMessage::Command, 50002);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(start, c.start);
  }
}

TEST_F(ViewDialogs, XSpanMustBePositive) {
  for (const char* span : {"0", "-1", "1e-12", "nan", "inf", "1e400"}) {
    SCOPED_TRACE(span);
    clearCalls();
    records().xundostack.NXUNDO = 0;
    answer(104, {{1005, "400"}, {1002, span}}, 1);
    answer(104, {}, 1000);
    hookproc(HookMessage::Command, 50002);
    EXPECT_EQ(ran(), V{"Z15"});
    EXPECT_EQ(records().plotscale.RCH1, kFullRangeRequest);
    EXPECT_EQ(pushes(), 2);
  }
}

TEST_F(ViewDialogs, YLimitBoxesByTheSizeOfTheValue) {
  const struct {
    const char* name;
    int id;
    bool log;
    double low, high;
    const char* shown;
    const char* caption;
  } cases[] = {
      {"log top ln 1000", 50006, true, std::log(10.0), std::log(1000.0), "             1000",
       "Y - Maximum (Linear Value)"},
      {"small top", 50006, false, 0.0, 0.00005, "  5.0000E-05", "Y - Maximum"},
      {"middle top", 50006, false, 0.0, 2.5, "   2.50000", "Y - Maximum"},
      {"wide bottom", 50009, false, 123456.0, 1e6, "    123456", "Y - Minimum"},
      {"log bottom", 50009, true, std::log(20.0), std::log(1000.0), "        20",
       "Y - Minimum (Linear Value)"},
      {"too wide for I10", 50009, false, 3e12, 1e13, " 3.000E+12", "Y - Minimum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    auto& p = records().plotscale;
    p.LOGPLOT = c.log;
    p.YLOW = c.low;
    p.YHIGH = c.high;
    std::string shown, caption;
    const int dialog = c.id == 50006 ? 101 : 102;
    fake.answer(dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      shown = f.control(d, 1001).text;
      caption = f.window(d.window).text;
      f.click(d, 1);
    });
    hookproc(HookMessage::Command, c.id);
    EXPECT_EQ(ran(), V{"CLEAR02 2"});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(caption, c.caption);
  }
}

TEST_F(ViewDialogs, TypedYLimitsAreCheckedAgainstThePlot) {
  const struct {
    const char* name;
    int id;
    bool log;
    const char* typed;
    const char* refusal;  // "" none; nullptr: shown again without a message
    double YMAXREQ, YMINREQ;
  } cases[] = {
      {"log top 500", 50006, true, "500", "", 500, 3},
      {"top below the bottom", 50006, false, "50", "YMAX < YMIN. Please chose a new value", 7, 3},
      {"bottom above the top", 50009, false, "2000", "YMIN > YMAX. Please chose a new value", 7, 3},
      {"bottom 150", 50009, false, "150", "", 7, 150},
      {"log top 0", 50006, true, "0", nullptr, 7, 3},
      {"log bottom -5", 50009, true, "-5", nullptr, 7, 3},
      {"nan", 50006, false, "nan", nullptr, 7, 3},
      {"infinite", 50006, false, "inf", nullptr, 7, 3},
      {"beyond a double", 50009, false, "1e400", nullptr, 7, 3},
      {"empty", 50009, false, "", nullptr, 7, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    testmode::reset();
    auto& p = records().plotscale;
    p.LOGPLOT = c.log;
    p.YLOW = c.log ? std::log(100.0) : 100.0;
    p.YHIGH = c.log ? std::log(1000.0) : 1000.0;
    p.YMAXREQ = 7;
    p.YMINREQ = 3;
    const int dialog = c.id == 50006 ? 101 : 102;
    answer(dialog, {{1001, c.typed}}, 1);
    const bool again = !c.refusal || *c.refusal;
    if (again) answer(dialog, {}, 2);
    hookproc(HookMessage::Command, c.id);
    EXPECT_EQ(ran(), again ? V{} : V{"CLEAR02 2"});
    EXPECT_EQ(p.YMAXREQ, c.YMAXREQ);
    EXPECT_EQ(p.YMINREQ, c.YMINREQ);
    const auto shown = boxes();
    if (c.refusal && *c.refusal) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].caption, "Error!");
      EXPECT_EQ(shown[0].text, c.refusal);
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(ViewDialogs, AutoScaleGivesTheAutomaticRequest) {
  auto& p = records().plotscale;
  p.YMAXREQ = 7;
  p.YMINREQ = 3;
  answer(101, {}, 1000);
  answer(102, {}, 1000);
  hookproc(HookMessage::Command, 50006);
  hookproc(HookMessage::Command, 50009);
  EXPECT_EQ(ran(), (V{"CLEAR02 2", "CLEAR02 2"}));
  EXPECT_EQ(p.YMAXREQ, 0.0);
  EXPECT_EQ(p.YMINREQ, -9.0);
}

}  // namespace
}  // namespace vexa
