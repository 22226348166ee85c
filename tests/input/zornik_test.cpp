// The session command routine: dispatch, start defaults, reset, the initialisation
// file and the default input.

#include "session_fixture.h"

#include "formats/history.h"
#include "input/format_codes.h"

namespace vexa::test {
namespace {

using ZornikCommand = Session;

TEST_F(ZornikCommand, CodeZeroLaysOutThePlotFrameFromTheWindowMetrics) {
  int setups = 0;
  inputHooks().ZORWSETUP = [&] { ++setups; };
  ZORNIK(0);
  EXPECT_EQ(setups, 1);
  const Records& r = records();
  EXPECT_EQ(r.plotframe.IX0, 234);
  EXPECT_EQ(r.plotframe.IY0, 82);
  EXPECT_EQ(r.plotframe.IPLOTW, 800 - 234 - 20);
  EXPECT_EQ(r.colscheme.IBKCOL, COLORTAB(2));
  EXPECT_EQ(r.colscheme.IFGCOL, COLORTAB(1));
  EXPECT_EQ(r.colscheme.IHICOL, COLORTAB(6));
  EXPECT_EQ(r.publayout.XLABEL.substr(0, 15), "Wavelength / Å");
  EXPECT_EQ(r.publayout.XLABEL.size(), 80u);
  EXPECT_EQ(r.publayout.INORMX0, 234);
  EXPECT_EQ(r.pubsettings.PSLWGRAPH, 0.15000000596046448);
  EXPECT_EQ(r.calcspec.ICSPTYPE, -1);
  EXPECT_EQ(zornikState().freeFormat.XCOL, -1);
}

TEST_F(ZornikCommand, CodesWithoutABodyRunTheStartDefaults) {
  for (int code : {3, 16, 17, 21, 32, 33, 37, 38, 48, 53, -1}) {
    resetRecords();
    records().winmetrics.ICHARW = 8;
    records().winmetrics.IROWH = 16;
    records().plotframe.IX0 = 0;
    records().fitcontrol.MAXITER = 99;
    records().publayout.XLABEL = "changed";
    ZORNIK(code);
    EXPECT_EQ(records().plotframe.IX0, 234) << code;
    EXPECT_EQ(records().fitcontrol.MAXITER, 10) << code;
    EXPECT_EQ(records().publayout.XLABEL.substr(0, 10), "Wavelength") << code;
  }
  EXPECT_TRUE(boxes().empty());
}

// 18 returns at once; 23, the colour pair that nobody sends, has no body either.
TEST_F(ZornikCommand, CodesEighteenAndTwentyThreeChangeNothing) {
  for (int code : {18, 23}) {
    records().plotframe.IX0 = 7;
    records().fitcontrol.MAXITER = 99;
    const Records before = records();
    ZORNIK(code);
    EXPECT_EQ(records().plotframe.IX0, 7) << code;
    EXPECT_EQ(records().fitcontrol.MAXITER, 99) << code;
    EXPECT_TRUE(records() == before) << code;
    EXPECT_TRUE(boxes().empty()) << code;
  }
}

TEST_F(ZornikCommand, EveryCodeIsRecordedInTestMode) {
  ZORNIK(18);
  ZORNIK(0);
  EXPECT_EQ(testmode::texts("zornik"), (std::vector<std::string>{"18", "0"}));
}

TEST_F(ZornikCommand, CodeOneForgetsThePreviousInputAndFollowsAbsorption) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 3;
  r.fileseries.FSMODE = 4;
  r.dataset.NDATA = 5;
  r.inputchoice.DATAFILE = "/data/a.dat";
  r.absorption.ABSORPTION = true;
  int cleared = 0;
  inputHooks().CLEARVIS = [&] { ++cleared; };
  ZORNIK(1);
  EXPECT_EQ(r.plotscale.YMINREQ, -9.0);
  EXPECT_EQ(menuState(6, 10), MenuState::Checked);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NSETS, 1);
  EXPECT_EQ(r.fileseries.FSMODE, -1);
  EXPECT_EQ(r.dataset.NDATA, 5);
  EXPECT_EQ(r.inputchoice.DATAFILE, "/data/a.dat");
  EXPECT_EQ(cleared, 1);

  r.absorption.ABSORPTION = false;
  ZORNIK(1);
  EXPECT_EQ(r.plotscale.YMINREQ, 0.0);
  EXPECT_EQ(menuState(6, 10), MenuState::Unchecked);
}

TEST_F(ZornikCommand, ShippedIniFileIsSilentAndGivesTheBuiltInSettings) {
  write("VEXA.INI", shippedIni());
  ZORNIK(2);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(fake.unanswered.empty());
  const Records& r = records();
  EXPECT_EQ(r.fmtnames.NFMT, 14);
  EXPECT_EQ(r.fmtnames.FMTNAME(2), "General Column (.csv)");
  EXPECT_EQ(r.inifile.POSFMTX, "F13.4");
  EXPECT_EQ(r.inputchoice.IFORM, 5);
  EXPECT_EQ(r.inputchoice.DATAFILE, "");
}

TEST_F(ZornikCommand, MissingIniFileIsNamedAndDefaultsAreUsed) {
  ZORNIK(2);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Missing essential files, please see Vexa.doc");
  EXPECT_EQ(shown[0].text, "Sorry, cannot find the Vexa.ini file  Default Values Will Be Used");
  EXPECT_EQ(records().fmtnames.NFMT, 14);
}

