#pragma once

// The menu bar as a model addressed by (menu, item): menus count from 1 left to right, item 0
// is a menu's entry on the bar, items 1, 2, ... its drop-down entries. A menu entry with a
// routine and no items is a command on the bar. Callable from any thread; the bar on screen
// follows the model. Routines run on the GUI thread with the item's check state.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

enum class MenuState { Enabled, Grayed, Disabled, Checked, Unchecked, Separator };

using MenuRoutine = void (*)(bool checked);

// Program routines get identifiers from 1101 in order of first registration; all items of one
// routine share its identifier, for the whole run.
inline constexpr int kFirstProgramId = 1101;
inline constexpr int kFirstPopupId = 50001;
inline constexpr int kLastPopupId = 50024;

bool insertMenuItem(int menu, int item, MenuState state, std::string_view text,
                    MenuRoutine routine);
bool appendMenuItem(int menu, MenuState state, std::string_view text, MenuRoutine routine);
bool deleteMenuItem(int menu, int item);  // item 0 deletes the whole menu
bool modifyMenuState(int menu, int item, MenuState state);
bool modifyMenuText(int menu, int item, std::string_view text);
bool modifyMenuRoutine(int menu, int item, MenuRoutine routine);

int menuCount();
int menuItemCount(int menu);              // drop-down items, without the entry
MenuState menuState(int menu, int item);  // Separator for an item that does not exist
std::string menuText(int menu, int item);
int menuItemId(int menu, int item);  // 0 for items without a routine
int routineId(MenuRoutine routine);  // 0 before the routine is registered
const char* menuStateName(MenuState state);

// The runtime's own status-bar command ("Statusbar"): identifier 1015 whenever it is
// registered; choosing it shows or hides the status bar and moves its check mark along.
inline constexpr int kStatusBarCommandId = 1015;
void statusBarCommand(bool checked);

// Changes made while one of these lives reach the bar on screen together when the last one
// ends, so that a bar swapped whole (the editor bars and back) never shows half built.
class MenuBarUpdate {
 public:
  MenuBarUpdate();
  ~MenuBarUpdate();
  MenuBarUpdate(const MenuBarUpdate&) = delete;
  MenuBarUpdate& operator=(const MenuBarUpdate&) = delete;
};

// The menu that lists the open child windows after its own items.
void setWindowListMenu(int menu);

// Cascading submenus: a placeholder item becomes a submenu titled title, in place. Their
// commands go to the one dispatcher, never to menu routines.
struct PopupItem {
  int id;
  std::string text;
};
bool setPopup(int menu, int item, std::string_view title, std::vector<PopupItem> items);
std::vector<PopupItem> popupItems(int menu, int item);
void setPopupDispatcher(std::function<void(int id)> dispatch);

// As if the user chose it: the routine runs on the GUI thread with the check state. False when
// the item or its menu is grayed or disabled, or has no routine.
bool chooseMenuItem(int menu, int item);
// As if a submenu command were chosen; false outside 50001-50024 or without a dispatcher.
bool choosePopupCommand(int id);

// Tests: an empty bar and fresh identifiers.
void resetMenus();

}  // namespace vexa
