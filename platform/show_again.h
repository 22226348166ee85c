#pragma once

// A window manager still setting itself up can lose a program's request to show a window: the
// window then stays unshown for good, and the program waits behind it.

namespace vexa {

// GUI thread; once is enough. On X11, every top-level window the program shows and that is still
// unshown a moment later, and not taken by a window manager, is asked for again until it shows or
// the program hides it. Elsewhere nothing.
void showAgainWhatIsLost();

}  // namespace vexa
