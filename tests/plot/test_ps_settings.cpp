// The dialogs "Plot to a Postscript File" and "Postscript - Dashed Lines".

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "platform/test_mode.h"
#include "plot/ps_settings.h"
#include "tests/fake_backend.h"

namespace vexa {
namespace {

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class PsSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    testmode::enable();
    setDlgBackend(&fake);
    PLOTSCALE& s = records().plotscale;
    s.XLOW = 400.0;
    s.XHIGH = 440.0;
    s.YLOW = 0.0;
    s.YHIGH = 1000.0;
    records().inputchoice.DATAFILE = "/data/run7.dat";
  }
  void TearDown() override {
    EXPECT_TRUE(fake.unanswered.empty());
    setDlgBackend(nullptr);
  }
  void answer(int dialog, std::function<void(FakeDlgBackend&, DLGREC&)> edit, int button = 1) {
    fake.answer(dialog, [edit, button](FakeDlgBackend& f, DLGREC& d) {
      edit(f, d);
      if (d.window != 0 && !f.window(d.window).ended) f.click(d, button);
    });
  }
  static std::string shown(DLGREC& d, int id, int index = DX_DEFAULT) {
    std::string s;
    DLGGETCHAR(d, id, s, index);
    return trimmed(s);
  }

  FakeDlgBackend fake;
};

TEST(PsFileName, TheExtensionIsSoughtInTheFileNameOnly) {
  EXPECT_EQ(psFileName("/data/run7.dat"), "/data/run7.ps");
  EXPECT_EQ(psFileName("/v1.2/run"), "/v1.2/run.ps");
  EXPECT_EQ(psFileName("run   "), "run.ps");
}

TEST(PsArea, DefaultsLeaveRoomForNumeralsOfTheWidestYValue) {
  PUBSETTINGS s;
  PUBLAYOUT p;
  psArea(s, p, 0.0, 1000.0);
  EXPECT_NEAR(s.PSAREAH, 107.7667, 1e-4);
  EXPECT_NEAR(s.PSAREAW, 143.9567, 1e-4) << "\"1000\": 3.8 n";
  p.NAXES = 0;
  psArea(s, p, 0.0, 1000.0);
  EXPECT_EQ(s.PSAREAW, s.PSTOTALW);
  EXPECT_EQ(s.PSAREAH, s.PSTOTALH);
}

TEST(PsArea, LabelsAndVerticalNumeralsTakeTheirShare) {
  PUBSETTINGS s;
  PUBLAYOUT p;
  p.NXLABEL = p.NYLABEL = 1;
  s.IPSYNUMVERT = 1;
  psArea(s, p, 0.0, 1000.0);
  const double n = 10 * 15.24 / 72, l = 12 * 15.24 / 72;
  EXPECT_NEAR(s.PSAREAH, 120 - (8 + 2 * n + 2.5 * l), 1e-9);
  EXPECT_NEAR(s.PSAREAW, 160 - (8 + 3 * n + 2 * l), 1e-9);
}

TEST_F(PsSettings, WriteAcceptsTheBoundsAndRefusesBeyondThem) {
  int shown = 0;
  answer(211, [&](FakeDlgBackend& f, DLGREC& d) {
    ++shown;
    f.typeText(d, 1356, "600.001");
  });
  answer(211, [&](FakeDlgBackend& f, DLGREC& d) {
    ++shown;
    f.typeText(d, 1356, "600");
    f.typeText(d, 1361, "500");
  });
  EXPECT_EQ(PS_DRIVE(), 0);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(records().pubsettings.PSTOTALW, 600.0);
  EXPECT_EQ(records().pubsettings.PSY0, 500.0);
  EXPECT_EQ(trimmed(records().pubsettings.PSFILE), "/data/run7.ps");
}

TEST_F(PsSettings, AFileNameTypedInARefusedAttemptIsNotKept) {
  answer(211, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1361, "-0.001");
    f.typeText(d, 1358, "/elsewhere/plot.ps");
  });
  std::string file;
  answer(211, [&](FakeDlgBackend&, DLGREC& d) { file = shown(d, 1358); });
  EXPECT_EQ(PS_DRIVE(), 0);
  EXPECT_EQ(file, "/data/run7.ps");
}

TEST_F(PsSettings, UncheckingTheFittedFunctionsUnchecksDashedForGood) {
  records().curvevis.CURVESON = true;
  records().peaktab.PKRESULTS = true;
  PUBSETTINGS& s = records().pubsettings;
  s.PSFUNC = s.PSFUNCDASH = true;
  bool dashedAfter = true;
  answer(211, [&](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1242);
    f.click(d, 1242);
    DLGGETLOG(d, 1507, dashedAfter);
  });
  EXPECT_EQ(PS_DRIVE(), 0);
  EXPECT_FALSE(dashedAfter);
  EXPECT_TRUE(s.PSFUNC);
  EXPECT_FALSE(s.PSFUNCDASH);
}

