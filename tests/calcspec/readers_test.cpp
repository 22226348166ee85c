#include "calcspec/readers.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "line_lists.h"
#include "tests/fake_backend.h"

// The readers with their dialogs answered on the in-memory window side.

namespace vexa {
namespace {

class Readers : public ::testing::Test {
 protected:
  void SetUp() override {
    setDlgBackend(&fake);
    records() = Records();
    CALCSPEC& cs = records().calcspec;
    cs.CSPA = 0.0;
    cs.CSPB = 1.0;
    cs.CSPFILE = "lines.txt";
    calcSpecUi().message = [this](std::string_view c, std::string_view t) {
      boxes.push_back(std::string(c) + ": " + std::string(t));
    };
  }
  void TearDown() override {
    setDlgBackend(nullptr);
    resetCalcSpecUi();
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
  }
  FakeDlgBackend fake;
  std::vector<std::string> boxes;
};

TEST_F(Readers, FreeFormatShowsTheScaleAndRefusesAZeroFactor) {
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, " Free Format");  // the window gets no trailing blanks
    EXPECT_EQ(f.control(d, 1219).check, 1);
    EXPECT_EQ(f.control(d, 1013).text, " 0.000000E+00");
    EXPECT_EQ(f.control(d, 1002).text, " 1.000000E+00");
    f.typeText(d, 1013, "5");
    f.typeText(d, 1002, "0");
    f.click(d, 1);
  });
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    // The dialog starts again from the record: a was stored, b was not.
    EXPECT_EQ(f.control(d, 1013).text, " 5.000000E+00");
    EXPECT_EQ(f.control(d, 1002).text, " 1.000000E+00");
    f.typeText(d, 1221, "415");
    EXPECT_EQ(f.control(d, 1219).check, 0);
    f.typeText(d, 1222, "430");
    f.typeText(d, 1002, "2");
    f.click(d, 1);
  });
  EXPECT_EQ(CSPFREEINP(linesOf({"410 1", "422 2", "423.5 3"})), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error Transformation: Linear factor cannot be zero!"}));
  const CALCSPEC& cs = records().calcspec;
  EXPECT_EQ(cs.CSPA, 5.0);
  EXPECT_EQ(cs.CSPB, 2.0);
  EXPECT_EQ(cs.NCSPPEAK, 2);
  EXPECT_EQ(cs.CSPX.v, (std::vector<double>{422, 423.5}));
}

TEST_F(Readers, UnreadableFieldShowsTheDialogAgainSilently) {
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1221, "low");
    f.click(d, 1);
  });
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1219).check, 1);
    EXPECT_EQ(f.control(d, 1221).text, "");
    f.click(d, 1);
  });
  EXPECT_EQ(CSPHTRANS(linesOf({test::htransLine(410, "7")})), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(records().calcspec.CSPI.v, (std::vector<double>{7}));
}

TEST_F(Readers, AFailedReadNeverReachesTheRecord) {
  CALCSPEC& cs = records().calcspec;
  cs.CSPX.v = {1, 2};
  cs.CSPI.v = {3, 4};
  cs.NCSPPEAK = 2;
  const CALCSPEC before = cs;
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, "HTRANS Format");
    f.click(d, 1);
  });
  fake.answer(142, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, "Read Error in Data Line     2");
    EXPECT_EQ(f.control(d, 1121).text, "lines.txt");
    f.click(d, 1);
  });
  EXPECT_EQ(CSPHTRANS(linesOf({test::htransLine(410, "7"), test::htransLine(420, "nan")})), -1);
  EXPECT_EQ(cs, before);
}

TEST_F(Readers, NoPeaksInRangeIsToldWithItsTrailingBlank) {
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1221, "500");
    f.typeText(d, 1222, "600");
    f.click(d, 1);
  });
  EXPECT_EQ(CSPFREEINP(linesOf({"410 1"})), -2);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "No Peaks Found: Sorry, No Peaks Found Within The Specified Range "}));
}

TEST_F(Readers, CowanDialogKeepsItsChoicesAndCancelReadsOn) {
  fake.answer(157, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1223).check, 1);
    EXPECT_EQ(f.control(d, 1224).check, 0);
    f.click(d, 1224);
    EXPECT_EQ(f.control(d, 1223).check, 0);
    f.click(d, 1226);
    EXPECT_EQ(f.control(d, 1225).check, 0);
    f.typeText(d, 1227, "3");
    EXPECT_EQ(f.control(d, 1220).check, 0);
    f.typeText(d, 1228, "7");
    f.click(d, 1220);
    EXPECT_EQ(f.control(d, 1227).text, "");
    f.click(d, 1220);
    f.typeText(d, 1227, "3");
    f.typeText(d, 1228, "7");
    f.typeText(d, 1002, "0");
    f.click(d, 2);
  });
  const auto file = test::cowanFile({test::cowanLine(3, 7, 100, 900, 0.5, 9), test::cowanLine(7, 3, 200, 800, 0.25, 8)});
  EXPECT_EQ(CSPCOWAN(linesOf(file)), 0);
  const CALCSPEC& cs = records().calcspec;
  EXPECT_EQ(cs.CSPB, 0.0);  // b may be zero here
  EXPECT_EQ(cs.CSPX.v, (std::vector<double>{100}));
  EXPECT_EQ(cs.CSPI.v, (std::vector<double>{0.5}));
}

TEST_F(Readers, CowanWarnings) {
  std::vector<std::string> data;
  for (int k = 0; k < 5001; ++k) data.push_back(test::cowanLine(1, 2, 1, 6000.0 - k, 1, 1));
  fake.answer(157, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  EXPECT_EQ(CSPCOWAN(linesOf(test::cowanFile(data))), 0);
  fake.answer(157, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  EXPECT_EQ(CSPCOWAN(linesOf({"no table"})), -1);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "Too Many Peaks On File: Sorry, Only The First 5000 Peaks Can Be Used",
                       "Error !: Could Not Find The Beginning Of The Spectrum"}));
  EXPECT_EQ(records().calcspec.NCSPPEAK, 5000);
}

TEST_F(Readers, NoDialogAgainOnceTheFrameCloses) {
  calcSpecUi().stopping = [] { return true; };
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1013, "x");
    f.closeFrame();
  });
  EXPECT_EQ(CSPFREEINP(linesOf({"410 1"})), -1);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace vexa
