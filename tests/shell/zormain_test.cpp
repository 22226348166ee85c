#include "shell/zormain.h"

#include "fixture.h"

#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "shell/menu_command.h"
#include "shell/program_thread.h"
#include "shell/window_setup.h"
#include "tests/wait_bound.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexa {
namespace {

// Records the session commands in place of the input routine, and what held while each ran.
struct Session {
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> codes;
  std::vector<QThread*> threads;
  bool submenusAtFirstChoice = false;
  bool guardHeldAtChoice = false;
  bool menusBusyAtChoice = false;
  // Optional doing of a code (e.g. abandon the input); runs on the program thread.
  std::function<void(int code)> act;
  // While set, the first format choice waits until released.
  bool holdChoice = false;
  bool choiceReached = false;

  void run(int code) {
    if (code == 0) ZORWSETUP();
    if (code == 4) {
      std::unique_lock lock(m);
      if (std::find(codes.begin(), codes.end(), 4) == codes.end()) {
        submenusAtFirstChoice = !popupItems(kMainMenu, 3).empty();
        guardHeldAtChoice = commandGuardHeld();
        menusBusyAtChoice = records().menustate.MENUSBUSY.load();
      }
    }
    if (act) act(code);
    std::unique_lock lock(m);
    codes.push_back(code);
    threads.push_back(QThread::currentThread());
    if (code == 4 && holdChoice) {
      choiceReached = true;
      cv.wait(lock, [&] { return !holdChoice; });
    }
  }
  void release() {
    {
      std::lock_guard lock(m);
      holdChoice = false;
    }
    cv.notify_all();
  }
  std::vector<int> seen() {
    std::lock_guard lock(m);
    return codes;
  }
};

class Startup : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setStartupHooks({.zornik = [this](int code) { session.run(code); }, .popupDispatch = {}});
  }
  void TearDown() override {
    session.release();
    // The program thread may still need the GUI thread to finish.
    if (program) waitOnGui([this] { return program->finished(); }, kMustHappenMs);
    settle();
    setStartupHooks({});
    ShellTest::TearDown();
  }
  void start(std::vector<std::string> args) {
    args.insert(args.begin(), "vexa");
    program = std::make_unique<ProgramThread>(std::move(args));
    program->start();
  }
  bool finished() {
    return waitOnGui([this] { return program->finished(); }, kMustHappenMs);
  }

  Session session;
  std::unique_ptr<ProgramThread> program;
};

TEST_F(Startup, WithAFileTheFormatChoiceIsSkipped) {
  start({"/data/run", "set", "1.spe"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 5, 6}));
  for (QThread* t : session.threads) EXPECT_EQ(t, program->thread());
  EXPECT_EQ(records().inputchoice.DATAFILE, "/data/run set 1.spe");
  EXPECT_TRUE(records().inputchoice.CMDLINEFILE);
  EXPECT_EQ(records().inputchoice.PROGDIR.back(), '/');
  EXPECT_EQ(records().pixbuf.PIXBUF.size(), 2 * 1264);
  EXPECT_EQ(statusText(StatusText::Running), "Vexa");
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  EXPECT_FALSE(commandGuardHeld());
}

TEST_F(Startup, WithoutAFileTheFormatChoiceComesFirst) {
  start({});
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 4, 5, 6}));
  EXPECT_TRUE(session.submenusAtFirstChoice);
  EXPECT_FALSE(records().inputchoice.CMDLINEFILE);
}

TEST_F(Startup, AnAbandonedInputResetsAndAsksForTheFormat) {
  int reads = 0;
  session.act = [&](int code) {
    if (code == 5) records().inputchoice.NEWDATA = ++reads == 1;
  };
  start({"missing.dat"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 5, 1, 4, 5, 6}));
  EXPECT_FALSE(records().inputchoice.CMDLINEFILE);
}

TEST_F(Startup, AnUnknownExtensionFromTheInitialisationAsksForTheFormat) {
  session.act = [](int code) {
    if (code == 2) records().inputchoice.CMDLINEFILE = false;
  };
  start({"run.xyz"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 4, 5, 6}));
}

TEST_F(Startup, ANameLongerThan256IsRefusedAndTheFormatChoiceFollows) {
  start({std::string(300, 'n')});
  ASSERT_TRUE(finished());
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Open Error");
  EXPECT_EQ(boxes[0].text,
            "Sorry, the file name on the command line is longer than 256 characters!");
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 4, 5, 6}));
  EXPECT_EQ(records().inputchoice.DATAFILE, "");
}

