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

// Closing a shown dialog.
void DLGEXIT(DLGREC& dlg);
void DLGSETRETURN(DLGREC& dlg, int value);

// Value transfer between the record and the shown dialog's windows.
void DATA2DIALOG(DLGREC& dlg, int position);
void DIALOG2DATA(DLGREC& dlg, int position);
void DLGFLUSH(DLGREC& dlg, bool all = false);

}  // namespace vexa
