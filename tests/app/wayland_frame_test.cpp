// The built program on a Wayland desktop: weston, headless, with its desktop shell (a panel at
// the top of a 1280 x 1024 output), the program started on it as a user starts it, without a
// data file. Where the windows lie is what weston's own scene graph says; what shows is its
// screenshot.

#include "tests/pictures.h"
#include "tests/wait_bound.h"

#include <QImage>
#include <QLibraryInfo>
#include <QRect>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vexa {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSocket = "vexa-desktop";

std::optional<fs::path> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0)
      return fs::path(dir) / name;
  return std::nullopt;
}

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

bool waitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A process in the desktop's folder with the desktop's environment, its output in a log; ended
// and reaped when it goes out of scope.
class Child {
 public:
  Child(const fs::path& folder, const std::vector<std::string>& args,
        const std::vector<std::string>& env, const fs::path& log) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (::chdir(folder.c_str()) != 0 || out < 0) ::_exit(126);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ <= 0 || ended()) return;
    ::kill(pid_, SIGTERM);
    if (!waitEnd()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool ended() {
    if (!done_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
    return done_;
  }
  bool waitEnd() { return waitFor([this] { return ended(); }); }
  bool succeeded() const { return done_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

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
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      const std::string name = var.substr(0, var.find('='));
      if (name == "QT_QPA_PLATFORM" || name == "HOME" || name == "DISPLAY" ||
          name.rfind("WAYLAND_", 0) == 0 || name.rfind("XDG_", 0) == 0)
        continue;
      env_.push_back(var);
    }
    const std::string home = (folder_ / "home").string();
    // A socket's address holds 107 bytes, which a build tree deep in folders outgrows: the
    // runtime folder is named as the working folder of each process, all started in it.
    env_.insert(env_.end(), {"XDG_RUNTIME_DIR=/proc/self/cwd",
                             std::string("WAYLAND_DISPLAY=") + kSocket, "HOME=" + home,
                             "XDG_CONFIG_HOME=" + home + "/config",
                             "XDG_CACHE_HOME=" + home + "/cache",
                             "XDG_DATA_HOME=" + home + "/data",
                             "XDG_PICTURES_DIR=" + (folder_ / "shots").string()});
    // --debug lets the scene graph and the screenshots be taken.
    const std::vector<std::string> weston = {
        onPath("weston")->string(), "--backend=headless-backend.so", "--use-pixman",
        std::string("--socket=") + kSocket, "--width=1280", "--height=1024", "--idle-time=0",
        "--debug"};
    weston_.emplace(folder_, weston, env_, folder_ / "weston.log");
    ASSERT_TRUE(weston_->started());
    ASSERT_TRUE(waitFor([&] {
      return weston_->ended() || viewIn(sceneGraph(), "panel for output").has_value();
    })) << "weston showed no panel:\n" << readFile(folder_ / "weston.log");
    ASSERT_FALSE(weston_->ended()) << "weston ended:\n" << readFile(folder_ / "weston.log");
  }

  void TearDown() override {
    program_.reset();
    weston_.reset();
  }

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

TEST_F(WaylandDesktop, FrameFillsTheWorkAreaWithItsStatusBarAndTheStartDialog) {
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

}  // namespace
}  // namespace vexa
