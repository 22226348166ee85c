#include "shell/menu_callbacks.h"

#include "platform/msgbox.h"
#include "plot/dlgrec_ops.h"

namespace vexa {

void SUBNEW(bool) { notAvailable("Input New Data Set"); }
void CSPINPUT(bool) { notAvailable("Input Calculated Spectrum"); }
void PEAKCLOSE(bool) { notAvailable("Open an Old Peak File"); }
void SUBLOGFILE(bool) { notAvailable("Enable Saving to Log File"); }
void SUBZORAPPO(bool) { notAvailable("Export Plotted Data (ascii)"); }
void SUBWBINARY(bool) { notAvailable("Export Input Data (binary)"); }
void SUBPRINT(bool) { notAvailable("Print Screen"); }
void SAVEASBITMAP(bool) { notAvailable("Save screen as a bitmap"); }
void SUBQUI(bool) { notAvailable("Quit"); }
void SUBZORAPPY(bool) { notAvailable("Peak File"); }
void SUBUNZOOM(bool) { notAvailable("Undo X-range (blue box)"); }
void SUBPUB(bool) { notAvailable("Publication Quality Plot"); }
void SUBTEXT(bool) { notAvailable("Add Text to Plot"); }
void WR_POSTSC(bool) { notAvailable("Postscript File"); }
void SUBRWP(bool) { notAvailable("Restore Working Plot"); }
void SUBLOG(bool) { notAvailable("Log (base e) Plot"); }
void SUBPT(bool checked) {
  void (*plotTypeDialog)(bool&) = &SUBPT;
  plotTypeDialog(checked);
}
void SUBZORAPPJ(bool) { notAvailable("Smoothing"); }
void SUBCAL(bool) { notAvailable("Calibrate X-Scale"); }
void SUBSEA(bool) { notAvailable("Toggle Intensity/Area Output"); }
void SUBGRA(bool) { notAvailable("Zoom"); }
void SUBSELBCG(bool) { notAvailable("Select Background (Bcg) Representation"); }
void SUBCOG(bool) { notAvailable("Center-of-Gravity etc."); }
void POLYDATAFIT(bool) { notAvailable("Fit a Polynomial to Spectral Data"); }
void NONSPECFUNC(bool) { notAvailable("Non-spectral functions"); }
void SUBPOLYREF(bool) { notAvailable("Polynomial Calibration from Peak List"); }
void SUBZORAPPD(bool) { notAvailable("Reset Fit Parameters"); }
void SUBZORAPPN(bool) { notAvailable("Set Fix or Unfix Parameters"); }
void SUBZORAPPB(bool) { notAvailable("Select Start Value Bcg."); }
void SUBZORAPPU(bool) { notAvailable("Show Total Fit Results"); }
void SUBLISTBCG(bool) { notAvailable("List Fitted Background (Degree > 0)"); }
void SUBSETPF(bool) { notAvailable("Set Parameters Auto Start Values"); }
void SUBZORAPPABS(bool) { notAvailable("Absorption Spectrum"); }
void SUBITERCON(bool) { notAvailable("Iteration Control"); }
void SUBZORAPPX(bool) { notAvailable("Delete Last Peak"); }
void SUBZORAPPXX(bool) { notAvailable("Delete Selected Peak(s)"); }
void OUTFORMAT(bool) { notAvailable("Output Formats"); }
void SUBZORAPPS(bool) { notAvailable("Start"); }
void SUBZORAPPP(bool) { notAvailable("Peak"); }
void SUBZORAPPE(bool) { notAvailable("End"); }
void SUBF1(bool) { notAvailable("Fit 1/Repeat"); }
void SUBZORAPPC(bool) { notAvailable("Clear"); }
void SUBZORAPP1(bool) { notAvailable("Plot Func"); }
void SUBPEAKF(bool) { notAvailable("Auto"); }
void HLPNC(bool) { notAvailable("Help: Non-Menu Commands"); }
void HLPFR(bool) { notAvailable("Help: Fit Process"); }
void HLPWU(bool) { notAvailable("Help: Weights and Uncertainties"); }
void HLPEDIT(bool) { notAvailable("Help: Edit Windows"); }
void HLPTXT(bool) { notAvailable("Help: Text Output"); }
void HLPPQP(bool) { notAvailable("Help: Publication Quality Plot"); }
void VXABOUT(bool) { notAvailable("About Vexa"); }

}  // namespace vexa
