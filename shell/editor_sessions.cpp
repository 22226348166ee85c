#include "shell/editor_sessions.h"

#include <fcntl.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "common/blanks.h"
#include "common/file_open.h"
#include "common/records.h"
#include "common/text_code.h"
#include "fit/setfix_command.h"
#include "fit/setfix_lines.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/keys.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/textgrid.h"
#include "plot/mouse_callback.h"
#include "plot/pub_frame.h"
#include "shell/editor_handover.h"
#include "shell/editor_run.h"
#include "shell/menu_state.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace vexa {

namespace {

constexpr ColorRef kGrey = 0xC0C0C0;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr ColorRef kBlack = 0x000000;

EditorWords& words() { return records().editorwords; }

// The activation and move reports act only between CHANGE_MOUSE(UNIT, >= 0) and (UNIT, < 0).
std::atomic<bool> gWatching{false};
std::atomic<bool> gSession{false};  // a session's window is open

struct CursorMemory {
  Cursor chosen = Cursor::Arrow, replaced = Cursor::Arrow;
};
CursorMemory gChange, gCh;

std::string trimmed(const std::string& line) {
  return line.substr(0, static_cast<std::size_t>(lastNonBlank(line)));
}

std::string padded(std::string_view s) { return paddedCells(s, kLineWidth); }

void setEditorMenus(MenuState state) {
  modifyMenuState(1, 0, state);
  if (words().IEDACTIVE == 1) modifyMenuState(2, 0, state);
}

// The activation hook, on the GUI thread: activation passed from child window `from` to `to`,
// or a window was moved or resized and has settled.
enum class WindowChange { Activation, MoveSizeDone };

void CallWndRetProc(WindowChange change, int from, int to) {
  if (!gWatching.load()) return;
  EditorWords& w = words();
  if (change == WindowChange::MoveSizeDone) {
    static int a = 0;  // kept for a session of another kind
    const WINMETRICS& wm = records().winmetrics;
    w.EDVIEWPX = unitClientRect(static_cast<int>(w.IHWEDIT)).height();
    if (w.IEDACTIVE == 1) a = w.NEDLINES + 1;
    if (w.IEDACTIVE == 2) a = w.NEDLINES + 3;
    w.EDSCROLL = a >= wm.IROWS - 2 || w.EDVIEWPX < (a - 1) * wm.IROWH;
    return;
  }
  const int edit = static_cast<int>(w.IHWEDIT), graph = static_cast<int>(w.IHWGRAPH);
  if (edit == graph) return;
  if (!w.BTNSHOWN.load() && from == edit && to == graph) {
    holdEditor();
    setEditorMenus(MenuState::Disabled);
    w.BTNSHOWN = true;
    w.BTNRESUME = 0;
    drawEditorButton();
  } else if (w.BTNRESUME.load() == 0 && from == graph && to == edit) {
    w.BTNRESUME = 1;
    w.BTNSHOWN = false;
    resumeEditor();
    setEditorMenus(MenuState::Enabled);
    eraseEditorButton();
  }
}

void computeButton() {
  const Records& r = records();
  EditorWords& w = words();
  const int x1 = r.plotframe.IX0 + r.plotframe.IPLOTW / 4 - 55;
  const int h = r.winmetrics.IWINHPX;
  w.IBTNRECT(1) = x1;
  w.IBTNRECT(2) = h - 25;
  w.IBTNRECT(3) = x1 + 110;
  w.IBTNRECT(4) = h - 3;
}

// The lines as written back: each up to its last non-blank character, at least one.
std::string fileText(const EditLines& lines, int n) {
  std::string text;
  for (int k = 0; k < n && k < static_cast<int>(lines.size()); ++k) {
    const std::string t = trimmed(lines[static_cast<std::size_t>(k)]);
    text += t.empty() ? " " : t;
    text += '\n';
  }
  return text;
}

// The frame's close during a peak-list session asks first; a Set/Fix session ends cancelled.
bool mayCloseFrame() {
  if (!gSession.load() || words().IEDACTIVE != 1) return true;
  const Button b =
      messageBox("Edit Mode", "Save the peak list before closing?", Buttons::YesNoCancel);
  if (b == Button::Cancel) return false;
  if (b == Button::No) return true;
  // A held run is let go for its save; the frame closes once the run has ended.
  storeEditCommand(1);
  resumeEditor();
  // The run's end needs the GUI thread (its window closes), which keeps serving meanwhile.
  return waitOnGui([] { return !gSession.load(); }, 5000);
}

void editMode() {
  registerMouseEvent(kEditorUnit, kLeftDown, MOUSE_EDIT);
  words().EDBUSY = false;
  setStatusText(StatusText::InputPending, "Edit Mode");
  setStatusText(StatusText::Running, "Edit Mode");
}

void writeRow(int row, std::string_view text, ColorRef color) {
  setTextColor(kEditorUnit, color);
  setTextPosition(kEditorUnit, row, 1);
  outText(kEditorUnit, text);
}

}  // namespace

