#include "plot/hooks.h"

#include "output/ps_pen.h"
#include "platform/msgbox.h"
#include "plot/boxes.h"
#include "plot/legends.h"
#include "plot/pub_frame.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

PlotHooks standIns() {
  PlotHooks h;
  h.RESET = [] {};
  h.CLEARVIS = [] {};
  h.CLEAR02 = [](int) { ZORHIS(); };  // the plot without its fitted curves
  h.WRTB2SCREEN = [] {};
  h.WRITESTATUSWIN = [](int) {};
  h.showStatus = [](std::string_view) {};
  h.DRAWSCBOXES = DRAWSCBOXES;
  h.DEFINEBOXES = DEFINEBOXES;
  h.setNameLegend = drawSetNameLegend;
  h.pubFrame = drawPubFrame;
  h.plotTexts = drawPlotTexts;
  h.limitTexts = drawLimitTexts;
  h.editorButton = drawEditorButton;
  h.CSPPLOT = [] {};
  h.GRAYMENUS = [] {};
  h.ENABLEMENUS = [] {};
  h.SETCOLR = [](float r, float g, float b) { SETCOLR(r, g, b); };
  h.message = [](std::string_view caption, std::string_view text) { messageBox(caption, text); };
  return h;
}

PlotHooks& holder() {
  static PlotHooks h = standIns();
  return h;
}

}  // namespace

PlotHooks& plotHooks() { return holder(); }

void resetPlotHooks() { holder() = standIns(); }

}  // namespace vexa
