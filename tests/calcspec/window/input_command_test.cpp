#include "calcspec_fixture.h"

#include "formats/formats_ui.h"
#include "formats/history.h"
#include "platform/file_dialogs.h"
#include "../line_lists.h"

// "Input Calculated Spectrum" answered as a user would.

namespace vexa {
namespace {

class InputCommand : public test::CalcSpecTest {
 protected:
  // Dialog 152 answered with a type and a typed file name.
  void choose(int radio, const std::string& path) {
    fake.answer(152, [radio, path](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, radio);
      f.typeText(d, 1502, path);
      if (f.control(d, 1142).check) f.click(d, 1142);
      f.click(d, 1);
    });
  }
  void cancel152() {
    fake.answer(152, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  }
  void accept155() {
    fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  }
  void close278() {
    fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  }
};

TEST_F(InputCommand, ProposesTheInverseCalibrationAndLoadsBars) {
  Records& r = records();
  r.xcal.XCALON = true;
  r.xcal.XCAL(1) = 100;
  r.xcal.XCAL(2) = 0.5;
  r.peaktab.FWHMC = 0.25;
  fake.answer(152, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1173).check, 1);
    EXPECT_EQ(f.control(d, 1142).check, 1) << "no history yet";
    f.click(d, 2);
  });
  cspInput();
  EXPECT_EQ(r.calcspec.ICSPTYPE, -1);

  const std::string path = file("calc.lines", "300 1\n\n260 4\n280 2\n");
  choose(1173, path);
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1013).text, "-2.000000E+02");
    EXPECT_EQ(f.control(d, 1002).text, " 2.000000E+00");
    f.click(d, 1);
  });
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1464).check, 1);
    EXPECT_EQ(f.control(d, 1216).check, 0);
    EXPECT_EQ(f.control(d, 1210).text, "    0.1250") << "widths in the list's units";
    EXPECT_EQ(f.control(d, 1461).check, 1);
    f.click(d, 1);
  });
  cspInput();
  const CALCSPEC& cs = r.calcspec;
  EXPECT_EQ(cs.ICSPTYPE, 1);
  EXPECT_EQ(cs.ICSPMODE, 1);
  EXPECT_EQ(cs.CSPX.v, (std::vector<double>{260, 280, 300}));
  EXPECT_EQ(cs.CSPI.v, (std::vector<double>{4, 2, 1}));
  EXPECT_EQ(cs.CSPA, -200);
  EXPECT_EQ(cs.CSPB, 2);
  EXPECT_EQ(cs.CSPFWHMG, 0.25);
  EXPECT_EQ(cs.CSPNORM, 500);
  EXPECT_EQ(menuItems, (std::vector<int>{1}));
  EXPECT_EQ(r.history.NHISTCALC, 1);
  EXPECT_EQ(r.history.HISTCALC(1), path);
}

TEST_F(InputCommand, LoadedListProposesItsScaleAndCancelLeavesNothing) {
  load({10, 20}, {1, 2});
  CALCSPEC& cs = records().calcspec;
  cs.CSPA = 3;
  cs.CSPB = 4;
  HISTOUPDATE(3, "/lists/old.lines");
  fake.answer(152, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1173).check, 1);
    EXPECT_EQ(f.control(d, 1502).text, "/lists/old.lines");
    EXPECT_EQ(f.control(d, 1142).check, 0);
    f.click(d, 2);
  });
  cspInput();
  EXPECT_EQ(cs.ICSPTYPE, -1);
  EXPECT_EQ(cs.ICSPMODE, 0);
  EXPECT_FALSE(cs.CSPX.allocated());
  EXPECT_EQ(menuItems, (std::vector<int>{-1})) << "items 21 and 20 removed";
  EXPECT_EQ(cs.CSPA, 3);
  EXPECT_EQ(cs.CSPB, 4);
}

TEST_F(InputCommand, SortsOnlyWhenANeighbourDescends) {
  struct Case {
    const char* text;
    std::vector<double> x, i;
  };
  const Case cases[] = {
      {"30 3\n10 1\n20 2\n", {10, 20, 30}, {1, 2, 3}},
      {"20 1\n20 2\n10 3\n", {10, 20, 20}, {3, 1, 2}},
      {"10 1\n20 5\n20 4\n", {10, 20, 20}, {1, 5, 4}},
  };
  for (const Case& c : cases) {
    choose(1173, file("sort.lines", c.text));
    accept155();
    close278();
    cspInput();
    EXPECT_EQ(records().calcspec.CSPX.v, c.x) << c.text;
    EXPECT_EQ(records().calcspec.CSPI.v, c.i) << c.text;
  }
}

