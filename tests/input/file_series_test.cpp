// A numbered file series: next and previous file, the dialog "Error opening next file",
// the fallback after an unreadable file, and automatic fits.
#include <fstream>

#include "session_fixture.h"
#include "input/file_series.h"
#include "platform/menus.h"

namespace vexa::test {
namespace {

class FileSeries : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
    for (const char* n : {"1", "3", "5", "10", "11", "12", "13"}) {
      const std::string name = std::string("run-") + n + ".dat";
      fs::copy_file(std::string(VEXA_TEST_DATA) + "/series/" + name, dir / name);
    }
    inputHooks().CHILDWINTITLE = [this] { titles.push_back(records().fileseries.FILENUM); };
    inputHooks().ZORAPP = [this](int code) {
      if (code != 4) return;
      const Records& r = records();
      if (r.cmdword.ICMD == 'D') {
        resets.push_back(r.fileseries.FILENUM);
        return;
      }
      fits.push_back(r.fileseries.FILENUM);
      if (r.logstate.LOGON) ++logged;
    };
  }

  // Opens the series at `first` as the format dialog leaves it, reads and shows it.
  void open(int first, int increment) {
    Records& r = records();
    r.inputchoice.IFORM = 5;
    FILESERIES& s = r.fileseries;
    s.FSCORE = (dir / "run").string();
    s.FILENUM = first;
    s.FSEXT = "dat";
    s.FSINCR = increment;
    s.FSMODE = 0;
    r.inputchoice.DATAFILE = (dir / ("run-" + std::to_string(first) + ".dat")).string();
    addSeriesMenus();
    ZORNIK(5);
    ASSERT_FALSE(r.inputchoice.NEWDATA);
    ZORNIK(6);
    titles.clear();
  }
  int shownNumber() const {
    const std::string name = records().inputchoice.DATAFILE;
    return std::stoi(name.substr(name.rfind('-') + 1));
  }
  void terminateOpenError(std::string* failed = nullptr) {
    fake.answer(908, [failed](FakeDlgBackend& f, DLGREC& d) {
      if (failed) *failed = f.control(d, 1120).text;
      f.click(d, 2);
    });
  }
  void answerCount(const std::string& count) {
    fake.answer(909, [count](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1121, count);
      f.click(d, 1);
    });
  }
  void breakFile(int number) { write("run-" + std::to_string(number) + ".dat", "1 5 1\n2 x 1\n3 7 1\n"); }

  std::vector<int> titles, fits, resets;
  int logged = 0;
};

TEST_F(FileSeries, StepsAndNamesOfCodesThirtyFourAndThirtyFive) {
  Records& r = records();
  r.fileseries.FSCORE = "/d/run";
  r.fileseries.FSEXT = "dat";
  r.fileseries.FILENUM = 9998;
  r.fileseries.FSINCR = 1;
  r.fileseries.FSMODE = 0;
  struct Step { int code, FILENUM, FSMODE; const char* name; } steps[] = {
      {34, 9999, 1, "/d/run-9999.dat"}, {34, 10000, 2, "/d/run-****.dat"}, {35, 9999, 3, "/d/run-9999.dat"}};
  for (const Step& s : steps) {
    ZORNIK(s.code);
    EXPECT_EQ(r.fileseries.FILENUM, s.FILENUM);
    EXPECT_EQ(r.fileseries.FSMODE, s.FSMODE);
    EXPECT_EQ(r.inputchoice.DATAFILE, s.name);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(FileSeries, NextStepsByTheIncrementUntilAFileIsMissing) {
  open(1, 2);
  getNextInputFile();
  getNextInputFile();
  EXPECT_EQ(titles, (std::vector<int>{3, 5}));
  std::string failed;
  terminateOpenError(&failed);
  getNextInputFile();
  EXPECT_EQ(failed, (dir / "run-7.dat").string());
  const Records& r = records();
  EXPECT_EQ(r.fileseries.FILENUM, 5);
  EXPECT_EQ(r.fileseries.FSMODE, 2);
  EXPECT_FALSE(r.fileseries.FSFAIL);
  EXPECT_EQ(shownNumber(), 5);
  EXPECT_EQ(titles.size(), 2u) << "nothing redrawn after the failed step";
  EXPECT_FALSE(r.menustate.MENUSBUSY);
}

TEST_F(FileSeries, PreviousFromTheFirstFileIsUndoneOnTerminate) {
  open(1, 2);
  terminateOpenError();
  getPreviousInputFile();
  EXPECT_EQ(records().fileseries.FILENUM, 1);
  EXPECT_EQ(records().fileseries.FSMODE, 0);
  EXPECT_EQ(shownNumber(), 1);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(FileSeries, TheOpenErrorDialogCorrectsTheNameAndTriesAgain) {
  open(1, 2);
  fake.answer(908, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1124, "x");  // unreadable increment: shown again
    f.click(d, 1);
  });
  fake.answer(908, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1124).text, "x");
    f.typeText(d, 1122, "10");
    f.typeText(d, 1124, "1");
    f.click(d, 1);
  });
  getPreviousInputFile();
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().fileseries.FILENUM, 10);
  EXPECT_EQ(records().fileseries.FSINCR, 1);
  EXPECT_EQ(titles, (std::vector<int>{10}));
}

