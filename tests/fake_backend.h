#pragma once

// An in-memory window side for tests: keeps what a user would see in each window (a text
// as the one rule shows it, in UTF-8, as a real window gives it back), logs every write, and
// lets a test change a window as a user would.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/backend.h"

namespace vexa {

// An edit box's limit until a program sets one.
constexpr int kFakeTextLimit = 32767;

struct FakeWindow {
  WindowHandle parent = 0;
  std::vector<WindowHandle> children;
  int id = 0;
  int type = 0;  // control type, 0 for a dialog window
  std::uint32_t style = 0;
  DLGREC* record = nullptr;  // dialog windows of the layer
  bool modal = false;
  bool ended = false;
  bool destroyed = false;
  DlgRect geometry;
  std::string text;
  bool enabled = true;
  bool visible = true;
  int check = 0;
  int limit = kFakeTextLimit;
  int selStart = 0, selEnd = 0;
  bool edited = false;  // the user changed the text since a program set it or an item was chosen
  int image = 0;
  std::vector<std::string> items;
  std::vector<bool> selected;
  int current = -1;
  DlgScrollInfo scroll;
  int min = 0, max = 100, pos = 0, line = 1, page = 10, tick = 1;
  std::vector<std::string> tabs;
  int currentTab = -1;
  DlgRect tabArea{2, 20, 100, 60};
  WindowHandle owner = 0;
  int focusId = 0;  // dialogs: the control that has the focus
};

class FakeDlgBackend final : public DlgBackend {
 public:
  // A dialog window with one control window per template item the layer knows,
  // carrying each item's text and style; sets dlg.window.
  WindowHandle open(DLGREC& dlg, bool modal = true, WindowHandle parent = 0);
  WindowHandle addWindow(WindowHandle parent, int id, int type = 0, std::uint32_t style = 0);
  FakeWindow& window(WindowHandle w) { return windows_.at(w); }
  FakeWindow& control(const DLGREC& dlg, int id) { return window(controlWindow(dlg.window, id)); }

  // "op id" per write, in order.
  std::vector<std::string> log;

  // What a user does in a modal dialog while runModal waits, queued per template
  // id; a dialog opened without an answer, or left open after it, is recorded in
  // `unanswered` and closed. An answer still queued when the fake ends fails the
  // running test: its checks never ran, the dialog never opened.
  using Answer = std::function<void(FakeDlgBackend&, DLGREC&)>;
  void answer(int templateId, Answer a) { answers_[templateId].push_back({std::move(a), false}); }
  // An answer for a dialog that may as well not open: left unused, it fails nothing.
  void answerIfOpened(int templateId, Answer a);
  std::vector<int> unanswered;
  // Template ids whose answers were given and not all used, each once.
  std::vector<int> unusedAnswers() const;

  FakeDlgBackend() = default;
  FakeDlgBackend(const FakeDlgBackend&) = delete;
  FakeDlgBackend& operator=(const FakeDlgBackend&) = delete;
  ~FakeDlgBackend() override;

  // User actions, as the window side reports them to the layer.
  void click(DLGREC& dlg, int id);  // auto kinds toggle first
  // Edit and combo boxes: the whole text typed, or pasted, over what the box showed; the last
  // letter deleted with the caret at the end; letters typed at the end.
  void typeText(DLGREC& dlg, int id, const std::string& text);
  void paste(DLGREC& dlg, int id, const std::string& text);
  void backspace(DLGREC& dlg, int id);
  void typeAtEnd(DLGREC& dlg, int id, const std::string& text);
  void chooseItem(DLGREC& dlg, int id, int index);
  void scroll(DLGREC& dlg, int id, int request, int position = 0);
  void chooseTab(DLGREC& dlg, int id, int index);
  void pressEsc(DLGREC& dlg);
  void clickCloseBox(DLGREC& dlg);
  void pressEnter(DLGREC& dlg);
  void closeFrame();  // open dialogs end with return value 2

  WindowHandle frameWindow() override;
  WindowHandle createDialog(DLGREC& dlg, const DlgTemplate& t, WindowHandle owner, bool modal) override;
  void runModal(WindowHandle dialog) override;
  void showModeless(WindowHandle dialog, int showCommand) override;
  WindowHandle owner(WindowHandle dialog) override { return get(dialog).owner; }
  DlgRect windowRect(WindowHandle w) override { return get(w).geometry; }
  void moveWindow(WindowHandle w, int x, int y) override;
  void focusFirstTabStop(WindowHandle dialog) override;

