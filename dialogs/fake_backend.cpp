#include "dialogs/fake_backend.h"

#include <algorithm>
#include <cctype>

#include "dialogs/dialog_layer.h"
#include "dialogs/resources.h"

namespace vexa {

FakeWindow& FakeDlgBackend::get(WindowHandle w) {
  auto it = windows_.find(w);
  if (it != windows_.end()) return it->second;
  none_ = FakeWindow{};  // a missing window: writes vanish, reads give defaults
  none_.visible = false;
  none_.enabled = false;
  return none_;
}

void FakeDlgBackend::note(const char* op, WindowHandle w) {
  log.push_back(std::string(op) + " " + std::to_string(get(w).id));
}

WindowHandle FakeDlgBackend::addWindow(WindowHandle parent, int id, int type, std::uint32_t style) {
  const WindowHandle h = next_++;
  FakeWindow& f = windows_[h];
  f.parent = parent;
  f.id = id;
  f.type = type;
  f.style = style;
  if (parent != 0) windows_.at(parent).children.push_back(h);
  return h;
}

WindowHandle FakeDlgBackend::open(DLGREC& dlg, bool modal, WindowHandle parent) {
  const WindowHandle d = addWindow(parent, dlg.templateId);
  FakeWindow& fd = windows_.at(d);
  fd.record = &dlg;
  fd.modal = modal;
  if (auto bytes = findDlgResource(dlg.module, kResourceDialog, dlg.templateId)) {
    if (auto t = parseDlgTemplate(*bytes)) {
      windows_.at(d).style = t->style;
      windows_.at(d).text = t->caption;
      for (const auto& item : t->items) {
        const DlgItemKind kind = classifyDlgItem(item);
        if (kind.type == 0) continue;
        const WindowHandle c = addWindow(d, item.id, kind.type, item.style);
        FakeWindow& fc = windows_.at(c);
        fc.text = item.title.ordinal ? "" : item.title.text;
        fc.visible = (item.style & kWsVisible) != 0;
      }
    }
  }
  dlg.window = d;
  return d;
}

WindowHandle FakeDlgBackend::controlWindow(WindowHandle dialog, int id) {
  for (WindowHandle c : get(dialog).children) {
    if (windows_.at(c).id == id) return c;
  }
  return 0;
}

void FakeDlgBackend::endDialog(WindowHandle dialog) {
  note("end", dialog);
  get(dialog).ended = true;
}

void FakeDlgBackend::destroyDialog(WindowHandle dialog) {
  note("destroy", dialog);
  get(dialog).destroyed = true;
  get(dialog).visible = false;
}

void FakeDlgBackend::setGeometry(WindowHandle w, DlgRect r) {
  note("geometry", w);
  get(w).geometry = r;
}

void FakeDlgBackend::setText(WindowHandle w, const std::string& text) {
  note("text", w);
  get(w).text = text;
}

void FakeDlgBackend::setEnabled(WindowHandle w, bool on) {
  note("enable", w);
  get(w).enabled = on;
}

void FakeDlgBackend::setVisible(WindowHandle w, bool on) {
  note(on ? "show" : "hide", w);
  get(w).visible = on;
}

bool FakeDlgBackend::isVisible(WindowHandle w) {
  // Visible only when every window up to the dialog is.
  for (WindowHandle h = w; h != 0; h = get(h).parent) {
    if (!get(h).visible) return false;
  }
  return w != 0;
}

void FakeDlgBackend::setCheck(WindowHandle w, bool on) {
  note("check", w);
  get(w).check = on ? 1 : 0;
}

void FakeDlgBackend::setButtonImage(WindowHandle w, int image) {
  note("image", w);
  get(w).image = image;
}

void FakeDlgBackend::setStaticImage(WindowHandle w, int image) {
  note("image", w);
  get(w).image = image;
}

void FakeDlgBackend::resetItems(WindowHandle w) {
  note("reset", w);
  FakeWindow& f = get(w);
  f.items.clear();
  f.selected.clear();
  f.current = -1;
}

void FakeDlgBackend::addItem(WindowHandle w, const std::string& text) {
  note("add", w);
  get(w).items.push_back(text);
  get(w).selected.push_back(false);
}

std::string FakeDlgBackend::itemText(WindowHandle w, int index) {
  const FakeWindow& f = get(w);
  if (index < 0 || index >= static_cast<int>(f.items.size())) return {};
  return f.items[static_cast<std::size_t>(index)];
}

void FakeDlgBackend::setItemSelected(WindowHandle w, int index, bool on) {
  note("select", w);
  FakeWindow& f = get(w);
  if (index >= 0 && index < static_cast<int>(f.selected.size())) f.selected[static_cast<std::size_t>(index)] = on;
}

bool FakeDlgBackend::isItemSelected(WindowHandle w, int index) {
  const FakeWindow& f = get(w);
  return index >= 0 && index < static_cast<int>(f.selected.size()) && f.selected[static_cast<std::size_t>(index)];
}

void FakeDlgBackend::setCurrentItem(WindowHandle w, int index) {
  note("current", w);
  FakeWindow& f = get(w);
  std::fill(f.selected.begin(), f.selected.end(), false);
  if (index >= 0 && index < static_cast<int>(f.items.size())) {
    f.current = index;
    f.selected[static_cast<std::size_t>(index)] = true;
  } else {
    f.current = -1;
  }
}

void FakeDlgBackend::selectItemByPrefix(WindowHandle w, const std::string& text) {
  note("selecttext", w);
  FakeWindow& f = get(w);
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string want = lower(text);
  for (std::size_t i = 0; i < f.items.size(); ++i) {
    if (lower(f.items[i]).rfind(want, 0) == 0) {
      setCurrentItem(w, static_cast<int>(i));
      return;
    }
  }
}

void FakeDlgBackend::setScrollInfo(WindowHandle w, DlgScrollInfo info) {
  note("scroll", w);
  // The platform keeps the position within min ... max - page + 1.
  const int top = std::max(info.min, info.max - std::max(info.page, 1) + 1);
  info.pos = std::clamp(info.pos, info.min, top);
  get(w).scroll = info;
}

void FakeDlgBackend::setScrollPosition(WindowHandle w, int pos) {
  note("scrollpos", w);
  get(w).scroll.pos = pos;
}

void FakeDlgBackend::setRange(WindowHandle w, int min, int max) {
  note("range", w);
  get(w).min = min;
  get(w).max = max;
}

void FakeDlgBackend::setPosition(WindowHandle w, int pos) {
  note("pos", w);
  get(w).pos = pos;
}

void FakeDlgBackend::setLineStep(WindowHandle w, int step) {
  note("line", w);
  get(w).line = step;
}

void FakeDlgBackend::setPageStep(WindowHandle w, int step) {
  note("page", w);
  get(w).page = step;
}

void FakeDlgBackend::setTickFrequency(WindowHandle w, int freq) {
  note("tick", w);
  get(w).tick = freq;
}

void FakeDlgBackend::insertTab(WindowHandle w, int index, const std::string& text) {
  note("inserttab", w);
  FakeWindow& f = get(w);
  index = std::clamp(index, 0, static_cast<int>(f.tabs.size()));
  f.tabs.insert(f.tabs.begin() + index, text);
  if (f.currentTab < 0) f.currentTab = 0;
}

void FakeDlgBackend::setTabText(WindowHandle w, int index, const std::string& text) {
  note("tabtext", w);
  FakeWindow& f = get(w);
  if (index >= 0 && index < static_cast<int>(f.tabs.size())) f.tabs[static_cast<std::size_t>(index)] = text;
}

std::string FakeDlgBackend::tabText(WindowHandle w, int index) {
  const FakeWindow& f = get(w);
  if (index < 0 || index >= static_cast<int>(f.tabs.size())) return {};
  return f.tabs[static_cast<std::size_t>(index)];
}

void FakeDlgBackend::deleteTab(WindowHandle w, int index) {
  note("deletetab", w);
  FakeWindow& f = get(w);
  if (index < 0 || index >= static_cast<int>(f.tabs.size())) return;
  f.tabs.erase(f.tabs.begin() + index);
  if (f.currentTab >= static_cast<int>(f.tabs.size())) f.currentTab = static_cast<int>(f.tabs.size()) - 1;
}

void FakeDlgBackend::setCurrentTab(WindowHandle w, int index) {
  note("curtab", w);
  get(w).currentTab = index;
}

}  // namespace vexa
