#pragma once

// The dialog record DLGREC and control record DLGCTRL, the index codes DX_* and
// the routines a dialog owner hands to the layer.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dialogs/control_kind.h"

namespace vexa {

constexpr int DX_INIT = 0;
constexpr int DX_DEFAULT = -1;
constexpr int DX_TITLE = -2;
constexpr int DX_ENABLED = -3;
constexpr int DX_CLICKED = -4;
constexpr int DX_SELECTED = -5;
constexpr int DX_CHANGE = -6;
constexpr int DX_UPDATE = -7;
constexpr int DX_RANGEMAX = -8;
constexpr int DX_POSITION = -9;
constexpr int DX_SELCHANGE = -10;
constexpr int DX_PAGESTEP = -11;
constexpr int DX_LINESTEP = -12;
constexpr int DX_NITEMS = -13;
constexpr int DX_DBLCLICK = -14;
constexpr int DX_DESTROY = -15;
constexpr int DX_RANGEMIN = -16;
constexpr int DX_TICKFREQ = -17;
constexpr int DX_GAINFOCUS = -18;
constexpr int DX_LOSEFOCUS = -19;
constexpr int DX_SELCHANGING = -20;
constexpr int DX_ADDSTRING = -21;
constexpr int DX_IMAGE = -22;
constexpr int DX_VISIBLE = -23;
constexpr int DX_TEXTCOLOR = -24;
constexpr int DX_BACKCOLOR = -25;
constexpr int DX_DRAWSUB = -26;

// Texts of the layer are 256 characters, blank-padded.
constexpr std::size_t kDlgTextLen = 256;
std::string dlgPad(std::string_view s);

// A window of the window side; 0 is no window.
using WindowHandle = std::uintptr_t;

struct DLGREC;
struct DlgPaintContext;  // where an owner-draw routine paints; defined by the window side

using DlgCallback = std::function<void(DLGREC&, int id, int cbtype)>;
using DlgDrawRoutine = std::function<void(DLGREC&, int id, DlgPaintContext&)>;
using DlgHelpRoutine = std::function<void(DLGREC&, int id, int x, int y)>;

// A callback slot; an empty DlgCallback is "no routine". Only a static's slot
// holds an owner-draw routine.
using DlgRoutine = std::variant<DlgCallback, DlgDrawRoutine>;

bool dlgHasRoutine(const DlgRoutine& r);

struct DLGCTRL {
  int type = 0;
  int id = 0;
  bool dirty = false;
  bool duplicate = false;
  std::vector<int> ints;
  std::vector<bool> logs;
  std::vector<std::string> texts;
  std::vector<DlgRoutine> callbacks;

  // 1-based, as the slot tables count.
  int& I(int k) { return ints.at(static_cast<std::size_t>(k - 1)); }
  int I(int k) const { return ints.at(static_cast<std::size_t>(k - 1)); }
  std::vector<bool>::reference L(int k) { return logs.at(static_cast<std::size_t>(k - 1)); }
  bool L(int k) const { return logs.at(static_cast<std::size_t>(k - 1)); }
  std::string& C(int k) { return texts.at(static_cast<std::size_t>(k - 1)); }
  const std::string& C(int k) const { return texts.at(static_cast<std::size_t>(k - 1)); }
  DlgRoutine& CB(int k) { return callbacks.at(static_cast<std::size_t>(k - 1)); }
};

struct DLGREC {
  int templateId = 0;
  WindowHandle window = 0;  // 0 while not shown
  int returnValue = 1;
  bool changed = true;
  bool flushing = false;
  bool comboTextCurrent = true;
  DlgCallback dialogCallback;
  int ncontrols = 0;
  std::vector<DLGCTRL> controls;  // positions 1 ... ncontrols through control(k)
  DlgHelpRoutine help;
  int module = 0;  // the module the template came from (0: the program's own)

  DLGCTRL& control(int k) { return controls.at(static_cast<std::size_t>(k - 1)); }
  const DLGCTRL& control(int k) const { return controls.at(static_cast<std::size_t>(k - 1)); }
};

}  // namespace vexa
