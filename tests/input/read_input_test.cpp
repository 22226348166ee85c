// Session commands 5 and 6: a file read into the working data set through the
// frame's open, dispatch, error and finishing steps, then the plot set up.

#include "session_fixture.h"

#include "common/edit_format.h"
#include "input/after_input.h"
#include "formats/openinfil.h"
#include "shell/series_menus.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

class ReadInput : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
    inputHooks().WRITESTATUSWIN = [this](int flag, std::string_view text) {
      status.push_back(std::to_string(flag) + ":" + std::string(text));
    };
  }
  void choose(int IFORM, const std::string& file) {
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = file;
    zornikState().PREVDATAFILE = "/previous.dat";
  }
  // A working set that a failed read must not leave half replaced.
  void loadOld() {
    DATASET& d = records().dataset;
    d.XDATA.v = {1, 2};
    d.IDATA.v = {5, 6};
    d.WDATA.v = {1, 1};
    d.NDATA = 2;
  }
  std::vector<std::string> status;
};

TEST_F(ReadInput, FreeFormatWithUncertaintiesLoadsAndEntersTheRecentList) {
  choose(5, fixture("free_di.dat"));
  ZORNIK(5);
  const Records& r = records();
  EXPECT_FALSE(r.inputchoice.NEWDATA);
  ASSERT_EQ(r.dataset.NDATA, 4);
  EXPECT_EQ(r.dataset.XDATA.v, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(r.dataset.WDATA(2), 1.0 / 400);
  EXPECT_EQ(r.dataset.WDATA(4), 1.0 / 1600) << "dI = 0 takes the Poisson weight";
  EXPECT_EQ(r.history.NHISTDATA, 1);
  EXPECT_EQ(r.history.HISTDATA(1), fixture("free_di.dat"));
  EXPECT_EQ(fs::current_path(), fs::path(VEXA_TEST_DATA));
  EXPECT_TRUE(boxes().empty());
}

// The hourglass goes through the cursor routine, so an editor held meanwhile finds it.
TEST_F(ReadInput, TheHourglassComesFromTheCursorRoutineAndGoesBack) {
  std::vector<int> cursors;
  inputHooks().CH_MOUSE = [&cursors](int N) { cursors.push_back(N); };
  choose(5, fixture("free_di.dat"));
  ZORNIK(5);
  ASSERT_EQ(records().dataset.NDATA, 4);
  EXPECT_EQ(cursors, (std::vector<int>{2, -1}));
}

TEST_F(ReadInput, TitleLineIsSkippedOnRequest) {
  choose(5, fixture("free_title.dat"));
  fake.answer(287, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Input File Read Error");
    EXPECT_EQ(f.control(d, 1520).text, "Error Reading line:  1");
    EXPECT_EQ(f.control(d, 1521).text, "Measured 2026-12-01 run 5");
    f.click(d, 1522);
  });
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().dataset.NDATA, 4);
  EXPECT_EQ(zornikState().freeFormat.headerSkip, 1);
  EXPECT_EQ(zornikState().STATUSTEXT, "No input uncertainties. A 1% error is assumed");
}

