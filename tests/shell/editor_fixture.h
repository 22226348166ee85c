#pragma once

// A character-cell screen for the line editor and a fixture that runs one edit run on a
// worker thread, fed through the key sink and the mouse routines as the window would.

#include "common/records.h"
#include "common/text_code.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/keys.h"
#include "platform/test_mode.h"
#include "shell/editor_handover.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace vexa::test {

inline constexpr ColorRef kInk = 0x000000;
inline constexpr ColorRef kPaper = 0xFFFFFF;
inline constexpr ColorRef kHighInk = 0xFFFFFF;
inline constexpr ColorRef kHighPaper = 0x404040;

// The second cell of a wide letter on the fake screen.
inline constexpr char32_t kWideHalf = 0;

struct Cell {
  char32_t ch = U' ';
  ColorRef ink = kInk;
  ColorRef paper = kPaper;
};

class FakeEditorScreen : public EditorScreen {
 public:
  FakeEditorScreen(int rows, int visibleRows, int rowHeight = 16)
      : cells_(static_cast<std::size_t>(rows), std::vector<Cell>(80)),
        maxScroll_(std::max(0, rows - visibleRows) * rowHeight),
        rowHeight_(rowHeight) {}

  void setTextPosition(int row, int col) override {
    std::lock_guard l(m_);
    pos_ = {row, col};
  }
  // As a terminal draws: a letter a cell, a wide letter two; a letter written over one half
  // of a wide letter blanks its other half.
  void write(std::string_view text) override {
    std::lock_guard l(m_);
    for (char32_t ch : decodeText(text)) {
      const int width = characterCells(ch);
      for (int i = 0; i < width; ++i) put(pos_.col + i, i == 0 ? ch : kWideHalf);
      pos_.col += width;
    }
  }
  ColorRef setTextColor(ColorRef c) override {
    std::lock_guard l(m_);
    return std::exchange(ink_, c);
  }
  ColorRef setBkColor(ColorRef c) override {
    std::lock_guard l(m_);
    return std::exchange(paper_, c);
  }
  void caret(int width, int) override {
    std::lock_guard l(m_);
    caretWidth_ = width;
  }
  void scroll(Scroll how) override {
    std::lock_guard l(m_);
    scrolls_.push_back(how);
    int p = scroll_;
    if (how == Scroll::Top) p = 0;
    if (how == Scroll::Bottom) p = maxScroll_;
    if (how == Scroll::LineUp) p -= rowHeight_;
    if (how == Scroll::LineDown) p += rowHeight_;
    scroll_ = std::clamp(p, 0, maxScroll_);
  }
  int scrollPixels() override {
    std::lock_guard l(m_);
    return scroll_;
  }
  void setDirectionKeys(bool on) override {
    std::lock_guard l(m_);
    directionKeys_ = on;
  }
  void focus() override {}
  void attachKeys(KeySink sink) override {
    std::lock_guard l(m_);
    sink_ = std::move(sink);
  }
  void detachKeys() override {
    std::lock_guard l(m_);
    sink_ = nullptr;
  }
  void registerMouse(int events, MouseRoutine) override {
    std::lock_guard l(m_);
    mouseEvents_ |= events;
  }
  void unregisterMouse(int events) override {
    std::lock_guard l(m_);
    mouseEvents_ &= ~events;
  }
  void message(std::string_view caption, std::string_view text) override {
    std::lock_guard l(m_);
    messages_.push_back(std::string(caption) + ": " + std::string(text));
  }
  bool copyText(std::string_view bytes) override {
    std::lock_guard l(m_);
    clipboard_ = std::string(bytes);
    return true;
  }
  std::optional<std::string> pasteText() override {
    std::unique_lock l(m_);
    inPaste_ = true;
    l.unlock();
    // A blocked clipboard: the paste waits until the test lets it go.
    waitOnGui(
        [this] {
          std::lock_guard g(m_);
          return !pasteBlocked_;
        },
        kMustHappenMs);
    l.lock();
    inPaste_ = false;
    return clipboard_;
  }

