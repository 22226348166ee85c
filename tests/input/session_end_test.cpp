// The end of the work on the current data: the files dialog, the settings check, what code 8
// frees and removes, and Quit with its history file.

#include <QMainWindow>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/records.h"
#include "formats/history.h"
#include "input/session_end.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "session_fixture.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

constexpr int kFiles = 905;
constexpr int kSettings = 906;
constexpr int kUseCal = 1814;
constexpr int kAbsorption = 1815;

class SessionEnd : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    resetSessionEnd();
    // The menus of a loaded series and of several sets, and the calculated-spectrum items.
    for (int i = 15; i <= 18; ++i) appendMenuItem(1, MenuState::Enabled, "Series" + std::to_string(i), nullptr);
    for (int i = 15; i <= 21; ++i) appendMenuItem(3, MenuState::Enabled, "Main" + std::to_string(i), nullptr);
    insertMenuItem(14, 0, MenuState::Enabled, "Multip&le Sets", nullptr);
    insertMenuItem(15, 0, MenuState::Enabled, "Next", nullptr);
    Records& r = records();
    r.dataset.NDATA = 3;
    r.dataset.XDATA.allocate(3, 1.0);
    r.dataset.IDATA.allocate(3, 5.0);
    r.dataset.WDATA.allocate(3, 1.0);
    inputHooks().closeLog = [this] { ++logsClosed; };
    inputHooks().stop = [this] { ++stops; };
  }
  // Texts of the four lines of the files dialog, and what the user does there.
  void answerFiles(int button) {
    fake.answer(kFiles, [this, button](FakeDlgBackend& f, DLGREC& d) {
      for (int id = 1801; id <= 1804; ++id) fileLines.push_back(f.control(d, id).text);
      f.click(d, button);
    });
  }
  std::vector<int> zornikCodes() {
    std::vector<int> codes;
    for (const auto& rec : testmode::records("zornik")) codes.push_back(std::stoi(rec.text));
    return codes;
  }
  bool quit() {
    try {
      ZORNIK(9);
    } catch (const ProgramStop&) {
      return true;
    }
    return false;
  }
  std::string history() {
    std::ifstream in(dir / "Vexa.hist", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::string> fileLines;
  int logsClosed = 0;
  int stops = 0;
};

TEST_F(SessionEnd, FilesDialogNamesTheWrittenFiles) {
  const struct {
    const char* name;
    bool log;
    const char* written;  // the peak list written in this session
    bool inUse;           // a peak file chosen, written or only read
    std::vector<std::string> lines;
  } cases[] = {
      {"log and peak list", true, "/w/peaks.pk  ", true,
       {"Peak List Written to:", "/w/peaks.pk", "Log Results Written to:", "/w/run.log"}},
      {"log only", true, "", false, {"Log Results Written to:", "/w/run.log", "", ""}},
      {"peak list only", false, "/w/peaks.pk  ", true, {"Peak List Written to:", "/w/peaks.pk", "", ""}},
      {"log, and a peak file only read", true, "", true, {"Log Results Written to:", "/w/run.log", "", ""}},
      {"peak list written, then closed", false, "/w/peaks.pk", false,
       {"Peak List Written to:", "/w/peaks.pk", "", ""}},
  };
  for (const auto& c : cases) {
    Records& r = records();
    r.logstate.LOGWRITTEN = c.log;
    r.logstate.LOGNAME = "/w/run.log   ";
    r.peakfilestate.PEAKWRITTEN = c.written;
    r.peakfilestate.PEAKFILEOPEN = c.inUse;
    r.peakfilestate.PEAKFILE = *c.written ? c.written : "/w/calib.peak";
    fileLines.clear();
    answerFiles(2);
    ZORNIK(8);
    EXPECT_EQ(fileLines, c.lines) << c.name;
    EXPECT_TRUE(r.inputchoice.NEWCANCEL) << c.name;
  }
}

TEST_F(SessionEnd, CancelLeavesTheDataAndMenusAsTheyWere) {
  Records& r = records();
  r.logstate.LOGWRITTEN = true;
  r.smoothing.SMOOTHED = true;
  r.cmdword.MULTISETMENU = true;
  r.absorption.ABSORPTION = true;
  const int menus = menuCount();
  answerFiles(2);
  ZORNIK(8);
  EXPECT_TRUE(r.inputchoice.NEWCANCEL);
  answerFiles(1);
  fake.answer(kSettings, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  ZORNIK(8);
  EXPECT_TRUE(r.inputchoice.NEWCANCEL);
  EXPECT_EQ(zornikCodes(), (std::vector<int>{8, 8}));
  EXPECT_EQ(r.dataset.NDATA, 3);
  EXPECT_TRUE(r.dataset.XDATA.allocated());
  EXPECT_TRUE(r.smoothing.SMOOTHED);
  EXPECT_TRUE(r.absorption.ABSORPTION);
  EXPECT_EQ(menuCount(), menus);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(SessionEnd, OnlyTheAbsorptionDiffers) {
  records().absorption.ABSORPTION = true;
  bool calEnabled = true, calChecked = true, absChecked = false;
  fake.answer(kSettings, [&](FakeDlgBackend& f, DLGREC& d) {
    calEnabled = f.control(d, kUseCal).enabled;
    calChecked = f.control(d, kUseCal).check != 0;
    absChecked = f.control(d, kAbsorption).check != 0;
    f.click(d, kAbsorption);
    f.click(d, 1);
  });
  ZORNIK(8);
  EXPECT_FALSE(calEnabled);
  EXPECT_FALSE(calChecked);
  EXPECT_TRUE(absChecked);
  EXPECT_FALSE(records().absorption.ABSORPTION) << "unticked: absorption off for the new data";
  EXPECT_FALSE(records().inputchoice.NEWCANCEL);
}

TEST_F(SessionEnd, CalibrationKeptOrBackToTheIniFile) {
  for (bool keep : {true, false}) {
    XCalibration& c = records().xcal;
    c.XCALDEG = 2;
    c.XCAL(3) = 1e-4;
    c.XCALON = true;
    bool absEnabled = true;
    fake.answer(kSettings, [&](FakeDlgBackend& f, DLGREC& d) {
      absEnabled = f.control(d, kAbsorption).enabled;
      if (!keep) f.click(d, kUseCal);
      f.click(d, 1);
    });
    ZORNIK(8);
    EXPECT_FALSE(absEnabled);
    EXPECT_EQ(c.XCALDEG, keep ? 2 : 1) << keep;
    EXPECT_EQ(c.XCAL(3), keep ? 1e-4 : 0.0) << keep;
    EXPECT_TRUE(c.XCALON) << "the switch itself stays";
  }
}

TEST_F(SessionEnd, FreesTheDataAndRemovesTheMenusOfTheOldData) {
  Records& r = records();
  r.fileseries.FSMODE = 0;
  r.cmdword.MULTISETMENU = true;
  r.cmdword.NEXTMENU = true;
  r.calcspec.ICSPTYPE = 1;
  r.calcspec.CSPX.allocate(4, 1.0);
  r.plottexts.NTXT = 2;
  r.pubsettings.PSFILE = "old.ps";
  r.logstate.LOGOPEN = true;
  r.setdata.SETNPTS.allocate(2, 3);
  modifyMenuState(3, 14, MenuState::Grayed);
  modifyMenuState(3, 11, MenuState::Checked);
  modifyMenuText(1, 4, "Close Current Peak File");
  ZORNIK(8);
  EXPECT_FALSE(r.inputchoice.NEWCANCEL);
  EXPECT_EQ(r.dataset.NDATA, 0);
  EXPECT_FALSE(r.dataset.XDATA.allocated());
  EXPECT_FALSE(r.setdata.SETNPTS.allocated());
  EXPECT_EQ(r.calcspec.ICSPTYPE, -1);
  EXPECT_FALSE(r.calcspec.CSPX.allocated());
  EXPECT_EQ(r.plottexts.NTXT, 0);
  EXPECT_EQ(r.pubsettings.PSFILE, "****");
  EXPECT_EQ(logsClosed, 1);
  EXPECT_FALSE(r.cmdword.MULTISETMENU);
  EXPECT_FALSE(r.cmdword.NEXTMENU);
  EXPECT_EQ(menuCount(), 13) << "the series' Next, the sets' menus gone";
  EXPECT_EQ(menuItemCount(1), 14);
  EXPECT_EQ(menuItemCount(3), 19);
  EXPECT_EQ(menuState(3, 14), MenuState::Unchecked) << "Smoothing usable again";
  EXPECT_EQ(menuState(3, 11), MenuState::Unchecked);
  EXPECT_EQ(menuText(1, 4), "Open an Old Peak File");
}

TEST_F(SessionEnd, QuitWithNothingWrittenStopsAfterTheHistory) {
  HISTOUPDATE(1, "/data/three-peaks.dat");
  EXPECT_TRUE(quit());
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(fileLines.empty());
  EXPECT_NE(history().find("/data/three-peaks.dat"), std::string::npos);
}

TEST_F(SessionEnd, QuitAsksOnlyWhenAPeakListWasWritten) {
  Records& r = records();
  r.peakfilestate.PEAKFILEOPEN = true;
  r.peakfilestate.PEAKFILE = "/w/peaks.pk";
  r.logstate.LOGOPEN = true;
  HISTOUPDATE(1, "/data/three-peaks.dat");
  r.peakfilestate.PEAKWRITTEN = "/w/peaks.pk";
  answerFiles(2);
  EXPECT_FALSE(quit()) << "Cancel: the program goes on";
  EXPECT_EQ(fileLines, (std::vector<std::string>{"Peak List Written to:", "/w/peaks.pk", "", ""}));
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(logsClosed, 0);
  EXPECT_TRUE(history().empty());

  answerFiles(1);
  EXPECT_TRUE(quit());
  EXPECT_EQ(logsClosed, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(history().empty());

  // A calibration that only read its peak file has nothing to list.
  fileLines.clear();
  r.peakfilestate.PEAKWRITTEN.clear();
  r.peakfilestate.PEAKFILE = "/w/calib.peak";
  EXPECT_TRUE(quit());
  EXPECT_TRUE(fileLines.empty());
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(stops, 2);
}

// The file-size limit makes the write fail part-way even for root, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lim = saved_;
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

// A frame of its own whose close runs the exit hooks; the next frame starts a fresh runtime.
class FrameEnd : public SessionEnd {
 protected:
  void SetUp() override {
    SessionEnd::SetUp();
    createFrame();
    showFrame();
    installSessionEndHooks();
  }
  void TearDown() override {
    createFrame();
    SessionEnd::TearDown();
  }
};

TEST_F(FrameEnd, ClosingTheFrameClosesTheLogAndWritesTheHistoryWithoutAsking) {
  Records& r = records();
  r.logstate.LOGWRITTEN = true;
  r.logstate.LOGOPEN = true;
  HISTOUPDATE(1, "/data/three-peaks.dat");
  EXPECT_TRUE(frameWindow()->close());
  ASSERT_TRUE(shuttingDown());
  EXPECT_TRUE(fileLines.empty());
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(logsClosed, 1);
  EXPECT_NE(history().find("DATA FILES (max 10) *****\n/data/three-peaks.dat\n"), std::string::npos) << history();
}

TEST_F(FrameEnd, AFailedHistoryIsReportedOnceAndTheOldFileStays) {
  HISTOUPDATE(1, "/data/first.dat");
  HISTOWRITE();
  const std::string before = history();
  ASSERT_FALSE(before.empty());
  for (int i = 0; i < 10; ++i) HISTOUPDATE(1, "/data/a/much/longer/name/of/a/data/file" + std::to_string(i) + ".dat");
  {
    FileSizeLimit limit(before.size() + 10);
    EXPECT_TRUE(quit());
    frameWindow()->close();  // the stop's exit hooks, on the GUI thread
    ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs));
  }
  EXPECT_EQ(testmode::records(testmode::kBox).size(), 1u);
  EXPECT_EQ(history(), before);
  EXPECT_EQ(stops, 1);
}

// Stop in "Input Format Selection" writes the history on its way out; the exit hook then does
// not write (and report) it a second time.
TEST_F(FrameEnd, StopInTheFormatChoiceReportsAFailedHistoryOnce) {
  HISTOUPDATE(1, "/data/first.dat");
  records().history.HISTFILE = (dir / "missing" / "Vexa.hist").string();
  records().inputchoice.IFORM = 5;
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1153); });
  EXPECT_THROW(ZORNIK(4), ProgramStop);
  frameWindow()->close();  // the stop's exit hooks, on the GUI thread
  ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs));
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error writing the Vexa.hist file");
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace vexa::test
