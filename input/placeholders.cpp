#include <string>

#include "input/zornik.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

// The session commands whose bodies later parts bring, by code.
const char* placeholderName(int code) {
  switch (code) {
    case 7: return "Show the current file of a series";
    case 8: return "End of session before a new input";
    case 9: return "Quit";
    case 10: return "Log file on or off";
    case 11: return "X range by index";
    case 12: return "Whole X range";
    case 13: return "Move the X range";
    case 14: return "Zoom with the mouse";
    case 15: return "X range in calibrated units";
    case 19: return "Logarithmic Y axis";
    case 20: return "Publication plot on the screen";
    case 22: return "Back to the working plot";
    case 23: return "Colour pair";
    case 24: return "Intensities or areas in the output";
    case 34: return "Next file of a series";
    case 35: return "Previous file of a series";
    case 36: return "Undo the last change of the X range";
    case 39: return "Data point nearest to a click";
    case 40: return "Replot";
    case 41: return "X range with the mouse";
    case 42: return "Write the binary data file";
    case 43: return "Recompute the weights";
    case 44: return "Automatic Y maximum";
    case 45: return "Double the Y maximum";
    case 46: return "Halve the Y maximum";
    case 50: return "Quick fit";
    case 51: return "PostScript file of the plot";
    case 52: return "Polynomial fit of the plotted data";
    default: return nullptr;
  }
}

}  // namespace

bool sessionPlaceholder(int code) {
  const char* name = placeholderName(code);
  if (!name) return false;
  notAvailable(std::string(name) + " (session command " + std::to_string(code) + ")");
  return true;
}

}  // namespace vexa
