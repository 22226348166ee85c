#include <algorithm>

#include "common/text_code.h"
#include "dialogs/dialog_layer.h"

namespace vexa {

void CHANGENUMITEMS(DLGCTRL& ctrl, int n) {
  std::vector<std::string> texts(static_cast<std::size_t>(n) + 1, dlgPad(""));
  const std::size_t keep = std::min(texts.size(), ctrl.texts.size());
  std::copy_n(ctrl.texts.begin(), keep, texts.begin());
  ctrl.texts = std::move(texts);
}

void CHANGELISTBOXITEMS(DLGCTRL& ctrl, int n) {
  CHANGENUMITEMS(ctrl, n);
  ctrl.ints.assign(static_cast<std::size_t>(n) + 2, 0);
  ctrl.I(1) = n;
  ctrl.I(2) = 0;
}

void CHANGETABITEMS(DLGREC& dlg, DLGCTRL& ctrl, int n) {
  const int oldN = ctrl.I(1);
  // With no tabs left nothing can be current: tab 0, blank text.
  const int current = n == 0 ? 0 : (ctrl.I(2) <= n ? ctrl.I(2) : 1);
  CHANGENUMITEMS(ctrl, n);
  std::vector<int> ints(static_cast<std::size_t>(n) + 2, 0);
  ints[0] = n;
  ints[1] = current;
  for (std::size_t k = 2; k < ints.size() && k < ctrl.ints.size(); ++k) ints[k] = ctrl.ints[k];

  if (dlg.window != 0) {
    const WindowHandle tab = dlgBackend().controlWindow(dlg.window, ctrl.id);
    if (tab != 0) {
      for (int k = n + 1; k <= oldN; ++k) {
        const std::size_t slot = static_cast<std::size_t>(k) + 1;
        if (slot < ctrl.ints.size() && ctrl.ints[slot] != 0) DLGTABSHOW(tab, ctrl.ints[slot], false);
      }
    }
  }
  ctrl.ints = std::move(ints);
  ctrl.C(1) = current == 0 ? dlgPad("") : ctrl.C(current + 1);
}

void CONTROLADDSTRING(DLGCTRL& ctrl, std::string_view text) {
  ctrl.texts.push_back(dlgPad(text));
  ctrl.I(1) = static_cast<int>(ctrl.texts.size()) - 1;
}

void LISTADDSTRING(DLGCTRL& ctrl, std::string_view text) {
  CONTROLADDSTRING(ctrl, text);
  const int n = ctrl.I(1);
  ctrl.ints.resize(static_cast<std::size_t>(n) + 2, 0);
  ctrl.ints.back() = 0;
}

bool DLGGETTABCHILD(WindowHandle tabWindow, int id, DLGREC*& child) {
  for (WindowHandle w : dlgBackend().childWindows(tabWindow)) {
    DLGREC* r = dlgBackend().dialogRecord(w);
    if (r && r->templateId == id) {
      child = r;
      return true;
    }
  }
  return false;
}

void DLGTABSHOW(WindowHandle tabWindow, int id, bool show) {
  DLGREC* child = nullptr;
  if (!DLGGETTABCHILD(tabWindow, id, child) || child->window == 0) return;
  DlgBackend& b = dlgBackend();
  if (!show) {
    if (b.isVisible(child->window)) b.setVisible(child->window, false);
    return;
  }
  if (!b.isVisible(child->window)) {
    b.setGeometry(child->window, b.tabDisplayArea(tabWindow));
    b.setVisible(child->window, true);
  }
}

void STRFOR2C(std::string& text, STRSAVE& save) {
  const std::size_t len = text.size();
  if (len == 0) {
    // Nothing to terminate in place; the empty text is already the empty string.
    save = {&text, '\0', 0};
    return;
  }
  const std::size_t last = text.find_last_not_of(' ');
  std::size_t p = (last == std::string::npos ? 0 : last + 1) + 1;
  if (p == len + 1) p = len;
  save = {&text, text[p - 1], static_cast<int>(p)};
  text[p - 1] = '\0';
}

void STRC2FOR(const STRSAVE& save) {
  if (save.text && save.position > 0) (*save.text)[static_cast<std::size_t>(save.position) - 1] = save.saved;
}

void PADSTRFOR(std::string& text) {
  const std::size_t p = text.find('\0');
  if (p != std::string::npos) std::fill(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(), ' ');
}

int LOG2INT(bool l) { return l ? 1 : 0; }

std::string dlgWindowText(std::string& value) {
  STRSAVE save;
  STRFOR2C(value, save);
  std::string out(value.c_str());
  STRC2FOR(save);
  return out;
}

void dlgTextFromWindow(std::string& slot, std::string_view got) {
  // The window fills a 256-character buffer: at most 255 characters and the NUL.
  std::string buf(got.substr(0, wholeCharacters(got, kDlgTextLen - 1)));
  buf.push_back('\0');
  buf.resize(kDlgTextLen, ' ');
  PADSTRFOR(buf);
  slot = std::move(buf);
}

}  // namespace vexa
