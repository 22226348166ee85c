#pragma once

// The result text panel beside the plot: at most 2100 lines of 22 characters,
// each with its colour; line 1 is the oldest. TBLOCK and TBBUSY hand the panel
// between its writer and the mouse side, which run on different threads.

#include "common/atomic_word.h"
#include <mutex>
#include <string>

#include "common/array1.h"

namespace vexa {

struct TextPanel {
  bool operator==(const TextPanel&) const = default;
  static constexpr int TBMAX = 2100;
  static constexpr int kLineLength = 22;

  TextPanel() { TBLINE.fill(std::string(kLineLength, ' ')); }

  AtomicWord<bool> TBLOCK{false};  // the mouse side scrolls, drags or selects
  AtomicWord<bool> TBBUSY{false};  // a writer is changing the panel
  int TBBOT = 0;                    // last visible line
  int TBTOP = 0;                    // first visible line
  int TBCOUNT = 0;                  // lines in use
  Array1<int, TBMAX> TBCOLOR;
  Array1<std::string, TBMAX> TBLINE;  // exactly 22 characters, blank-padded
};

// Guards the panel record for its writer, the mouse side, the reset for a new input and the
// colour translation. Taken before any drawing lock of the window, never inside one; the
// holder may draw the panel (and redraw the window) without letting go.
inline std::recursive_mutex& textPanelMutex() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace vexa