  // The test's side.
  void fill(int row, std::string_view text) {
    setTextPosition(row, 1);
    write(text);
  }
  // The row's text in UTF-8, up to its last non-blank letter.
  std::string row(int r) const {
    std::lock_guard l(m_);
    std::u32string s;
    for (const Cell& c : cells_[static_cast<std::size_t>(r - 1)])
      if (c.ch != kWideHalf) s += c.ch;
    return encodeText(s.substr(0, s.find_last_not_of(U' ') + 1));
  }
  Cell cell(int r, int c) const {
    std::lock_guard l(m_);
    return cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
  }
  bool highlighted(int r, int c) const {
    const Cell x = cell(r, c);
    return x.ink == kHighInk && x.paper == kHighPaper;
  }
  TextPos caretPos() const {
    std::lock_guard l(m_);
    return pos_;
  }
  int caretWidth() const {
    std::lock_guard l(m_);
    return caretWidth_;
  }
  void setScroll(int px) {
    std::lock_guard l(m_);
    scroll_ = px;
  }
  std::vector<Scroll> scrolls() const {
    std::lock_guard l(m_);
    return scrolls_;
  }
  bool keysAttached() const {
    std::lock_guard l(m_);
    return static_cast<bool>(sink_);
  }
  bool directionKeys() const {
    std::lock_guard l(m_);
    return directionKeys_;
  }
  int mouseEvents() const {
    std::lock_guard l(m_);
    return mouseEvents_;
  }
  std::vector<std::string> messages() const {
    std::lock_guard l(m_);
    return messages_;
  }
  void setClipboard(std::optional<std::string> text) {
    std::lock_guard l(m_);
    clipboard_ = std::move(text);
  }
  std::optional<std::string> clipboard() const {
    std::lock_guard l(m_);
    return clipboard_;
  }
  void blockPaste(bool on) {
    std::lock_guard l(m_);
    pasteBlocked_ = on;
  }
  bool inPaste() const {
    std::lock_guard l(m_);
    return inPaste_;
  }
  // A key typed into the window, through the sink the run attached.
  void type(int key) {
    KeySink sink;
    {
      std::lock_guard l(m_);
      sink = sink_;
    }
    if (sink) sink(30, key);
  }

 private:
  // With the lock held.
  void put(int col, char32_t ch) {
    if (pos_.row < 1 || pos_.row > static_cast<int>(cells_.size()) || col < 1 || col > 80) return;
    std::vector<Cell>& row = cells_[static_cast<std::size_t>(pos_.row - 1)];
    auto at = [&](int c) -> Cell& { return row[static_cast<std::size_t>(c - 1)]; };
    if (at(col).ch == kWideHalf && col > 1 && ch != kWideHalf) at(col - 1).ch = U' ';
    if (col < 80 && at(col + 1).ch == kWideHalf && characterCells(at(col).ch) == 2) at(col + 1).ch = U' ';
    at(col) = Cell{ch, ink_, paper_};
  }

  mutable std::mutex m_;
  std::vector<std::vector<Cell>> cells_;
  TextPos pos_;
  ColorRef ink_ = kInk, paper_ = kPaper;
  int caretWidth_ = -1;
  int scroll_ = 0;
  const int maxScroll_;
  const int rowHeight_;
  std::vector<Scroll> scrolls_;
  bool directionKeys_ = false;
  KeySink sink_;
  int mouseEvents_ = 0;
  std::vector<std::string> messages_;
  std::optional<std::string> clipboard_;
  bool pasteBlocked_ = false;
  bool inPaste_ = false;
};

// An 80-column line from its text.
inline std::string line80(std::string_view text) {
  std::string s(text);
  s.resize(80, ' ');
  return s;
}

inline std::string trimmedLine(const std::string& s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Fresh records for an edit run in a window of ten rows: rows of 16 pixels, characters of 8,
// a limit of 74 columns.
inline void setUpEditorRecords() {
  testmode::enable();
  resetRecords();
  WINMETRICS& wm = records().winmetrics;
  wm.IROWH = 16;
  wm.ICHARW = 8;
  wm.IROWS = 12;
  EditorWords& w = records().editorwords;
  w.EDMAXLEN = 74;
  w.EDCARETH = 16;
  w.EDVIEWPX = 10 * 16;
  peakListEditCommands() = {};
}

// A shown frame and the editor on its own window (IEDUNIT).
class EditorFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createFrame();
    showFrame();
    setUpEditorRecords();
    setEditorScreen(nullptr);
  }
};

