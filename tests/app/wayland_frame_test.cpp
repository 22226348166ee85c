// The built program on a Wayland desktop: weston, headless, with its desktop shell (a panel at
// the top of a 1280 x 1024 output) or its kiosk shell, the program started on it as a user
// starts it, without a data file. Where the windows lie is what weston's own scene graph says;
// what shows is its screenshot. A headless weston has no pointer: the title bar's buttons are
// pressed through the frame's driver, which runs the program's frame and window set-up alone.

#include "tests/app/desktop_process.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

#include <QImage>
#include <QLibraryInfo>
#include <QRect>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::onPath;
using test::readFile;
using test::waitFor;

constexpr const char* kSocket = "vexa-desktop";

// Empty when weston and Qt's Wayland plugin are there; else what is missing.
std::string desktopMissing() {
  for (const char* tool : {"weston", "weston-debug", "weston-screenshooter"})
    if (!onPath(tool)) return std::string(tool) + " not found (the weston package)";
  const fs::path platforms =
      fs::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms";
  if (!fs::exists(platforms / "libqwayland-generic.so") &&
      !fs::exists(platforms / "libqwayland-egl.so"))
    return "Qt's Wayland platform plugin not found in " + platforms.string() + " (qt6-wayland)";
  return {};
}

// A view's rectangle in the scene graph: the line after the one that names it reads
// "position: (x1, y1) -> (x2, y2)".
std::optional<QRect> viewIn(const std::string& graph, const std::string& name) {
  const auto at = graph.find(name);
  if (at == std::string::npos) return std::nullopt;
  const auto pos = graph.find("position:", at);
  int x1, y1, x2, y2;
  if (pos == std::string::npos ||
      std::sscanf(graph.c_str() + pos, "position: (%d, %d) -> (%d, %d)", &x1, &y1, &x2, &y2) != 4)
    return std::nullopt;
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

std::string shown(const std::optional<QRect>& r) {
  if (!r) return "nowhere";
  std::ostringstream s;
  s << "(" << r->left() << ", " << r->top() << ") " << r->width() << " x " << r->height();
  return s.str();
}

class WaylandDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = desktopMissing();
    if (!missing.empty()) {
      const char* require = std::getenv("VEXA_REQUIRE_GS");
      if (require != nullptr && std::string(require) == "1") FAIL() << missing;
      GTEST_SKIP() << missing << "; scripts/setup installs weston and qt6-wayland";
    }
    // The test's own folder under its TMPDIR, a runtime folder as Wayland wants it.
    folder_ = fs::temp_directory_path() / "wayland";
    fs::create_directories(folder_ / "home");
    fs::create_directories(folder_ / "shots");
    ::chmod(folder_.c_str(), 0700);
    env_ = test::withoutDesktop();
    const std::string home = (folder_ / "home").string();
    // A socket's address holds 107 bytes, which a build tree deep in folders outgrows: the
    // runtime folder is named as the working folder of each process, all started in it.
    env_.insert(env_.end(), {"XDG_RUNTIME_DIR=/proc/self/cwd",
                             std::string("WAYLAND_DISPLAY=") + kSocket, "HOME=" + home,
                             "XDG_CONFIG_HOME=" + home + "/config",
                             "XDG_CACHE_HOME=" + home + "/cache",
                             "XDG_DATA_HOME=" + home + "/data",
                             "XDG_PICTURES_DIR=" + (folder_ / "shots").string()});
  }

  void TearDown() override {
    program_.reset();
    weston_.reset();
  }

  // weston with the shell given, ready once its scene graph shows the view named.
  void startDesktop(const std::string& shell, const std::string& readyView, QSize output = {1280, 1024}) {
    // --debug lets the scene graph and the screenshots be taken.
    const std::vector<std::string> weston = {
        onPath("weston")->string(), "--backend=headless-backend.so", "--use-pixman",
        std::string("--socket=") + kSocket, "--width=" + std::to_string(output.width()),
        "--height=" + std::to_string(output.height()), "--idle-time=0",
        "--debug", "--shell=" + shell};
    fs::remove(folder_ / "weston.log");
    weston_.emplace(folder_, weston, env_, folder_ / "weston.log");
    ASSERT_TRUE(weston_->started());
    ASSERT_TRUE(waitFor([&] {
      return weston_->ended() || viewIn(sceneGraph(), readyView).has_value();
    })) << "weston showed no " << readyView << ":\n" << readFile(folder_ / "weston.log");
    const std::string log = readFile(folder_ / "weston.log");
    if (weston_->ended() && log.find("Failed to load module") != std::string::npos &&
        log.find(shell) != std::string::npos)
      GTEST_SKIP() << "this weston has no " << shell;
    ASSERT_FALSE(weston_->ended()) << "weston ended:\n" << log;
  }
  void startDesktopShell() { startDesktop("desktop-shell.so", "panel for output"); }

  // weston's own account of the outputs and views.
  std::string sceneGraph() {
    const fs::path out = folder_ / "scene-graph.txt";
    fs::remove(out);
    Child dump(folder_, {onPath("weston-debug")->string(), "-o", out.string(), "scene-graph"},
               env_, folder_ / "weston-debug.log");
    if (!dump.waitEnd() || !dump.succeeded()) return {};
    return readFile(out);
  }

  // The output as weston's screenshooter takes it; null when it took none.
  QImage screenshot() {
    for (const auto& f : fs::directory_iterator(folder_ / "shots")) fs::remove(f.path());
    Child shooter(folder_, {onPath("weston-screenshooter")->string()}, env_,
                  folder_ / "screenshooter.log");
    if (!shooter.waitEnd() || !shooter.succeeded()) return {};
    for (const auto& f : fs::directory_iterator(folder_ / "shots"))
      if (f.path().extension() == ".png") return QImage(QString::fromStdString(f.path().string()));
    return {};
  }

  void startProgram() {
    std::vector<std::string> env = env_;
    env.push_back("QT_QPA_PLATFORM=wayland");
    program_.emplace(folder_, std::vector<std::string>{VEXA_PROGRAM}, env, folder_ / "vexa.log");
    ASSERT_TRUE(program_->started());
  }

  // The frame's driver, waiting at most answerMs for the desktop's answer; true once it has
  // laid out the windows, with its line in `laidOut`.
  bool startDriverAndLayOut(int answerMs, std::string& laidOut) {
    std::vector<std::string> env = env_;
    env.push_back("QT_QPA_PLATFORM=wayland");
    const fs::path log = folder_ / "driver.log";
    fs::remove(log);
    program_.emplace(folder_,
                     std::vector<std::string>{VEXA_FRAME_DRIVER, std::to_string(answerMs)}, env,
                     log, true);
    if (!program_->started()) return false;
    return waitFor([&] {
      const std::string out = readFile(log);
      const auto at = out.find("laid out:");
      if (at != std::string::npos) laidOut = out.substr(at, out.find('\n', at) - at);
      return program_->ended() || at != std::string::npos;
    }) && !program_->ended();
  }

  fs::path folder_;
  std::vector<std::string> env_;
  std::optional<Child> weston_, program_;
};

