#pragma once

namespace vexa {

// Points the menu commands, the menu state and the history at the parts of the program
// that carry them out; part of wireProgram.
void wireMenus();

}  // namespace vexa
