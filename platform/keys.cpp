#include "platform/keys.h"

#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/statusbar.h"
#include "platform/test_mode.h"
#include "platform/unit_view.h"

#include <QKeyEvent>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

namespace vexa {

namespace {

constexpr std::size_t kTypeAhead = 64;

struct KeyState {
  std::mutex m;
  std::condition_variable cv;
  std::map<int, KeySink> sinks;
  std::map<int, std::deque<int>> typed;  // keys of units without a sink, for readKey
  int readers = 0;
  bool cancelled = false;
};

KeyState& ks() {
  static KeyState s;
  return s;
}

std::atomic<int> gIntercept{-1};
std::atomic<bool> gDirectionKeys{false};

bool isDirectionKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// What a text window does with a direction key that is not the program's.
void scrollByKey(int unit, int qtKey) {
  switch (qtKey) {
    case Qt::Key_Up:
      scrollUnit(unit, Scroll::LineUp);
      break;
    case Qt::Key_Down:
      scrollUnit(unit, Scroll::LineDown);
      break;
    case Qt::Key_PageUp:
      scrollUnit(unit, Scroll::PageUp);
      break;
    case Qt::Key_PageDown:
      scrollUnit(unit, Scroll::PageDown);
      break;
    case Qt::Key_Home:
      scrollUnit(unit, Scroll::Top);
      break;
    case Qt::Key_End:
      scrollUnit(unit, Scroll::Bottom);
      break;
    default:
      break;  // text windows do not scroll sideways
  }
}

constexpr int widen(int code16) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(code16));
}
constexpr int fn(int ext) { return widen(0xE000 + ext); }
constexpr int dir(int ext) { return widen(0xF000 + ext); }

static_assert(fn(0x3B) == kKeyF1 && fn(0x3C) == kKeyF2 && fn(0x86) == kKeyF12);
static_assert(dir(0x48) == kKeyUp && dir(0x4B) == kKeyArrowLeft && dir(0x4D) == kKeyArrowRight &&
              dir(0x50) == kKeyDown);

}  // namespace

void setKeySink(int unit, KeySink sink) {
  std::lock_guard lock(ks().m);
  if (sink)
    ks().sinks[unit] = std::move(sink);
  else
    ks().sinks.erase(unit);
}

void setKeyIntercept(int unit) { gIntercept.store(unit); }
int keyIntercept() { return gIntercept.load(); }

void setDirectionKeysToProgram(bool on) { gDirectionKeys.store(on); }
bool directionKeysToProgram() { return gDirectionKeys.load(); }

void deliverKey(int unit, int key) {
  KeySink sink;
  {
    std::lock_guard lock(ks().m);
    auto it = ks().sinks.find(unit);
    if (it != ks().sinks.end()) {
      sink = it->second;
    } else {
      auto& q = ks().typed[unit];
      if (q.size() < kTypeAhead) q.push_back(key);
    }
  }
  if (!sink) {
    ks().cv.notify_all();
    if (!isGuiThread()) wakeGui();  // a reader on the GUI thread looks again
    return;
  }
  if (isGuiThread())
    sink(unit, key);
  else
    postToGui([sink, unit, key] { sink(unit, key); });
}

std::optional<int> readKey(int unit, int timeoutMs) {
  if (shuttingDown()) return std::nullopt;
  int limit = timeoutMs;
  if (limit < 0 && testmode::active()) limit = testmode::waitLimitMs();
  std::optional<int> key;
  auto ready = [&] {
    auto it = ks().typed.find(unit);
    return (it != ks().typed.end() && !it->second.empty()) || ks().cancelled || shuttingDown();
  };
  auto take = [&] {
    auto it = ks().typed.find(unit);
    if (it != ks().typed.end() && !it->second.empty() && !ks().cancelled) {
      key = it->second.front();
      it->second.pop_front();
    }
  };
  {
    std::lock_guard lock(ks().m);
    if (ready()) {
      take();
      if (key) return key;
    }
    ++ks().readers;
  }
  setInputPendingShown(true);
  if (isGuiThread()) {
    waitOnGui(
        [&] {
          std::lock_guard lock(ks().m);
          return ready();
        },
        limit);
    std::lock_guard lock(ks().m);
    take();
  } else {
    std::unique_lock lock(ks().m);
    if (limit < 0)
      ks().cv.wait(lock, ready);
    else
      ks().cv.wait_for(lock, std::chrono::milliseconds(limit), ready);
    take();
  }
  bool stillWaiting;
  {
    std::lock_guard lock(ks().m);
    stillWaiting = --ks().readers > 0;
  }
  setInputPendingShown(stillWaiting);
  if (!key && timeoutMs < 0 && testmode::active() && !shuttingDown())
    testmode::noteUnanswered("key", std::to_string(unit));
  return key;
}