TEST_F(ReadInput, FallingXIsSortedWithIntensitiesAndWeights) {
  choose(5, fixture("free_falling.dat"));
  ZORNIK(5);
  const DATASET& d = records().dataset;
  EXPECT_EQ(d.XDATA.v, (std::vector<double>{8, 9, 10}));
  EXPECT_EQ(d.IDATA.v, (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(d.WDATA(1), 1.0 / (0.01f * 3.0 * 0.01f * 3.0)) << "1 % rule weights follow their points";
  EXPECT_EQ(zornikState().STATUSTEXT,
            "No input uncertainties. A 1% error is assumed.  Input data resorted in increasing X-values");
}

TEST_F(ReadInput, AllNegativeIntensitiesSwitchOnAbsorption) {
  choose(5, fixture("free_negative.dat"));
  ZORNIK(5);
  EXPECT_TRUE(records().absorption.ABSORPTION);
  EXPECT_EQ(records().plotscale.YMINREQ, -9.0);
  EXPECT_EQ(menuState(6, 10), MenuState::Checked);
}

TEST_F(ReadInput, BadFilesEndInTheirMessageAndANewChoice) {
  const struct {
    const char* file;
    const char* firstLine;  // of "Error Reading Input Data"; empty: a message box instead
    const char* box;
  } cases[] = {
      {"free_bad_line25.dat", "Read Error in Data Line      25", ""},
      {"free_nan.dat", "Read Error in Data Line       2", ""},
      {"free_overflow.dat", "Read Error in Data Line       3", ""},
      {"free_long_number.dat", "Read Error in Data Line       2", ""},
      {"free_truncated.dat", "Read Error in Data Line       3", ""},
      {"empty.dat", "", "This file contains at most 1 data point - abort"},
  };
  for (const auto& c : cases) {
    testmode::reset();
    loadOld();
    records().inputchoice.CMDLINEFILE = true;
    choose(5, fixture(c.file));
    std::string shown;
    if (*c.firstLine)
      fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
        shown = f.control(d, 1120).text;
        EXPECT_EQ(f.control(d, 1121).text, fixture(c.file));
        f.click(d, 1);
      });
    ZORNIK(5);
    EXPECT_TRUE(records().inputchoice.NEWDATA) << c.file;
    EXPECT_EQ(records().fileseries.FSMODE, -1);
    EXPECT_FALSE(records().dataset.XDATA.allocated()) << c.file;
    if (*c.firstLine) {
      EXPECT_EQ(shown, c.firstLine) << c.file;
      EXPECT_FALSE(records().inputchoice.CMDLINEFILE) << c.file;
    } else {
      ASSERT_EQ(boxes().size(), 1u) << c.file;
      EXPECT_EQ(boxes()[0].text, c.box);
    }
    EXPECT_EQ(records().history.NHISTDATA, 0) << c.file;
  }
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ReadInput, BinaryGarbageIsOfferedLineByLineAndAbortEndsTheInput) {
  loadOld();
  choose(5, fixture("garbage.dat"));
  std::string shownLine;
  fake.answer(287, [&](FakeDlgBackend& f, DLGREC& d) {
    shownLine = f.control(d, 1521).text;
    f.click(d, 3);
  });
  ZORNIK(5);
  EXPECT_EQ(shownLine, "??ÿþ?garbage?") << "control bytes show as ?, others as their letters";
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ReadInput, NoFinalNewlineReadsFine) {
  choose(5, fixture("free_no_final_newline.dat"));
  ZORNIK(5);
  EXPECT_EQ(records().dataset.NDATA, 3);
}

TEST_F(ReadInput, CancelledOpenRestoresThePreviousFile) {
  choose(5, "");
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>());
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().inputchoice.DATAFILE, "/previous.dat");
}

TEST_F(ReadInput, FailedOpenOffersAnotherFile) {
  choose(5, (dir / "missing.dat").string());
  records().history.HISTDATA(1) = fixture("free_di.dat");
  records().history.NHISTDATA = 1;
  fake.answer(124, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Select New File");
    EXPECT_EQ(f.control(d, 1120).text, "Open Error - Please Select a New File");
    EXPECT_EQ(f.control(d, 1502).items.size(), 1u);
    f.typeText(d, 1502, f.control(d, 1502).items[0]);
    f.click(d, 1);
  });
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().inputchoice.DATAFILE, fixture("free_di.dat"));
  EXPECT_EQ(records().dataset.NDATA, 4);
}

TEST_F(ReadInput, BlankNameAsksTheOpenDialogForTheFormat) {
  choose(5, "");
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(fixture("free_di.dat")));
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().inputchoice.DATAFILE, fixture("free_di.dat"));
  EXPECT_EQ(std::string(records().filedlg.FDTITLE.c_str()), "Open Free format (X, I, (dI))");
}

