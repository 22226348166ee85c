#pragma once

// A shown frame and the dialog layer on real widgets, answered by an empty script.

#include <gtest/gtest.h>

#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "platform/frame.h"
#include "platform/test_mode.h"

namespace vexa::test {

class QtDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createFrame();
    showFrame();
    setFramePlacement(100, 100, 800, 600);
    testmode::enable();
    dlgScript().reset();
    installQtDialogs();
  }
  void TearDown() override {
    EXPECT_TRUE(dlgScript().failures().empty()) << dlgScript().failures().front();
    setDlgBackend(nullptr);
  }
};

}  // namespace vexa::test