std::string peakListTitle(std::string_view path) {
  const auto last = path.find_last_of('/');
  const std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
  return "Edit Peak File: " + std::string(trimRight(firstCharacters(name, 65)));
}

std::optional<std::string> writePeakLines(const std::string& path, const EditLines& lines, int n) {
  const std::string text = fileText(lines, n);
  const std::string failed = "Could not write the peak file " + path;
  if (const auto error = writeFileAtomically(path, text)) return failed + " (" + *error + ")";
  // Read by the system's own calls: a stream takes an error part-way for the file's end.
  std::string held;
  int err = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
  } else {
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) != 0;) {
      if (got > 0) {
        held.append(block, static_cast<std::size_t>(got));
      } else if (errno != EINTR) {
        err = errno;
        break;
      }
    }
    ::close(fd);
  }
  if (err != 0) {
    return "Could not check the peak file " + path + ": it cannot be read back" + (held.empty() ? "" : " whole") +
           " (" + errnoText(err) + "). The new lines were written whole, but what the file holds now cannot be told.";
  }
  if (held != text) {
    const auto same = std::mismatch(text.begin(), text.end(), held.begin(), held.end()).first - text.begin();
    return failed + ": it does not read back as written. The file holds " + std::to_string(held.size()) +
           " bytes; of the " + std::to_string(text.size()) + " bytes written, the first " + std::to_string(same) +
           " read back as they were written.";
  }
  return std::nullopt;
}

int CHANGE_MOUSE(int UNIT, int MODE) {
  EditorWords& w = words();
  if (MODE < 0) {
    gWatching = false;
    gChange.chosen = setUnitCursor(static_cast<int>(w.IHWEDIT), gChange.replaced);
    return 0;
  }
  if (MODE == 1) gChange.chosen = Cursor::IBeam;
  if (MODE == 2) gChange.chosen = Cursor::Wait;
  gChange.replaced = setUnitCursor(UNIT, gChange.chosen);
  w.IHWEDIT = static_cast<std::uintptr_t>(UNIT);
  w.IHWGRAPH = kGraphicsUnit;
  w.BTNSHOWN = false;
  w.BTNRESUME = 0;
  computeButton();
  gWatching = true;
  return 0;
}

int CH_MOUSE(int N) {
  if (N >= 0) {
    if (N == 1) gCh.chosen = Cursor::IBeam;
    if (N == 2) gCh.chosen = Cursor::Wait;
    if (N == 3) gCh.chosen = Cursor::Cross;
    gCh.replaced = setUnitCursor(kGraphicsUnit, gCh.chosen);
  } else {
    gCh.chosen = setUnitCursor(kGraphicsUnit, gCh.replaced);
  }
  return 0;
}

int SETHOOKCHAR1(int MODE, int UNIT) {
  words().IKEYUNIT = UNIT;
  if (MODE == 1) setKeyIntercept(UNIT);
  if (MODE == 2) setKeyIntercept(-1);
  return 0;
}

void openEditorWindow(int R, std::string_view title, int peakMode) {
  EditorWords& w = words();
  const WINMETRICS& wm = records().winmetrics;
  w.IEDUNIT = kEditorUnit;
  w.EDPEAKMODE = peakMode;
  w.EDMAXLEN = 74;
  const bool fits = R < wm.IROWS - 2;
  const int W = fits ? 75 : 78;
  w.EDSCROLL = !fits;
  UnitConfig c;
  c.widthPx = wm.ICHARW * W;
  c.heightPx = R * wm.IROWH;
  c.cols = W;
  c.rows = R;
  c.charWidth = wm.ICHARW;
  c.rowHeight = wm.IROWH;
  c.title = std::string(title);
  setUnitConfig(kEditorUnit, c);
  openUnit(kEditorUnit, UnitKind::Text, UnitButtons{false, false, false});
  setUnitTitle(kEditorUnit, title);
  w.IHWEDIT = kEditorUnit;
  const int rows = fits ? R : wm.IROWS - 2;
  setUnitPlacementCells(kEditorUnit, (wm.ICOLS - W) / 2, 0, rows, W);
  // The window's own text area, as the settle report reads it: a text window is never lower
  // than its scroll bars need, so a window of 3 rows shows more than 3 x IROWH pixels.
  w.EDVIEWPX = unitClientRect(kEditorUnit).height();
  setTextBkColor(kEditorUnit, kGrey);
  clearText(kEditorUnit);
  w.EDCARETW = 2;
  w.EDCARETH = wm.IROWH;
  createCaret(kEditorUnit, 2, wm.IROWH);
  showCaret(kEditorUnit, true);
  CHANGE_MOUSE(kEditorUnit, 1);
  SETHOOKCHAR1(1, kEditorUnit);
  gSession = true;
}

