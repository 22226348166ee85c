#pragma once

// Screen metrics for the window set-up.

#include <QMargins>
#include <QRect>

#include <optional>

namespace vexa {

struct ScreenMetrics {
  int width = 0;  // whole screen
  int height = 0;
  QRect workArea;   // screen less task bars
  int border = 1;   // frame border width
  int caption = 0;  // title bar height
  int menu = 0;     // menu bar height
  // Height of the caption font, which picks the small dialog layouts (SMALLFONT) when it is
  // under 11 pixels. The desktop has no system caption font of its own, so this is the height
  // of the child windows' title-bar font.
  int captionFontHeight = 0;
  // What the window system adds around the frame (its border and title bar), as it has stated
  // them (platform/decorations.h); 0 before the frame is shown.
  QMargins frameMargins;
  // The window system places and sizes top-level windows itself (Wayland): the program cannot
  // move its frame, only ask for it maximised, and the work area above is the whole output.
  bool windowSystemPlaces = false;
  // The frame has no title bar and no border of its own: the window system shows it full screen.
  bool frameUndecorated = false;
};

ScreenMetrics screenMetrics();
// Tests: pretend another screen (e.g. 599 pixels high); nullopt returns to the real one.
void setScreenMetricsOverride(std::optional<ScreenMetrics> metrics);

}  // namespace vexa
