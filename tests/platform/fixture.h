#pragma once

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/test_mode.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>

namespace vexa {

// A shown frame and an empty test script for each test.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createFrame();
    showFrame();
    testmode::enable();
  }
};

// Tasks run in order: once this one has run, everything posted before it has run too (a
// rebuild of the bar, a settle report), and what is on screen shows the calls made so far.
inline void flushGui() {
  bool flushed = false;
  postToGui([&] { flushed = true; });
  ASSERT_TRUE(waitOnGui([&] { return flushed; }, kMustHappenMs));
}

}  // namespace vexa
