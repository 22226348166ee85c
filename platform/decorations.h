#pragma once

// What the window system draws around a top-level window (its border and title bar), read in one
// place under one rule.

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

namespace vexa {

// GUI thread. The decorations the window system has stated for a top-level window, each side 0 or
// more. On X11 they are the window manager's _NET_FRAME_EXTENTS on the window: none before a window
// manager has taken the window, and none without one. Qt's own reckoning there measures the window
// manager's frame, which a window manager still setting itself up has not sized yet. Elsewhere they
// are the platform's (Wayland draws them itself).
QMargins windowDecorations(const QWidget* window);

// GUI thread. A top-level window with those decorations, in screen pixels.
QRect windowOuter(const QWidget* window);

// GUI thread. `changed` runs on the GUI thread, queued, whenever the window system states the
// decorations of `window` anew (on X11: a window manager takes it, lets it go, or changes its
// theme). One watch a window; a new one replaces it.
void watchDecorations(QWidget* window, std::function<void()> changed);

}  // namespace vexa
