#pragma once

// Screen metrics for the window set-up.

#include <QRect>

#include <optional>

namespace vexa {

struct ScreenMetrics {
  int width = 0;   // whole screen
  int height = 0;
  QRect workArea;  // screen less task bars
  int border = 1;  // frame border width
  int caption = 0;  // title bar height
  int menu = 0;     // menu bar height
  // Height of the font of window captions. The lab program picked small dialog layouts when
  // the system's caption font was under 11 pixels; we use the height of the title-bar font
  // of child windows, which plays the same part on this desktop.
  int captionFontHeight = 0;
};

ScreenMetrics screenMetrics();
// Tests: pretend another screen (e.g. 599 pixels high); nullopt returns to the real one.
void setScreenMetricsOverride(std::optional<ScreenMetrics> metrics);

}  // namespace vexa
