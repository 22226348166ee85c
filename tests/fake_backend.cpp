#include "tests/fake_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/text_code.h"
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
  auto bytes = findDlgResource(dlg.module, kResourceDialog, dlg.templateId);
  auto t = bytes ? parseDlgTemplate(*bytes) : std::nullopt;
  const WindowHandle d = createDialog(dlg, t ? *t : DlgTemplate{}, parent, modal);
  windows_.at(d).visible = true;
  dlg.window = d;
  return d;
}

FakeDlgBackend::~FakeDlgBackend() {
  for (int id : unusedAnswers())
    ADD_FAILURE() << "an answer for dialog " << id
                  << " was given and never used: the dialog opened fewer times than answered";
}

void FakeDlgBackend::answerIfOpened(int templateId, Answer a) {
  answers_[templateId].push_back({std::move(a), true});
}

std::vector<int> FakeDlgBackend::unusedAnswers() const {
  std::vector<int> ids;
  for (const auto& [id, queued] : answers_)
    if (std::any_of(queued.begin(), queued.end(), [](const Queued& q) { return !q.mayStayUnused; })) ids.push_back(id);
  return ids;
}

WindowHandle FakeDlgBackend::frameWindow() {
  if (frame_ == 0) {
    frame_ = addWindow(0, 0);
    windows_.at(frame_).geometry = {0, 0, 1024, 768};
  }
  return frame_;
}

WindowHandle FakeDlgBackend::createDialog(DLGREC& dlg, const DlgTemplate& t, WindowHandle owner, bool modal) {
  // Dialogs are top-level windows: owned, not children of their owner.
  const WindowHandle d = addWindow(0, dlg.templateId);
  FakeWindow& fd = windows_.at(d);
  fd.record = &dlg;
  fd.modal = modal;
  fd.owner = owner;
  fd.style = t.style;
  fd.text = t.caption;
  fd.visible = false;
  fd.geometry = {t.x, t.y, t.cx, t.cy};
  for (const auto& item : t.items) {
    const DlgItemKind kind = classifyDlgItem(item);
    if (kind.type == 0) continue;
    const WindowHandle c = addWindow(d, item.id, kind.type, item.style);
    FakeWindow& fc = windows_.at(c);
    fc.text = item.title.ordinal ? "" : item.title.text;
    fc.visible = (item.style & kWsVisible) != 0;
    fc.geometry = {item.x, item.y, item.cx, item.cy};
  }
  return d;
}

void FakeDlgBackend::runModal(WindowHandle dialog) {
  FakeWindow& f = get(dialog);
  DLGREC* dlg = f.record;
  f.visible = true;
  if (!dlg) return;
  const int id = dlg->templateId;
  auto it = answers_.find(id);
  if (it == answers_.end() || it->second.empty()) {
    unanswered.push_back(id);
  } else {
    Answer a = std::move(it->second.front().act);
    it->second.erase(it->second.begin());
    a(*this, *dlg);
    if (!get(dialog).ended) unanswered.push_back(id);
  }
  if (!get(dialog).ended) {
    get(dialog).ended = true;
    if (dlg->window == dialog) dlg->window = 0;
  }
  get(dialog).visible = false;
}

void FakeDlgBackend::showModeless(WindowHandle dialog, int showCommand) {
  note("showdialog", dialog);
  get(dialog).visible = showCommand != 0;
}

void FakeDlgBackend::moveWindow(WindowHandle w, int x, int y) {
  note("move", w);
  get(w).geometry.x = x;
  get(w).geometry.y = y;
}

void FakeDlgBackend::focusFirstTabStop(WindowHandle dialog) {
  for (WindowHandle c : get(dialog).children) {
    const FakeWindow& f = get(c);
    if ((f.style & 0x10000) && f.visible && f.enabled) {
      get(dialog).focusId = f.id;
      return;
    }
  }
}

void FakeDlgBackend::click(DLGREC& dlg, int id) {
  const WindowHandle w = controlWindow(dlg.window, id);
  FakeWindow& f = get(w);
  const unsigned kind = f.style & 0xF;
  if (f.type == CT_CHECKBOX) {
    f.check = f.check ? 0 : 1;
  } else if (f.type == CT_RADIOBUTTON && kind == 9) {
    // An automatic radio button checks itself and unchecks the rest of its group.
    const int k = ID2INDEX(dlg, id);
    if (k != 0) {
      const DLGCTRL& c = dlg.control(k);
      for (int p = c.I(1); p <= c.I(2); ++p) {
        if (dlg.control(p).type == CT_RADIOBUTTON) get(controlWindow(dlg.window, dlg.control(p).id)).check = 0;
      }
    }
    f.check = 1;
  } else if (f.type == CT_RADIOBUTTON && kind == 6) {
    f.check = (f.check + 1) % 3;
  }
  DLGWMCOMMAND(dlg, id, 0);
}

void FakeDlgBackend::edit(DLGREC& dlg, int id, std::string text) {
  FakeWindow& f = get(controlWindow(dlg.window, id));
  f.text = std::move(text);
  f.edited = true;
  if (f.type == CT_COMBOBOX) {
    DLGWMCOMMAND(dlg, id, 6);
    DLGWMCOMMAND(dlg, id, 5);
  } else {
    DLGWMCOMMAND(dlg, id, 0x400);
    DLGWMCOMMAND(dlg, id, 0x300);
  }
}

