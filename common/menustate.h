#pragma once

// State of the menu bar. MENUSBUSY, IEDITMODE and IEDITCMD are read by other threads
// than the one that writes them.

#include "common/atomic_word.h"
#include <thread>

namespace vexa {

struct MenuWords {
  bool operator==(const MenuWords&) const = default;
  AtomicWord<bool> MENUSBUSY{false};  // disabled or replaced by an editor bar
  int MULTISETITEMS = 0;               // extent of "Multip&le Sets", 1..3
  AtomicWord<int> IEDITMODE{0};  // 1 peak list, 2 plain editor, 3 "Total Fit Result" bar; 0 main
  AtomicWord<int> IEDITCMD{0};  // 0 none, 1 save and exit, 2 cancel, 3 reference, 4 sort
  std::thread::id IGUITHREAD;    // the GUI thread
};

}  // namespace vexa
