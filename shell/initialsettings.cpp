#include "shell/initialsettings.h"

#include "common/records.h"
#include "platform/frame.h"
#include "platform/menus.h"
#include "shell/menu_callbacks.h"

#include <thread>

namespace vexa {

namespace {

// Inserted in this order, so the routines get their identifiers from 1101 in this order.
const BarItem kStartBar[] = {
    {1, 0, "Fi&le", MenuState::Enabled, nullptr},
    {1, 1, "Input Ne&w Data Set", MenuState::Enabled, &SUBNEW},
    {1, 2, "", MenuState::Separator, nullptr},
    {1, 3, "Input Calculated Spectrum", MenuState::Enabled, &CSPINPUT},
    {1, 4, "Open an Old Peak File", MenuState::Enabled, &PEAKCLOSE},
    {1, 5, "Enable Saving to &Log File", MenuState::Unchecked, &SUBLOGFILE},
    {1, 6, "", MenuState::Separator, nullptr},
    {1, 7, "Export Plotted Data (&ascii)", MenuState::Enabled, &SUBZORAPPO},
    {1, 8, "Export Input Data (&binary)", MenuState::Enabled, &SUBWBINARY},
    {1, 9, "", MenuState::Separator, nullptr},
    {1, 10, "P&rint Screen", MenuState::Enabled, &SUBPRINT},
    {1, 11, "Save screen as a bitmap", MenuState::Enabled, &SAVEASBITMAP},
    {1, 12, "", MenuState::Separator, nullptr},
    {1, 13, "Quit", MenuState::Enabled, &SUBQUI},
    {1, 14, "", MenuState::Separator, nullptr},
    {2, 0, "Peak &File", MenuState::Enabled, &SUBZORAPPY},
    {3, 0, "Main", MenuState::Enabled, nullptr},
    {3, 1, "Undo X-range (blue box)", MenuState::Enabled, &SUBUNZOOM},
    {3, 2, "", MenuState::Separator, nullptr},
    {3, 3, "Select X-Range", MenuState::Enabled, nullptr},
    {3, 4, "", MenuState::Separator, nullptr},
    {3, 5, "Select Y-Range", MenuState::Enabled, nullptr},
    {3, 6, "", MenuState::Separator, nullptr},
    {3, 7, "&Publication Quality Plot", MenuState::Enabled, &SUBPUB},
    {3, 8, "     &Add Text to Plot", MenuState::Grayed, &SUBTEXT},
    {3, 9, "     &Postscript File", MenuState::Grayed, &WR_POSTSC},
    {3, 10, "     Restore &Working Plot", MenuState::Grayed, &SUBRWP},
    {3, 11, "Lo&g (base e) Plot", MenuState::Unchecked, &SUBLOG},
    {3, 12, "Pl&ot Type and Colors", MenuState::Enabled, &SUBPT},
    {3, 13, "", MenuState::Separator, nullptr},
    {3, 14, "Smoothing", MenuState::Unchecked, &SUBZORAPPJ},
    {3, 15, "", MenuState::Separator, nullptr},
    {3, 16, "Cali&brate X-Scale", MenuState::Enabled, &SUBCAL},
    {3, 17, "&Toggle Intensity/Area Output", MenuState::Enabled, &SUBSEA},
    {3, 18, "", MenuState::Separator, nullptr},
    {3, 19, "Data Transforms", MenuState::Enabled, nullptr},
    {4, 0, "Zoom", MenuState::Enabled, &SUBGRA},
    {5, 0, "Fit F&unc", MenuState::Enabled, nullptr},
    {5, 1, "Select Background (Bcg) Representation", MenuState::Enabled, &SUBSELBCG},
    {5, 2, "", MenuState::Separator, nullptr},
    {5, 3, "Bgc + Gauss", MenuState::Enabled, nullptr},
    {5, 4, "Bcg + Lorentzian", MenuState::Enabled, nullptr},
    {5, 5, "Bcg + Voigt", MenuState::Enabled, nullptr},
    {5, 6, "", MenuState::Separator, nullptr},
    {5, 7, "Center-of-Gravity etc.", MenuState::Enabled, &SUBCOG},
    {5, 8, "", MenuState::Separator, nullptr},
    {5, 9, "Fit a Polynomial to Spectral Data", MenuState::Enabled, &POLYDATAFIT},
    {5, 10, "", MenuState::Separator, nullptr},
    {5, 11, "Non-spectral functions", MenuState::Enabled, &NONSPECFUNC},
    {5, 12, "", MenuState::Separator, nullptr},
    {5, 13, "Polynomial Calibration from Peak List", MenuState::Enabled, &SUBPOLYREF},
    {6, 0, "Fit Contr&ol", MenuState::Enabled, nullptr},
    {6, 1, "Reset Fit Parameters", MenuState::Enabled, &SUBZORAPPD},
    {6, 2, "Set Fix or Unfix Parameters", MenuState::Enabled, &SUBZORAPPN},
    {6, 3, "Select Start Value &Bcg.", MenuState::Enabled, &SUBZORAPPB},
    {6, 4, "", MenuState::Separator, nullptr},
    {6, 5, "Show Total Fit Results", MenuState::Enabled, &SUBZORAPPU},
    {6, 6, "List Fitted Background (Degree > 0)", MenuState::Enabled, &SUBLISTBCG},
    {6, 7, "", MenuState::Separator, nullptr},
    {6, 8, "Set Parameters Auto Start Values", MenuState::Enabled, &SUBSETPF},
    {6, 9, "", MenuState::Separator, nullptr},
    {6, 10, "Absorption Spectrum", MenuState::Unchecked, &SUBZORAPPABS},
    {6, 11, "", MenuState::Separator, nullptr},
    {6, 12, "Iteration Control", MenuState::Enabled, &SUBITERCON},
    {6, 13, "", MenuState::Separator, nullptr},
    {6, 14, "Delete Last Peak", MenuState::Enabled, &SUBZORAPPX},
    {6, 15, "Delete Selected Peak(s)", MenuState::Enabled, &SUBZORAPPXX},
    {6, 16, "", MenuState::Separator, nullptr},
    {6, 17, "Output Formats", MenuState::Enabled, &OUTFORMAT},
    {7, 0, "Start", MenuState::Enabled, &SUBZORAPPS},
    {8, 0, "Pe&ak", MenuState::Enabled, &SUBZORAPPP},
    {9, 0, "End", MenuState::Enabled, &SUBZORAPPE},
    {10, 0, "Fit &1/Repeat", MenuState::Grayed, &SUBF1},
    {11, 0, "Clear", MenuState::Enabled, &SUBZORAPPC},
    {12, 0, "Plot Func", MenuState::Enabled, &SUBZORAPP1},
    {13, 0, "Au&to", MenuState::Enabled, &SUBPEAKF},
    {14, 0, "Help", MenuState::Enabled, nullptr},
    {14, 1, "Help: Non-Menu Commands", MenuState::Enabled, &HLPNC},
    {14, 2, "Help: Fit Process", MenuState::Enabled, &HLPFR},
    {14, 3, "Help: Weights and Uncertainties", MenuState::Enabled, &HLPWU},
    {14, 4, "Help: Edit Windows", MenuState::Enabled, &HLPEDIT},
    {14, 5, "Help: Text Output", MenuState::Enabled, &HLPTXT},
    {14, 6, "Help: Publication Quality Plot", MenuState::Enabled, &HLPPQP},
    {14, 7, "", MenuState::Separator, nullptr},
    {14, 8, "About Vexa", MenuState::Enabled, &VXABOUT},
    {14, 9, "", MenuState::Separator, nullptr},
};

}  // namespace

std::span<const BarItem> startBar() { return kStartBar; }

bool INITIALSETTINGS() {
  for (const BarItem& b : kStartBar) insertMenuItem(b.menu, b.item, b.state, b.text, b.routine);
  // There is no status-bar command of the runtime to bind; the window set-up removes the item
  // together with the separator before it.
  appendMenuItem(kHelpMenuAtStart, MenuState::Checked, "Statusbar", nullptr);
  setWindowListMenu(kHelpMenuAtStart);
  setFramePlacement(0, 0, 10, 10);
  records().menustate.IGUITHREAD = std::this_thread::get_id();
  return true;
}

}  // namespace vexa
