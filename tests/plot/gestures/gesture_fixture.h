#pragma once

// The graphics window of the reference screen with the real text panel and mouse callback, a
// panel of n lines "line <i>" shown at its newest, and a fake clock for the gesture workers:
// each sleep is recorded and may run a scripted step (on the worker) instead of waiting.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/records.h"
#include "fit/command_door.h"
#include "fit/text_panel.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "platform/textgrid.h"
#include "plot/boxes.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"
#include "plot/panel_gestures.h"
#include "tests/reference_window.h"
#include "tests/wait_bound.h"

namespace vexa::test {

inline Surface& window() { return surface(0); }

class FakeClock {
 public:
  bool sleep(int ms) {
    std::function<void()> step;
    {
      std::lock_guard lock(m_);
      delays_.push_back(ms);
      auto it = steps_.find(static_cast<int>(delays_.size()));
      if (it != steps_.end()) step = it->second;
    }
    if (step) step();
    return true;
  }
  // Runs `step` on the worker during its k-th sleep (from 1).
  void at(int k, std::function<void()> step) {
    std::lock_guard lock(m_);
    steps_[k] = std::move(step);
  }
  void reset() {
    std::lock_guard lock(m_);
    delays_.clear();
    steps_.clear();
  }
  std::vector<int> delays() {
    std::lock_guard lock(m_);
    return delays_;
  }
  std::size_t sleeps() {
    std::lock_guard lock(m_);
    return delays_.size();
  }
  int lastStep() {
    std::lock_guard lock(m_);
    return steps_.empty() ? 0 : steps_.rbegin()->first;
  }

 private:
  std::mutex m_;
  std::vector<int> delays_;
  std::map<int, std::function<void()>> steps_;
};

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testmode::reset();
    resetRecords();
    resetPlotHooks();
    resetMouseHooks();
    setUpReferenceWindow();
    useTextPanel();
    useFitSession();
    usePanelGestures();
    plotHooks().WRITESTATUSWIN = [this](int) { noteStatus(""); };
    plotHooks().showStatus = [this](std::string_view t) { noteStatus(std::string(t)); };
    setGestureSleep([this](int ms) { return clock.sleep(ms); });
    DEFINEBOXES();
  }
  void TearDown() override {
    if (panelGestureLive()) {
      deliverMouseEvent(0, kLeftUp, 0, 8, 8);
      waitOnGui([] { return !panelGestureLive(); }, kMustHappenMs);
    }
    setGestureSleep({});
    unregisterMouseEvent(0, kLeftDown | kLeftDouble);
    resetMouseHooks();
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }

  // n panel lines written as one block: the newest shown, the scroll bar drawn.
  static void fillPanel(int n, int colour = 0x00FF00) {
    WR2TB(-1);
    for (int i = 1; i <= n; ++i) WR2TB(0, "line " + std::to_string(i), colour);
    WR2TB(1);
  }
  // Shows the lines from `top` on, with the thumb at its place.
  static void viewFrom(int top) {
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = records().textpanel;
    const int n = p.TBBOT - p.TBTOP + 1;
    p.TBTOP = top;
    p.TBBOT = top + n - 1;
    WRTB2SCREEN();
    const BOXTABLE& bt = records().boxtable;
    MOVESC(bt.ITRACKTOP + static_cast<int>((top - 1) * bt.TRACKPERLINE));
  }

  static std::pair<int, int> centre(const Array1<int, 4>& b) {
    return {(b(1) + b(3)) / 2, (b(2) + b(4)) / 2};
  }
  static int rowY(int row) { return (row - 1) * 16 + 5; }
  // Events as the window reports them, from the test (GUI) thread or from a clock step.
  static void event(int ev, int x, int y, int keystate = 1) {
    runOnGui([=] { deliverMouseEvent(0, ev, keystate, x, y); });
  }
  static void press(std::pair<int, int> p, int keystate = 1) {
    event(kLeftDown, p.first, p.second, keystate);
  }
  static void release() { event(kLeftUp, 8, 8, 0); }
  static void moveTo(int y) { event(kMove, 8, y, 1); }
  // The gesture has ended. The bounds count the worker's progress, not the time it takes, so
  // a slow build passes: it fails when the worker made no step for stallMs, or when it polls
  // on long after the last scripted step.
  bool finished(int stallMs = kMustHappenMs) {
    constexpr std::size_t kRunaway = 10000;
    std::size_t seen = clock.sleeps();
    auto lastStep = std::chrono::steady_clock::now();
    bool gaveUp = false;
    waitOnGui([&] {
      if (!panelGestureLive()) return true;
      const std::size_t n = clock.sleeps();
      const auto now = std::chrono::steady_clock::now();
      if (n != seen) {
        seen = n;
        lastStep = now;
      }
      gaveUp = now - lastStep > std::chrono::milliseconds(stallMs) ||
               n > static_cast<std::size_t>(clock.lastStep()) + kRunaway;
      return gaveUp;
    });
    return !gaveUp && !panelGestureLive();
  }

  static const TextPanel& panel() { return records().textpanel; }
  static std::string clipboard() {
    return QGuiApplication::clipboard()->text().toStdString();
  }
  static std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::vector<std::string> statuses() {
    std::lock_guard lock(m);
    return shown;
  }
  void noteStatus(std::string s) {
    std::lock_guard lock(m);
    shown.push_back(std::move(s));
  }

  FakeClock clock;
  std::mutex m;
  std::vector<std::string> shown;
};

}  // namespace vexa::test