void FakeDlgBackend::typeText(DLGREC& dlg, int id, const std::string& text) { edit(dlg, id, text); }

void FakeDlgBackend::paste(DLGREC& dlg, int id, const std::string& text) { edit(dlg, id, text); }

void FakeDlgBackend::backspace(DLGREC& dlg, int id) {
  std::string text = get(controlWindow(dlg.window, id)).text;
  // The last letter goes whole.
  if (!text.empty()) text.resize(wholeCharacters(text, text.size() - 1));
  edit(dlg, id, std::move(text));
}

void FakeDlgBackend::typeAtEnd(DLGREC& dlg, int id, const std::string& text) {
  edit(dlg, id, get(controlWindow(dlg.window, id)).text + text);
}

void FakeDlgBackend::chooseItem(DLGREC& dlg, int id, int index) {
  const WindowHandle w = controlWindow(dlg.window, id);
  FakeWindow& f = get(w);
  if (f.type == CT_LISTBOX && (f.style & 0x8)) {
    setItemSelected(w, index, !isItemSelected(w, index));
    get(w).current = index;
  } else {
    setCurrentItem(w, index);
    if (f.type == CT_COMBOBOX) {
      get(w).text = itemText(w, index);
      get(w).edited = false;
    }
  }
  const bool notify = get(w).type != CT_LISTBOX || (get(w).style & 0x1);
  if (notify) DLGWMCOMMAND(dlg, id, 1);
}

void FakeDlgBackend::scroll(DLGREC& dlg, int id, int request, int position) {
  DLGWMSCROLL(dlg, id, request, position);
}

void FakeDlgBackend::chooseTab(DLGREC& dlg, int id, int index) {
  DLGWMCOMMAND(dlg, id, -552);
  get(controlWindow(dlg.window, id)).currentTab = index;
  DLGWMCOMMAND(dlg, id, -551);
}

void FakeDlgBackend::pressEsc(DLGREC& dlg) { dlgEscape(dlg); }

void FakeDlgBackend::clickCloseBox(DLGREC& dlg) { dlgCloseBox(dlg); }

void FakeDlgBackend::pressEnter(DLGREC& dlg) {
  const FakeWindow& d = get(dlg.window);
  const WindowHandle focused = controlWindow(dlg.window, d.focusId);
  if (focused != 0 && get(focused).type == CT_PUSHBUTTON) {
    DLGWMCOMMAND(dlg, d.focusId, 0);
    return;
  }
  for (WindowHandle c : d.children) {
    const FakeWindow& f = get(c);
    if (f.type == CT_PUSHBUTTON && (f.style & 0xF) == 1) {
      DLGWMCOMMAND(dlg, f.id, 0);
      return;
    }
  }
  DLGWMCOMMAND(dlg, 1, 0);
}

void FakeDlgBackend::closeFrame() {
  for (auto& [h, f] : windows_) {
    if (f.record && f.record->window == h && !f.ended) {
      f.record->returnValue = 2;
      f.record->window = 0;
      f.ended = true;
    }
  }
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
  if (DLGREC* r = get(dialog).record; r && r->window == dialog) dlgModelessDestroyed(*r);
  get(dialog).destroyed = true;
  get(dialog).visible = false;
}

void FakeDlgBackend::setGeometry(WindowHandle w, DlgRect r) {
  note("geometry", w);
  get(w).geometry = r;
}

void FakeDlgBackend::setText(WindowHandle w, const std::string& text) {
  note("text", w);
  get(w).text = asUtf8(text);
  get(w).edited = false;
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

void FakeDlgBackend::setCheckState(WindowHandle w, int state) {
  note("check", w);
  FakeWindow& f = get(w);
  const unsigned kind = f.style & 0xF;
  if (state == 2 && kind != 5 && kind != 6) return;  // not a three-state box
  f.check = state;
}

void FakeDlgBackend::setTextLimit(WindowHandle w, int limit) {
  note("limit", w);
  FakeWindow& f = get(w);
  f.limit = limit;
  if (static_cast<int>(f.text.size()) > limit) f.text.resize(static_cast<std::size_t>(limit));
}

void FakeDlgBackend::setEditSelection(WindowHandle w, int start, int end) {
  note("selection", w);
  FakeWindow& f = get(w);
  f.selStart = start;
  f.selEnd = end;
}

std::pair<int, int> FakeDlgBackend::editSelection(WindowHandle w) {
  const FakeWindow& f = get(w);
  return {std::min(f.selStart, f.selEnd), std::max(f.selStart, f.selEnd)};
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
  get(w).items.push_back(asUtf8(text));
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
  const std::string want = lower(asUtf8(text));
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
  DlgScrollInfo& si = get(w).scroll;
  si.pos = std::clamp(pos, si.min, std::max(si.min, si.max - std::max(si.page, 1) + 1));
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
  f.tabs.insert(f.tabs.begin() + index, asUtf8(text));
  if (f.currentTab < 0) f.currentTab = 0;
}

void FakeDlgBackend::setTabText(WindowHandle w, int index, const std::string& text) {
  note("tabtext", w);
  FakeWindow& f = get(w);
  if (index >= 0 && index < static_cast<int>(f.tabs.size())) f.tabs[static_cast<std::size_t>(index)] = asUtf8(text);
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