void closeEditorWindow() {
  unregisterMouseEvent(kEditorUnit, kLeftDown);
  CHANGE_MOUSE(kEditorUnit, -1);
  destroyCaret(kEditorUnit);
  SETHOOKCHAR1(2, 0);
  setStatusText(StatusText::Running, "Vexa");
  closeUnit(kEditorUnit);
  words().IEDACTIVE = 0;
  gSession = false;
}

void LINEEDIT(EditLines& LINES) {
  Records& r = records();
  EditorWords& w = words();
  const int n0 = w.NEDLINES;
  openEditorWindow(n0 == 1 ? 3 : n0 + 1, peakListTitle(r.peakfilestate.PEAKFILE), 1);
  w.IEDACTIVE = 1;
  for (int i = 1; i <= n0; ++i) {
    const std::string t = trimmed(LINES[static_cast<std::size_t>(i - 1)]);
    writeRow(i, t.empty() ? " " : t, kBlack);
  }
  editMode();
  r.menustate.IEDITCMD = 0;
  int N = n0;
  EditLines fixed{std::string(kLineWidth, ' ')};
  for (;;) {
    RADEDIT(N, LINES, 0, fixed);
    if (w.IEDEXIT != 27 || shuttingDown()) break;
    if (N == 0) {
      r.peakfilestate.PEAKFILEOPEN = false;
      break;
    }
    const auto failed = writePeakLines(r.peakfilestate.PEAKFILE, LINES, N);
    if (!failed) {
      r.peakfilestate.PEAKWRITTEN = std::string(trimRight(r.peakfilestate.PEAKFILE));
      break;
    }
    // The edits stay: the run goes on with the same lines, to be saved again or cancelled.
    messageBox("Write Error", *failed);
    w.EDSTARTLINE = 0;
  }
  closeEditorWindow();
  r.menustate.IEDITMODE = 0;
  SHOWEDITMENUS();
}

int HOLDEDIT(int MODEL, int& N, EditLines& LINES) {
  EditorWords& w = words();
  openEditorWindow(N + 3, kSetFixCaption, 0);
  w.IEDACTIVE = 2;
  EditLines head{padded(setFixTitle(MODEL)), padded(kSetFixHeader)};
  writeRow(1, head[0], kRed);
  writeRow(2, head[1], kBlue);
  for (int k = 1; k <= N; ++k)
    writeRow(k + 2, trimmed(LINES[static_cast<std::size_t>(k - 1)]), kBlack);
  editMode();
  w.EDSTARTLINE = 0;
  RADEDIT(N, LINES, 2, head);
  closeEditorWindow();
  return w.IEDEXIT;
}

void HOLD() {
  Records& r = records();
  EditLines lines = setFixLines(r);
  int n = static_cast<int>(lines.size());
  while (n > 0 && !shuttingDown()) {
    words().NEDLINES = n;
    if (HOLDEDIT(r.fitstate.IMODEL, n, lines) == kEditCancelled || shuttingDown()) break;
    bool read;
    {
      CommandLock guard;
      read = readSetFixLines(lines, r);
      if (!read) rewriteModelLines(r, lines);
    }
    if (read) break;
  }
  r.menustate.IEDITMODE = -1;
  SHOWEDITMENUS();
}

bool startPeakListEditor(EditLines lines) {
  for (auto& l : lines) l = padded(l);
  words().NEDLINES = static_cast<int>(lines.size());
  words().IHLINEED = 1;
  return startWorker([lines = std::move(lines)]() mutable { LINEEDIT(lines); });
}

bool startSetFixEditor() {
  words().IHHOLD = 1;
  return startWorker([] { HOLD(); });
}

void installEditorSessions() {
  usePeakListCommands();
  onActivation([](int from, int to) { CallWndRetProc(WindowChange::Activation, from, to); });
  onMoveSizeDone([](int unit) { CallWndRetProc(WindowChange::MoveSizeDone, unit, unit); });
  // The button has done its part of the resume; the hold ends here, once.
  mouseHooks().resumeEditor = [](int) { resumeEditor(); };
  setCloseGuard(mayCloseFrame);
  EditorStartHooks& h = editorStartHooks();
  h.peakList = [](std::vector<std::string> lines) {
    records().menustate.IEDITMODE = 1;
    SHOWEDITMENUS();
    startPeakListEditor(std::move(lines));
  };
  h.setFix = [] {
    records().menustate.IEDITMODE = 2;
    SHOWEDITMENUS();
    startSetFixEditor();
  };
  h.totalResultBar = [] {
    records().menustate.IEDITMODE = 3;
    SHOWEDITMENUS();
  };
}

}  // namespace vexa
