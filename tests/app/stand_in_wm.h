#pragma once

// A window manager of the test's own on an X server: it takes each window that asks to be shown
// into a frame of its own, as a reparenting window manager does, and states the frame's decorations
// in _NET_FRAME_EXTENTS when it is told to. Until then its frame is 1 x 1, as openbox's is for a
// while after it has taken a window. It runs on the test's thread: `serve` takes the requests that
// came.

#include "tests/app/x_display.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexa::test {

class StandInWm {
 public:
  enum class Manner {
    // States the decorations as it takes a window.
    Settled,
    // States them only when the next window asks to be shown (the frame's, once the start dialog
    // does).
    TellsLate,
    // Loses the first request to show each window, as a window manager still setting itself up can.
    LosesFirstShow,
  };
  struct Extents {
    int left, right, top, bottom;
  };

  StandInWm(const std::string& display, Extents e, Manner manner)
      : c_(xcb_connect(display.c_str(), nullptr)), e_(e), manner_(manner), told_(manner != Manner::TellsLate) {
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    XReply<xcb_generic_error_t> refused(
        xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask)), &std::free);
    if (refused) return;
    extents_ = atom("_NET_FRAME_EXTENTS");
    wmState_ = atom("WM_STATE");
    // Says that it states decorations, as a window manager of today does.
    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, supported, XCB_ATOM_ATOM, 32, 1, &extents_);
    // The windows already shown are taken now, as a window manager started after them takes them.
    XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr), &std::free);
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree.get()); ++i) {
      XReply<xcb_get_window_attributes_reply_t> a(
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr), &std::free);
      if (a && !a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE) take(children[i], true);
    }
    xcb_flush(c_);
    running_ = true;
  }
  ~StandInWm() { xcb_disconnect(c_); }
  StandInWm(const StandInWm&) = delete;
  StandInWm& operator=(const StandInWm&) = delete;

  // It holds the screen: no other window manager did.
  bool running() const { return running_; }

  // Takes the requests that came; true while the connection lasts.
  bool serve() {
    while (XReply<xcb_generic_event_t> e{xcb_poll_for_event(c_), &std::free}) {
      switch (e->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
          const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e.get())->window;
          if (manner_ == Manner::LosesFirstShow && ++mapRequests_[w] == 1) break;
          if (!told_ && !frames_.empty()) tell();
          take(w, false);
          break;
        }
        case XCB_CONFIGURE_REQUEST:
          configure(*reinterpret_cast<xcb_configure_request_event_t*>(e.get()));
          break;
        default:
          break;
      }
    }
    xcb_flush(c_);
    return !xcb_connection_has_error(c_);
  }

  // The client sizes a window asked for, in their order, each as large as the window would be.
  const std::vector<Box>& asked(xcb_window_t w) { return asked_[w]; }

 private:
  struct Taken {
    xcb_window_t frame;
    Box client;  // on the screen
  };

  xcb_atom_t atom(const char* name) {
    XReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr), &std::free);
    return r ? r->atom : XCB_NONE;
  }

  // States the decorations of every window taken and gives their frames their size.
  void tell() {
    told_ = true;
    for (auto& [w, t] : frames_) place(w, t);
  }

  // A window shown before the window manager came stays where it lies; a new one is moved so that
  // its frame starts on the screen, as window managers keep title bars reachable.
  void take(xcb_window_t w, bool shownBefore) {
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr), &std::free);
    if (!g || frames_.count(w)) return;
    Taken t{xcb_generate_id(c_), Box{g->x, g->y, g->width, g->height}};
    // The least size the window asks for, as window managers keep it.
    XReply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                               nullptr),
        &std::free);
    if (hints && xcb_get_property_value_length(hints.get()) >= 7 * 4) {
      const auto* h = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
      constexpr std::uint32_t kMinSize = 1u << 4;
      if (h[0] & kMinSize) {
        t.client.width = std::max(t.client.width, int(h[5]));
        t.client.height = std::max(t.client.height, int(h[6]));
      }
    }
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, t.frame, root_, int16_t(t.client.x - e_.left),
                      int16_t(t.client.y - e_.top), 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &redirect);
    xcb_change_save_set(c_, XCB_SET_MODE_INSERT, w);
    xcb_reparent_window(c_, w, t.frame, int16_t(e_.left), int16_t(e_.top));
    xcb_map_window(c_, w);
    xcb_map_window(c_, t.frame);
    const std::uint32_t normal[2] = {1, XCB_NONE};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, normal);
    if (!shownBefore) {
      t.client.x = std::max(t.client.x, e_.left);
      t.client.y = std::max(t.client.y, e_.top);
    }
    frames_[w] = t;
    place(w, frames_[w]);
  }

  // The frame around the client where the client is: 1 x 1 until the decorations are stated.
  void place(xcb_window_t w, const Taken& t) {
    const Box& c = t.client;
    if (told_) {
      const std::uint32_t stated[4] = {std::uint32_t(e_.left), std::uint32_t(e_.right), std::uint32_t(e_.top),
                                       std::uint32_t(e_.bottom)};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, extents_, XCB_ATOM_CARDINAL, 32, 4, stated);
    }
    const std::uint32_t frame[4] = {std::uint32_t(c.x - e_.left), std::uint32_t(c.y - e_.top),
                                    told_ ? std::uint32_t(c.width + e_.left + e_.right) : 1u,
                                    told_ ? std::uint32_t(c.height + e_.top + e_.bottom) : 1u};
    xcb_configure_window(c_, t.frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         frame);
    const std::uint32_t inside[4] = {std::uint32_t(e_.left), std::uint32_t(e_.top), std::uint32_t(c.width),
                                     std::uint32_t(c.height)};
    xcb_configure_window(
        c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, inside);
    // Where the client lies on the screen, as a window manager tells it.
    xcb_configure_notify_event_t n{};
    n.response_type = XCB_CONFIGURE_NOTIFY;
    n.event = w;
    n.window = w;
    n.x = int16_t(c.x);
    n.y = int16_t(c.y);
    n.width = uint16_t(c.width);
    n.height = uint16_t(c.height);
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&n));
  }

  // A client's position is its own on the screen (Qt asks with the static gravity).
  void configure(const xcb_configure_request_event_t& r) {
    const auto it = frames_.find(r.window);
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, r.window), nullptr), &std::free);
    if (!g) return;
    Box now = it != frames_.end() ? it->second.client : Box{g->x, g->y, g->width, g->height};
    if (r.value_mask & XCB_CONFIG_WINDOW_X) now.x = r.x;
    if (r.value_mask & XCB_CONFIG_WINDOW_Y) now.y = r.y;
    if (r.value_mask & XCB_CONFIG_WINDOW_WIDTH) now.width = r.width;
    if (r.value_mask & XCB_CONFIG_WINDOW_HEIGHT) now.height = r.height;
    if (r.value_mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT)) asked_[r.window].push_back(now);
    if (it != frames_.end()) {
      it->second.client = now;
      place(r.window, it->second);
      return;
    }
    const std::uint32_t asked[4] = {std::uint32_t(now.x), std::uint32_t(now.y), std::uint32_t(now.width),
                                    std::uint32_t(now.height)};
    xcb_configure_window(c_, r.window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         asked);
  }

  xcb_connection_t* c_;
  Extents e_;
  Manner manner_;
  bool told_;
  bool running_ = false;
  xcb_window_t root_ = 0;
  xcb_atom_t extents_ = XCB_NONE, wmState_ = XCB_NONE;
  std::map<xcb_window_t, Taken> frames_;
  std::map<xcb_window_t, std::vector<Box>> asked_;
  std::map<xcb_window_t, int> mapRequests_;
};

}  // namespace vexa::test
