#include "platform/hold_gate.h"

#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <atomic>
#include <thread>

namespace vexa {
namespace {

using HoldGateTest = FrameTest;

TEST_F(HoldGateTest, AHeldWorkerStopsAtItsNextSafePointAndResumes) {
  HoldGate gate;
  std::atomic<long> steps{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop) {
      ++steps;
      if (!gate.safePoint()) break;
    }
  });
  ASSERT_TRUE(waitOnGui([&] { return steps.load() > 10; }, kMustHappenMs));
  gate.hold();
  ASSERT_TRUE(gate.waitParked(kMustHappenMs));
  const long parkedAt = steps.load();
  EXPECT_FALSE(waitOnGui([&] { return steps.load() != parkedAt; }, 50));  // a parked worker must not step
  gate.resume();
  EXPECT_TRUE(waitOnGui([&] { return steps.load() > parkedAt + 10; }, kMustHappenMs));
  EXPECT_FALSE(gate.parked());
  stop = true;
  worker.join();
}

// The holder on the GUI thread must keep serving a worker that needs it on the way to its
// safe point, or both would wait for each other.
TEST_F(HoldGateTest, AHolderOnTheGuiThreadServesTheWorkerUntilItParks) {
  HoldGate gate;
  gate.hold();
  std::atomic<bool> drew{false}, passed{false};
  std::thread worker([&] {
    runOnGui([&] { drew = true; });
    passed = gate.safePoint();
  });
  EXPECT_TRUE(gate.waitParked(kMustHappenMs));
  EXPECT_TRUE(drew.load());
  gate.resume();
  worker.join();
  EXPECT_TRUE(passed.load());
}

TEST_F(HoldGateTest, AnUnheldSafePointDoesNotWait) {
  HoldGate gate;
  EXPECT_TRUE(gate.safePoint());
  EXPECT_FALSE(gate.held());
  EXPECT_FALSE(gate.waitParked(10));
}

}  // namespace
}  // namespace vexa