TEST_F(FileSeries, AnUnreadableFileFallsBackToTheFileOneIncrementBelow) {
  open(12, 1);
  breakFile(11);
  fake.answer(142, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  getPreviousInputFile();
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().fileseries.FILENUM, 10);
  EXPECT_EQ(titles, (std::vector<int>{10}));
  EXPECT_EQ(shownNumber(), 10);
}

TEST_F(FileSeries, IncrementZeroOnAnUnreadableFileUndoesTheStepAfterOneMessage) {
  open(12, 0);
  const std::vector<double> shown = records().dataset.IDATA.v;
  breakFile(12);
  int errors = 0;
  const auto count = [&errors](FakeDlgBackend& f, DLGREC& d) {
    ++errors;
    f.click(d, 1);
  };
  fake.answer(142, count);
  fake.answerIfOpened(142, count);  // a second message is counted, not only closed
  getNextInputFile();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(records().fileseries.FILENUM, 12);
  EXPECT_EQ(records().fileseries.FSMODE, 0);
  EXPECT_FALSE(records().fileseries.FSFAIL);
  EXPECT_EQ(records().dataset.IDATA.v, shown);
  EXPECT_TRUE(titles.empty());
}

TEST_F(FileSeries, AutomaticFitsRunOverTheFollowingFilesAndShowOnlyTheLast) {
  open(10, 1);
  const int first = records().dataset.NDATA;
  fake.answer(909, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, "Start file number will be:   11");
    EXPECT_EQ(f.control(d, 1121).text, "   3");
    f.click(d, 1);
  });
  continueAutomaticFits();
  EXPECT_EQ(fits, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(titles, (std::vector<int>{13}));
  EXPECT_EQ(logged, 3);
  const Records& r = records();
  EXPECT_EQ(r.fileseries.AUTOFIT, 0);
  EXPECT_EQ(r.fileseries.FILENUM, 13);
  EXPECT_TRUE(r.logstate.LOGON);
  EXPECT_EQ(menuState(1, 5), MenuState::Checked);
  EXPECT_EQ(records().dataset.NDATA, first) << "the first file's count for every later text file";
}

TEST_F(FileSeries, RunsFollowTheIncrement) {
  struct Case { int first, incr; const char* count; std::vector<int> fits, titles; } cases[] = {
      {13, -1, "3", {12, 11, 10}, {10}},
      {12, 0, "5", {12}, {12}},
  };
  for (const Case& c : cases) {
    open(c.first, c.incr);
    fits.clear();
    answerCount(c.count);
    continueAutomaticFits();
    EXPECT_EQ(fits, c.fits) << c.incr;
    EXPECT_EQ(titles, c.titles) << c.incr;
  }
}

TEST_F(FileSeries, AnEmptyCountAsksAgainAndZeroDoesNothing) {
  open(10, 1);
  answerCount("");
  answerCount("0");
  continueAutomaticFits();
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().fileseries.NAUTOFIT, 0);
  EXPECT_EQ(records().fileseries.FILENUM, 10);
  EXPECT_TRUE(fits.empty());
  EXPECT_FALSE(records().menustate.MENUSBUSY);
}

TEST_F(FileSeries, ARunThatMeetsAMissingFileEndsThere) {
  open(12, 1);
  records().fileseries.AUTOMENU = 3000;
  answerCount("4");
  terminateOpenError();
  continueAutomaticFits();
  const Records& r = records();
  EXPECT_EQ(fits, (std::vector<int>{13}));
  EXPECT_EQ(resets, (std::vector<int>{13}));
  EXPECT_EQ(r.fileseries.FILENUM, 13);
  EXPECT_EQ(r.fileseries.FSMODE, 1);
  EXPECT_EQ(r.fileseries.AUTOFIT, 0);
  EXPECT_EQ(r.fileseries.AUTOMENU, 2000);
  EXPECT_EQ(menuState(1, 17), MenuState::Grayed);
  EXPECT_EQ(r.inputchoice.DATANAME, (dir / "run-13.dat").string());
}

