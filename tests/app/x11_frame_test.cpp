// The built program on an X server of the test's own (Xvfb, 1400 x 1050), started as a user starts
// it: the frame is mapped once, and a window manager that starts beside the program manages it at
// every start, within the screen. What the windows are is what the X server says.

#include "tests/app/x_display.h"
#include "tests/common/temp_dir.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::kFrameTitle;
using test::kStartDialog;
using test::XServer;
using test::XWatch;

// The maximise function and button of the Motif hints, which Qt sets from the window's flags.
constexpr std::uint32_t kMwmFuncMaximize = 0x10;
constexpr std::uint32_t kMwmDecorMaximize = 0x40;

class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox"})
      if (!test::onPath(tool)) {
        const char* require = std::getenv("VEXA_REQUIRE_GS");
        if (require != nullptr && std::string(require) == "1") FAIL() << tool << " not found";
        GTEST_SKIP() << tool << " not found; scripts/setup installs it";
      }
    folder_ = scratch_.path();
  }
  test::TempDir scratch_;  // a folder of its own for each run of the test
  fs::path folder_;
};

// Without a window manager every map and unmap of a top-level window reaches the root: up to the
// start dialog, the frame is mapped once and never unmapped, and it has lost its maximise box by
// then. A frame mapped again is one that a window manager still starting can lose.
TEST_F(X11Desktop, TheFrameIsMappedOnceWithItsFinalFlagsBeforeTheStartDialog) {
  const fs::path home = folder_ / "home";
  fs::create_directories(home);
  const XServer server(folder_);
  ASSERT_FALSE(server.display().empty()) << "no X server:\n" << test::readFile(folder_ / "xvfb.log");
  XWatch x(server.display());
  ASSERT_TRUE(x.connected());
  test::Child program(folder_, {VEXA_PROGRAM}, test::environmentFor(server.display(), home), folder_ / "vexa.log");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(test::waitFor([&] { return x.countUntilMapped(kStartDialog) || program.ended(); }))
      << "no start dialog";
  ASSERT_FALSE(program.ended()) << "the program ended:\n" << test::readFile(folder_ / "vexa.log");
  const std::optional<xcb_window_t> frame = x.windowNamed(kFrameTitle);
  ASSERT_TRUE(frame.has_value()) << "no frame titled " << kFrameTitle;
  const XWatch::Seen seen = x.seen(*frame);
  EXPECT_EQ(seen.maps, 1) << "the frame was mapped " << seen.maps << " times before the start dialog";
  EXPECT_EQ(seen.unmaps, 0) << "the frame was unmapped " << seen.unmaps << " times before the start dialog";
  EXPECT_TRUE(x.viewable(*frame));
  const auto [functions, decorations] = x.motifHints(*frame);
  EXPECT_FALSE(functions & kMwmFuncMaximize) << "the frame can still be maximised";
  EXPECT_FALSE(decorations & kMwmDecorMaximize) << "the frame still has its maximise box";
}

// One start of the program beside openbox, on an X server of its own.
struct Start {
  const char* when;  // beside the window manager's start
  enum Order { kTogether, kProgramAfter, kOpenboxAfter } order;
  int afterMs;  // kProgramAfter: that long after openbox took the screen
  bool file;    // with a data file named, which has no start dialog
};

