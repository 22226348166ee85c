#pragma once

// The six cascading submenus that replace the placeholder items of "Main" and "Fit F&unc".
// Their commands (50001-50024) go to the popup dispatcher, never to menu routines.

#include "platform/menus.h"

#include <string>
#include <vector>

namespace vexa {

struct Submenu {
  int menu;                 // top-level menu of the bar at start
  int item;                 // the placeholder's position, from 1
  std::string placeholder;  // the placeholder's text
  std::string title;        // the submenu's text
  std::vector<PopupItem> items;
};

// In the order they are built.
const std::vector<Submenu>& submenus();

// The text of a submenu command, "" for an identifier outside 50001-50024.
std::string submenuItemText(int id);

// Replaces every placeholder by its submenu; the submenus before a failure stay built.
enum class SubmenuBuild { Built, NoPlaceholder, ItemRefused };
SubmenuBuild buildSubmenusChecked();
// False when a placeholder is not where it belongs or a submenu could not be set.
bool buildSubmenus();

}  // namespace vexa
