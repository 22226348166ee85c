#include "shell/editor_handover.h"

#include "common/records.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "shell/editor_screen.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace vexa {

namespace {

struct Handover {
  std::mutex m;
  std::condition_variable cv;
  int exitKey = 0;  // 27 or 136: survives the loop's top
  bool running = false;
  bool waiting = false;  // the editor waits with nothing to take
  bool stopping = false;
  HoldGate* gate = nullptr;
};

Handover& ho() {
  static Handover h;
  return h;
}

EditorWords& words() { return records().editorwords; }
AtomicWord<int>& editCommand() { return records().menustate.IEDITCMD; }

// With the lock held.
bool pendingLocked() {
  const int cmd = editCommand().load();
  const int ev = words().EDMEVENT.load();
  return ho().exitKey != 0 || words().KEYREADY.load() || (cmd >= 1 && cmd <= 4) || ev == 1 ||
         ev == 3 || ev == 4;
}

template <class F>
void store(F&& f) {
  {
    std::lock_guard lock(ho().m);
    f();
  }
  ho().cv.notify_all();
}

}  // namespace

void IFUNC_INCHAR(int, int key) {
  store([key] {
    if (key == 27 || key == 136) {
      ho().exitKey = key;  // even while a key is being worked on
    } else if (!words().EDBUSY.load()) {
      words().IKEY = key;
      words().KEYREADY = true;
    }
  });
}

void KILL_INCHAR() { editorScreen().detachKeys(); }

void storeEditCommand(int command) { store([command] { editCommand() = command; }); }

void storeMouseEvent(int event, int col, int row) {
  store([&] {
    if (event == 1) {
      words().EDDOWNCOL = col;
      words().EDDOWNROW = row;
    } else {
      words().EDMOVECOL = col;
      words().EDMOVEROW = row;
    }
    words().EDMEVENT = event;
  });
}

bool holdEditor() {
  bool held = false;
  store([&] {
    if (ho().gate) {
      ho().gate->hold();
      held = true;
    }
  });
  return held;
}

void resumeEditor() {
  std::lock_guard lock(ho().m);
  if (ho().gate) ho().gate->resume();
}

bool waitEditorParked(int timeoutMs) {
  HoldGate* gate;
  {
    std::lock_guard lock(ho().m);
    gate = ho().gate;
  }
  return gate && gate->waitParked(timeoutMs);
}

bool editorRunning() {
  std::lock_guard lock(ho().m);
  return ho().running;
}

bool waitEditorIdle(int timeoutMs) {
  auto idle = [] { return !ho().running || (ho().waiting && !pendingLocked()); };
  if (isGuiThread()) {
    // The editor may need the GUI thread (runOnGui) on its way to the wait.
    return waitOnGui(
        [&] {
          std::lock_guard lock(ho().m);
          return idle();
        },
        timeoutMs);
  }
  std::unique_lock lock(ho().m);
  return ho().cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle);
}

EditorLoop::EditorLoop() {
  // Registered per run: the runtime forgets its exit hooks when it starts afresh.
  addExitHook([] { store([] { ho().stopping = true; }); });
  std::lock_guard lock(ho().m);
  ho().exitKey = 0;
  ho().running = true;
  ho().waiting = false;
  ho().stopping = shuttingDown();
  ho().gate = &gate_;
  words().KEYREADY = false;
  words().EDMEVENT = 0;
  words().EDBUSY = true;
}

EditorLoop::~EditorLoop() {
  store([] {
    ho().running = false;
    ho().gate = nullptr;
  });
}

bool EditorLoop::top() {
  {
    std::lock_guard lock(ho().m);
    words().EDMEVENT = 0;
    editCommand() = 0;
    words().EDBUSY = false;
    words().KEYREADY = false;
  }
  return safePoint();
}

bool EditorLoop::safePoint() { return gate_.safePoint(); }

EditorNext EditorLoop::next() {
  std::unique_lock lock(ho().m);
  for (;;) {
    if (ho().stopping || shuttingDown()) return {};
    if (ho().exitKey != 0) {
      const int key = std::exchange(ho().exitKey, 0);
      words().EDBUSY = true;
      return {EditorNext::Key, key};
    }
    if (words().KEYREADY.load()) {
      words().EDBUSY = true;
      return {EditorNext::Key, words().IKEY.load()};
    }
    const int cmd = editCommand().load();
    if (cmd >= 1 && cmd <= 4) return {EditorNext::Command, cmd};
    switch (words().EDMEVENT.load()) {
      case 1:
        return {EditorNext::Press, 0};
      case 3:
        words().EDMEVENT = 0;  // handled once
        return {EditorNext::Release, 0};
      case 4:
        return {EditorNext::Drag, 0};
      default:
        break;
    }
    ho().waiting = true;
    ho().cv.notify_all();
    ho().cv.wait(lock, [this] {
      return pendingLocked() || ho().stopping || shuttingDown() || gate_.held();
    });
    ho().waiting = false;
    lock.unlock();
    if (!safePoint()) return {};
    lock.lock();
  }
}

}  // namespace vexa