// The last rows of the output show the status bar: none of them is the graphics window's black
// (its letters may be), and the bar's text shows in dark letters at its left.
bool statusBarAtTheBottom(const QImage& shot) {
  if (shot.isNull()) return false;
  bool letters = false;
  for (int y = shot.height() - 20; y < shot.height(); ++y) {
    int black = 0;
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if ((p & 0xffffff) == 0) ++black;
      if (x < 60 && qGray(p) < 100) letters = true;
    }
    if (black > shot.width() / 2) return false;
  }
  return letters;
}

// The graphics window as a screenshot shows it: the rows of the frame that are black across more
// than half its width, and the black run across them; nothing when none is.
std::optional<QRect> graphicsWindowIn(const QImage& shot, const QRect& frame) {
  if (shot.isNull()) return std::nullopt;
  const QRect area = frame.intersected(shot.rect());
  std::optional<QRect> found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int run = 0, longest = 0, end = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
      run = (shot.pixel(x, y) & 0xffffff) == 0 ? run + 1 : 0;
      if (run > longest) longest = run, end = x;
    }
    if (longest <= area.width() / 2) continue;
    const QRect row(end - longest + 1, y, longest, 1);
    found = found ? found->united(row) : row;
  }
  return found;
}

TEST_F(WaylandDesktop, FrameFillsTheWorkAreaWithItsStatusBarAndTheStartDialog) {
  ASSERT_NO_FATAL_FAILURE(startDesktopShell());
  const std::string desktop = sceneGraph();
  ASSERT_EQ(viewIn(desktop, "Output 0"), QRect(0, 0, 1280, 1024)) << desktop;
  // The desktop shell's panel takes the top 32 rows: the frame may have the rest.
  ASSERT_EQ(viewIn(desktop, "panel for output"), QRect(0, 0, 1280, 32)) << desktop;
  const QRect workArea(0, 32, 1280, 992);

  startProgram();
  std::optional<QRect> frame, dialog;
  const bool placed = waitFor([&] {
    const std::string graph = sceneGraph();
    frame = viewIn(graph, "'Vexa. Spectrum Analyzer 11.0' of vexa");
    dialog = viewIn(graph, "'Input Format Selection' of vexa");
    return program_->ended() || (dialog && frame == workArea);
  });
  ASSERT_FALSE(program_->ended()) << "the program ended:\n" << readFile(folder_ / "vexa.log");
  ASSERT_TRUE(placed) << "frame at " << shown(frame) << ", start-up dialog at " << shown(dialog)
                      << "; the work area is " << shown(workArea);
  EXPECT_TRUE(workArea.contains(*dialog)) << "start-up dialog at " << shown(dialog);

  QImage shot;
  const bool barShown = waitFor([&] {
    shot = screenshot();
    return statusBarAtTheBottom(shot);
  });
  EXPECT_TRUE(test::savePicture(shot, "wayland-start.png"));
  EXPECT_TRUE(barShown) << "no status bar in the last rows of the screen; the screenshot is "
                        << test::picturePath("wayland-start.png").toStdString();
}

