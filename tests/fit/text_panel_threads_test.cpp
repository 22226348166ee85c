// Writers on several threads, a GUI-thread writer, the gesture gate and window redraws at
// once: no line is lost, torn or interleaved.

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "panel_fixture.h"
#include "platform/gui.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

constexpr int kWriters = 4;  // writer 0 runs on the GUI thread
constexpr int kColours[kWriters] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

// Item j of writer w: a block of 1..7 lines or a single line, "w<w> <j>.<i>/<n>".
int itemLines(int w, int j) { return (j * 7 + w * 3) % 9 < 2 ? 0 : 1 + (j * 5 + w) % 7; }

void writeItem(int w, int j) {
  const int n = itemLines(w, j);
  auto text = [&](int i, int of) {
    return "w" + std::to_string(w) + " " + std::to_string(j) + "." + std::to_string(i) + "/" +
           std::to_string(of);
  };
  if (n == 0) {
    WR2TB(-2, text(1, 1), kColours[w]);
    return;
  }
  WR2TB(-1);
  for (int i = 1; i <= n; ++i) WR2TB(0, text(i, n), kColours[w]);
  WR2TB(1);
}

int linesOf(int items, int w) {
  int total = 0;
  for (int j = 1; j <= items; ++j) total += std::max(1, itemLines(w, j));
  return total;
}

struct Parsed {
  int w = -1, j = 0, i = 0, n = 0;
};

Parsed parse(const std::string& line) {
  Parsed p;
  if (std::sscanf(line.c_str(), "w%d %d.%d/%d", &p.w, &p.j, &p.i, &p.n) != 4) p.w = -1;
  return p;
}

class PanelThreads : public PanelTest {
 protected:
  // Runs every writer for `items` items while a gesture thread takes and releases the gate
  // and the GUI thread redraws the window.
  void run(int items) {
    std::atomic<int> workersDone{0};
    std::atomic<bool> guiDone{false}, stopGestures{false};
    std::atomic<int> gestures{0};

    std::function<void(int)> guiItem = [&](int j) {
      if (j > items) {
        guiDone = true;
        return;
      }
      writeItem(0, j);
      if (j % 5 == 0) ZORHIS();
      postToGui([&guiItem, j] { guiItem(j + 1); });
    };
    postToGui([&guiItem] { guiItem(1); });

    std::vector<std::thread> workers;
    for (int w = 1; w < kWriters; ++w)
      workers.emplace_back([&, w] {
        for (int j = 1; j <= items; ++j) writeItem(w, j);
        ++workersDone;
      });
    std::thread gestureThread([&] {
      while (!stopGestures) {
        if (!panelGestureBegin()) continue;
        ++gestures;
        for (int k = 0; k < 200; ++k) std::this_thread::yield();
        panelGestureEnd();
        std::this_thread::yield();
      }
    });
    const bool finished =
        waitOnGui([&] { return guiDone && workersDone == kWriters - 1; }, kMustHappenMs);
    stopGestures = true;
    gestureThread.join();
    for (auto& t : workers) t.join();
    ASSERT_TRUE(finished);
    EXPECT_GT(gestures.load(), 0);
  }

