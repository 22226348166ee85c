#pragma once

// Modal mouse selections in the graphics window: a rubber-band rectangle (GRAPHSELECT)
// and a range of rows between two horizontal lines (LINESELECT). Both read the allowed
// area from SELRECT and leave their result there. They return false when the mouse wait
// failed (the program is stopping): the screen and the mouse are as they were found, and
// the caller gives up.

namespace vexa {

// The caller unregisters MOUSECB1 around the call.
bool GRAPHSELECT();
// Disables the menus (unless they already were), owns the mouse, and gives both back.
bool LINESELECT();

}  // namespace vexa