// The title bar's restore and maximise. On this desktop Qt draws title bars 24 high, a menu bar
// 19 high, a status bar 22 high, borders of 4 around a child window and, around the frame, a
// title bar and border of 30 above and 3 at the other sides. Maximised, the frame fills the
// 1280 x 992 below the panel: 1280 / 8 - 2 = 158 columns, and 992 - 19 - 24 - 2 x 4 = 941 for the
// frame, 941 - 28 - 32 = 881 for the graphics window: 55 rows, 1264 x 880 pixels. Restored, the
// frame is as laid out, 1280 - 8 = 1272 by 941 - 1 = 940, grown until the graphics window shows
// whole: 1264 + 8 + 6 = 1278 by 880 + 28 + 19 + 22 + 33 = 982, placed by the desktop; maximised
// again, it fills the work area as before. The layout stays throughout.
TEST_F(WaylandDesktop, ARestoredFrameKeepsItsLaidOutSizeAndIsMaximisedAgain) {
  ASSERT_NO_FATAL_FAILURE(startDesktopShell());
  const QRect workArea(0, 32, 1280, 992);
  std::string laidOut;
  ASSERT_TRUE(startDriverAndLayOut(kMustHappenMs, laidOut)) << readFile(folder_ / "driver.log");
  EXPECT_EQ(laidOut, "laid out: 158 columns, 55 rows");

  const struct {
    const char* press;  // nothing: as the frame first shows
    QSize frame;
    const char* picture;
  } steps[] = {{"", workArea.size(), "wayland-maximised.png"},
               {"restore", QSize(1278, 982), "wayland-restored.png"},
               {"maximize", workArea.size(), "wayland-maximised-again.png"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(*step.press ? step.press : "first shown");
    if (*step.press) {
      ASSERT_TRUE(program_->say(step.press));
    }
    std::optional<QRect> frame, graphics;
    EXPECT_TRUE(waitFor([&] {
      frame = viewIn(sceneGraph(), "'Vexa. Spectrum Analyzer 11.0' of frame_driver");
      return frame && frame->size() == step.frame && workArea.contains(*frame);
    })) << "frame at " << shown(frame);
    QImage shot;
    const bool whole = waitFor([&] {
      shot = screenshot();
      graphics = frame ? graphicsWindowIn(shot, *frame) : std::nullopt;
      return graphics && graphics->size() == QSize(1264, 880);
    });
    EXPECT_TRUE(test::savePicture(shot, step.picture));
    EXPECT_TRUE(whole) << "graphics window at " << shown(graphics) << " in the frame at "
                       << shown(frame) << "; the screenshot is "
                       << test::picturePath(step.picture).toStdString();
  }
}

// weston's kiosk shell makes every window full screen and never maximised. It shows windows only
// to a seat, and a headless weston has none: the frame's driver says how it laid them out. Its
// own bound is longer than the test's wait: a frame that waited it out fails here. The frame has
// no title bar or border, and is laid out without them; the graphics window then takes every
// whole row and column the frame holds under its menu bar (19) and status bar (22), less its own
// border and title bar (8 across, 28 down).
struct KioskOutput {
  QSize output;
  const char* laidOut;
};

class KioskShell : public WaylandDesktop, public ::testing::WithParamInterface<KioskOutput> {};

TEST_P(KioskShell, TheGraphicsWindowTakesTheWholeRowsAndColumnsOfTheFullScreen) {
  ASSERT_NO_FATAL_FAILURE(startDesktop("kiosk-shell.so", "kiosk shell background surface", GetParam().output));
  if (IsSkipped()) return;
  std::string laidOut;
  ASSERT_TRUE(startDriverAndLayOut(2 * kMustHappenMs, laidOut))
      << "no layout:\n" << readFile(folder_ / "driver.log");
  EXPECT_EQ(laidOut, GetParam().laidOut);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, KioskShell,
    ::testing::Values(
        // Reckoned: 1280 / 8 - 2 = 158 columns, and 1024 - 19 = 1005 for the frame, 1005 - 28 - 32
        // = 945 for 59 rows. Held: (1280 - 8) / 8 = 159 columns, and 1024 - 19 - 22 - 28 = 955 for
        // 59 rows, 11 pixels left below them.
        KioskOutput{{1280, 1024}, "laid out: 159 columns, 59 rows"},
        // Reckoned: 1920 / 8 - 3 = 237 columns, and 1080 - 19 - 2 = 1059 for the frame, 1059 - 60
        // = 999 for 62 rows. Held: (1920 - 8) / 8 = 239 columns, and 1080 - 69 = 1011 for 63 rows,
        // 3 pixels left below them.
        KioskOutput{{1920, 1080}, "laid out: 239 columns, 63 rows"}),
    [](const ::testing::TestParamInfo<KioskOutput>& info) {
      return std::to_string(info.param.output.width()) + "x" + std::to_string(info.param.output.height());
    });

}  // namespace
}  // namespace vexa