TEST_F(ReadInput, ADirectoryDoesNotOpen) {
  choose(9, dir.string());
  fake.answer(124, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ReadInput, OpenDialogIsTitledAndFilteredForTheFormat) {
  EXPECT_EQ(openDialogTitle(11, kDataUnit), "Open Astronomical File Format (.fits)");
  EXPECT_EQ(openDialogFilter(11, kDataUnit), std::string("FITS Files\0*.fits;*.fts\0All Files\0*.*\0\0", 39));
  EXPECT_EQ(openDialogTitle(8, kBiasUnit), "Open MAPS Bias File");
  EXPECT_EQ(openDialogFilter(8, kBiasUnit), std::string("All Files\0*.*\0\0", 15));
  EXPECT_EQ(openDialogFilter(5, kDataUnit), std::string("All Files\0*.*\0\0", 15));
}

TEST_F(ReadInput, IntensitiesOnlyTakeXFromTheDialog) {
  choose(7, fixture("only_i.dat"));
  fake.answer(138, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1122).text, "Number of Data Points:       4");
    f.typeText(d, 1013, "10");
    f.typeText(d, 1002, "-1");
    f.click(d, 3);
  });
  fake.answer(138, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1002, "0.5");
    f.click(d, 3);
  });
  ZORNIK(5);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Sorry!");
  EXPECT_EQ(records().dataset.XDATA.v, (std::vector<double>{10, 10.5, 11, 11.5}));
  EXPECT_EQ(records().dataset.WDATA(3), 1.0 / (sp(0.01f) * 1e-15 * sp(0.01f) * 1e-15));
}

TEST_F(ReadInput, ColumnFileWithHeaderAndSemicolons) {
  choose(14, fixture("column_semicolons.csv"));
  auto skip = [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1522); };
  fake.answer(282, skip);
  fake.answer(282, skip);
  fake.answer(282, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "General Column-Oriented Format");
    EXPECT_EQ(f.control(d, 1513).text, "400.0");
    f.chooseItem(d, 1512, 1);
    EXPECT_EQ(f.control(d, 1513).text, "120") << "CBCOL shows the chosen column";
    f.typeText(d, 1514, "1");
    f.typeText(d, 1171, "2");
    f.typeText(d, 1515, "3");
    f.click(d, 1);
  });
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{120, 150, 90}));
  EXPECT_TRUE(zornikState().STATUSTEXT.empty());
}

// The next column file offers the choice made for the last one, and OK takes it as shown.
TEST_F(ReadInput, TheColumnChoiceIsOfferedAgainForTheNextFile) {
  choose(14, write("first.csv", "1,10,2\n2,20,4\n3,30,6\n"));
  fake.answer(282, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1514).text, "");
    EXPECT_EQ(f.control(d, 1171).text, "");
    EXPECT_EQ(f.control(d, 1515).text, "");
    f.typeText(d, 1171, "2");
    f.typeText(d, 1515, "3");
    f.click(d, 1);
  });
  ZORNIK(5);
  ASSERT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{10, 20, 30}));

  choose(14, write("second.csv", "5 7 0.5 9\n6 8 2 9\n"));
  fake.answer(282, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1514).text, "") << "no X column: blank";
    EXPECT_EQ(f.control(d, 1171).text, "   2");
    EXPECT_EQ(f.control(d, 1515).text, "   3");
    // Cancelled when nothing is offered: OK would only bring the dialog back.
    f.click(d, f.control(d, 1171).text.empty() ? 2 : 1);
  });
  ZORNIK(5);
  ASSERT_FALSE(records().inputchoice.NEWDATA);
  const DATASET& s = records().dataset;
  EXPECT_EQ(s.XDATA.v, (std::vector<double>{1, 2}));
  EXPECT_EQ(s.IDATA.v, (std::vector<double>{7, 8}));
  EXPECT_EQ(s.WDATA.v, (std::vector<double>{1, 0.25}));
}

