// The end of a run whose history file cannot be written (a program folder its users may not
// write, a full disk): the user is told once and the run ends, whether the frame is closed or
// Quit is chosen from the open File menu; with the boxes of test mode and with real boxes, each
// running its own event loop.

#include "tests/started_program.h"

#include "formats/history.h"
#include "input/session_end.h"
#include "platform/exit.h"
#include "platform/msgbox.h"
#include "shell/help_windows.h"
#include "tests/wait_bound.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vexa {
namespace {

namespace fs = std::filesystem;

constexpr char kCaption[] = "Error writing the Vexa.hist file";

// Answers every real message box with a click on OK (or closes it by its close box), once its
// event loop runs. Should the boxes keep coming, the missing folder is made at the third, so
// that the writes succeed and the run can end for the test to fail.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(fs::path folder, bool byCloseBox = false)
      : folder_(std::move(folder)), byCloseBox_(byCloseBox) {
    qApp->installEventFilter(this);
  }
  ~BoxAnswerer() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::Show || !box) return false;
    captions.push_back(box->windowTitle().toStdString());
    if (captions.size() == 3) fs::create_directories(folder_);
    QPointer<QMessageBox> p(box);
    QMetaObject::invokeMethod(
        qApp,
        [p, closeBox = byCloseBox_] {
          if (!p) return;
          if (closeBox)
            p->close();
          else
            p->button(QMessageBox::Ok)->click();
        },
        Qt::QueuedConnection);
    return false;
  }
  std::vector<std::string> captions;

 private:
  fs::path folder_;
  bool byCloseBox_;
};

// A guard encloses at most two waits for what must happen and outlasts both, so that a wait
// that runs out fails its own test; it still fires within ctest's 300 s.
constexpr int kHangGuardMs = 2 * kMustHappenMs + 30000;
static_assert(kHangGuardMs > 2 * kMustHappenMs && kHangGuardMs < 300000);

// Fails the test when what it guards has not ended within its bound. A hang inside Qt's own
// loops (a popup that keeps closing while a box opens in its close) gives the test's thread no
// turn to fail, so the guard's thread reports it and ends the run.
class HangGuard {
 public:
  explicit HangGuard(std::string message) : message_(std::move(message)) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    thread_ = std::thread([this, bound = std::chrono::milliseconds(kHangGuardMs), name] {
      std::unique_lock lock(mutex_);
      if (ended_.wait_for(lock, bound, [this] { return done_; })) return;
      std::fprintf(stderr, "%s:%d: Failure\n%s (still running after %lld ms)\n[  FAILED  ] %s\n", __FILE__,
                   __LINE__, message_.c_str(), static_cast<long long>(bound.count()), name.c_str());
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    });
  }
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string message_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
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
    ASSERT_TRUE(waitOnGui([&ran] { return ran; }, kMustHappenMs));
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
    const HangGuard guard("the run goes on");
    frameWindow()->close();  // the frame's close box
    ASSERT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs));
    settle();
    EXPECT_FALSE(frameExists());
  }
  // The bar's menu at that position, open under its title as a click on it leaves it.
  static QMenu* openMenu(int position) {
    QMenuBar* bar = frameWindow()->menuBar();
    // The bar is rebuilt whenever its states change; the start-up's last change enables File.
    QAction* title = nullptr;
    QMenu* menu = nullptr;
    const bool enabled = waitOnGui(
        [&] {
          title = bar->actions().value(position);
          menu = title ? title->menu() : nullptr;
          return menu && menu->isEnabled();
        },
        kMustHappenMs);
    EXPECT_TRUE(enabled) << "menu " << position;
    if (!enabled) return nullptr;
    menu->popup(bar->mapToGlobal(bar->actionGeometry(title).bottomLeft()));
    EXPECT_TRUE(menu->isVisible());
    return menu;
  }
  static void quitFromTheOpenFileMenu() {
    QMenu* menu = openMenu(0);
    ASSERT_NE(menu, nullptr);
    QAction* quit = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == "Quit") quit = a;
    ASSERT_NE(quit, nullptr);
    menu->setActiveAction(quit);
    const HangGuard guard("the run goes on");
    // The user's click on the item.
    const QPointF at = menu->actionGeometry(quit).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(menu, &release);
    ASSERT_TRUE(waitOnGui([] { return !frameExists() && shuttingDown(); }, kMustHappenMs)) << "the run goes on";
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