// Each type is offered again checked alone: the dialog layer checks a group's first button
// when another is unchecked.
TEST_F(InputCommand, TheTypeOfTheListGivenUpIsPreselected) {
  struct Case {
    int type, checked;
  };
  const Case cases[] = {{-1, 1173}, {1, 1173}, {2, 1174}, {3, 1176}};
  for (const Case& c : cases) {
    if (c.type != -1) {
      load({10}, {1});
      records().calcspec.ICSPTYPE = c.type;
    }
    fake.answer(152, [c](FakeDlgBackend& f, DLGREC& d) {
      for (int radio : {1173, 1174, 1176})
        EXPECT_EQ(f.control(d, radio).check, radio == c.checked ? 1 : 0) << "type " << c.type << ", button " << radio;
      f.click(d, 2);
    });
    cspInput();
    EXPECT_EQ(records().calcspec.ICSPTYPE, -1);
  }
}

TEST_F(InputCommand, FailedReadAndMissingFileAskAgain) {
  struct Case {
    int radio, readerDialog;
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {1173, 155, "bad.lines", "410.0 strong\n"},
      {1174, 157, "bad.cowan", "title\n" + test::cowanHeader() + "\n ---\n"},
      {1176, 155, "bad.htrans", "   1:              410.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testmode::reset();
    choose(c.radio, file(c.name, c.text));
    fake.answer(c.readerDialog, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
    fake.answer(142, [](FakeDlgBackend& f, DLGREC& d) {
      EXPECT_EQ(f.control(d, 1120).text, "Read Error in Data Line     1");
      f.click(d, 1);
    });
    // The type just tried, alone, and again after the missing file.
    const auto offered = [radio = c.radio](FakeDlgBackend& f, DLGREC& d) {
      for (int r : {1173, 1174, 1176}) EXPECT_EQ(f.control(d, r).check, r == radio ? 1 : 0) << "button " << r;
    };
    fake.answer(152, [offered](FakeDlgBackend& f, DLGREC& d) {
      offered(f, d);
      f.typeText(d, 1502, "/no/such/file.lines");
      f.click(d, 1);
    });
    ok();
    fake.answer(152, [offered](FakeDlgBackend& f, DLGREC& d) {
      offered(f, d);
      f.click(d, 2);
    });
    cspInput();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Open Error: Please Select A New File"}));
    EXPECT_EQ(records().calcspec.ICSPTYPE, -1);
    EXPECT_FALSE(records().calcspec.CSPX.allocated());
    EXPECT_TRUE(menuItems.empty());
  }
}

TEST_F(InputCommand, TheOpenDialogAsksForTheFileOfTheType) {
  const std::string path = file("three.htrans",
                                "   1:              410.0000                                       1000.00\n");
  fake.answer(152, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1176);
    f.click(d, 1);
  });
  formatsUi().fileDialog = [](const FileDialogRequest& q) {
    return openFileDialog(q.title, q.dir, q.name, q.filter);
  };
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(path));
  accept155();
  close278();
  cspInput();
  formatsUi().fileDialog = nullptr;
  EXPECT_EQ(records().calcspec.ICSPTYPE, 3);
  EXPECT_EQ(records().filedlg.FDTITLE, "Open HTRANS Input File");
  EXPECT_EQ(records().calcspec.CSPFILE, path);
}

TEST_F(InputCommand, DiscardOfTheEndOfInput) {
  load({10}, {1}, 2);
  discardCalcSpectrum(false);
  const CALCSPEC& cs = records().calcspec;
  EXPECT_EQ(cs.ICSPTYPE, -1);
  EXPECT_EQ(cs.ICSPMODE, 0);
  EXPECT_FALSE(cs.CSPI.allocated());
  EXPECT_FALSE(cs.CSPCURVE.allocated());
  EXPECT_EQ(menuItems, (std::vector<int>{-1}));
}

TEST_F(InputCommand, CowanAndHtransFixturesLoad) {
  const std::string dir = std::string(VEXA_SOURCE_DIR) + "/tests/calcspec/data/";
  struct Case {
    int radio, dialog, type;
    const char* file;
  };
  const Case cases[] = {{1174, 157, 2, "three-peaks.cowan"}, {1176, 155, 3, "three-peaks.htrans"}};
  for (const Case& c : cases) {
    choose(c.radio, dir + c.file);
    fake.answer(c.dialog, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
    close278();
    cspInput();
    const CALCSPEC& cs = records().calcspec;
    EXPECT_EQ(cs.ICSPTYPE, c.type) << c.file;
    EXPECT_EQ(cs.CSPX.v, (std::vector<double>{410, 422, 423.5})) << c.file;
    EXPECT_EQ(cs.CSPI.v[1], 2500) << c.file;
  }
}

}  // namespace
}  // namespace vexa