class EditorTest : public ::testing::Test {
 protected:
  static constexpr int kWait = kMustHappenMs;

  void SetUp() override {
    // No frame is made here, so nothing else starts the runtime again after a test that
    // ended the program.
    if (shuttingDown()) detail::restartRuntime();
    setUpEditorRecords();
  }
  void TearDown() override {
    if (worker_.joinable()) {
      screen_->type(27);
      storeEditCommand(2);
      waitOnGui([this] { return done_.load(); }, kWait);
      worker_.join();
    }
    setEditorScreen(nullptr);
  }

  // Lines drawn in their rows (fixed lines first) and an edit run started on them.
  void start(std::vector<std::string> lines, int startLine = 0, std::vector<std::string> fixed = {},
             int visibleRows = 10, int screenRows = 0) {
    for (auto& l : lines) l = line80(l);
    for (auto& l : fixed) l = line80(l);
    lines_ = std::move(lines);
    fixed_ = std::move(fixed);
    n_ = static_cast<int>(lines_.size());
    const int nfix = static_cast<int>(fixed_.size());
    screen_ = std::make_unique<FakeEditorScreen>(std::max(screenRows, nfix + n_), visibleRows);
    for (int r = 1; r <= nfix; ++r) screen_->fill(r, trimmedLine(fixed_[r - 1]));
    for (int k = 1; k <= n_; ++k) screen_->fill(nfix + k, trimmedLine(lines_[k - 1]));
    setEditorScreen(screen_.get());
    records().editorwords.EDSTARTLINE = startLine;
    records().editorwords.NEDLINES = n_;
    worker_ = std::thread([this, nfix] {
      RADEDIT(n_, lines_, nfix, fixed_);
      done_ = true;
    });
    ASSERT_TRUE(waitOnGui([this] { return screen_->keysAttached(); }, kWait));
    ASSERT_TRUE(waitEditorIdle(kWait));
  }

  void key(int k) {
    screen_->type(k);
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  void keys(std::initializer_list<int> ks) {
    for (int k : ks) key(k);
  }
  void text(std::string_view s) {
    for (char c : s) key(static_cast<unsigned char>(c));
  }
  static int x(int col) { return (col - 1) * 8; }
  static int y(int row) { return (row - 1) * 16 + 4; }
  void press(int col, int row) {
    MOUSE_EDIT(30, 1, 1, x(col), y(row));
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  void dragTo(int col, int row) {
    MOUSE_UM(30, 64, 1, x(col), y(row));
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  void release(int col, int row) {
    MOUSE_UM(30, 2, 0, x(col), y(row));
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  // Ends the run with the key (27 or 136) and gives IEDEXIT.
  int finish(int k = 27) {
    screen_->type(k);
    return join();
  }
  int join() {
    EXPECT_TRUE(waitOnGui([this] { return done_.load(); }, kWait));
    worker_.join();
    return records().editorwords.IEDEXIT;
  }
  std::string line(int k) const { return trimmedLine(lines_[static_cast<std::size_t>(k - 1)]); }
  TextPos caret() const { return screen_->caretPos(); }
  // Every line is shown in its row as it is stored (its letters, read back in UTF-8).
  void expectScreenShowsLines() const {
    const int nfix = static_cast<int>(fixed_.size());
    for (int k = 1; k <= n_; ++k)
      EXPECT_EQ(screen_->row(nfix + k), encodeText(decodeText(line(k)))) << "line " << k;
  }

  std::unique_ptr<FakeEditorScreen> screen_;
  std::vector<std::string> lines_, fixed_;
  int n_ = 0;
  std::thread worker_;
  std::atomic<bool> done_{false};
};

}  // namespace vexa::test