TEST_F(ZornikCommand, IniFileThatIsADirectoryShowsTheCantOpenDialog) {
  fs::create_directories(dir / "VEXA.INI");
  std::string second;
  fake.answer(990, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Can't Open the Vexa.ini File");
    second = f.control(d, 1121).text;
    f.click(d, 1);
  });
  ZORNIK(2);
  EXPECT_EQ(second, "Error number:    21");
}

TEST_F(ZornikCommand, BrokenDataLineIsNamedAndTheRunGoesOnDefaults) {
  std::string ini = shippedIni();
  ini.replace(ini.find("1.0 10.0 0.1 4.0 0.0"), 20, "2.0 20.0 abc");
  write("VEXA.INI", ini);
  ZORNIK(2);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error Reading Data in the Vexa.ini File");
  EXPECT_EQ(shown[0].text,
            "Error reading the Vexa.ini file line  18\nInternal defaults will be used for some parameters");
  EXPECT_EQ(records().fitcontrol.PFPARAM(1), 1.0);
}

TEST_F(ZornikCommand, HalfReadCalibrationReachesOnlyTheCopies) {
  std::string ini = shippedIni();
  ini.replace(ini.find("1 0.0 1.0 0.0 0.0"), 17, "2 1.5 0.9");
  write("VEXA.INI", ini);
  ZORNIK(2);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Error reading the Vexa.ini file line  21\nInternal defaults will be used for some parameters");
  const Records& r = records();
  EXPECT_EQ(r.inifile.INIXCALDEG, 2);
  EXPECT_EQ(r.inifile.INIXCAL(1), 1.5);
  EXPECT_EQ(r.inifile.INIXCAL(2), 0.9);
  EXPECT_EQ(r.inifile.INIXCAL(3), 0.0);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_EQ(r.xcal.XCAL(2), 1.0);
}

TEST_F(ZornikCommand, CommentAfterAnInactiveFirstFormatLeavesNoFormatAndGoesOn) {
  std::string ini = shippedIni();
  ini.replace(ini.find("YES Free format (X"), 3, "NO ");
  ini.replace(ini.find("YES General Column"), 3, "%  ");
  write("VEXA.INI", ini);
  int stops = 0;
  inputHooks().stop = [&] { ++stops; };
  ZORNIK(2);
  EXPECT_EQ(stops, 0);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Found comment line when expecting format");
  EXPECT_EQ(shown[1].caption, "Error Reading Data in the Vexa.ini File");
  EXPECT_EQ(records().fmtnames.NFMT, 0);
  EXPECT_EQ(records().inputchoice.IFORM, 5);
}

TEST_F(ZornikCommand, NoActiveFormatStopsWithoutWritingTheHistory) {
  std::string ini = shippedIni();
  for (std::size_t p; (p = ini.find("\nYES ")) != std::string::npos;) ini.replace(p + 1, 3, "NO ");
  write("VEXA.INI", ini);
  int stops = 0;
  inputHooks().stop = [&] { ++stops; };
  EXPECT_THROW(ZORNIK(2), ProgramStop);
  EXPECT_EQ(stops, 1);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No input format activated!");
  EXPECT_EQ(shown[0].caption, "Error reading input format descriptions");
  EXPECT_FALSE(fs::exists(dir / "Vexa.hist"));
}

TEST_F(ZornikCommand, DefaultInputIsTheNewestRecentFileInItsDirectory) {
  write("VEXA.INI", shippedIni());
  const std::string data = write("spectra/run.MPS", "x");
  records().history.HISTDATA(1) = data;
  records().history.NHISTDATA = 1;
  HISTOWRITE();
  records().history = HistoryLists{};
  ZORNIK(2);
  EXPECT_EQ(records().inputchoice.DATAFILE, data);
  EXPECT_EQ(records().inputchoice.IFORM, 8);
  EXPECT_EQ(zornikState().PREVDATAFILE, data);
  EXPECT_EQ(fs::current_path(), dir / "spectra");
}

TEST_F(ZornikCommand, CommandLineFileIsKeptAndSkipsOneDialog) {
  write("VEXA.INI", shippedIni());
  records().inputchoice.CMDLINEFILE = true;
  records().inputchoice.DATAFILE = write("x/spec.csv", "1 2\n");
  ZORNIK(2);
  EXPECT_EQ(records().inputchoice.IFORM, 14);
  EXPECT_EQ(zornikState().DLGSKIP, 1);
}

TEST(FormatCodes, ConversionsAndTheirLastResult) {
  resetZornikState();
  EXPECT_EQ(IVAL_TO_NEW(0), 0) << "nothing converted yet";
  const int positions[] = {10, 11, 12, 13, 1, 4, 3, 6, 5, 9, 7, 14, 8, 2};
  for (int code = 1; code <= 14; ++code) {
    EXPECT_EQ(IVAL_TO_NEW(code), positions[code - 1]);
    EXPECT_EQ(INEW_TO_IVAL(positions[code - 1]), code);
  }
  EXPECT_EQ(IVAL_TO_NEW(8), 6);
  EXPECT_EQ(IVAL_TO_NEW(0), 6);
  EXPECT_EQ(INEW_TO_IVAL(15), 14) << "the last result, from position 2";
}

}  // namespace
}  // namespace vexa::test
