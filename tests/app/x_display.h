#pragma once

// The program's tests on an X server of their own (Xvfb, 1400 x 1050): the server, and a connection
// that watches the windows come and go and reads where they lie, as the X server has them.

#include "tests/app/desktop_process.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexa::test {

inline constexpr const char* kFrameTitle = "Vexa. Spectrum Analyzer 11.0";
inline constexpr const char* kStartDialog = "Input Format Selection";
inline constexpr int kScreenWidth = 1400;
inline constexpr int kScreenHeight = 1050;

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// A rectangle in screen pixels.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool within(const Box& area) const {
    return x >= area.x && y >= area.y && x + width <= area.x + area.width && y + height <= area.y + area.height;
  }
  std::string text() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + size(); }
  std::string size() const { return std::to_string(width) + " x " + std::to_string(height); }
};

// The test's environment on the display given, with the home given.
inline std::vector<std::string> environmentFor(const std::string& display, const std::filesystem::path& home) {
  std::vector<std::string> env = withoutDesktop();
  env.insert(env.end(), {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.string()});
  return env;
}

// Xvfb on a display number it picks itself, listening on no file (its socket is an abstract one)
// and, where it may, keeping no lock file: nothing of it lies outside the test's folder.
class XServer {
 public:
  explicit XServer(const std::filesystem::path& folder) {
    int number[2] = {-1, -1};
    if (::pipe2(number, O_CLOEXEC) != 0) return;
    // The server's end stays open across its exec.
    ::fcntl(number[1], F_SETFD, 0);
    const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    std::vector<std::string> args = {onPath("Xvfb")->string(),
                                     "-displayfd",
                                     std::to_string(number[1]),
                                     "-screen",
                                     "0",
                                     screen,
                                     "-nolisten",
                                     "tcp",
                                     "-nolisten",
                                     "unix"};
    if (::geteuid() == 0) args.push_back("-nolock");  // refused to others, who keep it in /tmp
    server_ = std::make_unique<Child>(folder, args, withoutDesktop(), folder / "xvfb.log");
    ::close(number[1]);
    // Read as it comes, since a process started beside it may hold the pipe open too.
    std::string digits;
    bool whole = false;
    waitFor([&] {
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
  std::unique_ptr<Child> server_;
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
    for (const char* name : {"WM_STATE", "_NET_WM_NAME", "UTF8_STRING", "_MOTIF_WM_HINTS", "WM_S0", "_NET_WORKAREA"})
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
      XReply<xcb_generic_event_t> e(xcb_poll_for_event(c_), &std::free);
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

  // Managed as a window manager manages a window: taken into a frame of its own, shown, and in the
  // normal state.
  bool managed(xcb_window_t w) {
    const std::string state = property(w, atoms_["WM_STATE"], atoms_["WM_STATE"]);
    return state.size() >= 4 && state[0] == 1 && viewable(w) && parent(w) != root_;
  }
  bool viewable(xcb_window_t w) {
    XReply<xcb_get_window_attributes_reply_t> a(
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
    XReply<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_["WM_S0"]), nullptr), &std::free);
    return r && r->owner != XCB_NONE;
  }

  // Where a window lies on the screen.
  std::optional<Box> onScreen(xcb_window_t w) {
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
    XReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr), &std::free);
    if (!g || !at) return std::nullopt;
    return Box{at->dst_x, at->dst_y, g->width, g->height};
  }
  // The window with all a window manager draws around it: the frame it took the window into, or the
  // window itself.
  xcb_window_t outermost(xcb_window_t w) {
    for (xcb_window_t p = parent(w); p != XCB_NONE && p != root_; p = parent(p)) w = p;
    return w;
  }
  // The screen less what a window manager keeps for itself, as it says; the screen without one.
  Box workArea() {
    const std::string a = property(root_, atoms_["_NET_WORKAREA"], XCB_ATOM_CARDINAL);
    if (a.size() < 16) return Box{0, 0, kScreenWidth, kScreenHeight};
    const auto* v = reinterpret_cast<const std::uint32_t*>(a.data());
    return Box{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
  }

  // Empty when the frame, with all a window manager draws around it, lies within the work area, and
  // its client has the size given; else where it lies.
  std::string placementFault(xcb_window_t frame, const Box& clientSize) {
    const std::optional<Box> client = onScreen(frame), outer = onScreen(outermost(frame));
    if (!client || !outer) return "the frame is gone";
    const Box area = workArea();
    if (outer->within(area) && client->width == clientSize.width && client->height == clientSize.height) return {};
    return "the frame lies at " + outer->text() + " with its client at " + client->text() + "; the work area is " +
           area.text() + " and the client as laid out " + clientSize.size();
  }

 private:
  xcb_atom_t atom(const char* name) {
    XReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr), &std::free);
    return r ? r->atom : XCB_NONE;
  }
  std::string property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    XReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 1024), nullptr), &std::free);
    if (!r) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
  }
  xcb_window_t parent(xcb_window_t w) {
    XReply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr), &std::free);
    return t ? t->parent : XCB_NONE;
  }
  std::optional<xcb_window_t> find(xcb_window_t w, const std::string& wanted) {
    if (w != root_ && name(w) == wanted) return w;
    XReply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr), &std::free);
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

// The frame's client on this screen under a window manager whose decorations are 1 pixel at each
// side, 20 above and 5 below (openbox's, and the stand-in's). With Fusion's title bar of 24 and
// border of 4 and the frame's menu bar of 19, the layout takes A = 1050 - 19 - 24 - 2 x 4 = 999,
// leaves 999 - 28 - 32 = 939 for the graphics window: 58 rows of 16 (928), 11 over, so the frame is
// 1392 x 988 (1400 less a column of 8), and 1400 / 8 - 2 = 173 columns (1384). The decorations
// leave the client 1390 x 963; the graphics window with its own border and title bar (8 across, 28
// down) is 1392 x 956, and with the menu bar and the status bar (22) needs a client of 1392 x 997:
// the frame grows to that, within 1398 x 1025.
inline constexpr Box kClientAsLaidOut{0, 0, 1392, 997};

}  // namespace vexa::test
