#pragma once

// The start-up hook: builds the main menu bar before any window of the program exists.

namespace vexa {

// GUI thread. Inserts the fourteen menus with their items and states, appends the
// "Statusbar" item to "Help" (the window set-up takes it off again), makes "Help" the
// window list, gives the frame its first 10 x 10 placement and records IGUITHREAD.
bool INITIALSETTINGS();

// Menu numbers of the bar at start, before any set menu is inserted.
inline constexpr int kMainMenu = 3;
inline constexpr int kFitFuncMenu = 5;
inline constexpr int kFitControlMenu = 6;
inline constexpr int kHelpMenuAtStart = 14;

}  // namespace vexa
