// The end of a run whose history file cannot be written (a program folder its users may not
// write, a full disk): the user is told once and the run ends, whether the frame is closed or
// Quit is chosen from the open File menu.

#include "tests/started_program.h"

#include "input/session_end.h"
#include "platform/exit.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace vexa {
namespace {

namespace fs = std::filesystem;

class UnwritableHistory : public test::StartedProgram {
 protected:
  void SetUp() override {
    resetSessionEnd();
    StartedProgram::SetUp();
    // A folder that does not exist: the write fails even for root.
    missing_ = dir_ / "missing";
    records().history.HISTFILE = (missing_ / "Vexa.hist").string();
    ASSERT_GT(records().history.NHISTDATA, 0);
  }
  void TearDown() override {
    StartedProgram::TearDown();
    resetSessionEnd();
  }
  // Lets whatever the closes left queued run.
  static void settle() {
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitOnGui([&ran] { return ran; }, 10000));
  }
  static int reports() {
    int n = 0;
    for (const auto& box : testmode::records(testmode::kBox)) {
      EXPECT_EQ(box.caption, "Error writing the Vexa.hist file");
      n += box.caption == "Error writing the Vexa.hist file";
    }
    return n;
  }

  fs::path missing_;
};

TEST_F(UnwritableHistory, ClosingTheFrameSaysSoOnceAndEnds) {
  frameWindow()->close();  // the frame's close box
  ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, 10000));
  settle();
  EXPECT_FALSE(frameExists());
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(fs::exists(missing_));
}

TEST_F(UnwritableHistory, QuitFromTheOpenFileMenuSaysSoOnceAndEnds) {
  QMenuBar* bar = frameWindow()->menuBar();
  // The bar is rebuilt whenever its states change; the start-up's last change enables File.
  QAction* file = nullptr;
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitOnGui(
      [&] {
        file = bar->actions().value(0);
        menu = file ? file->menu() : nullptr;
        return menu && menu->isEnabled();
      },
      10000));
  menu->popup(bar->mapToGlobal(bar->actionGeometry(file).bottomLeft()));
  ASSERT_TRUE(menu->isVisible());
  QAction* quit = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Quit") quit = a;
  ASSERT_NE(quit, nullptr);
  menu->setActiveAction(quit);
  // The user's click on the item.
  const QPointF at = menu->actionGeometry(quit).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(menu, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
  ASSERT_TRUE(waitOnGui([] { return !frameExists() && shuttingDown(); }, 20000))
      << "the run goes on";
  settle();
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(fs::exists(missing_));
}

}  // namespace
}  // namespace vexa
