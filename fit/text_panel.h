#pragma once

// The result text panel beside the plot: its writer, its redraw, and the gate by which the
// mouse side takes the panel for a gesture. Writers may run on any thread.

#include <string_view>

namespace vexa {

// MODE -1 start a block, 0 add LINE in COLOR to it, 1 append the block, -2 append LINE at
// once, -3 clear the panel; any other value shows the newest lines. LINE is padded or cut to
// 22 characters. Each thread builds its own block. While a gesture holds the panel, worker
// threads wait for it with MODE -2 and 1; the GUI thread's lines wait in a queue instead.
void WR2TB(int mode, std::string_view line = {}, int color = 0);

// Draws lines TBTOP..TBBOT into the panel rows of the graphics window.
void WRTB2SCREEN();

// The gate of the panel gestures (scroll, page, thumb drag, select and copy). Begin raises
// TBLOCK once no append runs and returns false when a gesture already holds the panel.
bool panelGestureBegin();
enum class PanelGate { Taken, Busy, Held };
// Never blocks: Busy while an append runs (test again 10 ms later), Held while another gesture
// holds the panel.
PanelGate panelGestureTryBegin();
// Lowers TBLOCK, appends the GUI thread's held lines in their order and wakes the writers.
void panelGestureEnd();

// Installs the panel's redraw in the plot's hooks.
void useTextPanel();

}  // namespace vexa
