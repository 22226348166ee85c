#include "dialogs/dialog_layer.h"
#include "dialogs/gui_call.h"

namespace vexa {

namespace {

constexpr std::uint32_t kDsCenter = 0x800;

DlgCallbackObserver& observer() {
  static DlgCallbackObserver o;
  return o;
}

void callSlot(DLGREC& dlg, DLGCTRL& c, int slot, int id, int cbtype) {
  DlgRoutine r = c.CB(slot);  // a copy: the routine may change the record
  if (auto* cb = std::get_if<DlgCallback>(&r); cb && *cb) {
    dlgObserveCallback(dlg, id, cbtype);
    (*cb)(dlg, id, cbtype);
  }
}

bool hasSlot(const DLGCTRL& c, int slot) { return static_cast<int>(c.callbacks.size()) >= slot; }

void showTabChild(DLGREC& dlg, DLGCTRL& c, int id, int slot, bool show) {
  if (slot > static_cast<int>(c.ints.size()) || c.I(slot) == 0) return;
  DLGTABSHOW(dlgBackend().controlWindow(dlg.window, id), c.I(slot), show);
}

// The current tab of the window into the record: its text and number.
int takeCurrentTab(DLGREC& dlg, DLGCTRL& c, int id) {
  const int s = std::max(dlgBackend().currentTab(dlgBackend().controlWindow(dlg.window, id)), 0);
  if (s + 2 <= static_cast<int>(c.texts.size())) c.C(1) = c.C(s + 2);
  c.I(2) = s + 1;
  return s;
}

}  // namespace

void setDlgCallbackObserver(DlgCallbackObserver o) { observer() = std::move(o); }

void dlgObserveCallback(const DLGREC& dlg, int id, int cbtype) {
  if (observer()) observer()(dlg, id, cbtype);
}

void dlgInitDialog(DLGREC& dlg) {
  DlgCurrentScope scope(&dlg);
  for (const DlgInitEntry& e : dlgInitEntries(dlg)) {
    if (e.message != 0x0401 && e.message != 0x0180 && e.message != 0x0403 && e.message != 0x0143) continue;
    int n = 0;
    if (!DLGGETINT(dlg, e.id, n)) continue;
    DLGSETINT(dlg, e.id, n + 1);
    DLGSETCHAR(dlg, e.id, e.text, n + 1);
  }
  DLGFLUSH(dlg, true);
  DlgCallback cb = dlg.dialogCallback;
  dlgObserveCallback(dlg, dlg.templateId, DX_INIT);
  if (cb) cb(dlg, dlg.templateId, DX_INIT);
  DLGFLUSH(dlg);
  if (dlg.window == 0) return;  // the callback closed it
  DlgBackend& b = dlgBackend();
  if (b.windowStyle(dlg.window) & kDsCenter) {
    const WindowHandle owner = b.owner(dlg.window);
    if (owner != 0) {
      const DlgRect o = b.windowRect(owner);
      const DlgRect d = b.windowRect(dlg.window);
      b.moveWindow(dlg.window, (o.x + o.x + o.w - d.w) / 2, (o.y + o.y + o.h - d.h) / 2);
    }
  }
  b.focusFirstTabStop(dlg.window);
}

int DLGWMCOMMAND(DLGREC& dlg, int id, int code) {
  DlgCurrentScope scope(&dlg);
  const int k = ID2INDEX(dlg, id);
  if (k == 0 || dlg.flushing || id == 0) return 0;
  DLGCTRL& c = dlg.control(k);
  int result = 0;
  switch (c.type) {
    case CT_STATIC:
      if (dlgHasRoutine(c.CB(1))) {
        callSlot(dlg, c, 1, id, code);
        result = 1;
      }
      break;
    case CT_PUSHBUTTON:
    case CT_CHECKBOX:
    case CT_RADIOBUTTON:
      if (code == 0) {
        callSlot(dlg, c, 1, id, DX_CLICKED);
        result = 1;
      }
      break;
    case CT_EDIT: {
      const int slot = code == 0x300 ? 1 : code == 0x400 ? 2 : code == 0x100 ? 3 : code == 0x200 ? 4 : 0;
      const int type = code == 0x300 ? DX_CHANGE : code == 0x400 ? DX_UPDATE : code == 0x100 ? DX_GAINFOCUS
                                                                                              : DX_LOSEFOCUS;
      if (slot != 0) {
        callSlot(dlg, c, slot, id, type);
        result = 1;
      }
      break;
    }
    case CT_LISTBOX:
    case CT_DROPDOWNLIST:
      if (code == 1 || code == 2) {
        callSlot(dlg, c, code, id, code == 1 ? DX_SELCHANGE : DX_DBLCLICK);
        result = 1;
      }
      break;
    case CT_COMBOBOX:
      if (code == 1) {
        dlg.comboTextCurrent = false;
        callSlot(dlg, c, 1, id, DX_SELCHANGE);
        dlg.comboTextCurrent = true;
        result = 1;
      } else if (code == 2) {
        callSlot(dlg, c, 2, id, DX_DBLCLICK);
        result = 1;
      } else if (code == 5) {
        callSlot(dlg, c, 3, id, DX_CHANGE);
        result = 1;
      } else if (code == 6) {
        callSlot(dlg, c, 4, id, DX_UPDATE);
        result = 1;
      }
      break;
    case CT_TAB:
      if (code == -552) {
        const int s = takeCurrentTab(dlg, c, id);
        if (hasSlot(c, 2)) callSlot(dlg, c, 2, id, DX_SELCHANGING);
        if (k <= dlg.ncontrols) showTabChild(dlg, dlg.control(k), id, s + 3, false);
      } else if (code == -551) {
        const int s = takeCurrentTab(dlg, c, id);
        showTabChild(dlg, c, id, s + 3, true);
        callSlot(dlg, c, 1, id, DX_SELCHANGE);
        result = 1;
      }
      break;
    default:
      break;
  }
  if (result == 1) DLGFLUSH(dlg);
  return result;
}

namespace {

constexpr int kCancelId = 2;
constexpr std::uint32_t kWsSysMenu = 0x00080000;

// The dialog has exactly one push button, enabled, that still ends it.
bool onlyButtonCloses(DLGREC& dlg) {
  DLGCTRL* button = nullptr;
  for (int k = 1; k <= dlg.ncontrols; ++k) {
    if (dlg.control(k).type != CT_PUSHBUTTON) continue;
    if (button) return false;
    button = &dlg.control(k);
  }
  if (!button || !button->L(1)) return false;
  const auto* cb = std::get_if<DlgCallback>(&button->CB(1));
  const auto* routine = cb ? cb->target<void (*)(DLGREC&, int, int)>() : nullptr;
  return routine && *routine == &DEFAULTPUSHBUTTONCALLBACK;
}

void endWithoutButton(DLGREC& dlg) {
  dlg.returnValue = -1;
  DLGEXIT(dlg);
}

}  // namespace

void dlgEscape(DLGREC& dlg) {
  if (ID2INDEX(dlg, kCancelId) != 0) {
    DLGWMCOMMAND(dlg, kCancelId, 0);
  } else if (onlyButtonCloses(dlg)) {
    endWithoutButton(dlg);
  }
}

void dlgCloseBox(DLGREC& dlg) {
  if (ID2INDEX(dlg, kCancelId) != 0) {
    DLGWMCOMMAND(dlg, kCancelId, 0);
  } else if (dlg.window != 0 && (dlgBackend().windowStyle(dlg.window) & kWsSysMenu)) {
    endWithoutButton(dlg);
  }
}

void DLGWMSCROLL(DLGREC& dlg, int id, int request, int position) {
  DlgCurrentScope scope(&dlg);
  const int k = ID2INDEX(dlg, id);
  if (k == 0) return;
  DLGCTRL& c = dlg.control(k);
  if (c.type != CT_SCROLLBAR && c.type != CT_SLIDER && c.type != CT_SPINNER) return;
  if (!c.L(1) || dlg.flushing) return;
  const bool spinner = c.type == CT_SPINNER;
  int pos = c.I(1);
  switch (request) {
    case 0: if (spinner) return; pos -= c.I(3); break;
    case 1: if (spinner) return; pos += c.I(3); break;
    case 2: if (spinner) return; pos -= c.I(4); break;
    case 3: if (spinner) return; pos += c.I(4); break;
    case 4:
    case 5: pos = position; break;
    case 6: pos = 1; break;
    case 7: pos = c.I(2); break;
    default: return;
  }
  const int min = spinner ? c.I(3) : c.I(5);
  if (pos < min) pos = min;
  if (pos > c.I(2)) pos = c.I(2);
  c.I(1) = pos;
  if (c.type == CT_SCROLLBAR) dlgBackend().setScrollPosition(dlgBackend().controlWindow(dlg.window, id), pos);
  callSlot(dlg, c, 1, id, DX_CHANGE);
  DLGFLUSH(dlg);
}

void dlgDrawStatic(DLGREC& dlg, int id, DlgPaintContext& paint) {
  DlgCurrentScope scope(&dlg);
  const int k = ID2INDEX(dlg, id);
  if (k == 0 || dlg.flushing) return;
  DLGCTRL& c = dlg.control(k);
  if (c.type != CT_STATIC) return;
  DlgRoutine r = c.CB(1);
  if (auto* draw = std::get_if<DlgDrawRoutine>(&r); draw && *draw) {
    dlgObserveCallback(dlg, id, 0);
    (*draw)(dlg, id, paint);
    DLGFLUSH(dlg);
  }
}

bool DLGHELP(DLGREC& dlg, int id, int x, int y) {
  DlgCurrentScope scope(&dlg);
  DlgHelpRoutine help = dlg.help;
  if (help) {
    dlgObserveCallback(dlg, id, 0);
    help(dlg, id, x, y);
  }
  return true;
}

void DLGSETHELP(DLGREC& dlg, DlgHelpRoutine routine) { dlg.help = std::move(routine); }

}  // namespace vexa
