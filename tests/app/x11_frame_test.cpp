// The built program on an X server of the test's own (Xvfb, 1400 x 1050), started as a user starts
// it: the frame is mapped once, and a window manager that starts at the same moment as the program
// manages it at every start. What the windows are is what the X server says.

#include "tests/app/desktop_process.h"
#include "tests/common/temp_dir.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFrameTitle = "Vexa. Spectrum Analyzer 11.0";
constexpr const char* kStartDialog = "Input Format Selection";

// The maximise function and button of the Motif hints, which Qt sets from the window's flags.
constexpr std::uint32_t kMwmFuncMaximize = 0x10;
constexpr std::uint32_t kMwmDecorMaximize = 0x40;

// The test's environment on the display given, with the home given.
std::vector<std::string> environmentFor(const std::string& display, const fs::path& home) {
  std::vector<std::string> env = test::withoutDesktop();
  env.insert(env.end(), {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.string()});
  return env;
}

// Xvfb on a display number it picks itself, listening on no file (its socket is an abstract one)
// and, where it may, keeping no lock file: nothing of it lies outside the test's folder.
class XServer {
 public:
  explicit XServer(const fs::path& folder) {
    int number[2] = {-1, -1};
    if (::pipe2(number, O_CLOEXEC) != 0) return;
    // The server's end stays open across its exec.
    ::fcntl(number[1], F_SETFD, 0);
    std::vector<std::string> args = {test::onPath("Xvfb")->string(), "-displayfd", std::to_string(number[1]),
                                     "-screen", "0", "1400x1050x24", "-nolisten", "tcp", "-nolisten", "unix"};
    if (::geteuid() == 0) args.push_back("-nolock");  // refused to others, who keep it in /tmp
    server_ = std::make_unique<test::Child>(folder, args, test::withoutDesktop(), folder / "xvfb.log");
    ::close(number[1]);
    // Read as it comes, since a process started beside it may hold the pipe open too.
    std::string digits;
    bool whole = false;
    test::waitFor([&] {
      pollfd p{number[0], POLLIN, 0};
      char c;
      while (!whole && ::poll(&p, 1, 0) == 1 && ::read(number[0], &c, 1) == 1) {
        whole = c == '\n';
        if (!whole) digits += c;
      }
      return whole || server_->ended();
    });
    ::close(number[0]);
    if (whole && !digits.empty()) display_ = ":" + digits;
  }
  // Empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<test::Child> server_;
  std::string display_;
};

// A connection to the X server that sees the top-level windows come and go.
class XWatch {
 public:
  struct Seen {
    int maps = 0;
    int unmaps = 0;  // the client's own, and the synthetic ones that withdraw a window
  };

  explicit XWatch(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
    for (const char* name : {"WM_STATE", "_NET_WM_NAME", "UTF8_STRING", "_MOTIF_WM_HINTS", "WM_S0"})
      atoms_[name] = atom(name);
  }
  ~XWatch() { xcb_disconnect(c_); }
  XWatch(const XWatch&) = delete;
  XWatch& operator=(const XWatch&) = delete;

  bool connected() const { return root_ != 0; }

  // Counts the maps and unmaps that came, in their order, up to the first map of a window named
  // `until`; true once that has come. The windows' names are read as each event is taken.
  bool countUntilMapped(const std::string& until) {
    while (!stopped_) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> e(xcb_poll_for_event(c_), &std::free);
      if (!e) break;
      const int type = e->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY) {
        const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e.get())->window;
        ++seen_[w].maps;
        if (name(w) == until) stopped_ = true;
      } else if (type == XCB_UNMAP_NOTIFY) {
        ++seen_[reinterpret_cast<xcb_unmap_notify_event_t*>(e.get())->window].unmaps;
      }
    }
    return stopped_;
  }
  Seen seen(xcb_window_t w) { return seen_[w]; }

  std::string name(xcb_window_t w) {
    std::string n = property(w, atoms_["_NET_WM_NAME"], atoms_["UTF8_STRING"]);
    return n.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : n;
  }

  // The window of that name anywhere in the tree, managed or not.
  std::optional<xcb_window_t> windowNamed(const std::string& wanted) { return find(root_, wanted); }

  // Managed as a window manager manages a window: taken into a frame of its own, shown, and in
  // the normal state.
  bool managed(xcb_window_t w) {
    const std::string state = property(w, atoms_["WM_STATE"], atoms_["WM_STATE"]);
    return state.size() >= 4 && state[0] == 1 && viewable(w) && parent(w) != root_;
  }
  bool viewable(xcb_window_t w) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr), &std::free);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  }
  // The Motif hints' functions and decorations.
  std::pair<std::uint32_t, std::uint32_t> motifHints(xcb_window_t w) {
    const std::string h = property(w, atoms_["_MOTIF_WM_HINTS"], atoms_["_MOTIF_WM_HINTS"]);
    if (h.size() < 12) return {0, 0};
    const auto* words = reinterpret_cast<const std::uint32_t*>(h.data());
    return {words[1], words[2]};
  }
  // A window manager has taken the screen.
  bool windowManagerThere() {
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> r(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_["WM_S0"]), nullptr), &std::free);
    return r && r->owner != XCB_NONE;
  }

 private:
  xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr), &std::free);
    return r ? r->atom : XCB_NONE;
  }
  std::string property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 1024), nullptr), &std::free);
    if (!r) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
  }
  xcb_window_t parent(xcb_window_t w) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr), &std::free);
    return t ? t->parent : XCB_NONE;
  }
  std::optional<xcb_window_t> find(xcb_window_t w, const std::string& wanted) {
    if (w != root_ && name(w) == wanted) return w;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr), &std::free);
    if (!t) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(t.get());
    for (int i = 0; i < xcb_query_tree_children_length(t.get()); ++i)
      if (auto found = find(children[i], wanted)) return found;
    return std::nullopt;
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  std::map<std::string, xcb_atom_t> atoms_;
  std::map<xcb_window_t, Seen> seen_;
  bool stopped_ = false;
};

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
  test::Child program(folder_, {VEXA_PROGRAM}, environmentFor(server.display(), home), folder_ / "vexa.log");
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
  int afterWmMs;     // -1: at the same moment as the window manager; else that long after it took the screen
  bool file;         // with a data file named, which has no start dialog
};