  WindowHandle controlWindow(WindowHandle dialog, int id) override;
  std::uint32_t windowStyle(WindowHandle w) override { return get(w).style; }
  bool isModalDialog(WindowHandle dialog) override { return get(dialog).modal; }
  void endDialog(WindowHandle dialog) override;
  void destroyDialog(WindowHandle dialog) override;
  std::vector<WindowHandle> childWindows(WindowHandle w) override { return get(w).children; }
  DLGREC* dialogRecord(WindowHandle w) override { return get(w).record; }
  DlgRect tabDisplayArea(WindowHandle tab) override { return get(tab).tabArea; }
  void setGeometry(WindowHandle w, DlgRect r) override;

  void setText(WindowHandle w, const std::string& text) override;
  std::string text(WindowHandle w) override { return get(w).text; }
  void setEnabled(WindowHandle w, bool on) override;
  bool isEnabled(WindowHandle w) override { return get(w).enabled; }
  void setVisible(WindowHandle w, bool on) override;
  bool isVisible(WindowHandle w) override;
  int controlType(WindowHandle w) override { return get(w).type; }

  void setCheck(WindowHandle w, bool on) override;
  int check(WindowHandle w) override { return get(w).check; }
  void setCheckState(WindowHandle w, int state) override;
  void setTextLimit(WindowHandle w, int limit) override;
  int textLimit(WindowHandle w) override { return get(w).limit; }
  void setEditSelection(WindowHandle w, int start, int end) override;
  std::pair<int, int> editSelection(WindowHandle w) override;
  bool editedByUser(WindowHandle w) override { return get(w).edited; }
  void setButtonImage(WindowHandle w, int image) override;
  void setStaticImage(WindowHandle w, int image) override;

  void resetItems(WindowHandle w) override;
  void addItem(WindowHandle w, const std::string& text) override;
  int itemCount(WindowHandle w) override { return static_cast<int>(get(w).items.size()); }
  std::string itemText(WindowHandle w, int index) override;
  void setItemSelected(WindowHandle w, int index, bool on) override;
  bool isItemSelected(WindowHandle w, int index) override;
  void setCurrentItem(WindowHandle w, int index) override;
  int currentItem(WindowHandle w) override { return get(w).current; }
  void selectItemByPrefix(WindowHandle w, const std::string& text) override;

  void setScrollInfo(WindowHandle w, DlgScrollInfo info) override;
  DlgScrollInfo scrollInfo(WindowHandle w) override { return get(w).scroll; }
  void setScrollPosition(WindowHandle w, int pos) override;

  void setRange(WindowHandle w, int min, int max) override;
  int rangeMin(WindowHandle w) override { return get(w).min; }
  int rangeMax(WindowHandle w) override { return get(w).max; }
  void setPosition(WindowHandle w, int pos) override;
  int position(WindowHandle w) override { return get(w).pos; }
  void setLineStep(WindowHandle w, int step) override;
  int lineStep(WindowHandle w) override { return get(w).line; }
  void setPageStep(WindowHandle w, int step) override;
  int pageStep(WindowHandle w) override { return get(w).page; }
  void setTickFrequency(WindowHandle w, int freq) override;

  int tabCount(WindowHandle w) override { return static_cast<int>(get(w).tabs.size()); }
  void insertTab(WindowHandle w, int index, const std::string& text) override;
  void setTabText(WindowHandle w, int index, const std::string& text) override;
  std::string tabText(WindowHandle w, int index) override;
  void deleteTab(WindowHandle w, int index) override;
  int currentTab(WindowHandle w) override { return get(w).currentTab; }
  void setCurrentTab(WindowHandle w, int index) override;

 private:
  FakeWindow& get(WindowHandle w);
  void note(const char* op, WindowHandle w);
  void edit(DLGREC& dlg, int id, std::string text);

  std::map<WindowHandle, FakeWindow> windows_;
  struct Queued {
    Answer act;
    bool mayStayUnused = false;
  };
  std::map<int, std::vector<Queued>> answers_;
  WindowHandle frame_ = 0;
  FakeWindow none_;
  WindowHandle next_ = 1;
};

}  // namespace vexa
