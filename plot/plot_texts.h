#pragma once

// The command "Add Text to Plot": texts placed with the mouse on the publication layout.

#include <string>
#include <utility>
#include <vector>

namespace vexa {

// The drawing point of a text (top left of its first cell in its own direction; bottom left
// for turned text) from its anchor pixel (px, py), y upward, by justification -1 left, 0 centre,
// 1 right, 2 turned; W the text's width, A the font's ascent.
std::pair<double, double> textDrawingPoint(int just, double px, double py, int W, int A);

// A text at drawing point (x, y), y upward: plain through the window's text, markup (ntags
// tags) through the markup writer; turned by 90 degrees when asked.
void drawTextAt(int x, int y, const std::string& s, int ntags, bool turned, int size, int font);

// Where a press or drag at pixel (px, py), y upward, puts a text: its anchor in data units,
// kept within the plot, and its drawing point, kept within the plot area.
struct TextPlace {
  double x = 0, y = 0;
  int qx = 0, qy = 0;
};
TextPlace placeText(int just, int px, int py, int W, int A);

// The recent-text list after adding text: unchanged when it holds it, else appended, the
// oldest dropped beyond 20.
void addRecentText(std::vector<std::string>& recent, const std::string& text);

// A size one step up (+1) or down (-1) the ladder 6, 7, 8, 10 .. 20, 24; others stay.
int stepSize(int size, int step);

// The menu command (nothing unless the publication layout is shown).
void plotTextCommand();

}  // namespace vexa
