#include "platform/show_again.h"

#include "platform/x11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace vexa {

namespace {

// Long enough for a window manager to take a window on a busy machine; a second request to one that
// has it is ignored.
constexpr int kAskAgainMs = 1000;

bool takenByWindowManager(xcb_connection_t* c, xcb_window_t w) {
  constexpr char kName[] = "WM_STATE";
  x11::Reply<xcb_intern_atom_reply_t> a(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr), &std::free);
  if (!a || a->atom == XCB_NONE) return false;
  x11::Reply<xcb_get_property_reply_t> p(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, a->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr),
      &std::free);
  return p && p->type != XCB_NONE;
}

void showAgainIfLost(QWindow* window) {
  xcb_connection_t* c = x11::connection();
  if (!c || !window->isVisible() || !window->handle()) return;
  const auto w = static_cast<xcb_window_t>(window->winId());
  x11::Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
  // A popup or a tool tip is shown by the program alone, with no window manager between.
  if (!a || a->override_redirect || a->map_state != XCB_MAP_STATE_UNMAPPED || takenByWindowManager(c, w)) return;
  xcb_map_window(c, w);
  xcb_flush(c);
  QTimer::singleShot(kAskAgainMs, window, [window] { showAgainIfLost(window); });
}

class ShowWatch final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(o);
    if (!window->isTopLevel()) return false;
    QTimer::singleShot(kAskAgainMs, window, [window] { showAgainIfLost(window); });
    return false;
  }
};

}  // namespace

void showAgainWhatIsLost() {
  static bool installed = false;
  if (installed || !x11::connection()) return;
  installed = true;
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new ShowWatch(app));
}

}  // namespace vexa
