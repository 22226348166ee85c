#include <cstdlib>

#include "dialogs/dialog_layer.h"
#include "dialogs/resources.h"

namespace vexa {

std::string dlgPad(std::string_view s) {
  std::string r(s.substr(0, kDlgTextLen));
  r.resize(kDlgTextLen, ' ');
  return r;
}

bool dlgHasRoutine(const DlgRoutine& r) {
  if (const auto* cb = std::get_if<DlgCallback>(&r)) return static_cast<bool>(*cb);
  return static_cast<bool>(std::get<DlgDrawRoutine>(r));
}

void DEFAULTCALLBACK(DLGREC&, int, int) {}

void DEFAULTPUSHBUTTONCALLBACK(DLGREC& dlg, int id, int) {
  dlg.returnValue = id;
  DLGEXIT(dlg);
}

void DLGBADSTYLE(int id, std::string_view style) {
  while (!style.empty() && style.back() == ' ') style.remove_suffix(1);
  const std::string text =
      "Invalid style " + std::string(style) + " used for control " + std::to_string(id);
  dlgPlatform().exclamationBox(text, "Unsupported Dialog Control Style");
  dlgPlatform().stopProgram();
  std::_Exit(EXIT_FAILURE);  // the stop must not return
}

int ID2INDEX(const DLGREC& dlg, int id) {
  for (int k = 1; k <= dlg.ncontrols; ++k) {
    if (dlg.control(k).id == id) return k;
  }
  return 0;
}

namespace {

// The slots of a fresh control of that type, with its template values.
void fillSlots(DLGCTRL& c, const DlgItemTemplate& item) {
  const bool vis = (item.style & kWsVisible) != 0;
  const std::string title = dlgPad(item.title.ordinal ? std::string() : item.title.text);
  const std::string blank = dlgPad("");
  const DlgCallback def = DEFAULTCALLBACK;
  auto defaults = [&](int n) { return std::vector<DlgRoutine>(static_cast<std::size_t>(n), def); };
  switch (c.type) {
    case CT_STATIC:
      c.ints = {-1, -1, 0};
      c.logs = {true, vis};
      c.texts = {title};
      c.callbacks = {DlgCallback()};
      break;
    case CT_GROUPBOX:
      c.ints = {-1, -1};
      c.logs = {true, vis};
      c.texts = {title};
      break;
    case CT_PUSHBUTTON:
      c.ints = {0, -1, -1};
      c.logs = {true, vis};
      c.texts = {title};
      c.callbacks = {DlgCallback(DEFAULTPUSHBUTTONCALLBACK)};
      break;
    case CT_CHECKBOX:
      c.ints = {0, -1, -1};
      c.logs = {true, true, vis};
      c.texts = {title};
      c.callbacks = defaults(1);
      break;
    case CT_RADIOBUTTON:
      c.ints = {0, 0, 0, -1, -1};
      c.logs = {true, false, vis};
      c.texts = {title};
      c.callbacks = defaults(1);
      break;
    case CT_EDIT:
      c.ints = {-1, -1};
      c.logs = {true, vis};
      c.texts = {title};
      c.callbacks = defaults(4);
      break;
    case CT_SCROLLBAR:
      c.ints = {0, 100, 1, 10, 1};
      c.logs = {true, vis};
      c.callbacks = defaults(1);
      break;
    case CT_LISTBOX:
      c.ints = {0, 0};
      c.logs = {true, vis};
      c.texts = {blank};
      c.callbacks = defaults(2);
      break;
    case CT_COMBOBOX:
      c.ints = {0};
      c.logs = {true, vis};
      c.texts = {blank};
      c.callbacks = defaults(4);
      break;
    case CT_DROPDOWNLIST:
      c.ints = {0, 0};
      c.logs = {true, false, vis};
      c.texts = {blank};
      c.callbacks = defaults(2);
      break;
    case CT_SPINNER:
      c.ints = {0, 100, 0};
      c.logs = {true, vis};
      c.callbacks = defaults(1);
      break;
    case CT_SLIDER:
      c.ints = {0, 100, 1, 10, 0, 1};
      c.logs = {true, vis};
      c.callbacks = defaults(1);
      break;
    case CT_PROGRESSBAR:
      c.ints = {0, 100, 0};
      c.logs = {true, vis};
      break;
    case CT_TAB:
      c.ints = {0, 0};
      c.logs = {true, false, vis};
      c.texts = {blank};
      c.callbacks = defaults(2);
      break;
    default:
      break;
  }
}

}  // namespace

bool DLGINIT(int id, DLGREC& dlg) { return DLGINITWITHRESOURCEHANDLE(id, 0, dlg); }

bool DLGINITWITHRESOURCEHANDLE(int id, int hinst, DLGREC& dlg) {
  // The old controls go: a dialog still showing them is closed first.
  if (dlg.window != 0) DLGEXIT(dlg);
  dlg.templateId = id;
  dlg.window = 0;
  dlg.returnValue = 1;
  dlg.changed = true;
  dlg.flushing = false;
  dlg.comboTextCurrent = true;
  dlg.dialogCallback = DEFAULTCALLBACK;
  dlg.help = nullptr;
  dlg.module = hinst;
  dlg.ncontrols = 0;
  dlg.controls.clear();

  // A short or malformed template counts as a missing one.
  auto bytes = findDlgResource(hinst, kResourceDialog, id);
  if (!bytes) return false;
  auto tmpl = parseDlgTemplate(*bytes);
  if (!tmpl) return false;

  const auto& items = tmpl->items;
  dlg.controls.reserve(items.size());
  int groupFirst = 0;  // position of the open radio group's first button, 0 none
  int groupLastId = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DlgItemTemplate& item = items[i];
    DLGCTRL cand;
    cand.id = item.id;
    for (int k = 1; k <= dlg.ncontrols; ++k) {
      if (dlg.control(k).id == item.id) {
        dlg.control(k).duplicate = true;
        cand.duplicate = true;
        break;
      }
    }
    const DlgItemKind kind = classifyDlgItem(item);
    if (kind.refused) DLGBADSTYLE(item.id, kind.refused);
    if (kind.type == 0) continue;

    cand.type = kind.type;
    cand.dirty = true;
    fillSlots(cand, item);
    dlg.controls.push_back(std::move(cand));
    const int pos = ++dlg.ncontrols;

    if (kind.type != CT_RADIOBUTTON) continue;
    DLGCTRL& c = dlg.control(pos);
    c.I(1) = pos;
    c.I(2) = pos;
    if (groupFirst == 0) {
      groupFirst = pos;
      c.L(2) = true;
      groupLastId = item.id;
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        if (items[j].style & kWsGroup) break;
        if ((items[j].style & 0xF) == 9) groupLastId = items[j].id;
      }
    } else {
      c.L(2) = false;
    }
    if (item.id == groupLastId) {
      for (int p = groupFirst; p <= pos; ++p) {
        DLGCTRL& r = dlg.control(p);
        if (r.type != CT_RADIOBUTTON) continue;
        r.I(1) = groupFirst;
        r.I(2) = pos;
      }
      groupFirst = 0;
    }
  }
  return true;
}

void DLGUNINIT(DLGREC& dlg) {
  // A shown dialog's widgets still use the values: close it first.
  if (dlg.window != 0) DLGEXIT(dlg);
  dlg.controls.clear();
  dlg.controls.shrink_to_fit();
  dlg.ncontrols = 0;
}

std::vector<DlgInitEntry> dlgInitEntries(const DLGREC& dlg) {
  auto bytes = findDlgResource(dlg.module, kResourceDlgInit, dlg.templateId);
  if (!bytes) return {};
  auto entries = parseDlgInitData(*bytes);
  if (!entries) return {};
  return *entries;
}

}  // namespace vexa
