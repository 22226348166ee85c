#pragma once

// Routines of the neighbouring parts that the plot calls. Each starts as a stand-in that
// does nothing; the part that owns the routine installs the real one at start-up.

#include <functional>
#include <string_view>

namespace vexa {

struct PlotHooks {
  // Fit state and curves.
  std::function<void()> RESET;      // forget the peaks; the fit interval becomes the range
  std::function<void()> CLEARVIS;   // no fitted curve is on the screen
  std::function<void(int)> CLEAR02;  // redraw the plot (and curves)

  // Text panel, status line and clickable boxes.
  std::function<void()> WRTB2SCREEN;
  std::function<void(int)> WRITESTATUSWIN;  // flag 0: the default status text
  std::function<void(std::string_view)> showStatus;  // WRITESTATUSWIN flag 1: this text
  std::function<void()> DRAWSCBOXES;         // the text panel's scroll bar
  std::function<void()> DEFINEBOXES;

  // Texts around the plot.
  std::function<void()> setNameLegend;    // the set-name legend of the working layout
  std::function<void()> pubFrame;         // frame, axes and labels of the publication layout
  std::function<void()> plotTexts;        // the texts added to the plot
  std::function<void()> limitTexts;       // the three limit rows and the Y-axis labels
  std::function<void()> editorButton;     // the return-to-editor button, when shown

  std::function<void()> CSPPLOT;  // the calculated-spectrum overlay

  // Menus and colours of the other targets.
  std::function<void()> GRAYMENUS;
  std::function<void()> ENABLEMENUS;
  std::function<void(float, float, float)> SETCOLR;  // the PostScript drawing colour

  // A message box with an OK button.
  std::function<void(std::string_view caption, std::string_view text)> message;
};

// The hooks in force; every member is callable (stand-ins fill the gaps).
PlotHooks& plotHooks();
// Puts the stand-ins back in every member.
void resetPlotHooks();

}  // namespace vexa