TEST_F(PsSettings, SeveralDashedSetsAreListedAndKeepTheirLengthsWithoutUseForThisSet) {
  SETSTATE& st = records().setstate;
  st.MULTISET = true;
  st.NSETS = 3;
  PlotTypes& t = records().plottypes;
  t.IPLOTTYPE(1) = 2;
  t.IPLOTTYPE(2) = 1;
  t.IPLOTTYPE(3) = 3;
  answer(211, [](FakeDlgBackend&, DLGREC&) {});
  std::vector<std::string> items;
  answer(280, [&](FakeDlgBackend& f, DLGREC& d) {
    int n = 0;
    DLGGETINT(d, 1452, n, DX_NITEMS);
    for (int k = 1; k <= n; ++k) items.push_back(shown(d, 1452, k));
    f.typeText(d, 1509, "5");
    f.typeText(d, 1510, "6");
  });
  EXPECT_EQ(PS_DRIVE(), 0);
  EXPECT_EQ(items, (std::vector<std::string>{"   1", "   3"}));
  EXPECT_EQ(records().pubsettings.DASHLEN(1), 1.0);
  EXPECT_EQ(records().pubsettings.DASHLEN(3), 1.0);

  answer(211, [](FakeDlgBackend&, DLGREC&) {});
  answer(280, [](FakeDlgBackend& f, DLGREC& d) {
    f.chooseItem(d, 1452, 1);  // the second item
    f.typeText(d, 1509, "5");
    f.typeText(d, 1510, "6");
    f.click(d, 1451);
  });
  EXPECT_EQ(PS_DRIVE(), 0);
  EXPECT_EQ(records().pubsettings.DASHLEN(3), 5.0);
  EXPECT_EQ(records().pubsettings.SPACELEN(3), 6.0);
  EXPECT_EQ(records().pubsettings.DASHLEN(1), 1.0);
}

TEST_F(PsSettings, AnUnreadableDashLengthIsAReadError) {
  records().plottypes.IPLOTTYPE(1) = 2;
  answer(211, [](FakeDlgBackend&, DLGREC&) {});
  answer(281, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1509, "abc"); });
  answer(281, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1509, "2.5"); });
  EXPECT_EQ(PS_DRIVE(), 0);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Read Error!");
  EXPECT_EQ(boxes[0].text, "Edit box empty or contains illegal characters");
  EXPECT_EQ(records().pubsettings.DASHLEN(1), 2.5);
}

// Each kept choice comes back checked alone in its group.
TEST_F(PsSettings, KeptChoicesAreCheckedAlone) {
  struct Case {
    bool PSLANDSCAPE, PSBW;
    int IPSYNUMVERT, page, colours, numerals;
  };
  const Case cases[] = {{true, true, 1, 1354, 1414, 1379}, {false, false, 0, 1355, 1415, 1380},
                        {false, true, 0, 1355, 1414, 1380}, {true, false, 1, 1354, 1415, 1379}};
  records().publayout.NYNUMEVERY = 1;
  for (const Case& c : cases) {
    PUBSETTINGS& s = records().pubsettings;
    s.PSLANDSCAPE = c.PSLANDSCAPE;
    s.PSBW = c.PSBW;
    s.IPSYNUMVERT = c.IPSYNUMVERT;
    answer(
        211,
        [c](FakeDlgBackend& f, DLGREC& d) {
          for (int radio : {1354, 1355, 1414, 1415, 1379, 1380})
            EXPECT_EQ(f.control(d, radio).check, radio == c.page || radio == c.colours || radio == c.numerals ? 1 : 0)
                << "PSLANDSCAPE " << c.PSLANDSCAPE << ", PSBW " << c.PSBW << ", IPSYNUMVERT " << c.IPSYNUMVERT
                << ", button " << radio;
        },
        2);
    EXPECT_EQ(PS_DRIVE(), 1);
  }
}

TEST_F(PsSettings, CancelInEitherDialogWritesNothing) {
  answer(211, [](FakeDlgBackend&, DLGREC&) {}, 2);
  EXPECT_EQ(PS_DRIVE(), 1);
  records().plottypes.IPLOTTYPE(1) = 3;
  answer(211, [](FakeDlgBackend&, DLGREC&) {});
  answer(281, [](FakeDlgBackend&, DLGREC&) {}, 2);
  EXPECT_EQ(PS_DRIVE(), 1);
}

}  // namespace
}  // namespace vexa
