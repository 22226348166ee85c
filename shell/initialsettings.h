#pragma once

// The start-up hook: builds the main menu bar before any window of the program exists.

#include "platform/menus.h"

#include <span>

namespace vexa {

struct BarItem {
  int menu;
  int item;  // 0: the menu's entry on the bar
  const char* text;
  MenuState state;
  MenuRoutine routine;  // nullptr: titles, separators and the placeholders of the submenus
};

// The bar at start, in the order it is inserted (so the routines get their identifiers from
// 1101 in this order); the editors' rebuild inserts the same description.
std::span<const BarItem> startBar();

// GUI thread. Inserts the fourteen menus with their items and states, appends the
// "Statusbar" item to "Help" (the window set-up takes it off again), makes "Help" the
// window list, gives the frame its first 10 x 10 placement and records IGUITHREAD.
bool INITIALSETTINGS();

// Menu numbers of the bar at start, before any set menu is inserted.
inline constexpr int kMainMenu = 3;
inline constexpr int kFitFuncMenu = 5;
inline constexpr int kFitControlMenu = 6;
inline constexpr int kZoomMenu = 4;
inline constexpr int kFitRepeatMenu = 10;
inline constexpr int kAutoMenu = 13;
inline constexpr int kHelpMenuAtStart = 14;
inline constexpr int kFileMenu = 1;

}  // namespace vexa
