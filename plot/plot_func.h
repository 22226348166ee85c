#pragma once

// The buttons of the "Plot Fitted Functions" dialog that act while it stays open, and its
// zoom stack (FZSTACK); "Zoom" and "Cancel/Exit" close it for the menu command.

#include "dialogs/records.h"

#include <functional>

namespace vexa {

// What the buttons call outside the plot; the menu command passes them.
struct PlotFuncCalls {
  std::function<void(int which)> DRAWF2;
  std::function<void(int mode)> CLEAR02;
  std::function<void()> ZORHIS;
  std::function<void(int code)> ZORNIK;
  std::function<void(int code)> fitCommand;  // ICMD := code, ZORAPP(4)
  std::function<void()> closeResiduals;      // the residual window, unit 31
};

// The dialog's list and buttons (one id set for its four templates).
inline constexpr int kPlotFuncList = 1014;
inline constexpr int kPlotAll = 1016;
inline constexpr int kClearPlot = 1017;
inline constexpr int kResidues = 1197;
inline constexpr int kZoom = 1228;
inline constexpr int kUnzoom = 1227;
inline constexpr int kDoubleYmax = 1039;
inline constexpr int kHalfYmax = 1040;

void SUBPLOTALL(DLGREC& dlg, int id, int cbtype, const PlotFuncCalls& calls);

// A "Zoom" step: the shown range onto FZSTACK; a full stack drops its oldest entry.
void pushZoom(int first, int last);

}  // namespace vexa
