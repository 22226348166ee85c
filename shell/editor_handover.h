#pragma once

// The hand-over between the line editor's thread and the GUI thread. Keys, mouse events and
// editor-bar commands are stored under one lock and each store wakes the editor, which waits
// for them instead of polling. The words themselves are those of EditorWords and MenuWords.

#include "platform/hold_gate.h"

namespace vexa {

// GUI side.
void IFUNC_INCHAR(int unit, int key);  // the key sink of the editor window
void KILL_INCHAR();                    // detaches it
void storeEditCommand(int command);    // IEDITCMD of the editor bars
// EDMEVENT 1 with the press position, or 3 and 4 with the release or move position; the
// position is written first.
void storeMouseEvent(int event, int col, int row);

// Holds the running editor at its next safe point (the top of its loop or the return from its
// wait) until resumed. False when no editor runs.
bool holdEditor();
void resumeEditor();
bool waitEditorParked(int timeoutMs);
bool editorRunning();
// Until the editor waits with nothing to take, or no edit run is left (tests; ms).
bool waitEditorIdle(int timeoutMs);

// Editor side.
struct EditorNext {
  enum Kind { Key, Command, Press, Release, Drag, Stop } kind = Stop;
  int value = 0;  // the key or the command
};

class EditorLoop {
 public:
  EditorLoop();  // a run begins: no exit key, keys dropped until the first top
  ~EditorLoop();
  EditorLoop(const EditorLoop&) = delete;
  EditorLoop& operator=(const EditorLoop&) = delete;

  // The top: EDMEVENT, IEDITCMD, EDBUSY and KEYREADY are cleared, an exit key is kept; then
  // a safe point. False when the program stops.
  bool top();
  // The next thing to do in the loop's order (exit key or key, command, press, release, drag),
  // waiting while there is none. A key sets EDBUSY; a release is taken once. Stop at shutdown.
  EditorNext next();

 private:
  HoldGate gate_;
  bool safePoint();
};

}  // namespace vexa
