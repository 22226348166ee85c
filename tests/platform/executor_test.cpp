#include "platform/executor.h"

#include "platform/exit.h"
#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vexa {
namespace {

using ExecutorTest = FrameTest;

TEST_F(ExecutorTest, CommandsFromTwoThreadsNeverOverlapAndRunInOrder) {
  std::atomic<int> inside{0}, maxInside{0};
  std::mutex m;
  std::vector<int> order;
  auto command = [&](int id) {
    const int now = ++inside;
    int seen = maxInside.load();
    while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::yield();
    {
      std::lock_guard lock(m);
      order.push_back(id);
    }
    --inside;
  };
  std::thread a([&] {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(submitCommand(1000 + i, command));
  });
  std::thread b([&] {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(submitCommand(2000 + i, command));
  });
  a.join();
  b.join();
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(maxInside.load(), 1);
  ASSERT_EQ(order.size(), 100u);
  // Each submitter's commands keep their order.
  int lastA = 999, lastB = 1999;
  for (int id : order) {
    if (id < 2000) {
      EXPECT_GT(id, lastA);
      lastA = id;
    } else {
      EXPECT_GT(id, lastB);
      lastB = id;
    }
  }
}

TEST_F(ExecutorTest, CommandIdIsPassedByValue) {
  int got = 0;
  int id = 52;
  submitCommand(id, [&](int i) { got = i; });
  id = 0;
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(got, 52);
}

TEST_F(ExecutorTest, BusyWhileACommandRuns) {
  std::atomic<bool> release{false}, started{false};
  submitCommand(1, [&](int) {
    started = true;
    while (!release) std::this_thread::yield();
  });
  ASSERT_TRUE(waitOnGui([&] { return started.load(); }, kMustHappenMs));
  EXPECT_TRUE(executorBusy());
  EXPECT_EQ(runningCommandId(), 1);
  release = true;
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_FALSE(executorBusy());
}

// A command's own work on the GUI thread (a dialog callback) re-enters the guard it holds.
TEST_F(ExecutorTest, ReentrantForTheHoldingCommandAlsoOnTheGuiThread) {
  std::atomic<bool> nestedEntered{false};
  submitCommand(5, [&](int) {
    CommandLock outer;
    runOnGui([&] {
      CommandLock inner;  // would deadlock if the guard were per thread
      nestedEntered = true;
    });
  });
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_TRUE(nestedEntered.load());
  EXPECT_FALSE(commandGuardHeld());
}

TEST_F(ExecutorTest, AnotherCallerWaitsUntilTheHolderHasFinished) {
  std::atomic<bool> holderIn{false}, release{false}, otherIn{false};
  submitCommand(6, [&](int) {
    CommandLock lock;
    holderIn = true;
    while (!release) std::this_thread::yield();
  });
  ASSERT_TRUE(waitOnGui([&] { return holderIn.load(); }, kMustHappenMs));
  std::thread other([&] {
    CommandLock lock;
    otherIn = true;
  });
  EXPECT_FALSE(waitOnGui([&] { return otherIn.load(); }, 100));  // must not get in while held
  release = true;
  EXPECT_TRUE(waitOnGui([&] { return otherIn.load(); }, kMustHappenMs));
  other.join();
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
}

TEST_F(ExecutorTest, AWorkerRunsItsFunction) {
  std::atomic<bool> ran{false};
  ASSERT_TRUE(startWorker([&] { ran = true; }));
  EXPECT_TRUE(waitOnGui([&] { return ran.load(); }, kMustHappenMs));
}

TEST_F(ExecutorTest, AFailingCommandIsReportedAndTheNextOneRuns) {
  submitCommand(7, [](int) { throw std::runtime_error("no memory for the work arrays"); });
  std::atomic<bool> nextRan{false};
  submitCommand(8, [&](int) { nextRan = true; });
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_TRUE(nextRan.load());
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].text, "A command failed: no memory for the work arrays");
}

// A command that stops the program unwinds quietly: nothing after the stop runs, no box.
TEST_F(ExecutorTest, ACommandThatStopsTheProgramEndsQuietly) {
  std::atomic<bool> afterStop{false};
  submitCommand(9, [&](int) {
    stopProgram();
    throw ProgramStop{};
    afterStop = true;
  });
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs));
  EXPECT_FALSE(afterStop.load());
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_FALSE(submitCommand(10, [](int) {}));  // nothing more runs
}

TEST_F(ExecutorTest, AThreadThatCannotStartIsReported) {
  testmode::failThreadStarts(1);
  std::atomic<bool> ran{false};
  EXPECT_FALSE(startWorker([&] { ran = true; }));
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  EXPECT_EQ(boxes[0].text, "Could not start a new thread");
  // The next start works again.
  ASSERT_TRUE(startWorker([&] { ran = true; }));
  EXPECT_TRUE(waitOnGui([&] { return ran.load(); }, kMustHappenMs));
}

}  // namespace
}  // namespace vexa
