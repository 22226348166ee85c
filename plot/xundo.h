#pragma once

// Pushing onto the X-range undo stack.

namespace vexa {

// Stores IPLOT1 and IPLOT2 on top of XUNDOSTACK; a full stack drops its oldest entry.
// resetMoves (every pusher but "Zoom") sets NXMOVES to 0.
void pushXUndo(bool resetMoves = true);

}  // namespace vexa
