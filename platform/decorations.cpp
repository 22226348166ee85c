#include "platform/decorations.h"

#include "platform/x11.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vexa {

namespace {

// No decoration is drawn wider than this; a larger value is no statement of one.
constexpr std::uint32_t kWidestSide = 1u << 15;

xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
  static xcb_connection_t* of = nullptr;
  static xcb_atom_t atom = XCB_NONE;
  if (of != c) {
    constexpr char kName[] = "_NET_FRAME_EXTENTS";
    x11::Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr), &std::free);
    of = c;
    atom = r ? r->atom : XCB_NONE;
  }
  return atom;
}

// The native window of a top-level widget that has one; 0 before it is created.
xcb_window_t nativeWindow(const QWidget* w) {
  const QWindow* h = w ? w->windowHandle() : nullptr;
  return h && h->handle() ? static_cast<xcb_window_t>(h->winId()) : 0;
}

QMargins statedExtents(xcb_connection_t* c, xcb_window_t window) {
  const xcb_atom_t atom = frameExtentsAtom(c);
  if (!window || atom == XCB_NONE) return {};
  x11::Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr), &std::free);
  if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return {};
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
  if (std::any_of(v, v + 4, [](std::uint32_t side) { return side > kWidestSide; })) return {};
  // Stated as left, right, top, bottom.
  return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

QMargins notNegative(const QMargins& m) {
  return QMargins(std::max(0, m.left()), std::max(0, m.top()), std::max(0, m.right()), std::max(0, m.bottom()));
}

// Hears the window manager's statements on the windows watched; Qt hands every X event to it on the
// GUI thread.
class ExtentsWatch final : public QAbstractNativeEventFilter {
 public:
  QPointer<QWidget> window;
  std::function<void()> changed;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !window || !changed) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    xcb_connection_t* c = x11::connection();
    if (!c || p->atom != frameExtentsAtom(c) || p->window != nativeWindow(window)) return false;
    QTimer::singleShot(0, window, changed);
    return false;
  }
};

ExtentsWatch* extentsWatch() {
  static ExtentsWatch* watch = [] {
    auto* w = new ExtentsWatch;  // lives as long as the application hands it events
    QCoreApplication::instance()->installNativeEventFilter(w);
    return w;
  }();
  return watch;
}

}  // namespace

QMargins windowDecorations(const QWidget* window) {
  if (!window || !window->isWindow()) return {};
  if (xcb_connection_t* c = x11::connection()) return statedExtents(c, nativeWindow(window));
  const QWindow* h = window->windowHandle();
  return h ? notNegative(h->frameMargins()) : QMargins();
}

QRect windowOuter(const QWidget* window) {
  return window ? window->geometry().marginsAdded(windowDecorations(window)) : QRect();
}

void watchDecorations(QWidget* window, std::function<void()> changed) {
  if (!x11::connection()) return;
  ExtentsWatch* watch = extentsWatch();
  watch->window = window;
  watch->changed = std::move(changed);
}

}  // namespace vexa