// Where the start came to: empty when the frame (and, without a file, the start dialog) showed
// managed within the bound.
std::string startBesideOpenbox(const fs::path& folder, const Start& s) {
  fs::create_directories(folder / "home");
  const XServer server(folder);
  if (server.display().empty()) return "no X server:\n" + test::readFile(folder / "xvfb.log");
  XWatch x(server.display());
  if (!x.connected()) return "no connection to " + server.display();
  const std::vector<std::string> env = environmentFor(server.display(), folder / "home");
  std::vector<std::string> program = {VEXA_PROGRAM};
  if (s.file) {
    fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data/examples/three-peaks.dat", folder / "three-peaks.dat");
    program.push_back((folder / "three-peaks.dat").string());
  }
  test::Child wm(folder, {test::onPath("openbox")->string(), "--sm-disable"}, env, folder / "openbox.log");
  if (s.afterWmMs >= 0) {
    if (!test::waitFor([&] { return x.windowManagerThere() || wm.ended(); }) || wm.ended())
      return "openbox did not take the screen:\n" + test::readFile(folder / "openbox.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(s.afterWmMs));
  }
  test::Child vexa(folder, program, env, folder / "vexa.log");
  std::optional<xcb_window_t> frame, dialog;
  const bool shown = test::waitFor([&] {
    frame = x.windowNamed(kFrameTitle);
    dialog = s.file ? frame : x.windowNamed(kStartDialog);
    return vexa.ended() || (frame && dialog && x.managed(*frame) && x.viewable(*dialog));
  });
  if (vexa.ended()) return "the program ended:\n" + test::readFile(folder / "vexa.log");
  if (shown) return {};
  if (!frame) return "no frame";
  return std::string("the frame is ") + (x.viewable(*frame) ? "shown" : "not shown") + " and " +
         (x.managed(*frame) ? "managed" : "not managed by openbox") +
         (s.file ? "" : dialog ? (x.viewable(*dialog) ? "; the start dialog shows" : "; the start dialog does not show")
                                : "; no start dialog");
}

// openbox started at the same moment as the program, or the program started as openbox takes the
// screen and while it is still setting itself up, with and without a data file: the frame shows,
// managed, at every start. Four starts at a time keep the machine busy, as a session start-up does.
TEST_F(X11Desktop, AWindowManagerStartingBesideTheProgramManagesTheFrameAtEveryStart) {
  std::vector<Start> starts;
  for (const bool file : {false, true}) {
    starts.push_back({"at the same moment as openbox", -1, file});
    starts.push_back({"as openbox takes the screen", 0, file});
    starts.push_back({"0.25 s after openbox took the screen", 250, file});
    starts.push_back({"0.5 s after openbox took the screen", 500, file});
  }
  std::vector<std::string> outcome(starts.size());
  for (std::size_t first = 0; first < starts.size(); first += 4) {
    std::vector<std::thread> running;
    for (std::size_t i = first; i < std::min(starts.size(), first + 4); ++i)
      running.emplace_back([&, i] { outcome[i] = startBesideOpenbox(folder_ / std::to_string(i), starts[i]); });
    for (std::thread& t : running) t.join();
  }
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(outcome[i], "") << "the program started " << starts[i].when
                              << (starts[i].file ? ", with a data file" : ", without a data file");
}

}  // namespace
}  // namespace vexa
