#pragma once

// The dialog layer XFLOGM: every dialog of the program is built from its
// template into a DLGREC, shown, and read back through these routines.

#include <string>
#include <string_view>

#include "dialogs/backend.h"
#include "dialogs/records.h"
#include "dialogs/template.h"

namespace vexa {

// Building and releasing records.
bool DLGINIT(int id, DLGREC& dlg);
bool DLGINITWITHRESOURCEHANDLE(int id, int hinst, DLGREC& dlg);
int ID2INDEX(const DLGREC& dlg, int id);
void DEFAULTCALLBACK(DLGREC& dlg, int id, int cbtype);
void DEFAULTPUSHBUTTONCALLBACK(DLGREC& dlg, int id, int cbtype);
[[noreturn]] void DLGBADSTYLE(int id, std::string_view style);
void DLGUNINIT(DLGREC& dlg);

// Releases a record when the scope that built it ends, however it ends.
class DlgScope {
 public:
  explicit DlgScope(DLGREC& dlg) : dlg_(dlg) {}
  ~DlgScope() { DLGUNINIT(dlg_); }
  DlgScope(const DlgScope&) = delete;
  DlgScope& operator=(const DlgScope&) = delete;

 private:
  DLGREC& dlg_;
};

// The template init data (type 240) of the dialog, from its module; empty when it
// has none or the data are malformed.
std::vector<DlgInitEntry> dlgInitEntries(const DLGREC& dlg);

// Item lists, tab children and text conversion.
void CHANGENUMITEMS(DLGCTRL& ctrl, int n);
void CHANGELISTBOXITEMS(DLGCTRL& ctrl, int n);
void CHANGETABITEMS(DLGREC& dlg, DLGCTRL& ctrl, int n);
void CONTROLADDSTRING(DLGCTRL& ctrl, std::string_view text);
void LISTADDSTRING(DLGCTRL& ctrl, std::string_view text);
bool DLGGETTABCHILD(WindowHandle tabWindow, int id, DLGREC*& child);
void DLGTABSHOW(WindowHandle tabWindow, int id, bool show);

struct STRSAVE {
  std::string* text = nullptr;
  char saved = ' ';
  int position = 0;  // 1-based
};
void STRFOR2C(std::string& text, STRSAVE& save);
void STRC2FOR(const STRSAVE& save);
void PADSTRFOR(std::string& text);
int LOG2INT(bool l);

// A 256-character value as the window gets it (at most 255 characters, no
// trailing blanks); and a window's text into a 256-character slot (at most 255
// characters kept, the first NUL ends it).
std::string dlgWindowText(std::string& value);
void dlgTextFromWindow(std::string& slot, std::string_view got);

// Showing and closing.
int DLGMODAL(DLGREC& dlg, WindowHandle parent = 0);
bool DLGMODELESS(DLGREC& dlg, int showCommand = 1, WindowHandle parent = 0);
void DLGEXIT(DLGREC& dlg);
void DLGSETRETURN(DLGREC& dlg, int value);
bool DLGISDLGMESSAGE(const void* message);

// The three process-wide words: the innermost modal dialog being shown, the dialog
// whose message is being handled, the modeless dialog activated last.
struct DlgLayerWords {
  DLGREC* openModal = nullptr;
  DLGREC* current = nullptr;
  DLGREC* activeModeless = nullptr;
};
DlgLayerWords& dlgWords();

// Makes `dlg` the current dialog for the scope of one message.
class DlgCurrentScope {
 public:
  explicit DlgCurrentScope(DLGREC* dlg) : saved_(dlgWords().current) { dlgWords().current = dlg; }
  ~DlgCurrentScope() { dlgWords().current = saved_; }
  DlgCurrentScope(const DlgCurrentScope&) = delete;
  DlgCurrentScope& operator=(const DlgCurrentScope&) = delete;

 private:
  DLGREC* saved_;
};

// Messages: a shown dialog's window side calls these for what the user does.
// The dialog's initialisation once its window exists: init data, first flush,
// the dialog callback, centring, focus.
void dlgInitDialog(DLGREC& dlg);
int DLGWMCOMMAND(DLGREC& dlg, int id, int code);
// The user's cancel keys: Escape, and the close box. Both are the command of a control
// with id 2 where the dialog has one. Without one, the close box (a window that has
// it) ends the dialog with -1, and Escape does too when the dialog's only push button
// would end it; otherwise Escape is ignored.
void dlgEscape(DLGREC& dlg);
void dlgCloseBox(DLGREC& dlg);
void DLGWMSCROLL(DLGREC& dlg, int id, int request, int position);
void dlgDrawStatic(DLGREC& dlg, int id, DlgPaintContext& paint);
bool DLGHELP(DLGREC& dlg, int id, int x, int y);
void DLGSETHELP(DLGREC& dlg, DlgHelpRoutine routine);
// A modeless dialog's window is going: read every control back, tell the callback.
void dlgModelessDestroyed(DLGREC& dlg);

// Told of every callback the layer runs (for test records), before it runs.
using DlgCallbackObserver = std::function<void(const DLGREC& dlg, int id, int cbtype)>;
void setDlgCallbackObserver(DlgCallbackObserver observer);
void dlgObserveCallback(const DLGREC& dlg, int id, int cbtype);

// Typed accessors.
bool DLGSETINT(DLGREC& dlg, int id, int value, int index = DX_DEFAULT);
bool DLGSETLOG(DLGREC& dlg, int id, bool value, int index = DX_DEFAULT);
bool DLGSETCHAR(DLGREC& dlg, int id, std::string_view value, int index = DX_DEFAULT);
bool DLGGETINT(DLGREC& dlg, int id, int& value, int index = DX_DEFAULT);
bool DLGGETLOG(DLGREC& dlg, int id, bool& value, int index = DX_DEFAULT);
bool DLGGETCHAR(DLGREC& dlg, int id, std::string& value, int index = DX_DEFAULT);
bool DLGSETSUB(DLGREC& dlg, int id, DlgCallback routine, int index = DX_DEFAULT);
bool DLGSETSUB(DLGREC& dlg, int id, DlgDrawRoutine routine, int index = DX_DEFAULT);
int DLGSENDCTRLMESSAGE(DLGREC& dlg, int id, int message, int wparam, int lparam);

// Value transfer between the record and the shown dialog's windows.
void DATA2DIALOG(DLGREC& dlg, int position);
void DIALOG2DATA(DLGREC& dlg, int position);
void DLGFLUSH(DLGREC& dlg, bool all = false);

// The shown dialog's own window, for dialog callbacks: its caption, and its
// screen rectangle (frame included), read and moved.
void dlgSetCaption(DLGREC& dlg, std::string_view caption);
DlgRect dlgWindowRect(const DLGREC& dlg);
void dlgMoveWindow(DLGREC& dlg, int x, int y);

// The window of a shown dialog's control (0 when not shown or no such control),
// e.g. the tab control a tab's child dialogs are shown in.
WindowHandle dlgItemWindow(const DLGREC& dlg, int id);

}  // namespace vexa