TEST_F(Startup, OnlyHelpWorksWhileTheFirstInputRuns) {
  session.holdChoice = true;
  start({});
  ASSERT_TRUE(waitOnGui(
      [this] {
        std::lock_guard lock(session.m);
        return session.choiceReached;
      },
      kMustHappenMs));
  settle();
  EXPECT_TRUE(session.guardHeldAtChoice);
  EXPECT_TRUE(session.menusBusyAtChoice);
  const int help = menuCount();
  EXPECT_EQ(help, kHelpMenuAtStart);
  for (int m = 1; m < help; ++m) {
    EXPECT_EQ(menuState(m, 0), MenuState::Grayed) << m;
    EXPECT_FALSE(chooseMenuItem(m, 0)) << m;
  }
  EXPECT_EQ(menuState(help, 0), MenuState::Enabled);
  // A command from elsewhere waits for the start-up to finish.
  std::atomic<bool> ran{false};
  ASSERT_TRUE(submitCommand(1, [&](int) {
    CommandLock lock;
    ran = true;
  }));
  EXPECT_FALSE(waitOnGui([&] { return ran.load(); }, 100));  // must not run before the start-up ends
  session.release();
  ASSERT_TRUE(finished());
  EXPECT_TRUE(waitOnGui([&] { return ran.load(); }, kMustHappenMs));
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(Startup, SubmenuCommandsReachTheDispatcher) {
  std::vector<int> chosen;
  setStartupHooks({.zornik = [this](int code) { session.run(code); },
                   .popupDispatch = [&](int id) { chosen.push_back(id); }});
  start({"a.dat"});
  ASSERT_TRUE(finished());
  EXPECT_TRUE(choosePopupCommand(50024));
  EXPECT_TRUE(choosePopupCommand(50001));
  EXPECT_EQ(chosen, (std::vector<int>{50024, 50001}));
}

TEST_F(Startup, WithoutADispatcherSubmenuCommandsRunTheirCommand) {
  std::vector<int> codes;
  menuHooks().fitCommand = [&](int code) { codes.push_back(code); };
  start({"a.dat"});
  ASSERT_TRUE(finished());
  EXPECT_TRUE(choosePopupCommand(50018));
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(codes, std::vector<int>{31});
  resetMenuHooks();
}

TEST_F(Startup, AbsorptionFromTheInitialisationIsCheckedAtOnce) {
  session.act = [](int code) {
    if (code == 2) records().absorption.ABSORPTION = true;
  };
  start({"a.dat"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(menuState(kFitControlMenu, 10), MenuState::Checked);
}

// The frame closed while the format choice is open: the choice comes back cancelled, and the
// program thread ends without reading.
TEST_F(Startup, ClosingTheFrameDuringTheFirstInputEndsTheStartUp) {
  session.act = [](int code) {
    if (code == 4)
      while (!shuttingDown()) sleepMs(1000);
  };
  start({});
  ASSERT_TRUE(waitOnGui([this] { return !session.seen().empty() && session.seen().back() == 1; },
                        kMustHappenMs));
  ASSERT_TRUE(closeFrame(false));
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1, 4}));
  EXPECT_FALSE(commandGuardHeld());
}

// The stops close the frame; the next test starts a fresh one.
TEST_F(Startup, APlaceholderOutOfPlaceStopsTheProgram) {
  session.act = [](int code) {
    if (code == 1) deleteMenuItem(kFitFuncMenu, 1);
  };
  start({"a.dat"});
  ASSERT_TRUE(finished());
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].text, "Could not insert popup menu");
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0, 1}));
  EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
}

TEST_F(Startup, ARefusedScreenStopsBeforeAnySubmenu) {
  ScreenMetrics s = test::referenceScreen();
  s.height = 599;
  setScreenMetricsOverride(s);
  start({"a.dat"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(session.seen(), (std::vector<int>{2, 0}));
  EXPECT_TRUE(popupItems(kMainMenu, 3).empty());
  EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// Without the command thread no menu command could ever run: the start-up ends the
// program after the message, before any session command.
TEST_F(Startup, ARefusedCommandThreadEndsTheProgramAfterItsMessage) {
  detail::stopExecutor();
  detail::restartExecutor();
  testmode::failThreadStarts(1);
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  start({"/data/run.dat"});
  ASSERT_TRUE(finished());
  EXPECT_TRUE(session.seen().empty());
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].text, "Could not start the command thread");
  EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
}

}  // namespace
}  // namespace vexa
