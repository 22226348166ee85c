#include "platform/exit.h"

#include "platform/gui.h"
#include "platform/hold_gate.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QMainWindow>

#include <atomic>
#include <thread>

namespace vexa {
namespace {

using ExitTest = FrameTest;

TEST_F(ExitTest, TheCloseGuardVetoesTheUserButNotTheProgram) {
  int hooks = 0;
  addExitHook([&] { ++hooks; });
  bool asked = false;
  setCloseGuard([&] {
    asked = true;
    return false;
  });
  EXPECT_FALSE(frameWindow()->close());  // the user's close
  EXPECT_TRUE(asked);
  EXPECT_FALSE(shuttingDown());
  EXPECT_EQ(hooks, 0);

  asked = false;
  stopProgram();
  ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs));
  EXPECT_FALSE(asked);
  EXPECT_EQ(hooks, 1);
  EXPECT_FALSE(frameExists());
  stopProgram();  // a second stop runs the hooks no more
  waitOnGui([] { return false; }, 20);  // waits for hooks that must not run again
  EXPECT_EQ(hooks, 1);
}

TEST_F(ExitTest, AUserCloseRunsTheHooksOnce) {
  int hooks = 0;
  addExitHook([&] { ++hooks; });
  EXPECT_TRUE(frameWindow()->close());
  EXPECT_TRUE(shuttingDown());
  EXPECT_EQ(hooks, 1);
}

TEST_F(ExitTest, StoppingWakesSleepersAndHeldWorkers) {
  HoldGate gate;
  gate.hold();
  std::atomic<bool> sleptOut{true}, gatePassed{true}, done{false};
  std::thread sleeper([&] { sleptOut = sleepMs(kMustHappenMs); });
  std::thread held([&] {
    gatePassed = gate.safePoint();
    done = true;
  });
  ASSERT_TRUE(gate.waitParked(kMustHappenMs));
  std::thread stopper([] { stopProgram(); });  // from another thread
  stopper.join();
  ASSERT_TRUE(waitOnGui([&] { return done.load() && shuttingDown(); }, kMustHappenMs));
  sleeper.join();
  held.join();
  EXPECT_FALSE(sleptOut.load());
  EXPECT_FALSE(gatePassed.load());
}

using SleepTest = FrameTest;
TEST_F(SleepTest, ShortSleepCompletes) { EXPECT_TRUE(sleepMs(1)); }

}  // namespace
}  // namespace vexa
