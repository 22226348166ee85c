#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_code.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/gui_call.h"

namespace vexa {

namespace {

constexpr std::uint32_t kLbsMultipleSel = 0x8;

void writeText(DlgBackend& b, WindowHandle w, std::string& value) { b.setText(w, dlgWindowText(value)); }

// A window shows a text by the one rule and gives it back in UTF-8. A text the user left as the
// layer wrote it is the text written, bytes and all: a name stored in Latin-1 by an older
// program names its file only so. A text the user typed, pasted or edited is what the window
// shows, even when it looks like the one written; so is a text the window changed on its own
// (an up-down control's buddy).
void readBack(std::string& slot, std::string_view got, bool edited) {
  const std::string written = dlgWindowText(slot);
  dlgTextFromWindow(slot, !edited && got == asUtf8(written) ? std::string_view(written) : got);
}

void readText(DlgBackend& b, WindowHandle w, std::string& slot) { readBack(slot, b.text(w), b.editedByUser(w)); }

// Visibility read back only while the dialog itself is visible.
void readVisible(DlgBackend& b, const DLGREC& dlg, WindowHandle w, std::vector<bool>::reference flag) {
  if (b.isVisible(dlg.window)) flag = b.isVisible(w);
}

void writeItems(DlgBackend& b, WindowHandle w, DLGCTRL& c) {
  b.resetItems(w);
  for (int j = 1; j <= c.I(1); ++j) b.addItem(w, dlgWindowText(c.C(j + 1)));
}

// Items as the window orders them (a sorted list sorts them), each the item written that it
// shows: the first one not taken yet, so that two items shown alike keep their order.
void readItems(DlgBackend& b, WindowHandle w, DLGCTRL& c) {
  const auto m = static_cast<std::size_t>(std::max(c.I(1), 0));
  std::vector<std::string> written(m), shown(m);
  for (std::size_t k = 0; k < m; ++k) {
    written[k] = dlgWindowText(c.C(static_cast<int>(k) + 2));
    shown[k] = asUtf8(written[k]);
  }
  std::vector<bool> taken(m, false);
  std::size_t firstFree = 0;
  for (std::size_t j = 0; j < m; ++j) {
    const std::string got = b.itemText(w, static_cast<int>(j));
    std::size_t k = firstFree;
    while (k < m && (taken[k] || shown[k] != got)) ++k;
    if (k < m) {
      taken[k] = true;
      while (firstFree < m && taken[firstFree]) ++firstFree;
    }
    dlgTextFromWindow(c.C(static_cast<int>(j) + 2), k < m ? std::string_view(written[k]) : got);
  }
}

void writeTab(DLGREC& dlg, DlgBackend& b, WindowHandle w, DLGCTRL& c) {
  b.setEnabled(w, c.L(1));
  const int m = c.I(1);
  const int have = b.tabCount(w);
  int byText = 0;
  for (int j = 1; j <= m; ++j) {
    const std::string t = dlgWindowText(c.C(j + 1));
    if (j > have) {
      b.insertTab(w, j - 1, t);
    } else {
      b.setTabText(w, j - 1, t);
    }
    if (c.C(j + 1) == c.C(1)) byText = j;
  }
  while (b.tabCount(w) > m) b.deleteTab(w, m);
  if (c.L(2)) {
    c.L(2) = false;
    if (byText != 0) c.I(2) = byText;
  }
  if (c.I(2) > 0) {
    const int cur = b.currentTab(w);
    if (cur != c.I(2) - 1) {
      if (cur >= 0 && cur + 3 <= static_cast<int>(c.ints.size()) && c.I(cur + 3) != 0) {
        DLGTABSHOW(w, c.I(cur + 3), false);
      }
      b.setCurrentTab(w, c.I(2) - 1);
    }
    if (c.I(2) + 2 <= static_cast<int>(c.ints.size()) && c.I(c.I(2) + 2) != 0) {
      DLGTABSHOW(w, c.I(c.I(2) + 2), true);
    }
  }
  b.setVisible(w, c.L(3));
  (void)dlg;
}

}  // namespace

void DATA2DIALOG(DLGREC& dlg, int position) {
  DLGCTRL& c = dlg.control(position);
  if (c.duplicate) return;
  DlgBackend& b = dlgBackend();
  const WindowHandle w = b.controlWindow(dlg.window, c.id);
  if (w == 0) return;
  switch (c.type) {
    case CT_STATIC:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      b.setVisible(w, c.L(2));
      b.setStaticImage(w, c.I(3));
      break;
    case CT_GROUPBOX:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      b.setVisible(w, c.L(2));
      break;
    case CT_PUSHBUTTON:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      if (c.I(1) != 0) {
        b.setButtonImage(w, c.I(1));
        c.I(1) = 0;
      }
      b.setVisible(w, c.L(2));
      break;
    case CT_CHECKBOX:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      b.setCheck(w, c.L(2));
      b.setVisible(w, c.L(3));
      if (c.I(1) != 0) {
        b.setButtonImage(w, c.I(1));
        c.I(1) = 0;
      }
      break;
    case CT_RADIOBUTTON:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      b.setCheck(w, c.L(2));
      if (c.I(3) != 0) {
        b.setButtonImage(w, c.I(3));
        c.I(3) = 0;
      }
      b.setVisible(w, c.L(3));
      break;
    case CT_EDIT:
      writeText(b, w, c.C(1));
      b.setEnabled(w, c.L(1));
      b.setVisible(w, c.L(2));
      break;
    case CT_SCROLLBAR:
      b.setEnabled(w, c.L(1));
      b.setScrollInfo(w, {c.I(5), c.I(2), c.I(4), c.I(1)});
      b.setVisible(w, c.L(2));
      break;
    case CT_LISTBOX: {
      b.setEnabled(w, c.L(1));
      writeItems(b, w, c);
      const bool multi = (b.windowStyle(w) & kLbsMultipleSel) != 0;
      for (int k = 1; k <= c.I(1); ++k) {
        const int sel = c.I(k + 1);
        if (sel == 0) break;
        if (multi) {
          b.setItemSelected(w, sel - 1, true);
        } else {
          b.setCurrentItem(w, sel - 1);
        }
      }
      b.setVisible(w, c.L(2));
      break;
    }
    case CT_COMBOBOX:
      b.setEnabled(w, c.L(1));
      writeItems(b, w, c);
      writeText(b, w, c.C(1));
      b.setVisible(w, c.L(2));
      break;
    case CT_DROPDOWNLIST:
      b.setEnabled(w, c.L(1));
      writeItems(b, w, c);
      b.setVisible(w, c.L(3));
      if (c.L(2)) {
        c.L(2) = false;
        b.selectItemByPrefix(w, dlgWindowText(c.C(1)));
      } else {
        b.setCurrentItem(w, c.I(2) - 1);
      }
      break;
    case CT_SPINNER:
      b.setEnabled(w, c.L(1));
      b.setVisible(w, c.L(2));
      b.setRange(w, c.I(3), c.I(2));
      b.setPosition(w, c.I(1));
      break;
    case CT_SLIDER:
      b.setEnabled(w, c.L(1));
      b.setRange(w, c.I(5), c.I(2));
      b.setPosition(w, c.I(1));
      b.setLineStep(w, c.I(3));
      b.setPageStep(w, c.I(4));
      b.setTickFrequency(w, c.I(6));
      b.setVisible(w, c.L(2));
      break;
    case CT_PROGRESSBAR:
      b.setEnabled(w, c.L(1));
      b.setRange(w, c.I(3), c.I(2));
      b.setPosition(w, c.I(1));
      b.setVisible(w, c.L(2));
      break;
    case CT_TAB:
      writeTab(dlg, b, w, c);
      break;
    default:
      break;
  }
}

void DIALOG2DATA(DLGREC& dlg, int position) {
  DLGCTRL& c = dlg.control(position);
  if (c.duplicate) return;
  DlgBackend& b = dlgBackend();
  const WindowHandle w = b.controlWindow(dlg.window, c.id);
  if (w == 0) return;
  switch (c.type) {
    case CT_STATIC:
    case CT_GROUPBOX:
    case CT_PUSHBUTTON:
    case CT_EDIT:
      readText(b, w, c.C(1));
      c.L(1) = b.isEnabled(w);
      readVisible(b, dlg, w, c.L(2));
      break;
    case CT_CHECKBOX:
    case CT_RADIOBUTTON:
      readText(b, w, c.C(1));
      c.L(1) = b.isEnabled(w);
      c.L(2) = b.check(w) != 0;
      readVisible(b, dlg, w, c.L(3));
      break;
    case CT_SCROLLBAR: {
      c.L(1) = b.isEnabled(w);
      readVisible(b, dlg, w, c.L(2));
      const DlgScrollInfo si = b.scrollInfo(w);
      c.I(5) = si.min;
      c.I(2) = si.max;
      c.I(1) = si.pos;
      c.I(4) = si.page;
      break;
    }
    case CT_LISTBOX: {
      c.L(1) = b.isEnabled(w);
      readItems(b, w, c);
      readVisible(b, dlg, w, c.L(2));
      const int m = c.I(1);
      int k = 2;
      for (int j = 1; j <= m; ++j) {
        if (b.isItemSelected(w, j - 1)) c.I(k++) = j;
      }
      for (; k <= m + 1; ++k) c.I(k) = 0;
      c.C(1) = c.I(2) == 0 ? dlgPad("") : c.C(c.I(2) + 1);
      break;
    }
    case CT_COMBOBOX: {
      c.L(1) = b.isEnabled(w);
      readItems(b, w, c);
      if (dlg.comboTextCurrent) {
        // The item chosen, left as the list shows it, is that item (of two shown alike, the
        // one chosen).
        const int s = b.currentItem(w);
        const std::string got = b.text(w);
        const bool edited = b.editedByUser(w);
        if (!edited && s >= 0 && s < c.I(1) && got == asUtf8(dlgWindowText(c.C(s + 2)))) {
          c.C(1) = c.C(s + 2);
        } else {
          readBack(c.C(1), got, edited);
        }
      } else if (c.I(1) > 0) {
        // The window may still show more items than a set just left in the record.
        const int s = std::max(b.currentItem(w), 0);
        if (s < c.I(1)) c.C(1) = c.C(s + 2);
      }
      readVisible(b, dlg, w, c.L(2));
      break;
    }
    case CT_DROPDOWNLIST: {
      c.L(1) = b.isEnabled(w);
      readItems(b, w, c);
      const int s = std::max(b.currentItem(w), 0);
      if (s < c.I(1)) c.C(1) = c.C(s + 2);
      c.I(2) = s + 1;
      readVisible(b, dlg, w, c.L(3));
      break;
    }
    case CT_SPINNER:
      c.L(1) = b.isEnabled(w);
      readVisible(b, dlg, w, c.L(2));
      c.I(1) = b.position(w);
      c.I(2) = b.rangeMax(w);
      c.I(3) = b.rangeMin(w);
      break;
    case CT_SLIDER:
      c.L(1) = b.isEnabled(w);
      readVisible(b, dlg, w, c.L(2));
      c.I(1) = b.position(w);
      c.I(2) = b.rangeMax(w);
      c.I(5) = b.rangeMin(w);
      c.I(3) = b.lineStep(w);
      c.I(4) = b.pageStep(w);
      break;
    case CT_PROGRESSBAR:
      c.L(1) = b.isEnabled(w);
      readVisible(b, dlg, w, c.L(2));
      break;
    case CT_TAB: {
      c.L(1) = b.isEnabled(w);
      const int m = b.tabCount(w);
      // The window decides how many tabs there are: resize the lists to match.
      if (m != c.I(1)) {
        CHANGENUMITEMS(c, m);
        c.ints.resize(static_cast<std::size_t>(m) + 2, 0);
      }
      c.I(1) = m;
      for (int j = 1; j <= m; ++j) readBack(c.C(j + 1), b.tabText(w, j - 1), false);
      const int s = std::max(b.currentTab(w), 0);
      if (m > 0) c.C(1) = c.C(s + 2);
      c.I(2) = s + 1;
      readVisible(b, dlg, w, c.L(3));
      break;
    }
    default:
      break;
  }
}

void DLGFLUSH(DLGREC& dlg, bool all) {
  dlgOnGui(dlg, [&] {
    if (dlg.window == 0) return;
    dlg.flushing = true;
    if (all || dlg.changed) {
      dlg.changed = false;
      for (int k = 1; k <= dlg.ncontrols; ++k) {
        DLGCTRL& c = dlg.control(k);
        if (all || c.dirty) {
          c.dirty = false;
          DATA2DIALOG(dlg, k);
        }
      }
    }
    dlg.flushing = false;
  });
}

WindowHandle dlgItemWindow(const DLGREC& dlg, int id) {
  return dlg.window == 0 ? 0 : dlgBackend().controlWindow(dlg.window, id);
}

}  // namespace vexa