int runtimeKeyCode(int qtKey, bool ctrl, const QString& text) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F10) return fn(0x3B + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_F11:
      return fn(0x85);
    case Qt::Key_F12:
      return fn(0x86);
    case Qt::Key_Up:
      return dir(0x48);
    case Qt::Key_Down:
      return dir(0x50);
    case Qt::Key_Left:
      return dir(ctrl ? 0x73 : 0x4B);
    case Qt::Key_Right:
      return dir(ctrl ? 0x74 : 0x4D);
    case Qt::Key_Home:
      return dir(ctrl ? 0x77 : 0x47);
    case Qt::Key_End:
      return dir(ctrl ? 0x75 : 0x4F);
    case Qt::Key_PageUp:
      return dir(ctrl ? 0x84 : 0x49);
    case Qt::Key_PageDown:
      return dir(ctrl ? 0x76 : 0x51);
    case Qt::Key_Insert:
    case Qt::Key_Delete:
      return 0;  // no character; the intercept makes one on release
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  if (ctrl) return qtKey == Qt::Key_V ? 22 : 0;
  // Any letter, beyond Latin-1 too (λ, 光, a letter of two UTF-16 halves): its code point.
  const QList<uint> letters = text.toUcs4();
  if (!letters.isEmpty() && letters.front() > 0 && letters.front() <= 0x10FFFF)
    return static_cast<int>(letters.front());
  return 0;
}

namespace detail {

void cancelKeyReads() {
  {
    std::lock_guard lock(ks().m);
    ks().cancelled = true;
  }
  ks().cv.notify_all();
  wakeGui();
}

void restartKeyReads() {
  std::lock_guard lock(ks().m);
  ks().cancelled = false;
  ks().typed.clear();
}

// The editor's key filter: a release of Insert, Delete, Ctrl+C or Ctrl+S in the intercepted
// unit's window becomes the character 133 to 136 for it (1: consumed); anything else, 0.
int KeyBoardProc(int unit, const QKeyEvent& e) {
  // Only the unit's own releases count: Delete in a dialog or Ctrl+S on the plot edit nothing.
  const int target = gIntercept.load();
  if (target < 0 || target != unit || e.isAutoRepeat()) return 0;
  const bool ctrl = e.modifiers() & Qt::ControlModifier;
  int code = 0;
  if (e.key() == Qt::Key_Insert)
    code = kKeyInsert;
  else if (e.key() == Qt::Key_Delete)
    code = kKeyDelete;
  else if (ctrl && e.key() == Qt::Key_C)
    code = kKeyCopy;
  else if (ctrl && e.key() == Qt::Key_S)
    code = kKeySave;
  if (code == 0) return 0;
  deliverKey(target, code);
  return 1;
}

void deliverKeyEvent(int unit, QKeyEvent* e, bool press) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (press && !gDirectionKeys.load()) {
    if (isDirectionKey(e->key())) {
      scrollByKey(unit, e->key());
      return;
    }
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F10) return;
  }
  if (press) {
    const int code = runtimeKeyCode(e->key(), ctrl, e->text());
    if (code != 0) deliverKey(unit, code);
    return;
  }
  KeyBoardProc(unit, *e);
}

}  // namespace detail

}  // namespace vexa
