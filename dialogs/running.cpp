#include <algorithm>
#include <cassert>

#include "dialogs/dialog_layer.h"
#include "dialogs/gui_call.h"
#include "dialogs/resources.h"

namespace vexa {

DlgLayerWords& dlgWords() {
  // The three words belong to the GUI thread, where every dialog runs.
  assert(dlgPlatform().isGuiThread());
  static DlgLayerWords words;
  return words;
}

namespace {

// The template of a built record; none for a record whose DLGINIT failed or
// that DLGUNINIT released, whose controls the window would not match.
std::optional<DlgTemplate> loadTemplate(const DLGREC& dlg) {
  auto bytes = findDlgResource(dlg.module, kResourceDialog, dlg.templateId);
  if (!bytes) return std::nullopt;
  auto t = parseDlgTemplate(*bytes);
  if (!t) return std::nullopt;
  const auto known = std::count_if(t->items.begin(), t->items.end(),
                                   [](const DlgItemTemplate& i) { return classifyDlgItem(i).type != 0; });
  if (known != dlg.ncontrols || dlg.controls.size() != static_cast<std::size_t>(dlg.ncontrols)) return std::nullopt;
  return t;
}

// Runs on the GUI thread even when a worker asks.
template <class F>
auto onGui(F&& f) -> decltype(f()) {
  if constexpr (std::is_void_v<decltype(f())>) {
    dlgPlatform().runOnGui([&] { f(); });
  } else {
    decltype(f()) r{};
    dlgPlatform().runOnGui([&] { r = f(); });
    return r;
  }
}

}  // namespace

int DLGMODAL(DLGREC& dlg, WindowHandle parent) {
  return onGui([&]() -> int {
    // A record whose DLGINIT failed has no template to show.
    const auto tmpl = loadTemplate(dlg);
    if (!tmpl || dlg.window != 0) return -1;
    DlgLayerWords& words = dlgWords();
    DLGREC* remembered = words.openModal;
    words.openModal = &dlg;
    DlgBackend& b = dlgBackend();
    WindowHandle owner = parent;
    if (owner == 0 && remembered) owner = remembered->window;
    if (owner == 0 && words.current) owner = words.current->window;
    if (owner == 0) owner = b.frameWindow();
    const WindowHandle w = b.createDialog(dlg, *tmpl, owner, true);
    if (w == 0) {
      words.openModal = remembered;
      return -1;
    }
    dlg.window = w;
    dlgInitDialog(dlg);
    b.runModal(w);
    dlg.window = 0;
    words.openModal = remembered;
    return dlg.returnValue;
  });
}

bool DLGMODELESS(DLGREC& dlg, int showCommand, WindowHandle parent) {
  return onGui([&]() -> bool {
    const auto tmpl = loadTemplate(dlg);
    if (!tmpl || dlg.window != 0) return false;
    DlgBackend& b = dlgBackend();
    DlgLayerWords& words = dlgWords();
    WindowHandle owner = parent;
    if (owner == 0 && words.current) owner = words.current->window;
    if (owner == 0) owner = b.frameWindow();
    const WindowHandle w = b.createDialog(dlg, *tmpl, owner, false);
    if (w == 0) return false;
    dlg.window = w;
    dlgInitDialog(dlg);
    b.showModeless(w, showCommand);
    return true;
  });
}

void dlgModelessDestroyed(DLGREC& dlg) {
  if (dlg.window == 0) return;
  for (int k = 1; k <= dlg.ncontrols; ++k) DIALOG2DATA(dlg, k);
  if (dlgWords().activeModeless == &dlg) dlgWords().activeModeless = nullptr;
  DlgCallback cb = dlg.dialogCallback;
  {
    DlgCurrentScope scope(&dlg);
    dlgObserveCallback(dlg, dlg.templateId, DX_DESTROY);
    if (cb) cb(dlg, dlg.templateId, DX_DESTROY);
  }
  dlg.window = 0;
}

void DLGEXIT(DLGREC& dlg) {
  dlgOnGui(dlg, [&] {
    if (dlg.window == 0) return;
    DlgBackend& b = dlgBackend();
    const WindowHandle w = dlg.window;
    if (b.isModalDialog(w)) {
      for (int k = 1; k <= dlg.ncontrols; ++k) DIALOG2DATA(dlg, k);
      b.endDialog(w);
    } else {
      // The window's destruction reads the values back and tells the dialog callback.
      b.destroyDialog(w);
    }
    dlg.window = 0;
  });
}

void dlgSetCaption(DLGREC& dlg, std::string_view caption) {
  dlgOnGui(dlg, [&] {
    if (dlg.window != 0) dlgBackend().setText(dlg.window, std::string(caption));
  });
}

DlgRect dlgWindowRect(const DLGREC& dlg) {
  return dlgOnGui(dlg, [&] { return dlg.window == 0 ? DlgRect{} : dlgBackend().windowRect(dlg.window); });
}

void dlgMoveWindow(DLGREC& dlg, int x, int y) {
  dlgOnGui(dlg, [&] {
    if (dlg.window != 0) dlgBackend().moveWindow(dlg.window, x, y);
  });
}

void DLGSETRETURN(DLGREC& dlg, int value) { dlg.returnValue = value; }

bool DLGISDLGMESSAGE(const void*) {
  // The window side hands keyboard messages to an active modeless dialog itself.
  return dlgWords().activeModeless != nullptr;
}

}  // namespace vexa
