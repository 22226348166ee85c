#pragma once

#include "common/records.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/screen.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>

#include <memory>

namespace vexa::test {

// The screen of the lab's reference machine: 1280 x 1024 with a task bar of 30 pixels.
inline ScreenMetrics referenceScreen() {
  ScreenMetrics s;
  s.width = 1280;
  s.height = 1024;
  s.workArea = QRect(0, 0, 1280, 994);
  s.border = 1;
  s.caption = 18;
  s.menu = 19;
  s.captionFontHeight = 13;
  return s;
}

// A shown frame with the start bar, fresh records and an empty test script.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createFrame();
    showFrame();
    testmode::enable();
    resetRecords();
    resetMenus();
    closeUnit(kGraphicsUnit);
    setScreenMetricsOverride(referenceScreen());
    INITIALSETTINGS();
  }
  void TearDown() override {
    // A stop posts the frame's close to the GUI thread; it must land in the test that made it,
    // not close the next test's frame.
    settle();
    setScreenMetricsOverride(std::nullopt);
  }

  // Runs what was posted to the GUI thread before (a rebuild of the bar, a stop's close).
  static void settle() {
    auto done = std::make_shared<bool>(false);
    postToGui([done] { *done = true; });
    waitOnGui([done] { return *done; }, kMustHappenMs);
  }
};

}  // namespace vexa::test
