// The main of every GUI test program: a QApplication on the offscreen platform, the
// runtime on its GUI thread and the test mode on.

#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/test_mode.h"
#include "tests/wait_bound.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  vexa::initGui();
  vexa::testmode::enable();
  // A mouse wait or key read with nothing scripted waits for what a test delivers.
  vexa::testmode::setWaitLimitMs(vexa::kMustHappenMs);
  const int rc = RUN_ALL_TESTS();
  vexa::shutdownRuntime();
  return rc;
}