TEST_F(FileSeries, AFailedFitEndsTheRun) {
  open(10, 1);
  inputHooks().ZORAPP = [this](int code) {
    if (code != 4) return;
    fits.push_back(records().fileseries.FILENUM);
    records().fileseries.AUTOFIT = -1;
  };
  answerCount("3");
  continueAutomaticFits();
  EXPECT_EQ(fits, (std::vector<int>{11}));
  EXPECT_EQ(records().fileseries.AUTOFIT, 0);
  EXPECT_EQ(records().fileseries.AUTOMENU, 2000);
}

TEST_F(FileSeries, ShowingALaterFileKeepsTheRangesInsideItsPoints) {
  open(10, 1);
  Records& r = records();
  r.dataset.NDATA = 8;
  r.plotscale.IPLOT1 = 5;
  r.plotscale.IPLOT2 = 20;
  r.fitstate.IFIRST = 0;
  r.fitstate.ILAST = 30;
  ZORNIK(7);
  EXPECT_EQ(r.plotscale.IPLOT2, 8);
  EXPECT_EQ(r.plotscale.IPLOT1, 5);
  EXPECT_EQ(r.fitstate.IFIRST, 1);
  EXPECT_EQ(r.fitstate.ILAST, 8);
}

}  // namespace
}  // namespace vexa::test

#include "input/binary_export.h"

namespace vexa::test {
namespace {

// A series of binary files read with the range chosen for the first one.
class BinarySeries : public FileSeries {
 protected:
  void make(int number, int n, double step) {
    std::vector<double> X(static_cast<std::size_t>(n)), I(X.size(), 5.0), W(X.size(), 1.0);
    for (std::size_t i = 0; i < X.size(); ++i) X[i] = static_cast<double>(i) * step;
    const BinExportPlan p = planBinExport(X, [](double x) { return x; }, false, "run");
    ASSERT_FALSE(writeBinFile((dir / ("bin-" + std::to_string(number) + ".vxbin")).string(), p.header, X, I, W,
                              directFileSink()));
  }
  void openWithRange(int mode, const std::string& start, const std::string& end) {
    Records& r = records();
    r.inputchoice.IFORM = 6;
    FILESERIES& s = r.fileseries;
    s.FSCORE = (dir / "bin").string();
    s.FILENUM = 1;
    s.FSEXT = "vxbin";
    s.FSINCR = 1;
    s.FSMODE = 0;
    r.inputchoice.DATAFILE = (dir / "bin-1.vxbin").string();
    addSeriesMenus();
    fake.answer(907, [=](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, mode == 2 ? 1151 : 1150);
      f.typeText(d, 1013, start);
      f.typeText(d, 1014, end);
      f.click(d, 1);
    });
    ZORNIK(5);
    ASSERT_FALSE(r.inputchoice.NEWDATA);
    ZORNIK(6);
    titles.clear();
  }
};

TEST_F(BinarySeries, AnIndexRangePastALaterFileIsItsReadError) {
  make(1, 100, 1.0);
  make(2, 50, 1.0);
  openWithRange(1, "10", "80");
  std::string line;
  fake.answer(142, [&line](FakeDlgBackend& f, DLGREC& d) {
    line = f.control(d, 1120).text;
    f.click(d, 1);
  });
  getNextInputFile();
  EXPECT_EQ(line, "Read Error in Data Line      51");
  EXPECT_EQ(records().fileseries.FILENUM, 1) << "the file below the unreadable one";
  EXPECT_EQ(titles, (std::vector<int>{1}));
  EXPECT_EQ(records().dataset.NDATA, 71);
}

TEST_F(BinarySeries, AnXRangeThatGivesALaterFileMorePointsIsCutToTheFirstFilesCount) {
  make(1, 100, 1.0);
  make(2, 300, 1.0 / 3.0);
  openWithRange(2, "10", "20");
  const int first = records().dataset.NDATA;
  ASSERT_EQ(first, 11);
  std::vector<std::string> status;
  inputHooks().WRITESTATUSWIN = [&status](int, std::string_view t) { status.emplace_back(t); };
  getNextInputFile();
  EXPECT_EQ(records().dataset.NDATA, first);
  EXPECT_EQ(records().dataset.XDATA(1), 10.0);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0], "Only the first       11 points of this file were read, as many as the first file of the series holds");
}

}  // namespace
}  // namespace vexa::test
