#include "shell/submenu_commands.h"

#include "command_fixture.h"

#include "dialogs/dialog_layer.h"
#include "shell/menu_callbacks.h"
#include "tests/fake_backend.h"
#include "tests/wait_bound.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace vexa {
namespace {

class SubmenuCommands : public test::CommandTest {};

TEST_F(SubmenuCommands, OnlyTheTwentyFourIdsRunACommand) {
  EXPECT_EQ(hookproc(HookMessage::Command, 50000), 1);
  EXPECT_EQ(hookproc(HookMessage::Command, 50025), 1);
  EXPECT_FALSE(executorBusy());
  EXPECT_TRUE(ran().empty());
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
}

TEST_F(SubmenuCommands, TheTwelveFitsGiveTheirCodeInOrder) {
  for (int id = 50010; id <= 50021; ++id) ASSERT_TRUE(choosePopupCommand(id));
  EXPECT_EQ(ran(), (std::vector<std::string>{"F70", "F76", "F73", "F12", "F75", "F72", "F90",
                                             "F122", "F31", "F32", "F33", "F34"}));
  for (bool held : inCommand) EXPECT_TRUE(held);
}

// "&1. Common FWHM" and "&7. Common FWHM" both chosen before the first starts (another
// command still runs): both run, in order, each with its own id, never at the same time.
TEST_F(SubmenuCommands, ChoicesQueueAndNeverOverlap) {
  std::mutex gate;
  std::condition_variable cv;
  bool release = false;
  bool holding = false;
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::vector<std::pair<int, int>> seen;  // id, code
  menuHooks().fitCommand = [&](int code) {
    const int now = ++running;
    most = std::max(most.load(), now);
    seen.emplace_back(runningCommandId(), code);
    --running;
  };
  std::thread other([&] {
    CommandLock guard;
    std::unique_lock lock(gate);
    holding = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
  });
  {
    std::unique_lock lock(gate);
    cv.wait(lock, [&] { return holding; });
  }
  ASSERT_TRUE(choosePopupCommand(50010));
  ASSERT_TRUE(choosePopupCommand(50016));
  EXPECT_TRUE(seen.empty());
  {
    std::lock_guard lock(gate);
    release = true;
  }
  cv.notify_all();
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  other.join();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{50010, 'F'}, {50016, 'Z'}}));
  EXPECT_EQ(most.load(), 1);
}

// A command that holds the command guard elsewhere (the start-up does) keeps a chosen fit
// waiting until it ends.
TEST_F(SubmenuCommands, AFitWaitsForTheCommandThatRuns) {
  std::mutex mx;
  std::condition_variable cv;
  bool holding = false;
  std::vector<std::string> order;
  menuHooks().fitCommand = [&](int) {
    std::lock_guard lock(mx);
    order.push_back("fit");
    cv.notify_all();
  };
  std::thread other([&] {
    CommandLock guard;
    std::unique_lock lock(mx);
    holding = true;
    cv.notify_all();
    // Long enough for an unguarded fit to have run; a guarded one must not.
    cv.wait_for(lock, std::chrono::milliseconds(300), [&] { return !order.empty(); });
    order.push_back("other ends");
  });
  {
    std::unique_lock lock(mx);
    cv.wait(lock, [&] { return holding; });
  }
  hookproc(HookMessage::Command, 50010);
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  other.join();
  EXPECT_EQ(order, (std::vector<std::string>{"other ends", "fit"}));
}

