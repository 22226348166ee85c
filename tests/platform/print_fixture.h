#pragma once

#include "platform/print_job.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"

#include "fixture.h"

#include <optional>

namespace vexa {

// The print tests' screen, 1200 x 1000 at 32 bits, and the print system's own submitter again
// after each test.
class PrintFixture : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ScreenMetrics m;
    m.width = 1200;
    m.height = 1000;
    setScreenMetricsOverride(m);
    setDisplayDepthOverride(32);
  }
  void TearDown() override {
    setScreenMetricsOverride(std::nullopt);
    setDisplayDepthOverride(std::nullopt);
    jobSubmitter() = submitToCups;
  }
};

}  // namespace vexa
