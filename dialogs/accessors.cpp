#include "dialogs/dialog_layer.h"
#include "dialogs/gui_call.h"

namespace vexa {

namespace {

// The common steps: find the control, refuse duplicates, read a clean control of
// a shown dialog back, run `body`; a set then marks and flushes whatever the result.
template <class F>
bool access(DLGREC& dlg, int id, bool isSet, F&& body) {
  return dlgOnGui(dlg, [&]() -> bool {
    const int k = ID2INDEX(dlg, id);
    if (k == 0) return false;
    if (dlg.control(k).duplicate) return false;
    if (dlg.window != 0 && !dlg.control(k).dirty) DIALOG2DATA(dlg, k);
    const bool ok = body(dlg.control(k));
    if (isSet && k <= dlg.ncontrols) {
      dlg.changed = true;
      dlg.control(k).dirty = true;
      if (dlg.window != 0 && dlgWords().current != &dlg) DLGFLUSH(dlg);
    }
    return ok;
  });
}

// The slot an integer index code reaches where it is one plain slot both ways;
// 0 when the pair is not plain.
int plainIntSlot(int type, int index) {
  switch (type) {
    case CT_STATIC:
      return index == DX_TEXTCOLOR ? 1 : index == DX_BACKCOLOR ? 2 : 0;
    case CT_GROUPBOX:
    case CT_EDIT:
      return index == DX_TEXTCOLOR ? 1 : index == DX_BACKCOLOR ? 2 : 0;
    case CT_PUSHBUTTON:
    case CT_CHECKBOX:
      return index == DX_IMAGE ? 1 : index == DX_TEXTCOLOR ? 2 : index == DX_BACKCOLOR ? 3 : 0;
    case CT_RADIOBUTTON:
      return index == DX_IMAGE ? 3 : index == DX_TEXTCOLOR ? 4 : index == DX_BACKCOLOR ? 5 : 0;
    case CT_SCROLLBAR:
    case CT_SLIDER:
      switch (index) {
        case DX_DEFAULT:
        case DX_POSITION: return 1;
        case DX_RANGEMAX: return 2;
        case DX_LINESTEP: return 3;
        case DX_PAGESTEP: return 4;
        case DX_RANGEMIN: return 5;
        case DX_TICKFREQ: return type == CT_SLIDER ? 6 : 0;
        default: return 0;
      }
    case CT_SPINNER:
    case CT_PROGRESSBAR:
      switch (index) {
        case DX_DEFAULT:
        case DX_POSITION: return 1;
        case DX_RANGEMAX: return 2;
        case DX_RANGEMIN: return 3;
        default: return 0;
      }
    default:
      return 0;
  }
}

bool isCount(int index) { return index == DX_DEFAULT || index == DX_NITEMS; }

int logSlot(int type, int index, bool set) {
  (void)set;
  switch (type) {
    case CT_CHECKBOX:
    case CT_RADIOBUTTON:
      return (index == DX_DEFAULT || index == DX_SELECTED) ? 2 : index == DX_ENABLED ? 1 : index == DX_VISIBLE ? 3 : 0;
    case CT_DROPDOWNLIST:
    case CT_TAB:
      return (index == DX_DEFAULT || index == DX_ENABLED) ? 1 : index == DX_VISIBLE ? 3 : 0;
    case 0:
      return 0;
    default:
      return (index == DX_DEFAULT || index == DX_ENABLED) ? 1 : index == DX_VISIBLE ? 2 : 0;
  }
}

// Drop-down list and tab: select the first item equal (blank-padded) to the text.
bool selectByText(DLGCTRL& c, std::string_view value) {
  const std::string want = dlgPad(value);
  for (int j = 1; j <= c.I(1); ++j) {
    if (c.C(j + 1) == want) {
      c.C(1) = want;
      c.L(2) = true;
      c.I(2) = j;
      return true;
    }
  }
  return false;
}

bool itemIndex(const DLGCTRL& c, int index) { return index > 0 && index <= c.I(1); }

}  // namespace

bool DLGSETINT(DLGREC& dlg, int id, int value, int index) {
  return access(dlg, id, true, [&](DLGCTRL& c) {
    if (const int s = plainIntSlot(c.type, index)) {
      c.I(s) = value;
      return true;
    }
    if (c.type == CT_STATIC && index == DX_IMAGE) {
      c.I(3) = value;
      return true;
    }
    switch (c.type) {
      case CT_LISTBOX:
        if (isCount(index)) {
          if (value < 0) return false;  // a negative count cannot size the list
          CHANGELISTBOXITEMS(c, value);
          c.I(1) = value;
          return true;
        }
        if (!itemIndex(c, index)) return false;
        c.I(index + 1) = value;
        return true;
      case CT_COMBOBOX:
      case CT_DROPDOWNLIST:
        if (isCount(index)) {
          if (value < 0) return false;
          CHANGENUMITEMS(c, value);
          c.I(1) = value;
          return true;
        }
        if (c.type == CT_DROPDOWNLIST && index == DX_SELECTED) {
          c.I(2) = value;
          c.L(2) = false;
          return true;
        }
        return false;
      case CT_TAB:
        if (isCount(index)) {
          if (value < 0) return false;
          CHANGETABITEMS(dlg, c, value);
          c.I(1) = value;
          return true;
        }
        if (index == DX_SELECTED) {
          c.I(2) = value;
          c.L(2) = false;
          return true;
        }
        if (!itemIndex(c, index)) return false;
        c.I(index + 2) = value;
        return true;
      default:
        return false;
    }
  });
}

bool DLGGETINT(DLGREC& dlg, int id, int& value, int index) {
  return access(dlg, id, false, [&](DLGCTRL& c) {
    if (const int s = plainIntSlot(c.type, index)) {
      value = c.I(s);
      return true;
    }
    switch (c.type) {
      case CT_LISTBOX:
        if (isCount(index)) {
          value = c.I(1);
          return true;
        }
        if (index <= 0) return false;
        value = index <= c.I(1) ? c.I(index + 1) : 0;
        return true;
      case CT_COMBOBOX:
      case CT_DROPDOWNLIST:
        if (isCount(index)) {
          value = c.I(1);
          return true;
        }
        if (c.type == CT_DROPDOWNLIST && index == DX_SELECTED) {
          value = c.I(2);
          return true;
        }
        return false;
      case CT_TAB:
        if (isCount(index)) {
          value = c.I(1);
          return true;
        }
        if (index == DX_SELECTED) {
          value = c.I(2);
          return true;
        }
        if (!itemIndex(c, index)) return false;
        value = c.I(index + 2);
        return true;
      default:
        return false;
    }
  });
}

bool DLGSETLOG(DLGREC& dlg, int id, bool value, int index) {
  return access(dlg, id, true, [&](DLGCTRL& c) {
    if (c.type == CT_RADIOBUTTON && (index == DX_DEFAULT || index == DX_SELECTED)) {
      const int first = c.I(1);
      for (int p = first; p <= c.I(2); ++p) {
        DLGCTRL& r = dlg.control(p);
        if (r.type != CT_RADIOBUTTON) continue;
        r.L(2) = false;
        r.dirty = true;
      }
      if (value) {
        c.L(2) = true;
      } else {
        dlg.control(first).L(2) = true;
      }
      return true;
    }
    const int s = logSlot(c.type, index, true);
    if (s == 0) return false;
    c.L(s) = value;
    return true;
  });
}

bool DLGGETLOG(DLGREC& dlg, int id, bool& value, int index) {
  return access(dlg, id, false, [&](DLGCTRL& c) {
    const int s = logSlot(c.type, index, false);
    if (s == 0) return false;
    value = c.L(s);
    return true;
  });
}

bool DLGSETCHAR(DLGREC& dlg, int id, std::string_view value, int index) {
  return access(dlg, id, true, [&](DLGCTRL& c) {
    switch (c.type) {
      case CT_STATIC:
      case CT_GROUPBOX:
      case CT_PUSHBUTTON:
      case CT_CHECKBOX:
      case CT_RADIOBUTTON:
        if (index != DX_DEFAULT && index != DX_TITLE) return false;
        c.C(1) = dlgPad(value);
        return true;
      case CT_EDIT:
        if (index != DX_DEFAULT && index != DX_SELECTED) return false;
        c.C(1) = dlgPad(value);
        return true;
      case CT_LISTBOX:
        if (index == DX_ADDSTRING) {
          LISTADDSTRING(c, value);
          return true;
        }
        break;
      case CT_COMBOBOX:
        if (index == DX_DEFAULT || index == DX_SELECTED) {
          c.C(1) = dlgPad(value);
          return true;
        }
        if (index == DX_ADDSTRING) {
          CONTROLADDSTRING(c, value);
          return true;
        }
        break;
      case CT_DROPDOWNLIST:
      case CT_TAB:
        if (index == DX_DEFAULT || index == DX_SELECTED) return selectByText(c, value);
        if (c.type == CT_DROPDOWNLIST && index == DX_ADDSTRING) {
          CONTROLADDSTRING(c, value);
          return true;
        }
        break;
      default:
        return false;
    }
    if (!itemIndex(c, index)) return false;
    c.C(index + 1) = dlgPad(value);
    return true;
  });
}

bool DLGGETCHAR(DLGREC& dlg, int id, std::string& value, int index) {
  return access(dlg, id, false, [&](DLGCTRL& c) {
    switch (c.type) {
      case CT_STATIC:
      case CT_GROUPBOX:
      case CT_PUSHBUTTON:
      case CT_CHECKBOX:
      case CT_RADIOBUTTON:
        if (index != DX_DEFAULT && index != DX_TITLE) return false;
        value = c.C(1);
        return true;
      case CT_EDIT:
        if (index != DX_DEFAULT && index != DX_SELECTED) return false;
        value = c.C(1);
        return true;
      case CT_LISTBOX:
      case CT_COMBOBOX:
      case CT_DROPDOWNLIST:
      case CT_TAB:
        if (index == DX_DEFAULT || index == DX_SELECTED) {
          value = c.C(1);
          return true;
        }
        if (!itemIndex(c, index)) return false;
        value = c.C(index + 1);
        return true;
      default:
        return false;
    }
  });
}

namespace {

int callbackSlot(int type, int index) {
  const bool def = index == DX_DEFAULT;
  switch (type) {
    case CT_STATIC: return (def || index == DX_DRAWSUB) ? 1 : 0;
    case CT_PUSHBUTTON:
    case CT_CHECKBOX:
    case CT_RADIOBUTTON: return (def || index == DX_CLICKED) ? 1 : 0;
    case CT_EDIT:
      return (def || index == DX_CHANGE) ? 1 : index == DX_UPDATE ? 2 : index == DX_GAINFOCUS ? 3
             : index == DX_LOSEFOCUS ? 4 : 0;
    case CT_SCROLLBAR:
    case CT_SPINNER:
    case CT_SLIDER: return (def || index == DX_CHANGE) ? 1 : 0;
    case CT_LISTBOX:
    case CT_DROPDOWNLIST: return (def || index == DX_SELCHANGE) ? 1 : index == DX_DBLCLICK ? 2 : 0;
    case CT_COMBOBOX:
      return (def || index == DX_SELCHANGE) ? 1 : index == DX_DBLCLICK ? 2 : index == DX_CHANGE ? 3
             : index == DX_UPDATE ? 4 : 0;
    case CT_TAB: return (def || index == DX_SELCHANGE) ? 1 : index == DX_SELCHANGING ? 2 : 0;
    default: return 0;
  }
}

template <class R>
bool setSub(DLGREC& dlg, int id, R routine, int index) {
  const int k = ID2INDEX(dlg, id);
  if (k == 0) {
    if (id != dlg.templateId) return false;
    if constexpr (std::is_same_v<R, DlgCallback>) {
      dlg.dialogCallback = std::move(routine);
      return true;
    } else {
      return false;
    }
  }
  DLGCTRL& c = dlg.control(k);
  if (c.duplicate || dlg.window != 0) return false;
  const int s = callbackSlot(c.type, index);
  if (s == 0) return false;
  if constexpr (std::is_same_v<R, DlgDrawRoutine>) {
    if (c.type != CT_STATIC) return false;
  }
  c.CB(s) = std::move(routine);
  return true;
}

}  // namespace

bool DLGSETSUB(DLGREC& dlg, int id, DlgCallback routine, int index) {
  return setSub(dlg, id, std::move(routine), index);
}

bool DLGSETSUB(DLGREC& dlg, int id, DlgDrawRoutine routine, int index) {
  return setSub(dlg, id, std::move(routine), index);
}

namespace {

bool anyControl(int) { return true; }
bool editBox(int type) { return type == CT_EDIT; }
bool checkable(int type) { return type == CT_CHECKBOX || type == CT_RADIOBUTTON; }
bool listBox(int type) { return type == CT_LISTBOX; }
bool comboBox(int type) { return type == CT_COMBOBOX || type == CT_DROPDOWNLIST; }

constexpr std::uint32_t kLbsMultipleSel = 0x0008, kLbsExtendedSel = 0x0800;
constexpr int kMostTyped = 32767;

int selectItem(DlgBackend& b, WindowHandle w, int index) {
  const bool inRange = index >= 0 && index < b.itemCount(w);
  b.setCurrentItem(w, inRange ? index : -1);
  return inRange ? index : -1;
}

struct ControlMessage {
  int message;
  bool (*answers)(int type);
  int (*send)(DlgBackend& b, WindowHandle w, int wparam, int lparam);
};

// The control messages the widgets of the layer answer, by their platform numbers.
// A message not listed, or sent to a kind of control that does not answer it, is
// not sent and gives 0.
const ControlMessage kControlMessages[] = {
    // WM_ENABLE: wparam 0 disables the control, any other value enables it.
    {0x000A, anyControl, [](DlgBackend& b, WindowHandle w, int wp, int) {
       b.setEnabled(w, wp != 0);
       return 0;
     }},
    // WM_SHOWWINDOW: wparam 0 hides it, any other value shows it.
    {0x0018, anyControl, [](DlgBackend& b, WindowHandle w, int wp, int) {
       b.setVisible(w, wp != 0);
       return 0;
     }},
    // EM_GETSEL: start + 65536 x end of the selection (both the caret when none).
    {0x00B0, editBox, [](DlgBackend& b, WindowHandle w, int, int) {
       const auto [low, high] = b.editSelection(w);
       return low + 65536 * high;
     }},
    // EM_SETSEL: select from wparam to lparam (-1: the end); wparam -1 removes the selection.
    {0x00B1, editBox, [](DlgBackend& b, WindowHandle w, int wp, int lp) {
       const int length = static_cast<int>(b.text(w).size());
       if (wp == -1) {
         const int caret = b.editSelection(w).second;
         b.setEditSelection(w, caret, caret);
         return 0;
       }
       const auto at = [length](int p) { return p < 0 || p > length ? length : p; };
       b.setEditSelection(w, at(wp), at(lp));
       return 0;
     }},
    // EM_LIMITTEXT: at most wparam characters (0: the most the widget takes).
    {0x00C5, editBox, [](DlgBackend& b, WindowHandle w, int wp, int) {
       b.setTextLimit(w, wp <= 0 || wp > kMostTyped ? kMostTyped : wp);
       return 0;
     }},
    // EM_GETLIMITTEXT.
    {0x00D5, editBox, [](DlgBackend& b, WindowHandle w, int, int) { return b.textLimit(w); }},
    // BM_GETCHECK: 0 unchecked, 1 checked, 2 indeterminate.
    {0x00F0, checkable, [](DlgBackend& b, WindowHandle w, int, int) { return b.check(w); }},
    // BM_SETCHECK: wparam 0, 1, or 2 (three-state boxes).
    {0x00F1, checkable, [](DlgBackend& b, WindowHandle w, int wp, int) {
       if (wp >= 0 && wp <= 2) b.setCheckState(w, wp);
       return 0;
     }},
    // CB_GETCOUNT.
    {0x0146, comboBox, [](DlgBackend& b, WindowHandle w, int, int) { return b.itemCount(w); }},
    // CB_GETCURSEL: the current item from 0, -1 none.
    {0x0147, comboBox, [](DlgBackend& b, WindowHandle w, int, int) { return b.currentItem(w); }},
    // CB_SETCURSEL: item wparam from 0 and its number; -1 (also out of range) clears.
    {0x014E, comboBox, [](DlgBackend& b, WindowHandle w, int wp, int) { return selectItem(b, w, wp); }},
    // LB_SETCURSEL: item wparam from 0 and its number; -1 clears. An item out of range,
    // or a multiple-selection list, gives -1 and leaves the list as it was.
    {0x0186, listBox, [](DlgBackend& b, WindowHandle w, int wp, int) {
       if (b.windowStyle(w) & (kLbsMultipleSel | kLbsExtendedSel)) return -1;
       if (wp < -1 || wp >= b.itemCount(w)) return -1;
       return selectItem(b, w, wp);
     }},
    // LB_GETCURSEL.
    {0x0188, listBox, [](DlgBackend& b, WindowHandle w, int, int) { return b.currentItem(w); }},
    // LB_GETCOUNT.
    {0x018B, listBox, [](DlgBackend& b, WindowHandle w, int, int) { return b.itemCount(w); }},
};

}  // namespace

int DLGSENDCTRLMESSAGE(DLGREC& dlg, int id, int message, int wparam, int lparam) {
  return dlgOnGui(dlg, [&]() -> int {
    if (dlg.window == 0) return 0;
    DlgBackend& b = dlgBackend();
    const WindowHandle w = b.controlWindow(dlg.window, id);
    if (w == 0) return 0;
    for (const ControlMessage& m : kControlMessages) {
      if (m.message != message) continue;
      if (!m.answers(b.controlType(w))) return 0;
      // A program's message tells no callback, unlike the same change made by a user.
      const bool quiet = dlg.flushing;
      dlg.flushing = true;
      const int answer = m.send(b, w, wparam, lparam);
      dlg.flushing = quiet;
      return answer;
    }
    return 0;
  });
}

}  // namespace vexa
