#include "shell/menu_state.h"

#include "common/records.h"
#include "fit/log_file.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "shell/editor_handover.h"
#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "shell/submenus.h"

namespace vexa {

namespace {

constexpr int kPeakFileItem = 4;
constexpr int kLogFileItem = 5;
constexpr int kPubFirstItem = 8;
constexpr int kPubLastItem = 10;
constexpr int kLogPlotItem = 11;
constexpr int kSmoothingItem = 14;
constexpr int kAbsorptionItem = 10;
constexpr int kCalcSpectrumItem = 21;

// The menus a running command disables, in bar numbers. "Help" is never one of them, also
// when a shorter editor bar is up.
std::vector<int> commandMenus() {
  const auto& c = records().cmdword;
  const int help = menuCount();
  std::vector<int> menus;
  for (int m = 1; m <= menusBeforeHelp() && m < help; ++m)
    if (m != kFitRepeatMenu || c.FITREADY) menus.push_back(m);
  return menus;
}

void setEditorMenus(MenuState state) {
  runOnGui([state] {
    modifyMenuState(3, 0, state);
    modifyMenuState(4, 0, state);
    if (records().cmdword.MULTISETMENU) modifyMenuState(5, 0, state);
  });
}

void deleteMenusBeforeHelp() {
  for (int m = menuCount() - 1; m >= 1; --m) deleteMenuItem(m, 0);
}

void insertFileMenu() {
  insertMenuItem(1, 0, MenuState::Enabled, "File", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Save and Exit \t (Ctrl S)", &EDITCB_SAVE);
  appendMenuItem(1, MenuState::Enabled, "Exit/Cancel \t (Esc)", &EDITCB_CANCEL);
}

void peakListBar() {
  insertFileMenu();
  insertMenuItem(2, 0, MenuState::Enabled, "Edit", nullptr);
  appendMenuItem(2, MenuState::Enabled, "Insert Reference \t (Tab)", &EDITCB_REF);
  appendMenuItem(2, MenuState::Enabled, "Sort \t (F12)", &EDITCB_SORT);
  insertMenuItem(3, 0, MenuState::Enabled, "Zoom", &SUBGRA);
  insertMenuItem(4, 0, MenuState::Enabled, "Plot Func", &SUBZORAPP1);
  if (records().cmdword.MULTISETMENU) {
    insertMenuItem(5, 0, MenuState::Enabled, "Multip&le Sets", nullptr);
    appendMenuItem(5, MenuState::Enabled, "Show Only Active Set / Show All Sets", &SUBACTSHOW);
    appendMenuItem(5, MenuState::Enabled, "Set Offset", &SUBOFF);
  }
}

void resultBar() {
  insertMenuItem(1, 0, MenuState::Enabled, "File", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Write to logfile", &W2LOGCB);
  appendMenuItem(1, MenuState::Enabled, "Print Screen", &PRINTTOT);
  insertMenuItem(2, 0, MenuState::Enabled, "Exit", &EXITTOTFIL);
}

BarPartHooks standInBarParts() { return {[] {}, [](int) {}}; }

bool leaveEditorBar(int mode) {
  records().menustate.MENUSBUSY = false;
  if (mode == 0) {
    if (records().cmdword.MULTISETMENU) deleteMenuItem(5, 0);
    for (int m : {4, 3, 2, 1}) deleteMenuItem(m, 0);
  } else if (mode == -1) {
    deleteMenuItem(1, 0);
  } else {
    deleteMenuItem(2, 0);
    deleteMenuItem(1, 0);
  }
  records().menustate.IEDITMODE = 0;
  return rebuildMainBar();
}

}  // namespace

BarPartHooks& barPartHooks() {
  static BarPartHooks h = standInBarParts();
  return h;
}

void resetBarPartHooks() { barPartHooks() = standInBarParts(); }

int menusBeforeHelp() {
  const auto& c = records().cmdword;
  return c.MULTISETMENU ? 15 : c.NEXTMENU ? 14 : 13;
}

void GRAYMENUS() {
  runOnGui([] {
    records().menustate.MENUSBUSY = true;
    for (int m : commandMenus()) modifyMenuState(m, 0, MenuState::Disabled);
  });
}

void ENABLEMENUS() {
  runOnGui([] {
    for (int m : commandMenus()) modifyMenuState(m, 0, MenuState::Enabled);
    records().menustate.MENUSBUSY = false;
  });
}

void GRAYEDIT() { setEditorMenus(MenuState::Disabled); }
void ENABLEEDIT() { setEditorMenus(MenuState::Enabled); }

void peakFileItem() {
  modifyMenuText(kFileMenu, kPeakFileItem,
                 records().peakfilestate.PEAKFILEOPEN ? "Close Current Peak File"
                                                      : "Open an Old Peak File");
}

void checkMarks() {
  const Records& r = records();
  auto mark = [](int menu, int item, bool on) {
    modifyMenuState(menu, item, on ? MenuState::Checked : MenuState::Unchecked);
  };
  mark(kFileMenu, kLogFileItem, r.logstate.LOGON);
  mark(kMainMenu, kLogPlotItem, r.plotscale.LOGPLOT);
  mark(kMainMenu, kSmoothingItem, r.smoothing.SMOOTHED);
  mark(kFitControlMenu, kAbsorptionItem, r.absorption.ABSORPTION);
}

void publicationItems() {
  const MenuState s =
      records().publayout.IPUBSCREEN == 1 ? MenuState::Enabled : MenuState::Grayed;
  for (int i = kPubFirstItem; i <= kPubLastItem; ++i) modifyMenuState(kMainMenu, i, s);
}

void calcSpectrumItems() {
  const bool loaded = records().calcspec.ICSPTYPE != -1;
  const bool shown = menuText(kMainMenu, kCalcSpectrumItem) == "Calculated Spectrum";
  if (loaded && !shown) {
    insertMenuItem(kMainMenu, kCalcSpectrumItem - 1, MenuState::Separator, "", nullptr);
    insertMenuItem(kMainMenu, kCalcSpectrumItem, MenuState::Enabled, "Calculated Spectrum",
                   &CSPMANIPULATE);
  } else if (!loaded && shown) {
    deleteMenuItem(kMainMenu, kCalcSpectrumItem);
    deleteMenuItem(kMainMenu, kCalcSpectrumItem - 1);
  }
}

bool rebuildMainBar() {
  return runOnGui([] {
    const auto& c = records().cmdword;
    // Entries first, each disabled until the end; "Help" stays where it is, last.
    int at = 1;
    for (const BarItem& b : startBar()) {
      if (b.item != 0 || b.menu >= kHelpMenuAtStart) continue;
      MenuState s = MenuState::Disabled;
      if (b.menu == kFitRepeatMenu && !c.FITREADY) s = MenuState::Grayed;
      insertMenuItem(at++, 0, s, b.text, b.routine);
    }
    for (const BarItem& b : startBar())
      if (b.item != 0 && b.menu < kHelpMenuAtStart)
        insertMenuItem(b.menu, b.item, b.state, b.text, b.routine);
    peakFileItem();
    checkMarks();
    publicationItems();
    calcSpectrumItems();
    switch (buildSubmenusChecked()) {
      case SubmenuBuild::Built:
        break;
      case SubmenuBuild::NoPlaceholder:
        messageBox("ERROR", "Could not insert popup menu");
        stopProgram();
        return false;
      case SubmenuBuild::ItemRefused:
        messageBox("ERROR", "Could not set popup menu item");
        stopProgram();
        return false;
    }
    if (c.MULTISETMENU)
      barPartHooks().addSetMenus(records().menustate.MULTISETITEMS);
    else if (c.NEXTMENU)
      barPartHooks().addSeriesMenus();
    ENABLEMENUS();
    return true;
  });
}

void SHOWEDITMENUS() {
  auto& w = records().menustate;
  const int mode = w.IEDITMODE;
  runOnGui([mode, &w] {
    switch (mode) {
      case 1:
      case 2:
      case 3:
        w.MENUSBUSY = true;
        deleteMenusBeforeHelp();
        if (mode == 1) peakListBar();
        if (mode == 2) insertFileMenu();
        if (mode == 3) resultBar();
        break;
      case 0:
      case -1:
      case -3:
        leaveEditorBar(mode);
        break;
      default:
        break;
    }
  });
}

void EDITCB_SAVE(bool) { storeEditCommand(1); }
void EDITCB_CANCEL(bool) { storeEditCommand(2); }
void EDITCB_REF(bool) { storeEditCommand(3); }
void EDITCB_SORT(bool) { storeEditCommand(4); }

void EXITTOTFIL(bool) {
  closeUnit(kResultUnit);
  records().menustate.IEDITMODE = -3;
  SHOWEDITMENUS();
}

void W2LOGCB(bool) { W2LOGFILE(1); }
// The runtime's print command prints the active window, the result window when it is active.
void PRINTTOT(bool) { menuHooks().printActiveWindow(); }

}  // namespace vexa
