// The built program under a window manager of the test's own, which states the frame's decorations
// when the case says: the frame lies within the screen, its client at the size it was laid out for,
// the start dialog centred on it, and the program never asks for a client larger than the screen,
// whenever the decorations come.

#include "tests/app/stand_in_wm.h"
#include "tests/app/x_display.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::Box;
using test::StandInWm;

// openbox's decorations: a border of 1, a title bar of 20 and a bottom edge of 5.
constexpr StandInWm::Extents kDecorations{1, 1, 20, 5};

struct WindowManagerCase {
  const char* name;
  StandInWm::Manner manner;
  bool startsAfterTheProgram;  // once the start dialog shows
};

class StandInDesktop : public ::testing::TestWithParam<WindowManagerCase> {
 protected:
  void SetUp() override {
    if (!test::onPath("Xvfb")) {
      const char* require = std::getenv("VEXA_REQUIRE_GS");
      if (require != nullptr && std::string(require) == "1") FAIL() << "Xvfb not found";
      GTEST_SKIP() << "Xvfb not found; scripts/setup installs it";
    }
  }
  test::TempDir scratch_;
};

TEST_P(StandInDesktop, TheFrameLiesWithinTheScreenAtItsLaidOutSize) {
  const WindowManagerCase& c = GetParam();
  const fs::path folder = scratch_.path();
  fs::create_directories(folder / "home");
  const test::XServer server(folder);
  ASSERT_FALSE(server.display().empty()) << "no X server:\n" << test::readFile(folder / "xvfb.log");
  test::XWatch x(server.display());
  ASSERT_TRUE(x.connected());
  std::optional<StandInWm> wm;
  if (!c.startsAfterTheProgram) {
    wm.emplace(server.display(), kDecorations, c.manner);
    ASSERT_TRUE(wm->running()) << "the stand-in did not take the screen";
  }
  test::Child vexa(folder, {VEXA_PROGRAM}, test::environmentFor(server.display(), folder / "home"),
                   folder / "vexa.log");
  ASSERT_TRUE(vexa.started());
  std::optional<xcb_window_t> frame, dialog;
  const auto shown = [&] {
    frame = x.windowNamed(test::kFrameTitle);
    dialog = x.windowNamed(test::kStartDialog);
    return frame && dialog && x.viewable(*dialog);
  };
  if (c.startsAfterTheProgram) {
    ASSERT_TRUE(test::waitFor([&] { return vexa.ended() || shown(); })) << "no start dialog";
    ASSERT_FALSE(vexa.ended()) << "the program ended:\n" << test::readFile(folder / "vexa.log");
    wm.emplace(server.display(), kDecorations, c.manner);
    ASSERT_TRUE(wm->running()) << "the stand-in did not take the screen";
  }
  std::string fault;
  const bool placed = test::waitFor([&] {
    wm->serve();
    if (vexa.ended()) return true;
    shown();
    fault = !frame                            ? "no frame"
            : !x.managed(*frame)              ? "the frame is not shown in a frame of the window manager's"
            : !dialog || !x.viewable(*dialog) ? "the start dialog does not show"
                                              : x.placementFault(*frame, test::kClientAsLaidOut);
    return fault.empty();
  });
  ASSERT_FALSE(vexa.ended()) << "the program ended:\n" << test::readFile(folder / "vexa.log");
  EXPECT_TRUE(placed) << fault;
  ASSERT_TRUE(frame.has_value()) << "no frame titled " << test::kFrameTitle;
  // The start dialog is centred on the frame, as far as the frame's decorations were known then.
  if (placed) {
    const std::optional<Box> d = x.onScreen(*dialog), o = x.onScreen(x.outermost(*frame));
    ASSERT_TRUE(d && o) << "the frame or the start dialog is gone";
    const int across = 2 * d->x + d->width - (2 * o->x + o->width), down = 2 * d->y + d->height - (2 * o->y + o->height);
    EXPECT_TRUE(std::abs(across) <= 2 * (kDecorations.left + kDecorations.right) &&
                std::abs(down) <= 2 * (kDecorations.top + kDecorations.bottom))
        << "the start dialog lies at " << d->text() << ", not centred on the frame at " << o->text();
  }
  const Box screen{0, 0, test::kScreenWidth, test::kScreenHeight};
  for (const Box& asked : wm->asked(*frame))
    EXPECT_TRUE(Box({0, 0, asked.width, asked.height}).within(screen))
        << "the program asked for a client of " << asked.size() << ", larger than the screen";
}

INSTANTIATE_TEST_SUITE_P(
    X11, StandInDesktop,
    ::testing::Values(
        WindowManagerCase{"settled_before_the_program", StandInWm::Manner::Settled, false},
        // The frame is placed while the window manager's own frame around it is still 1 x 1.
        WindowManagerCase{"stating_the_decorations_after_the_frame_is_placed", StandInWm::Manner::TellsLate, false},
        // The frame is placed with no decorations, and taken as it lies.
        WindowManagerCase{"started_after_the_frame_is_placed", StandInWm::Manner::Settled, true},
        // The frame and the start dialog show only when the program asks again.
        WindowManagerCase{"losing_the_first_request_to_show_a_window", StandInWm::Manner::LosesFirstShow, false}),
    [](const ::testing::TestParamInfo<WindowManagerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa
