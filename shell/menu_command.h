#pragma once

// The one door of the menu commands: a callback's whole work runs as one command on the
// executor, under the command guard, so commands queue and never overlap and the GUI thread
// returns at once. What the commands call outside the shell goes through MenuHooks.

#include "formats/file_dialogs.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vexa {

struct MenuHooks {
  std::function<void(int code)> ZORNIK;      // session command
  std::function<void(int code)> fitCommand;  // ICMD := code, then ZORAPP(4), in this command
  std::function<void()> ZORHIS;              // redraw the graphics window
  std::function<void(int)> CLEAR02;
  std::function<void(int which)> DRAWF2;  // one fitted curve
  std::function<void()> RESET;
  std::function<void()> CSPPLOT;
  std::function<void(bool)> SUBCOG;
  // The fit-function dialogs and the output formats, each its own command's work.
  std::function<void()> POLYDATAFIT;
  std::function<void()> NONSPECFUNC;
  std::function<void()> SUBPOLYREF;
  std::function<void()> OUTFORMAT;
  std::function<FileChoice()> FILEOPEN;  // from FILEDLG
  std::function<FileChoice()> FILESAVE;
  // Status of the one-bit print of the graphics window (0 printed, 1 cancelled); `reason`
  // says why a print into a file failed, empty otherwise.
  std::function<int(int x1, int y1, int x2, int y2, std::uint32_t background, int orientation,
                    bool defaultPrinter, std::string& reason)>
      PRINTSCREENMONO;
  std::function<void()> printActiveWindow;  // the runtime's own print command
  std::function<int()> initFonts;           // fonts found; 0 or less: none
};

// The hooks in force; every member is callable (stand-ins fill the gaps).
MenuHooks& menuHooks();
void resetMenuHooks();

// Queues work as one command (its id: the routine's menu identifier or the submenu's id).
// False when the program is stopping.
bool runMenuCommand(int id, std::function<void()> work);

// How a command disables the bar around its work.
enum class Bracket { None, Menus, Editor };

// Disables the bar for its lifetime. The editor bracket asks IEDITMODE again at the end.
class MenuBracket {
 public:
  explicit MenuBracket(Bracket b);
  ~MenuBracket();
  MenuBracket(const MenuBracket&) = delete;
  MenuBracket& operator=(const MenuBracket&) = delete;

 private:
  Bracket bracket_;
};

// A routine's whole pattern: focus to the graphics window at the choice, then the bracket
// and the work as one command. routine names the command for its identifier.
using MenuRoutinePtr = void (*)(bool);
void menuCommand(MenuRoutinePtr routine, bool focus, Bracket bracket, std::function<void()> work);

// Shorthands for the work of the table.
void sessionCodes(std::initializer_list<int> codes);
void fitCode(int code);

}  // namespace vexa