  // Every writer's lines in order with no gap, blocks whole, in the writer's colour; the
  // oldest lines may have been pushed out, which cuts at most the first block.
  void check(int items, bool overflowed) {
    std::lock_guard lock(textPanelMutex());
    const TextPanel& p = records().textpanel;
    int expected = 0;
    for (int w = 0; w < kWriters; ++w) expected += linesOf(items, w);
    ASSERT_EQ(p.TBCOUNT, overflowed ? 2100 : expected);
    EXPECT_FALSE(p.TBLOCK.load());
    EXPECT_FALSE(p.TBBUSY.load());
    EXPECT_EQ(p.TBBOT, p.TBCOUNT);
    EXPECT_EQ(p.TBTOP, p.TBCOUNT - 57 + 2);

    std::map<int, Parsed> last;  // writer -> its previous line
    for (int k = 1; k <= p.TBCOUNT; ++k) {
      const Parsed l = parse(p.TBLINE(k));
      ASSERT_GE(l.w, 0) << "torn line " << k << ": " << p.TBLINE(k);
      EXPECT_EQ(p.TBCOLOR(k), kColours[l.w]) << "line " << k;
      const auto prev = last.find(l.w);
      if (prev == last.end()) {
        if (!overflowed) {
          EXPECT_TRUE(l.j == 1 && l.i == 1) << p.TBLINE(k);
        }
      } else {
        const Parsed& q = prev->second;
        if (q.i < q.n) {
          // Inside a block the next line of the panel is the block's next line.
          const Parsed above = parse(p.TBLINE(k - 1));
          EXPECT_TRUE(above.w == q.w && above.j == q.j) << "block broken at line " << k;
          EXPECT_TRUE(l.j == q.j && l.i == q.i + 1) << "line " << k << ": " << p.TBLINE(k);
        } else {
          EXPECT_TRUE(l.j == q.j + 1 && l.i == 1) << "line " << k << ": " << p.TBLINE(k);
        }
      }
      last[l.w] = l;
    }
    // A writer that finished early may have been pushed out of a full panel altogether.
    for (int w = 0; w < kWriters; ++w) {
      if (overflowed && !last.count(w)) continue;
      ASSERT_TRUE(last.count(w));
      EXPECT_EQ(last[w].j, items);
      EXPECT_EQ(last[w].i, last[w].n);
    }
  }
};

TEST_F(PanelThreads, EveryLineOnceInItsWritersOrderAndColour) {
  run(60);
  check(60, false);
}

TEST_F(PanelThreads, PastTheCapacityTheNewest2100LinesStayWhole) {
  run(260);
  check(260, true);
}

TEST_F(PanelThreads, AnOpenBlockOnAnotherThreadNeverHoldsAGesture) {
  std::atomic<bool> open{false}, release{false};
  std::thread writer([&] {
    WR2TB(-1);
    WR2TB(0, "open block", 0xFF);
    open = true;
    while (!release) std::this_thread::yield();
    WR2TB(1);
  });
  while (!open) std::this_thread::yield();
  EXPECT_EQ(panelGestureTryBegin(), PanelGate::Taken);
  panelGestureEnd();
  release = true;
  writer.join();
  EXPECT_EQ(records().textpanel.TBLINE(1).substr(0, 10), "open block");
}

TEST_F(PanelThreads, WorkerWaitsForTheGestureToEnd) {
  ASSERT_TRUE(panelGestureBegin());
  std::atomic<bool> written{false};
  std::thread writer([&] {
    WR2TB(-2, "worker", 0xFF);
    written = true;
  });
  // The worker is held back while the gesture runs; nothing it wrote shows.
  for (int k = 0; k < 1000 && !written; ++k) std::this_thread::yield();
  EXPECT_FALSE(written.load());
  EXPECT_EQ(records().textpanel.TBCOUNT, 0);
  panelGestureEnd();
  writer.join();
  EXPECT_EQ(records().textpanel.TBCOUNT, 1);
}

TEST_F(PanelThreads, BuildingABlockNeverWaitsOnlyItsAppendDoes) {
  ASSERT_TRUE(panelGestureBegin());
  std::atomic<bool> built{false}, appended{false};
  std::thread writer([&] {
    WR2TB(-1);
    WR2TB(0, "one", 0xFF);
    WR2TB(0, "two", 0xFF);
    built = true;
    WR2TB(1);
    appended = true;
  });
  EXPECT_TRUE(waitOnGui([&] { return built.load(); }, kMustHappenMs));
  for (int k = 0; k < 1000 && !appended; ++k) std::this_thread::yield();
  EXPECT_FALSE(appended.load());
  panelGestureEnd();
  writer.join();
  EXPECT_EQ(records().textpanel.TBCOUNT, 2);
}

}  // namespace
}  // namespace vexa::test
