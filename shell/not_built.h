#pragma once

// Menu commands whose work belongs to parts not built yet: each shows the platform's
// notAvailable box naming its command and changes nothing. A part that builds one deletes
// its row.

#include "platform/menus.h"

#include <span>
#include <string>

namespace vexa {

struct NotBuilt {
  const char* name;  // the routine's name
  MenuRoutine routine;
  const char* what;  // the command as the box names it
};

std::span<const NotBuilt> notBuiltCommands();

// The box for a routine of the list.
void notBuilt(MenuRoutine routine);

// The command that a fit command code of the menus stands for, as the box names it.
std::string fitCommandName(int code);

}  // namespace vexa
