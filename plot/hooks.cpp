#include "plot/hooks.h"

namespace vexa {

namespace {

PlotHooks standIns() {
  PlotHooks h;
  h.RESET = [] {};
  h.CLEARVIS = [] {};
  h.CLEAR02 = [](int) {};
  h.WRTB2SCREEN = [] {};
  h.WRITESTATUSWIN = [](int) {};
  h.DRAWSCBOXES = [] {};
  h.DEFINEBOXES = [] {};
  h.setNameLegend = [] {};
  h.pubFrame = [] {};
  h.plotTexts = [] {};
  h.limitTexts = [] {};
  h.editorButton = [] {};
  h.CSPPLOT = [] {};
  h.GRAYMENUS = [] {};
  h.ENABLEMENUS = [] {};
  h.SETCOLR = [](float, float, float) {};
  h.message = [](std::string_view, std::string_view) {};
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