// Menus opened and left, and a box answered with its button, close no window: the history is
// not written and nothing is said.
TEST_F(UnwritableHistory, LeavingMenusAndAnsweringABoxWriteNothing) {
  testmode::enable(false);
  BoxAnswerer answer(missing_);
  const unsigned before = historyWrites();
  for (int position : {0, 2, 4}) {
    QMenu* menu = openMenu(position);
    ASSERT_NE(menu, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(menu, &escape);
    ASSERT_TRUE(waitOnGui([menu] { return !menu->isVisible(); }, kMustHappenMs)) << "menu " << position;
  }
  messageBox("Too Many Peaks !", "Sorry, too many peaks.");
  settle();
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  settle();
  EXPECT_EQ(answer.captions, std::vector<std::string>{"Too Many Peaks !"});
  EXPECT_EQ(historyWrites(), before);
  EXPECT_FALSE(fs::exists(missing_));
}

// A help window closed by its close box is a window closing: one write, its failure told once
// by one box, however that box goes.
TEST_F(UnwritableHistory, ClosingAHelpWindowByItsCloseBoxTriesOnceAndSaysSoOnce) {
  const HelpWindow& help = helpWindows()[0];
  const int helpTemplate = records().winmetrics.SMALLFONT == 1 ? help.smallTemplate : help.normalTemplate;
  for (bool boxByItsCloseBox : {false, true}) {
    SCOPED_TRACE(boxByItsCloseBox ? "the box closed by its close box" : "the box answered");
    testmode::enable();
    bool closed = false;
    dlgScript().dialog(helpTemplate).look([&closed](DLGREC& dlg) {
      testmode::enable(false);  // the box that says so is real
      dlgWidget(dlg.window)->close();  // what the window system's close box does
      closed = true;
    });
    BoxAnswerer answer(missing_, boxByItsCloseBox);
    const unsigned before = historyWrites();
    choose("Help: Non-Menu Commands");
    EXPECT_TRUE(closed);
    for (const auto& f : dlgScript().failures()) ADD_FAILURE() << f;
    settle();
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
    settle();
    EXPECT_EQ(historyWrites(), before + 1);
    EXPECT_EQ(answer.captions, std::vector<std::string>{kCaption});
    EXPECT_FALSE(fs::exists(missing_));
  }
}

// A window closed by its close box while the failure's real box is up asks for the write as any
// close does: the write comes once the box is answered, once, and its failure has its own box.
TEST_F(UnwritableHistory, AWindowClosedUnderTheBoxIsWrittenForOnceAfterIt) {
  testmode::enable(false);
  QWidget first, second;
  first.show();
  second.show();
  struct Answers : QObject {
    std::vector<std::string> captions;
    QWidget* underTheFirst = nullptr;
    fs::path folder;
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (event->type() != QEvent::Show || !box) return false;
      captions.push_back(box->windowTitle().toStdString());
      if (captions.size() == 3) fs::create_directories(folder);  // the writes end; the test fails
      QPointer<QMessageBox> p(box);
      QWidget* closing = captions.size() == 1 ? underTheFirst : nullptr;
      QMetaObject::invokeMethod(
          qApp,
          [p, closing] {
            if (closing) closing->close();  // what the window system's close box does
            // The OK comes after what the close queued, still under the box.
            QMetaObject::invokeMethod(
                qApp, [p] { if (p) p->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
          },
          Qt::QueuedConnection);
      return false;
    }
  } answers;
  answers.underTheFirst = &second;
  answers.folder = missing_;
  qApp->installEventFilter(&answers);
  const unsigned before = historyWrites();
  {
    const HangGuard guard("the boxes keep coming");
    first.close();
    EXPECT_TRUE(waitOnGui([&] { return historyWrites() >= before + 2 && !historyFailureShowing(); }, kMustHappenMs));
    settle();
  }
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  settle();
  qApp->removeEventFilter(&answers);
  EXPECT_FALSE(second.isVisible());
  EXPECT_EQ(historyWrites(), before + 2);
  EXPECT_EQ(answers.captions, (std::vector<std::string>{kCaption, kCaption}));
  EXPECT_FALSE(fs::exists(missing_));
}

// "Stop" in the first format dialog with a history that cannot be written: the box is shown
// and answered while the program still runs, and then the program stops.
class StopWithUnwritableHistory : public test::StartUp {
 protected:
  void TearDown() override {
    testmode::enable();
    StartUp::TearDown();
    resetSessionEnd();
  }
};

TEST_F(StopWithUnwritableHistory, SaysSoThenStops) {
  resetSessionEnd();
  {
    std::ofstream old(dir_ / "Vexa.hist");
    old << "DATA FILES (max 10) *****\n/data/run7.dat\nPEAK\nCALC\nBIAS\nEND*\n";
  }
  const fs::path missing = dir_ / "missing";
  // The box that says so is real: it runs its own event loop, as the user's would.
  struct Answered {
    int boxes = 0;
    bool byTheUser = false;
  };
  auto answered = std::make_shared<Answered>();
  struct Watch : QObject {
    std::shared_ptr<Answered> a;
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (event->type() != QEvent::Show || !box) return false;
      EXPECT_EQ(box->windowTitle().toStdString(), kCaption);
      ++a->boxes;
      QPointer<QMessageBox> p(box);
      QMetaObject::invokeMethod(
          qApp,
          [p, a = a] {
            if (!p || !p->isVisible()) return;  // already gone with the program
            a->byTheUser = !shuttingDown();
            p->button(QMessageBox::Ok)->click();
          },
          Qt::QueuedConnection);
      return false;
    }
  } watcher;
  watcher.a = answered;
  qApp->installEventFilter(&watcher);
  dlgScript()
      .dialog(122)
      .look([missing](DLGREC&) {
        ASSERT_EQ(records().history.NHISTDATA, 1);
        records().history.HISTFILE = (missing / "Vexa.hist").string();
        testmode::enable(false);
      })
      .click(1153);
  start({});
  qApp->removeEventFilter(&watcher);
  EXPECT_TRUE(waitOnGui([] { return shuttingDown() && !frameExists(); }, kMustHappenMs)) << "the program goes on";
  EXPECT_EQ(answered->boxes, 1);
  EXPECT_TRUE(answered->byTheUser) << "the program stopped under the box";
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace vexa