TEST_F(ReadInput, ATextFileReadAsMapsIsRefusedAndAbandons) {
  choose(8, fixture("free_di.dat"));
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Wrong MAPS File");
  EXPECT_EQ(boxes()[0].text, "This is Not a MAPS Binary Data File!");
}

TEST_F(ReadInput, FirstSeriesFileThatFailsRemovesTheSeriesMenus) {
  records().fileseries.FSMODE = 0;
  addSeriesMenus();
  choose(5, (dir / "run-1.dat").string());
  std::string failed;
  fake.answer(908, [&](FakeDlgBackend& f, DLGREC& d) {
    failed = f.control(d, 1120).text;
    f.click(d, 2);  // "Terminate"
  });
  ZORNIK(5);
  EXPECT_EQ(failed, (dir / "run-1.dat").string());
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().fileseries.FSMODE, -1);
  EXPECT_EQ(menuText(14, 0), "Help");
  EXPECT_EQ(menuItemCount(1), 14);
  EXPECT_EQ(menuState(3, 14), MenuState::Enabled);
}

TEST_F(ReadInput, AfterInputLaysOutThePlotAndShowsTheStatusOnce) {
  int zorapp = -1, titles = 0;
  inputHooks().ZORAPP = [&](int c) { zorapp = c; };
  inputHooks().CHILDWINTITLE = [&] { ++titles; };
  choose(5, fixture("free_falling.dat"));
  ZORNIK(5);
  ZORNIK(6);
  const Records& r = records();
  EXPECT_EQ(zorapp, 1);
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(r.inputchoice.DATANAME, fixture("free_falling.dat"));
  EXPECT_EQ(r.outformats.OUTFMT, "(F13.4,I8)          ");
  EXPECT_TRUE(r.outformats.INTFMTI);
  EXPECT_EQ(r.plotscale.RCH2, 3.0);
  EXPECT_EQ(r.plotframe.IPLOTH, 592 - 82 - 4 - 16);
  EXPECT_EQ(r.plotscale.IPLOT1, 1);
  EXPECT_EQ(r.plotscale.IPLOT2, 3);
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[1], "1:No input uncertainties. A 1% error is assumed.  Input data resorted in increasing X-values");
  EXPECT_TRUE(zornikState().STATUSTEXT.empty());
  EXPECT_EQ(menuText(13, 0), "Menu13") << "no set menu for one set";
}

TEST_F(ReadInput, SeveralSetsGetTheSetMenusAsFarAsTheyApply) {
  const struct {
    int nsets;
    bool samex;
    std::vector<double> x;
    int items;
    int menuItems;
  } cases[] = {
      {3, true, {1, 2, 3, 4.0005}, 3, 10},
      {5, true, {1, 2, 3, 4}, 2, 8},
      {3, false, {1, 2, 3, 4}, 1, 6},
      {3, true, {1, 2, 3, 4.002}, 2, 8},
  };
  for (const auto& c : cases) {
    SetUp();
    Records& r = records();
    r.dataset.XDATA.v = c.x;
    r.dataset.IDATA.v = {1, 2, 3, 4};
    r.dataset.WDATA.v = {1, 1, 1, 1};
    r.dataset.NDATA = 4;
    r.setstate.MULTISET = true;
    r.setstate.NSETS = c.nsets;
    r.setstate.SAMEX = c.samex;
    r.setstate.IACTSET = 2;
    r.inifile.DEFPLOTTYPE = 5;
    r.setstate.NPTS1 = 4;
    SETDATA& sd = r.setdata;  // as the set store leaves them
    sd.SETX.allocate(c.nsets, 4);
    sd.SETI.allocate(c.nsets, 4, 1.0);
    sd.SETW.allocate(c.nsets, 4, 1.0);
    sd.SETNPTS.allocate(c.nsets, 4);
    sd.SETFIRST.allocate(c.nsets, 1);
    sd.SETLAST.allocate(c.nsets, 4);
    for (int k = 1; k <= c.nsets; ++k)
      for (int i = 1; i <= 4; ++i) sd.SETX(k, i) = c.x[static_cast<std::size_t>(i - 1)];
    ZORNIK(6);
    EXPECT_EQ(r.menustate.MULTISETITEMS, c.items);
    EXPECT_EQ(menuText(13, 0), "Multip&le Sets");
    EXPECT_EQ(menuItemCount(13), c.menuItems);
    EXPECT_EQ(menuText(15, 0), "Next");
    EXPECT_EQ(menuText(16, 0), "Help");
    EXPECT_EQ(r.inputchoice.DATANAME, "**MULTI**");
    EXPECT_EQ(r.plotframe.IPLOTH, 592 - 82 - 16 - 3 - 16);
    EXPECT_EQ(r.plottypes.IPLOTTYPE(c.nsets), 5);
    EXPECT_EQ(zornikState().ISETSEL, 2);
    EXPECT_TRUE(r.cmdword.MULTISETMENU && r.cmdword.NEXTMENU);
    TearDown();
  }
}

