#pragma once

// The commands of a numbered file series on the menu bar: File items 15-18, the
// top-level "Next" before "Help", "Smoothing" of the "Main" menu grayed. The input
// command adds them; a failed first file and the end of a session remove them; the
// editors' menu rebuild adds them again.

#include "platform/menus.h"

namespace vexa {

void addSeriesMenus();
void removeSeriesMenus();

// The shell's routines behind the series items (SUBGETNEXT, SUBGETPREV,
// SUBAUTOFIT unless others are set).
void setSeriesRoutines(MenuRoutine getNext, MenuRoutine getPrev, MenuRoutine autoFit);

// Lets the input commands add and remove the series and set menus (inputHooks()).
void installSeriesMenuHooks();

}  // namespace vexa

namespace vexa {

// "Multip&le Sets" as menu 13 up to the group MULTISETITEMS (1 set choice and
// offset, 2 arithmetic, 3 index shift), and "Next" (next set) as menu 15.
void addSetMenus(int MULTISETITEMS);

// The shell's routines behind the set items, in menu order: SUBACTSHOW, SUBACT,
// SUBACTN, SUBACTP, SUBOFF, SUBARIO, SUBSHIFTSET.
struct SetMenuRoutines {
  MenuRoutine showActive, select, next, previous, offset, arithmetic, shift;
};
void setSetMenuRoutines(const SetMenuRoutines& routines);

}  // namespace vexa
