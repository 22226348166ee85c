#pragma once

// A cooperative hold for editor threads: the holder asks, the worker stops at its next safe
// point (its polling loop, never inside a drawing, a message box or the clipboard) and stays
// there until resumed or until the program stops.

#include <condition_variable>
#include <mutex>

namespace vexa {

class HoldGate {
 public:
  HoldGate();
  ~HoldGate();
  HoldGate(const HoldGate&) = delete;
  HoldGate& operator=(const HoldGate&) = delete;

  void hold();
  void resume();
  bool held() const;
  // True while the worker sits at a safe point under a hold.
  bool parked() const;
  // Holder side: waits until the worker has parked (ms; negative: no limit). On the GUI thread
  // it keeps serving runOnGui meanwhile.
  bool waitParked(int timeoutMs) const;

  // Worker side: returns at once unless held; otherwise waits for resume or shutdown.
  // Returns false when the program is stopping.
  bool safePoint();

  static void releaseAll();  // shutdown

 private:
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool held_ = false;
  bool parked_ = false;
  bool released_ = false;
};

}  // namespace vexa
