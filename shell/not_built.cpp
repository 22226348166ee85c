#include "shell/not_built.h"

#include "platform/msgbox.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_state.h"
#include "shell/submenu_commands.h"

namespace vexa {

namespace {

const NotBuilt kNotBuilt[] = {
    // Texts, bitmaps, printing of the result window.
    {"SUBTEXT", &SUBTEXT, "Add Text to Plot"},
    {"SAVEASBITMAP", &SAVEASBITMAP, "Save screen as a bitmap"},
    {"PRINTTOT", &PRINTTOT, "Print Screen"},
};

struct FitName {
  int code;
  const char* what;
};

const FitName kFitNames[] = {
    {'O', "Export Plotted Data (ascii)"},
    {'Y', "Peak File"},
    {-89, "Peak File"},
    {'D', "Reset Fit Parameters"},
    {'B', "Select Start Value Bcg."},
    {'U', "Show Total Fit Results"},
    {'Q', "List Fitted Background (Degree > 0)"},
    {'b', "Set Parameters Auto Start Values"},
    {'X', "Delete Last Peak"},
    {'c', "Delete Selected Peak(s)"},
    {'S', "Start"},
    {'P', "Peak"},
    {'E', "End"},
    {'a', "Auto"},
    {'T', "Redraw"},
    {'F', "Bgc + Gauss: 1. Common FWHM"},
    {'L', "Bgc + Gauss: 2. Common FWHM + Fixed Separations"},
    {'I', "Bgc + Gauss: 3. Common FWHM + Fixed Separations and Intensities"},
    {12, "Bgc + Gauss: 4. Mix of 1 and 2"},
    {'K', "Bgc + Gauss: 5. Free FWHM"},
    {'H', "Bgc + Gauss: 6. Free FWHM + Fixed Separations"},
    {'Z', "Bcg + Lorentzian: 7. Common FWHM"},
    {'z', "Bcg + Lorentzian: 8. Free FWHM"},
    {31, "Bcg + Voigt: 9. Common FWHM-G + Common FWHM-L"},
    {32, "Bcg + Voigt: 10. Common FWHM-L + Free FWHM-G"},
    {33, "Bcg + Voigt: 11. Common FWHM-G + Free FWHM-L"},
    {34, "Bcg + Voigt: 12. Free FWHM-G + Free FWHM-L"},
};

}  // namespace

std::string fitCommandName(int code) {
  for (const FitName& f : kFitNames)
    if (f.code == code) return f.what;
  return "Fit command " + std::to_string(code);
}

std::span<const NotBuilt> notBuiltCommands() { return kNotBuilt; }

void notBuilt(MenuRoutine routine) {
  for (const NotBuilt& n : kNotBuilt)
    if (n.routine == routine) {
      notAvailable(n.what);
      return;
    }
  notAvailable("This command");
}

}  // namespace vexa