// "Intensities" and "X-values" open their dialogs inside their command, with the menus
// disabled while they are open; "Finished" after a press redraws and forgets the fit.
TEST_F(SubmenuCommands, TheTransformsRunTheirDialogs) {
  FakeDlgBackend fake;
  setDlgBackend(&fake);
  DATASET& d = records().dataset;
  d.XDATA.v = {1, 2, 3};
  d.IDATA.v = {1, 4, 9};
  d.WDATA.v = {1, 1, 1};
  d.NDATA = 3;
  std::vector<bool> busyWhileOpen;
  fake.answer(202, [&](FakeDlgBackend& f, DLGREC& dlg) {
    busyWhileOpen.push_back(records().menustate.MENUSBUSY.load());
    f.chooseItem(dlg, 1437, 8);  // "   LN"
    f.click(dlg, 1488);
    f.click(dlg, 1);
  });
  fake.answer(277, [&](FakeDlgBackend& f, DLGREC& dlg) {
    busyWhileOpen.push_back(records().menustate.MENUSBUSY.load());
    f.click(dlg, 1119);
  });
  ASSERT_TRUE(choosePopupCommand(50022));
  ASSERT_TRUE(choosePopupCommand(50023));
  EXPECT_EQ(ran(), (std::vector<std::string>{"CLEAR02 0", "RESET"}));
  for (bool held : inCommand) EXPECT_TRUE(held);
  EXPECT_EQ(busyWhileOpen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  EXPECT_DOUBLE_EQ(d.IDATA(3), std::log(9.0));
  EXPECT_TRUE(testmode::records(testmode::kBox).empty()) << "no longer a command not built";
  EXPECT_TRUE(fake.unanswered.empty());
  setDlgBackend(nullptr);
}

TEST_F(SubmenuCommands, HalfAndDoubleYMaximum) {
  const struct {
    const char* name;
    bool log;
    double high, low;
    MenuRoutine routine;
    double want;  // YMAXREQ afterwards; the redraw happens when it changed
  } cases[] = {
      {"half above the bottom", false, 1000, 400, &SUBZORAPPG, 500},
      {"half at the bottom", false, 1000, 500, &SUBZORAPPG, 7},
      {"half on a log plot", true, std::log(1000.0), std::log(400.0), &SUBZORAPPG, 500},
      {"double", false, 1000, 400, &SUBZORAPPA, 2000},
      {"double on a log plot", true, std::log(1000.0), std::log(900.0), &SUBZORAPPA, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    auto& s = records().plotscale;
    s.LOGPLOT = c.log;
    s.YHIGH = c.high;
    s.YLOW = c.low;
    s.YMAXREQ = 7;
    c.routine(false);
    EXPECT_NEAR(s.YMAXREQ, c.want, 1e-9);
    EXPECT_EQ(ran(), c.want == 7 ? std::vector<std::string>{}
                                 : std::vector<std::string>{"CLEAR02 2"});
  }
}

TEST_F(SubmenuCommands, MovesAndFullRangePushTheShownRange) {
  auto& u = records().xundostack;
  auto& p = records().plotscale;
  const struct {
    const char* name;
    MenuRoutine routine;
    int icmd;
    const char* code;
  } cases[] = {
      {"right", &SUBMOVE, 77, "Z13"},
      {"left", &SUBMOVEL, 177, "Z13"},
      {"full range", &SUBFULL, 0, "Z12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    records().cmdword.ICMD = 0;
    u.NXUNDO = 0;
    u.NXMOVES = 3;
    p.IPLOT1 = 11;
    p.IPLOT2 = 99;
    c.routine(false);
    EXPECT_EQ(u.NXUNDO, 1);
    EXPECT_EQ(u.IXUFIRST(1), 11);
    EXPECT_EQ(u.IXULAST(1), 99);
    EXPECT_EQ(u.NXMOVES, 0);
    EXPECT_EQ(records().cmdword.ICMD, c.icmd);
    EXPECT_EQ(ran(), std::vector<std::string>{c.code});
  }
}

TEST_F(SubmenuCommands, AFullUndoStackDropsItsOldest) {
  auto& u = records().xundostack;
  for (int i = 1; i <= 501; ++i) {
    records().plotscale.IPLOT1 = i;
    SUBFULL(false);
  }
  EXPECT_EQ(u.NXUNDO, 500);
  EXPECT_EQ(u.IXUFIRST(500), 501);
  EXPECT_EQ(u.IXUFIRST(1), 2);
}

}  // namespace
}  // namespace vexa
