#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <atomic>
#include <thread>

namespace vexa {
namespace {

TEST(Gui, RunOnGuiFromWorkerReturnsTheValueComputedOnTheGuiThread) {
  std::atomic<bool> done{false};
  int value = 0;
  bool ranOnGui = false;
  std::thread worker([&] {
    value = runOnGui([&] {
      ranOnGui = isGuiThread();
      return 42;
    });
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  worker.join();
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(ranOnGui);
}

TEST(Gui, RunOnGuiOnTheGuiThreadRunsDirectly) {
  EXPECT_EQ(runOnGui([] { return isGuiThread() ? 7 : 0; }), 7);
}

TEST(Gui, ExceptionOfTheTaskReachesTheWorker) {
  std::atomic<bool> done{false};
  bool caught = false;
  std::thread worker([&] {
    try {
      runOnGui([]() -> int { throw std::runtime_error("bad"); });
    } catch (const std::runtime_error&) {
      caught = true;
    }
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  worker.join();
  EXPECT_TRUE(caught);
}

TEST(Gui, PostedTasksRunInOrder) {
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) postToGui([&seen, i] { seen.push_back(i); });
  ASSERT_TRUE(waitOnGui([&] { return seen.size() == 5; }, kMustHappenMs));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A task that runs a nested loop (as a message box does) must not hold back later tasks.
TEST(Gui, NestedLoopInATaskStillRunsLaterTasks) {
  std::atomic<bool> inner{false}, outerDone{false};
  postToGui([&] {
    waitOnGui([&] { return inner.load(); }, kMustHappenMs);
    outerDone = true;
  });
  std::thread worker([&] { runOnGui([&] { inner = true; }); });
  ASSERT_TRUE(waitOnGui([&] { return outerDone.load(); }, kMustHappenMs));
  worker.join();
  EXPECT_TRUE(inner.load());
}

}  // namespace
}  // namespace vexa
