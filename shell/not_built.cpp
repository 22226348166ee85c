#include "shell/not_built.h"

#include "platform/msgbox.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_state.h"
#include "shell/submenu_commands.h"

namespace vexa {

namespace {

const NotBuilt kNotBuilt[] = {
    // Command dialogs.
    {"SUBCHA", &SUBCHA, "Use Index"},
    {"SUBXRG", &SUBXRG, "Use X-units"},
    {"SUBYMA", &SUBYMA, "Set Y-max"},
    {"SUBYMI", &SUBYMI, "Set Y-min"},
    {"SUBCHANGE_W", &SUBCHANGE_W, "Uncertainties - Weights"},
    {"SUBWBINARY", &SUBWBINARY, "Export Input Data (binary)"},
    {"SUBZORAPPJ", &SUBZORAPPJ, "Smoothing"},
    {"SUBCAL", &SUBCAL, "Calibrate X-Scale"},
    {"SUBSELBCG", &SUBSELBCG, "Select Background (Bcg) Representation"},
    {"SUBITERCON", &SUBITERCON, "Iteration Control"},
    {"SUBZORAPP1", &SUBZORAPP1, "Plot Func"},
    {"SUBACT", &SUBACT, "Select Active Set"},
    {"OUTFORMAT", &OUTFORMAT, "Output Formats"},
    // File series.
    {"SUBGETNEXT", &SUBGETNEXT, "Get Next Input File"},
    {"SUBGETPREV", &SUBGETPREV, "Get Previous Input File"},
    {"SUBAUTOFIT", &SUBAUTOFIT, "Continue with Automatic Fits"},
    // Calculated spectra, transforms, texts, bitmaps, printing of the result window.
    {"CSPINPUT", &CSPINPUT, "Input Calculated Spectrum"},
    {"CSPMANIPULATE", &CSPMANIPULATE, "Calculated Spectrum"},
    {"TRANSFORM_Y", &TRANSFORM_Y, "Intensities"},
    {"TRANSFORM_X", &TRANSFORM_X, "X-values"},
    {"SUBTEXT", &SUBTEXT, "Add Text to Plot"},
    {"SAVEASBITMAP", &SAVEASBITMAP, "Save screen as a bitmap"},
    {"PRINTTOT", &PRINTTOT, "Print Screen"},
    {"W2LOGCB", &W2LOGCB, "Write to logfile"},
    // The routines of "Fit F&unc" outside the fit session.
    {"SUBCOG", &SUBCOG, "Center-of-Gravity etc."},
    {"POLYDATAFIT", &POLYDATAFIT, "Fit a Polynomial to Spectral Data"},
    {"NONSPECFUNC", &NONSPECFUNC, "Non-spectral functions"},
    {"SUBPOLYREF", &SUBPOLYREF, "Polynomial Calibration from Peak List"},
    // Help windows.
    {"HLPNC", &HLPNC, "Help: Non-Menu Commands"},
    {"HLPFR", &HLPFR, "Help: Fit Process"},
    {"HLPWU", &HLPWU, "Help: Weights and Uncertainties"},
    {"HLPEDIT", &HLPEDIT, "Help: Edit Windows"},
    {"HLPTXT", &HLPTXT, "Help: Text Output"},
    {"HLPPQP", &HLPPQP, "Help: Publication Quality Plot"},
};

}  // namespace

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