TEST_F(ReadInput, PublicationLayoutOnTheScreenKeepsItsHeightAndAspect) {
  choose(5, fixture("free_di.dat"));
  ZORNIK(5);
  Records& r = records();
  r.publayout.IPUBSCREEN = 1;
  r.publayout.PUBASPECT = 0.5;
  r.plotframe.IPLOTH = 300;
  ZORNIK(6);
  EXPECT_EQ(r.plotframe.IPLOTH, 300);
  EXPECT_EQ(r.publayout.PUBASPECT, 0.5);
  EXPECT_EQ(r.publayout.INORMH, 592 - 82 - 4 - 16) << "the working height is saved for the way back";
}

TEST_F(ReadInput, NewFileFromAReaderDialogStartsTheReadAgain) {
  choose(7, fixture("only_i.dat"));
  fake.answer(138, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1154); });
  fake.answer(124, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, "Select a New File");
    EXPECT_EQ(f.control(d, 1502).text, fixture("only_i.dat"));
    f.typeText(d, 1502, fixture("free_falling.dat"));
    f.click(d, 1);
  });
  fake.answer(138, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); });
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().inputchoice.DATAFILE, fixture("free_falling.dat"));
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{10, 9, 8})) << "one intensity a line";
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ReadInput, FirstFileOfASeriesOpensDirectly) {
  records().fileseries.FSMODE = 0;
  choose(5, fixture("free_di.dat"));
  ZORNIK(5);
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  EXPECT_EQ(zornikState().LASTFILE, fixture("free_di.dat"));
  EXPECT_EQ(fs::current_path(), fs::path(VEXA_TEST_DATA));
  EXPECT_EQ(records().history.NHISTDATA, 1);
}

