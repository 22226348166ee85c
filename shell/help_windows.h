#pragma once

// The six help windows of the "Help" menu (HLPNC, HLPFR, HLPWU, HLPEDIT, HLPTXT, HLPPQP in
// menu_callbacks.h): a list of constant text lines and "Close", shown modally on the GUI thread.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct HelpWindow {
  std::string_view text;  // data/help/<text>.txt, one line per list item
  int smallTemplate;      // with SMALLFONT 1
  int normalTemplate;     // with SMALLFONT 0
  int listBox;
  int items;               // items given to the list; those past the text stay empty
  bool reportsInitFailure;  // a failed initialisation is written into the graphics window
};

// In menu order. Tests may change an entry to try a missing template.
std::span<HelpWindow> helpWindows();

// The lines of a built-in text, leading blanks kept.
std::vector<std::string> helpLines(std::string_view text);

}  // namespace vexa
