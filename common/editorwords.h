#pragma once

// Words of the editor sessions (peak list, Set/Fix): the session set-up, the
// return-to-editor button, the key hand-over and the line selection. The
// hand-over words pass between threads without locks.

#include "common/atomic_word.h"
#include <cstdint>
#include <string>

#include "common/array1.h"

namespace vexa {

struct EditorWords {
  bool operator==(const EditorWords&) const = default;
  int IEDUNIT = 30;      // unit of the editor window
  int NEDLINES = 0;      // editable lines of the session
  int EDFILEUNIT = 0;    // unit on which the peak list is written back
  int IEDEXIT = 0;       // 27 saved, -8058 cancelled
  int EDPEAKMODE = 0;    // 1 peak list, 0 Set/Fix
  int EDMAXLEN = 74;     // column limit of the editor engine
  int EDSTARTLINE = 0;   // the caret starts on line EDSTARTLINE + 1
  // Set by the window's settled move or resize on the GUI thread, read by the editor's thread.
  AtomicWord<int> EDVIEWPX{0};      // height of the window's text area in pixels
  AtomicWord<bool> EDSCROLL{false}; // the window cannot show all lines
  int EDCARETW = 2, EDCARETH = 0;
  int IEDACTIVE = 0;     // 1 peak list, 2 Set/Fix
  std::uintptr_t IHLINEED = 0, IHHOLD = 0;  // editor threads
  std::uintptr_t IHWEDIT = 0, IHWGRAPH = 0; // editor and graphics windows
  std::uintptr_t IHOOKACT = 0, IHOOKKEY = 0;
  int IKEYUNIT = 0;
  AtomicWord<bool> BTNSHOWN{false};  // return-to-editor button shown, editor held
  AtomicWord<int> BTNRESUME{0};      // 1 once the held editor was resumed
  Array1<int, 4> IBTNRECT;            // the button, window pixels from the top

  AtomicWord<int> IKEY{0};            // key from the keyboard thread
  AtomicWord<bool> KEYREADY{false};   // IKEY not taken yet
  AtomicWord<bool> EDBUSY{false};     // the engine is working on a key
  AtomicWord<int> EDMEVENT{0};        // 0 none, 1 press, 3 release, 4 move

  // Mouse positions in text columns and rows, written before EDMEVENT.
  AtomicWord<int> EDDOWNCOL{0}, EDDOWNROW{0};  // the last press
  AtomicWord<int> EDMOVECOL{0}, EDMOVEROW{0};  // the last move with the button held, or release
  int EDMASK = 66;                             // events of the held button: up and move

  bool EDSEL = false;       // a selection is shown
  bool EDSELLINES = false;  // it covers whole rows
  int EDSELROW1 = 0, EDSELROW2 = 0;
  int EDSELCOL1 = 0, EDSELCOL2 = 0;  // a selection inside the caret row
  int EDSELDIR = 1;                  // 1 dragged rightwards, -1 leftwards
  std::string EDCLIP;                // the selected characters, or the pasted text
  int EDCLIPLEN = 0, EDPASTELEN = 0;
  int EDPAINT1 = 0, EDPAINT2 = -1;  // rows highlighted by the previous whole-row drag step
};

}  // namespace vexa
