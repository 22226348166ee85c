#include "platform/keys.h"

#include "platform/unit_view.h"

#include <QKeyEvent>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace vexa {

namespace {

struct KeyState {
  std::mutex m;
  std::map<int, KeySink> sinks;
};

KeyState& ks() {
  static KeyState s;
  return s;
}

std::atomic<int> gIntercept{-1};

constexpr int widen(int code16) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(code16));
}
constexpr int fn(int ext) { return widen(0xE000 + ext); }
constexpr int dir(int ext) { return widen(0xF000 + ext); }

static_assert(fn(0x3B) == kKeyF1 && fn(0x86) == kKeyF12);
static_assert(dir(0x48) == kKeyUp && dir(0x4B) == kKeyLeft && dir(0x4D) == kKeyRight &&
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

void deliverKey(int unit, int key) {
  KeySink sink;
  {
    std::lock_guard lock(ks().m);
    auto it = ks().sinks.find(unit);
    if (it != ks().sinks.end()) sink = it->second;
  }
  if (sink) sink(unit, key);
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
  if (ctrl && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
  if (!text.isEmpty()) {
    const char16_t c = text.at(0).unicode();
    if (c > 0 && c < 256) return c;
  }
  return 0;
}

namespace detail {

void deliverKeyEvent(int unit, QKeyEvent* e, bool press) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (press) {
    const int code = runtimeKeyCode(e->key(), ctrl, e->text());
    if (code != 0) deliverKey(unit, code);
    return;
  }
  const int target = gIntercept.load();
  if (target < 0 || e->isAutoRepeat()) return;
  int code = 0;
  if (e->key() == Qt::Key_Insert)
    code = kKeyInsert;
  else if (e->key() == Qt::Key_Delete)
    code = kKeyDelete;
  else if (ctrl && e->key() == Qt::Key_C)
    code = kKeyCopy;
  else if (ctrl && e->key() == Qt::Key_S)
    code = kKeySave;
  if (code) deliverKey(target, code);
}

}  // namespace detail

}  // namespace vexa
