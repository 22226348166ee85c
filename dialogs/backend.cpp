#include "dialogs/backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vexa {

namespace {

// Acts on no window: what a control whose window is missing does.
class NoWindows final : public DlgBackend {
 public:
  WindowHandle frameWindow() override { return 0; }
  WindowHandle createDialog(DLGREC&, const DlgTemplate&, WindowHandle, bool) override { return 0; }
  void runModal(WindowHandle) override {}
  void showModeless(WindowHandle, int) override {}
  WindowHandle owner(WindowHandle) override { return 0; }
  DlgRect windowRect(WindowHandle) override { return {}; }
  void moveWindow(WindowHandle, int, int) override {}
  void focusFirstTabStop(WindowHandle) override {}
  WindowHandle controlWindow(WindowHandle, int) override { return 0; }
  std::uint32_t windowStyle(WindowHandle) override { return 0; }
  bool isModalDialog(WindowHandle) override { return false; }
  void endDialog(WindowHandle) override {}
  void destroyDialog(WindowHandle) override {}
  std::vector<WindowHandle> childWindows(WindowHandle) override { return {}; }
  DLGREC* dialogRecord(WindowHandle) override { return nullptr; }
  DlgRect tabDisplayArea(WindowHandle) override { return {}; }
  void setGeometry(WindowHandle, DlgRect) override {}
  void setText(WindowHandle, const std::string&) override {}
  std::string text(WindowHandle) override { return {}; }
  void setEnabled(WindowHandle, bool) override {}
  bool isEnabled(WindowHandle) override { return false; }
  void setVisible(WindowHandle, bool) override {}
  bool isVisible(WindowHandle) override { return false; }
  int controlType(WindowHandle) override { return 0; }
  void setCheck(WindowHandle, bool) override {}
  int check(WindowHandle) override { return 0; }
  void setCheckState(WindowHandle, int) override {}
  void setTextLimit(WindowHandle, int) override {}
  int textLimit(WindowHandle) override { return 0; }
  void setEditSelection(WindowHandle, int, int) override {}
  std::pair<int, int> editSelection(WindowHandle) override { return {0, 0}; }
  bool editedByUser(WindowHandle) override { return false; }
  void setButtonImage(WindowHandle, int) override {}
  void setStaticImage(WindowHandle, int) override {}
  void resetItems(WindowHandle) override {}
  void addItem(WindowHandle, const std::string&) override {}
  int itemCount(WindowHandle) override { return 0; }
  std::string itemText(WindowHandle, int) override { return {}; }
  void setItemSelected(WindowHandle, int, bool) override {}
  bool isItemSelected(WindowHandle, int) override { return false; }
  void setCurrentItem(WindowHandle, int) override {}
  int currentItem(WindowHandle) override { return -1; }
  void selectItemByPrefix(WindowHandle, const std::string&) override {}
  void setScrollInfo(WindowHandle, DlgScrollInfo) override {}
  DlgScrollInfo scrollInfo(WindowHandle) override { return {}; }
  void setScrollPosition(WindowHandle, int) override {}
  void setRange(WindowHandle, int, int) override {}
  int rangeMin(WindowHandle) override { return 0; }
  int rangeMax(WindowHandle) override { return 0; }
  void setPosition(WindowHandle, int) override {}
  int position(WindowHandle) override { return 0; }
  void setLineStep(WindowHandle, int) override {}
  int lineStep(WindowHandle) override { return 0; }
  void setPageStep(WindowHandle, int) override {}
  int pageStep(WindowHandle) override { return 0; }
  void setTickFrequency(WindowHandle, int) override {}
  int tabCount(WindowHandle) override { return 0; }
  void insertTab(WindowHandle, int, const std::string&) override {}
  void setTabText(WindowHandle, int, const std::string&) override {}
  std::string tabText(WindowHandle, int) override { return {}; }
  void deleteTab(WindowHandle, int) override {}
  int currentTab(WindowHandle) override { return -1; }
  void setCurrentTab(WindowHandle, int) override {}
};

std::atomic<DlgBackend*>& current() {
  static NoWindows none;
  static std::atomic<DlgBackend*> b{&none};
  return b;
}

DlgPlatform& platform() {
  // Until the program wires its own: the message on stderr, then the stop.
  static DlgPlatform p{
      [](const std::string& text, const std::string& caption) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
      },
      [] { std::_Exit(EXIT_FAILURE); },
      [](const std::function<void()>& work) { work(); },
      [] { return true; }};
  return p;
}

}  // namespace

DlgBackend& dlgBackend() { return *current().load(); }

void setDlgBackend(DlgBackend* backend) {
  static NoWindows none;
  current().store(backend ? backend : &none);
}

void setDlgPlatform(DlgPlatform p) {
  if (p.exclamationBox) platform().exclamationBox = std::move(p.exclamationBox);
  if (p.stopProgram) platform().stopProgram = std::move(p.stopProgram);
  if (p.runOnGui) platform().runOnGui = std::move(p.runOnGui);
  if (p.isGuiThread) platform().isGuiThread = std::move(p.isGuiThread);
}

const DlgPlatform& dlgPlatform() { return platform(); }

}  // namespace vexa
