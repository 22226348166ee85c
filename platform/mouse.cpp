#include "platform/mouse.h"

#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/statusbar.h"
#include "platform/test_mode.h"
#include "platform/unit_view.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <optional>

namespace vexa {

namespace {

struct Waiter {
  int events;
  int unit;
  std::optional<MouseHit> hit;
  bool cancelled = false;
};

struct MouseState {
  std::mutex m;
  std::condition_variable cv;
  std::map<std::pair<int, int>, MouseRoutine> routines;  // (unit, event bit)
  std::list<Waiter*> waiters;
  std::map<int, Cursor> cursors;
};

MouseState& ms() {
  static MouseState s;
  return s;
}

QPointer<QWidget> gCaptured;

bool matches(const Waiter& w, int unit, int event) {
  return (w.events & event) && (w.unit == kAnyUnit || w.unit == unit);
}

// Returns true when a waiter took the event. Caller holds ms().m.
bool offerLocked(int unit, int event, int keystate, int x, int y) {
  for (Waiter* w : ms().waiters) {
    if (!w->hit && !w->cancelled && matches(*w, unit, event)) {
      w->hit = MouseHit{event, keystate, x, y, unit};
      ms().cv.notify_all();
      return true;
    }
  }
  return false;
}

void callRoutine(int unit, int event, int keystate, int x, int y) {
  MouseRoutine r;
  {
    std::lock_guard lock(ms().m);
    auto it = ms().routines.find({unit, event});
    if (it != ms().routines.end()) r = it->second;
  }
  if (r) r(unit, event, keystate, x, y);
}

Qt::CursorShape shapeOf(Cursor c) {
  switch (c) {
    case Cursor::Arrow:
      return Qt::ArrowCursor;
    case Cursor::Cross:
      return Qt::CrossCursor;
    case Cursor::Wait:
      return Qt::WaitCursor;
    case Cursor::IBeam:
      return Qt::IBeamCursor;
  }
  return Qt::ArrowCursor;
}

}  // namespace

void registerMouseEvent(int unit, int events, MouseRoutine routine) {
  std::lock_guard lock(ms().m);
  for (int bit = 1; bit <= kMove; bit <<= 1)
    if (events & bit) ms().routines[{unit, bit}] = routine;
}

void unregisterMouseEvent(int unit, int events) {
  std::lock_guard lock(ms().m);
  for (int bit = 1; bit <= kMove; bit <<= 1)
    if (events & bit) ms().routines.erase({unit, bit});
}

bool mouseEventRegistered(int unit, int event) {
  std::lock_guard lock(ms().m);
  return ms().routines.count({unit, event}) > 0;
}

MouseHit waitMouseEvent(int events, int unit) {
  if (shuttingDown()) return MouseHit{};
  if (testmode::active()) {
    // Scripted events: those outside the set go to the routines, as a real window would send them.
    while (auto m = testmode::takeMouse()) {
      if ((m->event & events) && (unit == kAnyUnit || unit == m->unit))
        return MouseHit{m->event, m->keystate, m->x, m->y, m->unit};
      const auto s = *m;
      runOnGui([s] { callRoutine(s.unit, s.event, s.keystate, s.x, s.y); });
    }
  }
  // In test mode a wait with nothing scripted still takes delivered events, but only for a while.
  const int limit = testmode::active() ? testmode::waitLimitMs() : -1;
  Waiter w{events, unit, std::nullopt, false};
  {
    std::lock_guard lock(ms().m);
    ms().waiters.push_back(&w);
  }
  setMouseWaitShown(true);
  if (isGuiThread()) {
    waitOnGui(
        [&] {
          std::lock_guard lock(ms().m);
          return w.hit.has_value() || w.cancelled || shuttingDown();
        },
        limit);
  } else {
    std::unique_lock lock(ms().m);
    auto done = [&] { return w.hit.has_value() || w.cancelled || shuttingDown(); };
    if (limit < 0)
      ms().cv.wait(lock, done);
    else
      ms().cv.wait_for(lock, std::chrono::milliseconds(limit), done);
  }
  MouseHit result;
  {
    std::lock_guard lock(ms().m);
    ms().waiters.remove(&w);
    if (w.hit && !w.cancelled) result = *w.hit;
  }
  if (!result.ok() && limit >= 0 && !w.cancelled && !shuttingDown())
    testmode::noteUnanswered("mouse", std::to_string(events));
  setMouseWaitShown(mouseWaitPending());
  return result;
}

bool mouseWaitPending() {
  std::lock_guard lock(ms().m);
  return !ms().waiters.empty();
}

void cancelMouseWaits() {
  {
    std::lock_guard lock(ms().m);
    for (Waiter* w : ms().waiters) w->cancelled = true;
  }
  ms().cv.notify_all();
  wakeGui();
}

void deliverMouseEvent(int unit, int event, int keystate, int x, int y) {
  {
    std::lock_guard lock(ms().m);
    if (offerLocked(unit, event, keystate, x, y)) {
      wakeGui();
      return;
    }
  }
  callRoutine(unit, event, keystate, x, y);
}

void captureMouse(int unit) {
  runOnGui([unit] {
    if (auto* c = detail::canvasOf(unit)) {
      c->grabMouse();
      gCaptured = c;
    }
  });
}

void releaseMouseCapture() {
  runOnGui([] {
    if (gCaptured) gCaptured->releaseMouse();
    gCaptured = nullptr;
  });
}

Cursor setUnitCursor(int unit, Cursor cursor) {
  Cursor old = Cursor::Arrow;
  {
    std::lock_guard lock(ms().m);
    auto it = ms().cursors.find(unit);
    if (it != ms().cursors.end()) old = it->second;
    ms().cursors[unit] = cursor;
  }
  runOnGui([unit, cursor] {
    if (auto* c = detail::canvasOf(unit)) c->setCursor(shapeOf(cursor));
  });
  return old;
}

}  // namespace vexa
