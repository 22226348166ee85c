#pragma once

// "Save screen as a bitmap": the graphics window, its graphics part or a rectangle dragged on
// the publication layout, written as a bitmap file in the program's colours, black on white,
// or as the display holds it.

namespace vexa {

// The command's whole work, with the menus grayed around it by its caller.
void ISAVE_AS_BM();

}  // namespace vexa