// Where the start came to: empty when the frame (and, without a file, the start dialog) showed
// managed within the bound, the frame within the work area at the size it was laid out for.
std::string startBesideOpenbox(const fs::path& folder, const Start& s) {
  fs::create_directories(folder / "home");
  const XServer server(folder);
  if (server.display().empty()) return "no X server:\n" + test::readFile(folder / "xvfb.log");
  XWatch x(server.display());
  if (!x.connected()) return "no connection to " + server.display();
  const std::vector<std::string> env = test::environmentFor(server.display(), folder / "home");
  std::vector<std::string> program = {VEXA_PROGRAM};
  if (s.file) {
    fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data/examples/three-peaks.dat", folder / "three-peaks.dat");
    program.push_back((folder / "three-peaks.dat").string());
  }
  const std::vector<std::string> openbox = {test::onPath("openbox")->string(), "--sm-disable"};
  std::optional<test::Child> wm, vexa;
  if (s.order != Start::kOpenboxAfter) wm.emplace(folder, openbox, env, folder / "openbox.log");
  if (s.order == Start::kProgramAfter) {
    if (!test::waitFor([&] { return x.windowManagerThere() || wm->ended(); }) || wm->ended())
      return "openbox did not take the screen:\n" + test::readFile(folder / "openbox.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(s.afterMs));
  }
  vexa.emplace(folder, program, env, folder / "vexa.log");
  std::optional<xcb_window_t> frame, dialog;
  if (s.order == Start::kOpenboxAfter) {
    const bool shown = test::waitFor([&] {
      frame = x.windowNamed(kFrameTitle);
      return vexa->ended() || (frame && x.viewable(*frame));
    });
    if (!shown || vexa->ended())
      return "the frame did not show without a window manager:\n" + test::readFile(folder / "vexa.log");
    wm.emplace(folder, openbox, env, folder / "openbox.log");
  }
  std::string placement;
  const bool shown = test::waitFor([&] {
    frame = x.windowNamed(kFrameTitle);
    dialog = s.file ? frame : x.windowNamed(kStartDialog);
    if (vexa->ended() || !frame || !dialog || !x.managed(*frame) || !x.viewable(*dialog)) return vexa->ended();
    placement = x.placementFault(*frame, test::kClientAsLaidOut);
    return placement.empty();
  });
  if (vexa->ended()) return "the program ended:\n" + test::readFile(folder / "vexa.log");
  if (shown) return {};
  if (!frame) return "no frame";
  if (!placement.empty()) return placement;
  return std::string("the frame is ") + (x.viewable(*frame) ? "shown" : "not shown") + " and " +
         (x.managed(*frame) ? "managed" : "not managed by openbox") +
         (s.file ? "" : dialog ? (x.viewable(*dialog) ? "; the start dialog shows" : "; the start dialog does not show")
                                : "; no start dialog");
}

// openbox started at the same moment as the program, the program started as openbox takes the
// screen, while it is still setting itself up and once it has settled, or openbox started once the
// frame shows, with and without a data file: the frame shows, managed, within the work area and at
// the size it was laid out for, at every start. Six starts at a time keep the machine busy, as a
// session start-up does.
TEST_F(X11Desktop, AWindowManagerStartingBesideTheProgramManagesTheFrameWithinTheScreenAtEveryStart) {
  std::vector<Start> starts;
  for (const bool file : {false, true}) {
    starts.push_back({"at the same moment as openbox", Start::kTogether, 0, file});
    starts.push_back({"as openbox takes the screen", Start::kProgramAfter, 0, file});
    starts.push_back({"0.25 s after openbox took the screen", Start::kProgramAfter, 250, file});
    starts.push_back({"0.5 s after openbox took the screen", Start::kProgramAfter, 500, file});
    starts.push_back({"2 s after openbox took the screen", Start::kProgramAfter, 2000, file});
    starts.push_back({"before openbox, which started once the frame showed", Start::kOpenboxAfter, 0, file});
  }
  constexpr std::size_t kAtATime = 6;
  std::vector<std::string> outcome(starts.size());
  for (std::size_t first = 0; first < starts.size(); first += kAtATime) {
    std::vector<std::thread> running;
    for (std::size_t i = first; i < std::min(starts.size(), first + kAtATime); ++i)
      running.emplace_back([&, i] { outcome[i] = startBesideOpenbox(folder_ / std::to_string(i), starts[i]); });
    for (std::thread& t : running) t.join();
  }
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(outcome[i], "") << "the program started " << starts[i].when
                              << (starts[i].file ? ", with a data file" : ", without a data file");
}

}  // namespace
}  // namespace vexa
