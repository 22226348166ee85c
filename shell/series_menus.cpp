#include "shell/series_menus.h"

#include "common/records.h"
#include "input/input_hooks.h"
#include "shell/menu_callbacks.h"

namespace vexa {

namespace {

constexpr int kFileMenu = 1;
constexpr int kMainMenu = 3;
constexpr int kSmoothingItem = 14;
constexpr int kNextMenu = 14;

struct Routines {
  MenuRoutine next = &SUBGETNEXT;
  MenuRoutine prev = &SUBGETPREV;
  MenuRoutine autoFit = &SUBAUTOFIT;
};

Routines& routines() {
  static Routines r;
  return r;
}

}  // namespace

void setSeriesRoutines(MenuRoutine getNext, MenuRoutine getPrev, MenuRoutine autoFit) {
  routines() = {getNext, getPrev, autoFit};
}

void addSeriesMenus() {
  const Routines& r = routines();
  insertMenuItem(kFileMenu, 15, MenuState::Enabled, "Get &Next Input File", r.next);
  insertMenuItem(kFileMenu, 16, MenuState::Enabled, "Get Previo&us Input File", r.prev);
  insertMenuItem(kFileMenu, 17, MenuState::Grayed, "Continue with Auto&matic Fits", r.autoFit);
  insertMenuItem(kFileMenu, 18, MenuState::Separator, "", nullptr);
  insertMenuItem(kNextMenu, 0, MenuState::Enabled, "Next", r.next);
  records().cmdword.NEXTMENU = true;
  modifyMenuState(kMainMenu, kSmoothingItem, MenuState::Grayed);
}

void removeSeriesMenus() {
  deleteMenuItem(kNextMenu, 0);
  records().cmdword.NEXTMENU = false;
  modifyMenuState(kMainMenu, kSmoothingItem, MenuState::Enabled);
  for (int item : {18, 17, 16, 15}) deleteMenuItem(kFileMenu, item);
}

}  // namespace vexa

namespace vexa {

namespace {

// Until start-up hands over the set commands, their items do nothing.
void unwired(bool) {}

SetMenuRoutines& setRoutines() {
  static SetMenuRoutines r{unwired, unwired, unwired, unwired, unwired, unwired, unwired};
  return r;
}

}  // namespace

void setSetMenuRoutines(const SetMenuRoutines& routines) { setRoutines() = routines; }

void addSetMenus(int MULTISETITEMS) {
  constexpr int kSetsMenu = 13;
  const SetMenuRoutines& r = setRoutines();
  insertMenuItem(kSetsMenu, 0, MenuState::Enabled, "Multip&le Sets", nullptr);
  appendMenuItem(kSetsMenu, MenuState::Enabled, "Show Only Active Set / Show All Sets", r.showActive);
  appendMenuItem(kSetsMenu, MenuState::Enabled, "Select Active Set", r.select);
  appendMenuItem(kSetsMenu, MenuState::Enabled, "Set Next Set Active", r.next);
  appendMenuItem(kSetsMenu, MenuState::Enabled, "Set Previous Set Active", r.previous);
  appendMenuItem(kSetsMenu, MenuState::Separator, "", nullptr);
  appendMenuItem(kSetsMenu, MenuState::Enabled, "Set Offset", r.offset);
  if (MULTISETITEMS >= 2) {
    appendMenuItem(kSetsMenu, MenuState::Separator, "", nullptr);
    appendMenuItem(kSetsMenu, MenuState::Enabled, "Arithmetic Operations", r.arithmetic);
  }
  if (MULTISETITEMS >= 3) {
    appendMenuItem(kSetsMenu, MenuState::Separator, "", nullptr);
    appendMenuItem(kSetsMenu, MenuState::Enabled, "Shift Data Index in the Sets", r.shift);
  }
  insertMenuItem(15, 0, MenuState::Enabled, "Next", r.next);
  records().cmdword.NEXTMENU = true;
  records().cmdword.MULTISETMENU = true;
}

}  // namespace vexa

namespace vexa {

void installSeriesMenuHooks() {
  InputHooks& h = inputHooks();
  h.addSeriesMenus = [] { addSeriesMenus(); };
  h.removeSeriesMenus = [] { removeSeriesMenus(); };
  h.addSetMenus = [](int MULTISETITEMS) { addSetMenus(MULTISETITEMS); };
}

}  // namespace vexa
