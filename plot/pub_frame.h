#pragma once

// The publication layout on the screen: frame, ticks, numerals and axis labels, the texts
// added to the plot; and the return-to-editor button of the working window.

namespace vexa {

// Frame, ticks, numerals and labels (nothing without axes).
void drawPubFrame();

// The texts added to the plot, each only where it fits inside the plot area.
void drawPlotTexts();

// The return-to-editor button, while it is shown.
void drawEditorButton();
// Paints the button's rectangle in the plot's background colour.
void eraseEditorButton();

}  // namespace vexa
