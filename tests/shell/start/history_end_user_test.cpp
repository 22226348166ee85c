// The end of a run whose history file cannot be written (a program folder its users may not
// write, a full disk): the user is told once and the run ends, whether the frame is closed or
// Quit is chosen from the open File menu; with the boxes of test mode and with real boxes, each
// running its own event loop.

#include "tests/started_program.h"

#include "input/session_end.h"
#include "platform/exit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>

#include <filesystem>
#include <utility>

namespace vexa {
namespace {

namespace fs = std::filesystem;

constexpr char kCaption[] = "Error writing the Vexa.hist file";

// Answers every real message box with a click on OK, once its event loop runs. Should the
// boxes keep coming, the missing folder is made at the third, so that the writes succeed and
// the run can end for the test to fail.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(fs::path folder) : folder_(std::move(folder)) { qApp->installEventFilter(this); }
  ~BoxAnswerer() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::Show || !box) return false;
    captions.push_back(box->windowTitle().toStdString());
    if (captions.size() == 3) fs::create_directories(folder_);
    QPointer<QMessageBox> p(box);
    QMetaObject::invokeMethod(
        qApp, [p] { if (p) p->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
    return false;
  }
  std::vector<std::string> captions;

 private:
  fs::path folder_;
};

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
    testmode::enable();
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
      EXPECT_EQ(box.caption, kCaption);
      n += box.caption == kCaption;
    }
    return n;
  }

  static void closeTheFrame() {
    frameWindow()->close();  // the frame's close box
    ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, 10000));
    settle();
    EXPECT_FALSE(frameExists());
  }
  static void quitFromTheOpenFileMenu() {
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
    ASSERT_TRUE(waitOnGui([] { return !frameExists() && shuttingDown(); }, 20000)) << "the run goes on";
    settle();
  }

  void withRealBoxes(void (*end)()) {
    testmode::enable(false);
    BoxAnswerer answer(missing_);
    end();
    EXPECT_EQ(answer.captions, std::vector<std::string>{kCaption});
    EXPECT_FALSE(fs::exists(missing_));
  }

  fs::path missing_;
};

TEST_F(UnwritableHistory, ClosingTheFrameSaysSoOnceAndEnds) {
  closeTheFrame();
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(fs::exists(missing_));
}

TEST_F(UnwritableHistory, QuitFromTheOpenFileMenuSaysSoOnceAndEnds) {
  quitFromTheOpenFileMenu();
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(fs::exists(missing_));
}

TEST_F(UnwritableHistory, ClosingTheFrameWithRealBoxesSaysSoOnce) { withRealBoxes(&closeTheFrame); }

TEST_F(UnwritableHistory, QuitWithRealBoxesSaysSoOnce) { withRealBoxes(&quitFromTheOpenFileMenu); }

}  // namespace
}  // namespace vexa
