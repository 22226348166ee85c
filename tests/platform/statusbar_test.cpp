#include "platform/statusbar.h"

#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <atomic>
#include <thread>

namespace vexa {
namespace {

using StatusBarTest = FrameTest;

TEST_F(StatusBarTest, OverrideThenMouseWaitThenInputPendingThenRunning) {
  setStatusText(StatusText::Running, "Vexa");
  setStatusText(StatusText::InputPending, "Edit Mode");
  setStatusText(StatusText::MouseWait, "Mark the peaks");
  clearStatusOverride();
  setInputPendingShown(false);
  setMouseWaitShown(false);
  EXPECT_EQ(shownStatusText(), "Vexa");
  setInputPendingShown(true);
  EXPECT_EQ(shownStatusText(), "Edit Mode");
  setMouseWaitShown(true);
  EXPECT_EQ(shownStatusText(), "Mark the peaks");
  setStatusOverride("Iteration:  3");
  EXPECT_EQ(shownStatusText(), "Iteration:  3");
  clearStatusOverride();
  EXPECT_EQ(shownStatusText(), "Mark the peaks");
  setMouseWaitShown(false);
  setInputPendingShown(false);
  EXPECT_EQ(shownStatusText(), "Vexa");
  const auto seen = testmode::texts(testmode::kStatus);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.back(), "Vexa");
}

TEST_F(StatusBarTest, SettableFromAWorkerAndShownInTheBar) {
  std::thread t([] { setStatusOverride("One Line Copied to Clipboard"); });
  t.join();
  auto barText = [] {
    auto* label = frameWindow()->statusBar()->findChild<QLabel*>("vexaStatusText");
    return label ? label->text() : QString();
  };
  EXPECT_TRUE(waitOnGui([&] { return barText() == "One Line Copied to Clipboard"; }, kMustHappenMs));
  clearStatusOverride();
}

// Browsing the menus shows their status tips in the bar; the program's text comes back after.
TEST_F(StatusBarTest, TheTextSurvivesATemporaryMessage) {
  setStatusText(StatusText::Running, "Vexa");
  QStatusBar* bar = frameWindow()->statusBar();
  auto* label = bar->findChild<QLabel*>("vexaStatusText");
  ASSERT_TRUE(waitOnGui([&] {
    label = bar->findChild<QLabel*>("vexaStatusText");
    return label && label->text() == "Vexa";
  }, kMustHappenMs));
  bar->showMessage("a status tip");
  bar->clearMessage();
  EXPECT_EQ(label->text(), "Vexa");
  EXPECT_FALSE(label->isHidden());
}

}  // namespace
}  // namespace vexa