// A later file of a series that ends before the first file's count shrinks the shown range with it.
TEST_F(ReadInput, ShorterLaterSeriesFileCutsTheShownRange) {
  const struct {
    const char* name;
    int IFORM;
    const char* file;
    int IPLOT2;  // before
    int NDATA, after;
  } cases[] = {
      {"uncertainties", 5, "free_di.dat", 10, 4, 4},
      {"pairs", 5, "free_falling.dat", 10, 3, 3},
      {"intensities only", 7, "only_i.dat", 10, 4, 4},
      {"range already inside", 5, "free_falling.dat", 2, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    records().fileseries.FSMODE = 1;
    FreeFormatSession& s = zornikState().freeFormat;
    s.headerSkip = 0;
    s.seriesCount = 10;
    records().plotscale.IPLOT1 = 1;
    records().plotscale.IPLOT2 = c.IPLOT2;
    choose(c.IFORM, fixture(c.file));
    ZORNIK(5);
    EXPECT_FALSE(records().inputchoice.NEWDATA);
    EXPECT_EQ(records().dataset.NDATA, c.NDATA);
    EXPECT_EQ(records().plotscale.IPLOT2, c.after);
  }
}

TEST_F(ReadInput, FailureInALaterSetOfAMultipleInputLeavesOneSet) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 3;
  r.setstate.ISET = 3;
  r.setstate.NPTS1 = 4;
  r.setdata.SETX.allocate(3, 4);
  r.setdata.SETI.allocate(3, 4);
  r.setdata.SETW.allocate(3, 4);
  r.setdata.SETNPTS.allocate(3, 4);
  loadOld();
  choose(5, fixture("free_nan.dat"));
  fake.answer(142, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  ZORNIK(5);
  EXPECT_TRUE(r.inputchoice.NEWDATA);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NSETS, 1);
  EXPECT_EQ(r.setstate.ISET, 1);
  EXPECT_EQ(r.setstate.NPTS1, 1);
  EXPECT_FALSE(r.setdata.SETX.allocated());
  EXPECT_FALSE(r.dataset.XDATA.allocated());
}

TEST_F(ReadInput, AMultipleInputGivenUpBeforeItsFirstSetLeavesASingleFileAlone) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 3;
  r.setstate.ISET = 1;
  choose(5, "");
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>());
  ZORNIK(5);
  EXPECT_TRUE(r.inputchoice.NEWDATA);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NSETS, 1);

  choose(5, fixture("free_falling.dat"));
  ZORNIK(5);
  EXPECT_EQ(r.dataset.NDATA, 3);
  EXPECT_EQ(zornikState().STATUSTEXT,
            "No input uncertainties. A 1% error is assumed.  Input data resorted in increasing X-values");
  for (const std::string& shown : status) EXPECT_EQ(shown.find("Set #"), std::string::npos) << shown;
}

TEST_F(ReadInput, ASetOfAMultipleInputGoesToTheSetStore) {
  int stored = 0;
  inputHooks().storeSet = [&] {
    ++stored;
    return false;
  };
  records().setstate.MULTISET = true;
  records().setstate.NSETS = 2;
  choose(5, fixture("free_di.dat"));
  ZORNIK(5);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(records().dataset.NDATA, 4);
}

TEST(AfterInput, OutputFormats) {
  const struct {
    int IFORM;
    const char* intensity;
    const char* outfmt;
    const char* outfmtf;
    bool intfmti;
  } cases[] = {
      {5, "I8", "(F13.4,I8)", "(F13.4,F10.6)", true},
      {9, "I8", "(F9.3,I8)", "(F9.3,F10.6)", true},
      {5, "F10.2", "(F13.4,F10.2)", "(F13.4,F10.6)", false},
      {14, "  i6 ", "(F13.4,i6)", "(F13.4,F10.6)", true},
  };
  for (const auto& c : cases) {
    const OUTFORMATS f = outputFormats(c.IFORM, "F13.4", " F9.3", c.intensity);
    EXPECT_EQ(f.OUTFMT.substr(0, f.OUTFMT.find(' ')), c.outfmt);
    EXPECT_EQ(f.OUTFMTF.substr(0, f.OUTFMTF.find(' ')), c.outfmtf);
    EXPECT_EQ(f.INTFMTI, c.intfmti);
    EXPECT_EQ(f.OUTFMT.size(), 20u);
  }
}

TEST(AfterInput, EquidistantSteps) {
  EXPECT_TRUE(equidistant(std::vector<double>{0, 1, 2, 3.0005}));
  EXPECT_FALSE(equidistant(std::vector<double>{0, 1, 2, 3.002}));
  EXPECT_TRUE(equidistant(std::vector<double>{5, 9}));
}

}  // namespace
}  // namespace vexa::test
