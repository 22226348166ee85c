#pragma once

// The window operations the dialog layer needs, named by their effect. The Qt
// runtime implements them on widgets; the tests' FakeDlgBackend keeps them in memory.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/records.h"
#include "dialogs/template.h"

namespace vexa {

struct DlgRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const DlgRect&) const = default;
};

struct DlgScrollInfo {
  int min = 0, max = 0, page = 0, pos = 0;
  bool operator==(const DlgScrollInfo&) const = default;
};

class DlgBackend {
 public:
  virtual ~DlgBackend() = default;

  // Showing dialogs. createDialog builds the window and its controls from the
  // template (the window carries the record) without showing it; runModal shows it
  // and returns once endDialog ended it, or the window went another way.
  virtual WindowHandle frameWindow() = 0;
  virtual WindowHandle createDialog(DLGREC& dlg, const DlgTemplate& t, WindowHandle owner, bool modal) = 0;
  virtual void runModal(WindowHandle dialog) = 0;
  virtual void showModeless(WindowHandle dialog, int showCommand) = 0;
  virtual WindowHandle owner(WindowHandle dialog) = 0;
  virtual DlgRect windowRect(WindowHandle w) = 0;  // screen rectangle, frame included
  virtual void moveWindow(WindowHandle w, int x, int y) = 0;
  virtual void focusFirstTabStop(WindowHandle dialog) = 0;

  // Dialog windows.
  virtual WindowHandle controlWindow(WindowHandle dialog, int id) = 0;  // first control with id, 0 none
  virtual std::uint32_t windowStyle(WindowHandle w) = 0;
  virtual bool isModalDialog(WindowHandle dialog) = 0;
  virtual void endDialog(WindowHandle dialog) = 0;
  virtual void destroyDialog(WindowHandle dialog) = 0;
  virtual std::vector<WindowHandle> childWindows(WindowHandle w) = 0;  // in window order
  virtual DLGREC* dialogRecord(WindowHandle w) = 0;  // the record a layer dialog carries
  virtual DlgRect tabDisplayArea(WindowHandle tab) = 0;  // in the tab's client coordinates
  virtual void setGeometry(WindowHandle w, DlgRect r) = 0;

  // Every control.
  virtual void setText(WindowHandle w, const std::string& text) = 0;
  virtual std::string text(WindowHandle w) = 0;
  virtual void setEnabled(WindowHandle w, bool on) = 0;
  virtual bool isEnabled(WindowHandle w) = 0;
  virtual void setVisible(WindowHandle w, bool on) = 0;
  virtual bool isVisible(WindowHandle w) = 0;
  virtual int controlType(WindowHandle w) = 0;  // the CT_ code of a control window, 0 for others

  // Buttons and statics.
  virtual void setCheck(WindowHandle w, bool on) = 0;
  virtual int check(WindowHandle w) = 0;  // 0 unchecked, 1 checked, 2 indeterminate
  virtual void setCheckState(WindowHandle w, int state) = 0;  // 2 on three-state boxes only
  virtual void setButtonImage(WindowHandle w, int image) = 0;
  virtual void setStaticImage(WindowHandle w, int image) = 0;

  // Edit boxes: the most characters a user can type (at least 1), and the selection
  // from start to end (character positions from 0; start = end: none, the caret there).
  virtual void setTextLimit(WindowHandle w, int limit) = 0;
  virtual int textLimit(WindowHandle w) = 0;
  virtual void setEditSelection(WindowHandle w, int start, int end) = 0;
  virtual std::pair<int, int> editSelection(WindowHandle w) = 0;  // low, high
  // Edit boxes and combo boxes: whether the user typed, pasted or otherwise changed the text
  // since a program last set it or, in a combo box, since the user chose an item.
  virtual bool editedByUser(WindowHandle w) = 0;

  // Item lists of list boxes, combo boxes and drop-down lists (indices from 0).
  virtual void resetItems(WindowHandle w) = 0;
  virtual void addItem(WindowHandle w, const std::string& text) = 0;
  virtual int itemCount(WindowHandle w) = 0;
  virtual std::string itemText(WindowHandle w, int index) = 0;
  virtual void setItemSelected(WindowHandle w, int index, bool on) = 0;
  virtual bool isItemSelected(WindowHandle w, int index) = 0;
  virtual void setCurrentItem(WindowHandle w, int index) = 0;  // -1 clears
  virtual int currentItem(WindowHandle w) = 0;                 // -1 none
  virtual void selectItemByPrefix(WindowHandle w, const std::string& text) = 0;

  // Scroll bars.
  virtual void setScrollInfo(WindowHandle w, DlgScrollInfo info) = 0;
  virtual DlgScrollInfo scrollInfo(WindowHandle w) = 0;
  virtual void setScrollPosition(WindowHandle w, int pos) = 0;

  // Spinners, sliders and progress bars.
  virtual void setRange(WindowHandle w, int min, int max) = 0;
  virtual int rangeMin(WindowHandle w) = 0;
  virtual int rangeMax(WindowHandle w) = 0;
  virtual void setPosition(WindowHandle w, int pos) = 0;
  virtual int position(WindowHandle w) = 0;
  virtual void setLineStep(WindowHandle w, int step) = 0;
  virtual int lineStep(WindowHandle w) = 0;
  virtual void setPageStep(WindowHandle w, int step) = 0;
  virtual int pageStep(WindowHandle w) = 0;
  virtual void setTickFrequency(WindowHandle w, int freq) = 0;

  // Tab controls (indices from 0).
  virtual int tabCount(WindowHandle w) = 0;
  virtual void insertTab(WindowHandle w, int index, const std::string& text) = 0;
  virtual void setTabText(WindowHandle w, int index, const std::string& text) = 0;
  virtual std::string tabText(WindowHandle w, int index) = 0;
  virtual void deleteTab(WindowHandle w, int index) = 0;
  virtual int currentTab(WindowHandle w) = 0;  // -1 none
  virtual void setCurrentTab(WindowHandle w, int index) = 0;
};

// The backend in use; until one is set, every operation acts on no window.
DlgBackend& dlgBackend();
void setDlgBackend(DlgBackend* backend);

// What the layer needs of the rest of the program: an owner-less message box with
// an exclamation icon and an OK button, and a stop of the whole program.
struct DlgPlatform {
  std::function<void(const std::string& text, const std::string& caption)> exclamationBox;
  std::function<void()> stopProgram;
  // Runs the work on the GUI thread and returns when it is done (at once when
  // called there); by default the work runs on the caller's thread.
  std::function<void(const std::function<void()>& work)> runOnGui;
  // Whether the caller is on the GUI thread (by default every thread counts as it).
  std::function<bool()> isGuiThread;
};
void setDlgPlatform(DlgPlatform platform);
const DlgPlatform& dlgPlatform();

}  // namespace vexa
