#pragma once

#include "platform/frame.h"
#include "platform/test_mode.h"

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

}  // namespace vexa
